#!/usr/bin/env bash
# One rule for the folder of the catalogue, in every program and mode:
# --data-dir, else RK_DATA_DIR, else (REELKP) the current folder when it holds
# a data file, else the main menu's data folder. REELKP's command-line modes
# find the main menu's catalogue from any folder; a folder without one is
# named with the way to choose another; and the round trip shell -> REELKP ->
# main menu lands on the catalogue just left.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

home=$(e2e_folder)
menu="$home/.local/share/reelkeeper"
elsewhere=$(e2e_folder)
tapes=$(e2e_folder)
mkdir -p "$menu"
"$RK_BUILD/REELKP" --data-dir "$menu" --new 12 74 >/dev/null || e2e_fail "--data-dir --new made nothing in $menu"
(cd "$tapes" && "$RK_BUILD/REELKP" --new 3 24 >/dev/null) || e2e_fail "--new made nothing in the current folder"

# REELKP in the folder named, with the rest of the environment as a shell has it.
reelkp() { (cd "$1" && shift && env -u RK_DATA_DIR -u XDG_DATA_HOME HOME="$home" "$RK_BUILD/REELKP" "$@"); }

echo "== the command-line modes: the main menu's catalogue from a folder without one"
for mode in "--check" "--category" "--export-csv -" "--find nothing-like-this" "--history"; do
  status=0
  reelkp "$elsewhere" $mode >"$E2E_TEMP/out" 2>"$E2E_TEMP/err" || status=$?
  if grep -q "there is no catalogue" "$E2E_TEMP/err"; then e2e_fail "REELKP $mode: $(cat "$E2E_TEMP/err")"; fi
  [ "$status" -le 1 ] || e2e_fail "REELKP $mode ended with $status"
done
reelkp "$elsewhere" --export-csv - | grep -q . || e2e_fail "--export-csv wrote nothing from the main menu's folder"
reelkp "$elsewhere" --category | grep -q "1" || e2e_fail "--category listed nothing"

echo "== the current folder's catalogue before the main menu's; RK_DATA_DIR and --data-dir before both"
reelkp "$tapes" --export-csv - >"$E2E_TEMP/here.csv"
reelkp "$elsewhere" --data-dir "$tapes" --export-csv - >"$E2E_TEMP/option.csv"
(cd "$elsewhere" && RK_DATA_DIR="$tapes" HOME="$home" "$RK_BUILD/REELKP" --export-csv=- >"$E2E_TEMP/env.csv")
cmp -s "$E2E_TEMP/here.csv" "$E2E_TEMP/option.csv" || e2e_fail "--data-dir read another catalogue"
cmp -s "$E2E_TEMP/here.csv" "$E2E_TEMP/env.csv" || e2e_fail "RK_DATA_DIR read another catalogue"
status=0
(cd "$tapes" && RK_DATA_DIR="$elsewhere" HOME="$home" "$RK_BUILD/REELKP" --check) >/dev/null 2>"$E2E_TEMP/err" || status=$?
[ "$status" = 1 ] || e2e_fail "--check in a folder without a catalogue ended with $status"
grep -q "there is no catalogue in $elsewhere" "$E2E_TEMP/err" || e2e_fail "the folder is not named: $(cat "$E2E_TEMP/err")"
grep -q "named by RK_DATA_DIR" "$E2E_TEMP/err" || e2e_fail "the reason is not named: $(cat "$E2E_TEMP/err")"
grep -q "The main menu's catalogue is in $menu" "$E2E_TEMP/err" || e2e_fail "the main menu's is not named: $(cat "$E2E_TEMP/err")"
if grep -q -e "run reelkeeper" -e "--new" "$E2E_TEMP/err"; then e2e_fail "advises starting a catalogue: $(cat "$E2E_TEMP/err")"; fi

echo "== round trip: REELKP started in a folder of tapes leaves into the main menu on that folder"
e2e_start "$tapes" RK_SOUND=off RK_MAIN_MENU= RK_DATA_DIR= XDG_DATA_HOME= HOME="$home" PATH="$RK_BUILD:/usr/bin:/bin" \
  -- "$RK_BUILD/REELKP" 1 1
e2e_wait_for "Last updated:"
e2e_type 0; e2e_keys Enter
e2e_wait_for "1. LIST entries"
e2e_back_to_main_menu
e2e_wait_for "Data folder: $tapes"
if e2e_screen | grep -q "There is no catalogue"; then e2e_fail "the main menu found no catalogue"; fi
e2e_type 0
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving the main menu ended with status $E2E_STATUS"
e2e_kill

echo "== reelkeeper --data-dir=DIR opens on that folder"
e2e_start "$elsewhere" RK_SOUND=off RK_DATA_DIR="$menu" HOME="$home" PATH="$RK_BUILD:/usr/bin:/bin" \
  -- "$RK_BUILD/reelkeeper" --data-dir="$tapes"
e2e_wait_for "Data folder: $tapes"
e2e_type 0
e2e_wait_end
e2e_kill
echo PASS
