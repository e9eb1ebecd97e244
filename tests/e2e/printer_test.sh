#!/usr/bin/env bash
# A printer that does not take its printout never holds REELKP up: a FIFO whose
# reader has stopped reading (SIGHUP during the print still saves the changes
# and ends the program; that the wait gives up at once is the printer port's
# own test), a FIFO that nobody reads (the job is lost with its notice and the
# keys work), and a printer command that goes on running after its input has
# ended (every screen comes all the same, job after job).
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

base=$(e2e_folder)
(cd "$base" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)

to_control_menu() {
  e2e_wait_for "please enter '0'."
  e2e_type "0"
  e2e_keys Enter
  e2e_wait_for "0. TOGGLE bell"
}

# True while the program waits on the printer: blocked in a write (syscall 1),
# or in a poll (7) of one descriptor, which the key wait never is.
waiting_on_printer() {
  local call
  call=$(cut -d' ' -f1,3 "/proc/$1/syscall" 2>/dev/null) || return 1
  [ "$call" = "7 0x1" ] || case "$call" in 1\ *) true ;; *) false ;; esac
}

echo "== a FIFO whose reader has stopped: SIGHUP during the print saves and ends"
folder=$(e2e_folder)
cp "$base/VAR.DAT" "$base/COUNTERS.DAT" "$folder/"
mkfifo "$folder/lpt"
# This shell holds the FIFO open as its reader and fills it to the brim (dd
# stops at the first block that finds no room); nothing reads it.
exec 3<>"$folder/lpt"
dd if=/dev/zero of="$folder/lpt" bs=4096 oflag=nonblock status=none 2>/dev/null || true
e2e_start "$folder" RK_SOUND=off "RK_PRINTER=$folder/lpt" -- "$RK_BUILD/REELKP" 0 1
to_control_menu
e2e_record_whole_tape
e2e_list_on_printer
pid=$(e2e_program_pid)
e2e_wait_until "wait of REELKP on the printer" waiting_on_printer "$pid"
kill -HUP "$pid"
e2e_wait_until "end of REELKP after SIGHUP" e2e_ended "$pid"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGHUP during the print ended with status $E2E_STATUS"
grep -q "Whole tape" "$folder/VAR.DAT" || e2e_fail "the unsaved show was lost"
(cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null) || e2e_fail "the saved catalogue fails --check"
exec 3>&-
e2e_kill

echo "== a FIFO that nobody reads: the job is lost with its notice and the keys work"
folder=$(e2e_folder)
cp "$base/VAR.DAT" "$base/COUNTERS.DAT" "$folder/"
mkfifo "$folder/lpt"
e2e_start "$folder" RK_SOUND=off "RK_PRINTER=lpt" -- "$RK_BUILD/REELKP" 0 1
to_control_menu
e2e_list_on_printer
e2e_wait_for "[ Press any key to continue ]"
e2e_wait_for "Printer: nothing is reading from"  # the row shows as much as fits
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"
e2e_exit
e2e_kill

echo "== a printer command that goes on running holds up no screen"
folder=$(e2e_folder)
cp "$base/VAR.DAT" "$base/COUNTERS.DAT" "$folder/"
# Each command notes its process id, so that this test can end it; until then
# it outlasts every wait of the test.
e2e_start "$folder" RK_SOUND=off "RK_PRINTER=|echo \$\$ >> '$folder/pids'; exec sleep 100000" -- \
  "$RK_BUILD/REELKP" 0 1
stop_commands() { [ -f "$folder/pids" ] && xargs -r kill <"$folder/pids" 2>/dev/null || true; }
trap 'stop_commands; e2e_cleanup' EXIT
to_control_menu
for job in 1 2; do
  e2e_list_on_printer
  e2e_wait_for "[ Press any key to continue ]"
  e2e_type "x"
  e2e_wait_for "0. TOGGLE bell"
done
# The second command may note itself after its screen has come.
noted() { [ "$(wc -l 2>/dev/null <"$folder/pids" || echo 0)" -ge "$1" ]; }
e2e_wait_until "note of the second command" noted 2
[ "$(wc -l <"$folder/pids")" = 2 ] || e2e_fail "expected a command for each of the two jobs"
e2e_exit
stop_commands
echo "PASS"
