#!/usr/bin/env bash
# Taking back a day's work with the real programs: a show deleted in REELKP and
# saved on the way out is gone for --find; the save kept the pair it replaced,
# which --history lists and --restore brings back, refused while the catalogue
# is open; --check passes after every change.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" "$folder"
cd "$folder"
cp VAR.DAT "$E2E_TEMP/demo.dat"
check() { "$RK_BUILD/REELKP" --check >/dev/null || e2e_fail "--check fails $1"; }
# The entries in HISTORY, oldest first: each is two files side by side, NAME.VAR.DAT and NAME.COUNTERS.DAT.
entries() { ls HISTORY | sed -n 's/\.VAR\.DAT$//p' | sort; }
only_pairs() {
  [ "$(ls HISTORY | sed -n 's/\.COUNTERS\.DAT$//p' | sort)" = "$(entries)" ] &&
    [ "$(ls HISTORY | wc -l)" = $((2 * $(entries | wc -l))) ] ||
    e2e_fail "$1: HISTORY holds other than pairs of files side by side: $(ls HISTORY | tr '\n' ' ')"
}

echo "== --find in any case, blanks at either end ignored, into a pipe"
found=$("$RK_BUILD/REELKP" --find "  dark WATERS ") || e2e_fail "--find found nothing"
[ "$found" = "Dark Waters"$'\t'"Films"$'\t'"11"$'\t'"3:20"$'\t'"5:00"$'\t'"$(cut -f6 <<<"$found")"$'\t'"$(cut -f7 <<<"$found")" ] ||
  e2e_fail "--find printed: $found"
status=0
"$RK_BUILD/REELKP" --find "Tuba" >"$E2E_TEMP/out" 2>"$E2E_TEMP/err" || status=$?
[ "$status" = 1 ] && [ ! -s "$E2E_TEMP/out" ] || e2e_fail "no match: status $status, output $(cat "$E2E_TEMP/out")"

echo "== a DELETE saved on the way out"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_to_control_menu
e2e_type "4"
e2e_wait_for "show you want to delete."
e2e_type "Dark W"
e2e_keys Enter
e2e_wait_for '"Dark Waters"'
e2e_keys F1
e2e_wait_for "Press F1 to delete another show,"
e2e_keys x
e2e_wait_for "0. TOGGLE bell"

echo "== --restore is refused while the catalogue is open"
status=0
"$RK_BUILD/REELKP" --restore 1 >/dev/null 2>"$E2E_TEMP/err" || status=$?
[ "$status" = 1 ] || e2e_fail "--restore with REELKP open ended with $status"
grep -q "is already open in another REELKP" "$E2E_TEMP/err" || e2e_fail "refusal: $(cat "$E2E_TEMP/err")"
e2e_exit "the exit after the delete"
check "after the delete"
if "$RK_BUILD/REELKP" --find "Dark Waters" >/dev/null 2>&1; then e2e_fail "the deleted show is still found"; fi

