#!/usr/bin/env bash
# A printer that does not take its printout never holds REELKP up: a FIFO whose
# reader has stopped reading (SIGHUP during the print still saves the changes,
# within a second), a FIFO that nobody reads (the job is lost with its notice
# and the keys work), and a printer command that goes on long after its input
# has ended (every screen comes at once, job after job).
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

echo "== a FIFO whose reader has stopped: SIGHUP during the print saves within a second"
folder=$(e2e_folder)
cp "$base/VAR.DAT" "$base/COUNTERS.DAT" "$folder/"
mkfifo "$folder/lpt"
# This shell holds the FIFO open as its reader and fills it; nothing reads it.
exec 3<>"$folder/lpt"
timeout 0.5 cat /dev/zero >&3 || true
e2e_start "$folder" RK_SOUND=off "RK_PRINTER=$folder/lpt" -- "$RK_BUILD/REELKP" 0 1
to_control_menu
e2e_record_whole_tape
e2e_list_on_printer
pid=$(e2e_program_pid)
tries=100
until waiting_on_printer "$pid"; do
  tries=$((tries - 1))
  [ $tries -gt 0 ] || e2e_fail "REELKP never waited on the printer"
  sleep 0.02
done
kill -HUP "$pid"
tries=20  # a second, in twentieths
while kill -0 "$pid" 2>/dev/null; do
  tries=$((tries - 1))
  [ $tries -gt 0 ] || e2e_fail "REELKP was still running a second after SIGHUP"
  sleep 0.05
done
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
# Each command notes its process id, so that this test can end it.
e2e_start "$folder" RK_SOUND=off "RK_PRINTER=|echo \$\$ >> '$folder/pids'; exec sleep 30" -- \
  "$RK_BUILD/REELKP" 0 1
stop_commands() { [ -f "$folder/pids" ] && xargs -r kill <"$folder/pids" 2>/dev/null || true; }
trap 'stop_commands; e2e_cleanup' EXIT
to_control_menu
for job in 1 2; do
  e2e_list_on_printer
  e2e_wait_for "[ Press any key to continue ]" 2
  e2e_type "x"
  e2e_wait_for "0. TOGGLE bell" 2
done
[ "$(wc -l <"$folder/pids")" = 2 ] || e2e_fail "expected a command for each of the two jobs"
e2e_exit
stop_commands
echo "PASS"
