#!/usr/bin/env bash
# The terminal goes away with unsaved changes: SIGHUP, SIGTERM and a closed
# terminal window each write VAR.DAT byte for byte as "0. EXIT to Main Menu"
# would, and leave a sane terminal behind where there still is one. Ctrl+C
# before them changes nothing.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

base=$(e2e_folder)
(cd "$base" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
cp "$base/VAR.DAT" "$E2E_TEMP/old.dat"

# A copy of the new catalogue for one way of ending.
copy_of_base() {
  local folder
  folder=$(e2e_folder)
  cp "$base/VAR.DAT" "$base/COUNTERS.DAT" "$folder/"
  echo "$folder"
}

# Starts REELKP in folder, takes the next day at the date question, records a
# whole-tape show on tape 1 and waits at the control menu with it unsaved.
unsaved_show() {
  e2e_start "$1" RK_SOUND=off -- "$RK_BUILD/REELKP"
  e2e_wait_for "please press 'RETURN'."
  e2e_keys Enter
  e2e_wait_for "0. TOGGLE bell"
  e2e_record_whole_tape
  cmp -s "$1/VAR.DAT" "$E2E_TEMP/old.dat" || e2e_fail "VAR.DAT was written before the end"
}

# The folder holds what the exit wrote, and nothing else changed.
same_as_exit() {
  local folder=$1 how=$2
  cmp "$exit_folder/VAR.DAT" "$folder/VAR.DAT" || e2e_fail "$how wrote another VAR.DAT than the exit"
  cmp -s "$base/COUNTERS.DAT" "$folder/COUNTERS.DAT" || e2e_fail "$how changed COUNTERS.DAT"
  [ "$(ls "$folder")" = "$(printf 'COUNTERS.DAT\nHISTORY\nVAR.DAT')" ] || e2e_fail "$how left files behind: $(ls "$folder")"
  # The history holds the pair the save replaced, and that alone: its two files side by side.
  [ "$(ls "$folder/HISTORY" | sed 's/^[0-9]*_[-_0-9]*Z\./NAME./')" = "$(printf 'NAME.COUNTERS.DAT\nNAME.VAR.DAT')" ] ||
    e2e_fail "$how kept other than one pair: $(ls "$folder/HISTORY")"
  cmp -s "$folder"/HISTORY/*.VAR.DAT "$E2E_TEMP/old.dat" || e2e_fail "$how kept another VAR.DAT than the old one"
  (cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null) || e2e_fail "after $how the catalogue fails --check"
}

echo "== the exit writes the changes"
exit_folder=$(copy_of_base)
unsaved_show "$exit_folder"
e2e_type "8"
e2e_wait_for "AUXILIARY MENU"
e2e_type "0"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "the exit ended with status $E2E_STATUS"
e2e_kill
grep -q "Whole tape" "$exit_folder/VAR.DAT" || e2e_fail "the exit did not save the show"

for signal in HUP TERM; do
  echo "== SIGHUP and SIGTERM save as the exit does: SIG$signal"
  folder=$(copy_of_base)
  unsaved_show "$folder"
  if [ "$signal" = HUP ]; then
    # Ctrl+C is an ordinary key here: the menu ignores it and goes on.
    e2e_keys C-c
    e2e_type "0"
    e2e_wait_for "The input bell is now off."
    e2e_keys F1
    e2e_wait_for "9. UPDATE files"
  fi
  kill "-$signal" "$(e2e_program_pid)"
  e2e_wait_end
  [ "$E2E_STATUS" = 0 ] || e2e_fail "SIG$signal ended with status $E2E_STATUS"
  e2e_terminal_sane
  e2e_kill
  same_as_exit "$folder" "SIG$signal"
done

echo "== a closed terminal window saves as the exit does"
folder=$(copy_of_base)
unsaved_show "$folder"
pid=$(e2e_program_pid)
e2e_kill
e2e_wait_until "end of REELKP after its terminal closed" e2e_ended "$pid"
same_as_exit "$folder" "closing the terminal"

echo "PASS"
