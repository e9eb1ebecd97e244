#!/usr/bin/env bash
# REELKP in a real terminal: start-up on a new catalogue, the date dialogue, both
# menus, the bell toggle, one show recorded, the update, and the exit; then
# VAR.DAT is checked byte for byte.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
# A fixed last update, not today's date, so that the year rule below gives the
# same answer on any day the test runs.
last_update=11/20/26
sed -i "11s|.*|$last_update\r|" "$folder/VAR.DAT"
cp "$folder/VAR.DAT" "$E2E_TEMP/before.dat"

e2e_start "$folder" RK_SOUND=off RK_MAIN_MENU=/nonexistent/RK -- "$RK_BUILD/REELKP" 1 0
e2e_wait_for "Last updated: $last_update"
# March 15th: a month before the last update's (November), so the year moves on.
e2e_type 3; e2e_keys Enter
e2e_wait_for "Please enter the day of the month"
e2e_type 15; e2e_keys Enter
new_date=03/15/27
e2e_wait_for "*     $new_date     *"

# The auxiliary menu and straight back; a function key at the menu does nothing.
e2e_keys 8
e2e_wait_for "*  AUXILIARY MENU  *"
e2e_keys 8
e2e_wait_for "1. LIST entries"
e2e_keys F1
e2e_keys 0
e2e_wait_for "The input bell is now off."
e2e_keys Escape
e2e_wait_for "1. LIST entries"

# One hour of news at the start of tape 1.
e2e_keys 3
e2e_wait_for "Tape #:"
e2e_type 1; e2e_keys Enter
e2e_wait_for "Starting point:"
e2e_keys F1
e2e_wait_for "Length of show:"
e2e_type 100
e2e_wait_for "Enter the title"
e2e_type "Evening News"; e2e_keys Enter
e2e_wait_for "Press one:"
e2e_keys Escape 1          # F1 as Escape and a digit
e2e_wait_for "Press F1 to enter,"
e2e_keys F1
e2e_wait_for "Item successfully entered"
e2e_type x
e2e_wait_for "9. UPDATE files"
e2e_keys 9
e2e_wait_for "1. LIST entries"
e2e_keys 8
e2e_wait_for "0. EXIT to Main Menu"
e2e_keys 0
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "REELKP ended with status $E2E_STATUS"
e2e_terminal_sane

# What VAR.DAT must hold now: the old file with the show's lines changed.
title=$(printf '%-28s' "Evening News")
tape1="X$(printf 'X%.0s' $(seq 12))$(printf -- '-%.0s' $(seq 62))X62"
awk -v date="$new_date" -v tape1="$tape1" -v show="\"12${title}10100\"" '
  BEGIN { ORS = "\r\n" }
  { sub(/\r$/, "") }
  NR == 1 { $0 = " 1 " } NR == 2 { $0 = " 12 " } NR == 9 { $0 = " 876 " }
  NR == 11 { $0 = date } NR == 14 { $0 = tape1 } NR == 104 { $0 = show }
  { print }' "$E2E_TEMP/before.dat" >"$E2E_TEMP/expected.dat"
cmp "$E2E_TEMP/expected.dat" "$folder/VAR.DAT" || {
  diff <(cat -A "$E2E_TEMP/expected.dat") <(cat -A "$folder/VAR.DAT") | head -20
  e2e_fail "VAR.DAT differs from what the session should have written"
}
echo "PASS"
