#!/usr/bin/env bash
# Two REELKP on two catalogues with one backup folder: while the first is
# making its backup there, the second is told that the folder is in use, for a
# backup and for reading one, and nothing is written; once the first is done,
# the second makes its backup. Each backup holds its own catalogue whole.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

shared=$(e2e_folder)/BACKUP
first=$(e2e_folder)
second=$(e2e_folder)
(cd "$first" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
(cd "$second" && "$RK_BUILD/REELKP" --new 30 80 >/dev/null)
tapes_line() { sed -n 10p "$1" | tr -d ' \r'; }

# REELKP on a data folder in a tmux session of its own, at the control menu.
start_in() {
  E2E_TARGET=$1
  e2e_start "$2" RK_SOUND=off RK_MAIN_MENU=none "RK_BACKUP_DIR=$shared" -- "$RK_BUILD/REELKP"
  e2e_to_control_menu
}

# BACKUP data from the control menu, F1 or F3, up to the next screen.
backup_key() {
  e2e_type "89"
  e2e_wait_for "F3. Read a backup?"
  e2e_keys "$1"
}

echo "== the first REELKP has the backup disk in its drive"
start_in first "$first"
backup_key F1
e2e_wait_for "and insert a formatted disk for"

echo "== the second is told the folder is in use, for a backup and for reading one"
start_in second "$second"
for key in F1 F3; do
  backup_key "$key"
  e2e_wait_for "is in use by another REELKP just now."
  e2e_wait_for "Nothing has been written or read."
  e2e_type "x"
  e2e_wait_for "0. TOGGLE bell"
  [ ! -e "$shared/VAR.DAT" ] || e2e_fail "something was written while the folder was in use ($key)"
done

echo "== the first makes its backup, then the second makes its own"
E2E_TARGET=first
e2e_type "x"
e2e_wait_for "Replace the Reelkeeper disk."
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"
[ "$(tapes_line "$shared/VAR.DAT")" = 12 ] || e2e_fail "the first backup is not the first catalogue"
E2E_TARGET=second
backup_key F1
e2e_wait_for "and insert a formatted disk for"
e2e_type "x"
e2e_wait_for "Replace the Reelkeeper disk."
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"
[ "$(tapes_line "$shared/VAR.DAT")" = 30 ] || e2e_fail "the second backup is not the second catalogue"
[ "$(wc -l <"$shared/COUNTERS.DAT")" = 80 ] || e2e_fail "the second backup's COUNTERS.DAT is not its own"
e2e_no_temporary_files "$shared"
for who in first second; do
  E2E_TARGET=$who
  e2e_exit "the $who REELKP"
  e2e_kill
done
echo "PASS"
