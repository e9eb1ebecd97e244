#!/usr/bin/env bash
# One REELKP per data folder: a second start in the same folder says that the
# catalogue is already open and ends without touching the folder or the
# terminal; the first goes on undisturbed, and once it has ended a new start works.
# A folder whose files are hard links of the catalogue's is refused at start.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
listing() { (cd "$folder" && ls -l --time-style=full-iso && cksum VAR.DAT COUNTERS.DAT); }

e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_wait_for "please enter '0'."
before=$(listing)

echo "== a second start in the same folder is refused"
# On a terminal of its own, so that every byte it sends there is seen.
status=0
script -qec "cd $(printf %q "$folder") && RK_SOUND=off $(printf %q "$RK_BUILD/REELKP")" /dev/null \
  </dev/null >"$E2E_TEMP/out" || status=$?
[ "$status" = 1 ] || e2e_fail "the second REELKP ended with status $status, not 1"
said=$(tr -d '\r' <"$E2E_TEMP/out")
[ "$said" = "REELKP: the catalogue in $folder is already open in another REELKP; close that one first." ] ||
  e2e_fail "the second REELKP sent to its terminal: $(cat -v "$E2E_TEMP/out")"
[ "$(listing)" = "$before" ] || e2e_fail "the second REELKP touched the folder"

echo "== also from another folder by a path through a link"
ln -s "$folder" "$E2E_TEMP/link"
status=0
(cd "$E2E_TEMP/link" && "$RK_BUILD/REELKP" 1 0 >/dev/null 2>"$E2E_TEMP/err") || status=$?
[ "$status" = 1 ] && grep -q "already open" "$E2E_TEMP/err" || e2e_fail "a start through a link was not refused"

echo "== also from a folder of links to the catalogue's files"
twin=$(e2e_folder)
ln -s "$folder/VAR.DAT" "$twin/VAR.DAT"
ln -s "$folder/COUNTERS.DAT" "$twin/COUNTERS.DAT"
status=0
(cd "$twin" && "$RK_BUILD/REELKP" 1 0 >/dev/null 2>"$E2E_TEMP/err") || status=$?
[ "$status" = 1 ] || e2e_fail "a start in a folder of links ended with status $status, not 1"
[ "$(cat "$E2E_TEMP/err")" = "REELKP: the catalogue in $twin is kept in $folder (its files are links there), which is already open in another REELKP; close that one first." ] ||
  e2e_fail "a start in a folder of links said: $(cat "$E2E_TEMP/err")"
[ "$(listing)" = "$before" ] || e2e_fail "the start in a folder of links touched the catalogue"

echo "== a folder whose files are hard links of the catalogue's is refused, naming the file"
hard=$(e2e_folder)
ln "$folder/VAR.DAT" "$hard/VAR.DAT"
cp "$folder/COUNTERS.DAT" "$hard/COUNTERS.DAT"
status=0
(cd "$hard" && "$RK_BUILD/REELKP" 1 0 >/dev/null 2>"$E2E_TEMP/err") || status=$?
[ "$status" = 1 ] || e2e_fail "a start in a folder of hard links ended with status $status, not 1"
grep -q "^REELKP: cannot use the folder $hard: VAR.DAT has other names (hard links) outside its folder" \
  "$E2E_TEMP/err" || e2e_fail "a start in a folder of hard links said: $(cat "$E2E_TEMP/err")"
rm "$hard/VAR.DAT"
[ "$(listing)" = "$before" ] || e2e_fail "the start in a folder of hard links touched the catalogue"

echo "== the first goes on, and after it a new start works"
e2e_type "0"
e2e_keys Enter
e2e_wait_for "0. TOGGLE bell"
e2e_exit "the first REELKP"
e2e_kill
# Leaving ends the program without its destructors (the main menu takes its
# place, or it exits): its lock file goes all the same.
[ ! -e "$folder/REELKP.LCK" ] || e2e_fail "leaving REELKP left its lock file REELKP.LCK behind"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_wait_for "please enter '0'."
kill -TERM "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "a start after the first ended with status $E2E_STATUS"
echo "PASS"
