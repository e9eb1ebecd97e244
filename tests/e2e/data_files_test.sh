#!/usr/bin/env bash
# The data files with the real programs: the demo of `make run`, a damaged
# catalogue refused at start, and UPDATE files with nothing to write.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

echo "== make run: the demo catalogue is made once and REELKP starts on it in colour"
folder=$(e2e_folder)
e2e_start "$folder" RK_SOUND=off -- bash "$RK_SOURCE/tools/demo.sh" "$RK_BUILD" "$folder/demo"
e2e_wait_for "Last updated: "
[ -f "$folder/demo/VAR.DAT" ] && [ -f "$folder/demo/COUNTERS.DAT" ] || e2e_fail "no demo catalogue"
e2e_type "0"
e2e_keys Enter
e2e_wait_for "0. TOGGLE bell"
e2e_screen_colours | grep -q $'\e\[38;5;227m\e\[48;5;19m' || e2e_fail "the demo is not in the colour scheme"
e2e_type "9"
e2e_wait_for "no need to update the files"
e2e_wait_for "[ Press any key to continue ]"
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"
e2e_exit
e2e_kill
before=$(cksum <"$folder/demo/VAR.DAT")
(cd "$folder/demo" && "$RK_BUILD/REELKP" --check) || e2e_fail "the demo catalogue does not pass --check"
# A second start keeps the catalogue that is there.
e2e_start "$folder" RK_SOUND=off -- bash "$RK_SOURCE/tools/demo.sh" "$RK_BUILD" "$folder/demo"
e2e_wait_for "Last updated: "
[ "$(cksum <"$folder/demo/VAR.DAT")" = "$before" ] || e2e_fail "the demo catalogue was made again"
kill -TERM "$(e2e_program_pid)"
e2e_wait_end
e2e_kill

echo "== a damaged catalogue is refused with its file and line, and left alone"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 10 74 >/dev/null)
sed -i '10s/.*/ 95 \r/' "$folder/VAR.DAT"
before=$(cksum <"$folder/VAR.DAT")
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 1 0
e2e_wait_end
[ "$E2E_STATUS" = 1 ] || e2e_fail "a damaged catalogue ended with status $E2E_STATUS, not 1"
e2e_screen | grep -qF "VAR.DAT line 10: the number of tapes in use must be 1 to 90, not 95" ||
  e2e_fail "the problem was not named"
[ "$(cksum <"$folder/VAR.DAT")" = "$before" ] || e2e_fail "the damaged file was changed"
e2e_no_temporary_files "$folder"
e2e_kill

echo "== a twin of a data file in another case is refused at start and by --check, naming both"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 10 74 >/dev/null)
# As an export to counters.dat once made it; on some filesystems the twin is
# the first entry of the folder, and would be read in place of the catalogue's.
printf 'Title,Category\r\n' >"$folder/counters.dat"
said="COUNTERS.DAT: more than one file answers to this name: COUNTERS.DAT and counters.dat; keep the right one and move the other away"
status=0
(cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null 2>"$E2E_TEMP/err") || status=$?
[ "$status" = 1 ] || e2e_fail "--check with a twin ended with status $status, not 1"
grep -qxF "$said" "$E2E_TEMP/err" || e2e_fail "--check said: $(cat "$E2E_TEMP/err")"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 1 0
e2e_wait_end
[ "$E2E_STATUS" = 1 ] || e2e_fail "a start with a twin ended with status $E2E_STATUS, not 1"
e2e_screen | tr -d '\n' | grep -qF "more than one file answers to this name: COUNTERS.DAT and counters.dat" ||
  e2e_fail "the start did not name both files"
e2e_kill

echo "PASS"
