# BACKUP data with real keys: a backup goes into the folder RK_BACKUP_DIR
# names, created for it; reading it back restores the catalogue, and the exit
# then writes it into the data folder. A folder without a backup is reported
# before anything is discarded: the unsaved change stays pending.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

tapes_line() { sed -n 10p "$1" | tr -d ' \r'; }

# REELKP on the data folder with the backup folder given, at the control menu.
start_at_menu() {
  e2e_start "$folder" RK_SOUND=off RK_MAIN_MENU=none RK_BACKUP_DIR="$1" -- "$RK_BUILD/REELKP"
  e2e_wait_for "Last updated"
  e2e_type "0"; e2e_keys Enter
  e2e_wait_for "8. AUXILIARY menu (Exit)"
}

# ADD/SUBTRACT tapes with one answer; $2 is the count the screen then shows.
add_tapes() {
  e2e_type "87"
  e2e_wait_for "How many?"
  e2e_type "$1"; e2e_keys Enter
  e2e_wait_for "$2 tapes in the system."
  e2e_keys Enter
  e2e_wait_for "8. AUXILIARY menu (Exit)"
}

# BACKUP data up to the key that says the backup disk is in the drive.
read_backup() {
  e2e_type "89"
  e2e_wait_for "F3. Read a backup?"
  e2e_keys F3
  e2e_wait_for "and insert the disk containing"
  e2e_type "x"
}

folder=$(e2e_folder)
spare=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)

# A change, then the backup.
start_at_menu "$spare/disk"
add_tapes 3 15
e2e_type "89"
e2e_wait_for "F1. Create a backup, or"
e2e_keys F1
e2e_wait_for "and insert a formatted disk for"
e2e_type "x"
e2e_wait_for "Replace the Reelkeeper disk."
e2e_type "x"
e2e_wait_for "8. AUXILIARY menu (Exit)"
[ "$(tapes_line "$spare/disk/VAR.DAT")" = 15 ] || e2e_fail "the backup does not hold the 15 tapes"
[ -s "$spare/disk/COUNTERS.DAT" ] || e2e_fail "the backup has no COUNTERS.DAT"
[ "$(tapes_line "$folder/VAR.DAT")" = 12 ] || e2e_fail "the backup wrote into the data folder"

# A change the backup does not hold, then the backup read back.
add_tapes -2 13
read_backup
e2e_wait_for "Last updated"
e2e_type "0"; e2e_keys Enter
e2e_wait_for "8. AUXILIARY menu (Exit)"
add_tapes 0 15
[ "$(tapes_line "$folder/VAR.DAT")" = 12 ] || e2e_fail "reading the backup wrote into the data folder"

# The exit writes the restored catalogue where the program keeps it.
e2e_type "80"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "REELKP ended with status $E2E_STATUS"
e2e_terminal_sane
cmp -s "$folder/VAR.DAT" "$spare/disk/VAR.DAT" || e2e_fail "the data folder does not hold the restored catalogue"
e2e_no_temporary_files "$spare/disk" "$folder"

# An empty backup folder with an unsaved change: said at once, and the change
# is still there to be saved.
e2e_kill
empty=$(e2e_folder)
var_before=$(cksum <"$folder/VAR.DAT")
start_at_menu "$empty"
add_tapes 2 17
read_backup
e2e_wait_for "There is no back-up that can be read in"
e2e_wait_for "$empty"
e2e_wait_for "VAR.DAT: the file is missing from"
e2e_wait_for "Nothing has been read: the catalogue is as it was."
e2e_type "x"
e2e_wait_for "8. AUXILIARY menu (Exit)"
[ "$(cksum <"$folder/VAR.DAT")" = "$var_before" ] || e2e_fail "the data folder was touched"
[ -z "$(ls -A "$empty")" ] || e2e_fail "something was written into the empty backup folder"
e2e_type "80"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "REELKP ended with status $E2E_STATUS"
[ "$(tapes_line "$folder/VAR.DAT")" = 17 ] || e2e_fail "the unsaved change was lost"
e2e_terminal_sane
echo "PASS"