echo "== --history lists the pair the exit replaced"
history=$("$RK_BUILD/REELKP" --history) || e2e_fail "--history failed"
grep -qE '^     now  .*  37     12      -1$' <<<"$history" || e2e_fail "no line for the current pair: $history"
grep -qE '^  1  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} .*  38     12        $' <<<"$history" || e2e_fail "no pair 1: $history"
only_pairs "after the exit"
[ "$(entries | wc -l)" = 1 ] || e2e_fail "the exit kept other than one pair: $(ls HISTORY)"
cmp -s HISTORY/*.VAR.DAT "$E2E_TEMP/demo.dat" || e2e_fail "the kept VAR.DAT is not the one the exit replaced"

echo "== --restore 1 brings the show back and keeps the pair it replaced"
cp VAR.DAT "$E2E_TEMP/deleted.dat"
"$RK_BUILD/REELKP" --restore 1 >"$E2E_TEMP/out" || e2e_fail "--restore failed"
grep -q "38 shows on 12 tapes" "$E2E_TEMP/out" || e2e_fail "restore said: $(cat "$E2E_TEMP/out")"
cmp -s VAR.DAT "$E2E_TEMP/demo.dat" || e2e_fail "VAR.DAT is not the restored pair's"
check "after the restore"
"$RK_BUILD/REELKP" --find "Dark Waters" >/dev/null || e2e_fail "the restored show is not found"
only_pairs "after the restore"
[ "$(entries | wc -l)" = 2 ] || e2e_fail "the history holds $(entries | wc -l) pairs, not 2"
newest=$(entries | tail -n 1)
cmp -s "HISTORY/$newest.VAR.DAT" "$E2E_TEMP/deleted.dat" || e2e_fail "the restore did not keep the pair it replaced"

echo "== a clock that ran fast, then set right: the newest pair is still pair 1"
# Twenty saves while the clock read 2031, then one with the clock as it is:
# that save's entry is the newest, holds the pair it replaced, and stays.
if ! command -v faketime >/dev/null 2>&1; then echo "SKIP: faketime is not installed"; exit 77; fi
for n in $(seq 1 20); do
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    faketime '2031-06-01 12:00:00' "$RK_BUILD/REELKP" --category 1 "Fast $n" >/dev/null ||
    e2e_fail "the save with the clock in 2031 failed"
done
"$RK_BUILD/REELKP" --category 1 "Right again" >/dev/null || e2e_fail "the save with the clock set right failed"
# Twenty listed; the disk holds the oldest beyond them until the next save removes it.
only_pairs "after the clock went back"
[ "$(entries | wc -l)" = 21 ] || e2e_fail "the history holds $(entries | wc -l) pairs, not 21"
"$RK_BUILD/REELKP" --history >"$E2E_TEMP/out" || e2e_fail "--history failed"
[ "$(grep -cE '^ +[0-9]+  ' "$E2E_TEMP/out")" = 20 ] || e2e_fail "--history lists other than twenty: $(cat "$E2E_TEMP/out")"
grep -qE '^  1  2031-06-01 ' "$E2E_TEMP/out" && e2e_fail "pair 1 is one of the fast clock's: $(cat "$E2E_TEMP/out")"
"$RK_BUILD/REELKP" --restore 1 >/dev/null || e2e_fail "--restore 1 failed"
"$RK_BUILD/REELKP" --category | grep -q '^1  Fast 20 ' || e2e_fail "--restore 1 did not bring back the pair the last save replaced"
check "after the clock went back"

echo "== a name a category has already: nothing is saved"
before=$(ls HISTORY)
"$RK_BUILD/REELKP" --category 1 "Fast 20" >"$E2E_TEMP/out" || e2e_fail "--category with the same name failed"
grep -q "nothing was written" "$E2E_TEMP/out" || e2e_fail "--category said: $(cat "$E2E_TEMP/out")"
[ "$(ls HISTORY)" = "$before" ] || e2e_fail "a change that changed nothing took a place in the history"

# At the control menu: ADD/SUBTRACT 0 tapes, a change with nothing in it, back at the menu.
add_no_tapes() {
  e2e_type "8"
  e2e_wait_for "*  AUXILIARY MENU  *"
  e2e_type "7"
  e2e_wait_for "How many?"
  e2e_type "0"
  e2e_keys Enter
  e2e_wait_for "tapes in the system."
  e2e_keys Enter
  e2e_wait_for "0. TOGGLE bell"
}

echo "== a history that cannot be kept: the save lands, and row 25 of the menu says so"
mv HISTORY "$E2E_TEMP/history.kept"
echo "not a folder" >HISTORY
e2e_kill
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_to_control_menu
add_no_tapes
e2e_type "9"
e2e_wait_for "Saved, but the pair it replaced was not kept: .../HISTORY is not a folder."
e2e_screen | grep -q "9. UPDATE files" || e2e_fail "the menu is not below the notice"
e2e_type "0"
e2e_wait_for "The input bell is now off."
e2e_wait_gone "Saved, but"
e2e_keys x
e2e_wait_for "0. TOGGLE bell"
echo "== the exit's save without history waits for a key, so that its notice is seen"
add_no_tapes
e2e_type "8"
e2e_wait_for "*  AUXILIARY MENU  *"
e2e_type "0"
e2e_wait_for "Saved, but the pair it replaced was not kept: .../HISTORY is not a folder."
e2e_wait_for "[ Press any key to continue ]"
e2e_keys x
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "the exit ended with status $E2E_STATUS"
check "after a save without history"
[ "$(cat HISTORY)" = "not a folder" ] || e2e_fail "HISTORY was changed"
echo "PASS"
