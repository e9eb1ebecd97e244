#!/usr/bin/env bash
# Recording shows in REELKP with real keys: CREATE entries on an empty
# catalogue, FIND space for the same length, a second show made into the run
# found, and UPDATE files checked in VAR.DAT; the largest space when it is a
# whole empty tape.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 1 0
e2e_wait_for "please enter '0'."
e2e_type "0"
e2e_keys Enter
e2e_wait_for "0. TOGGLE bell"

echo "== CREATE entries: 1:30 from 1:00 on tape 5"
e2e_type "3"
e2e_wait_for "Tape #:"
e2e_type "5"
e2e_keys Enter
e2e_wait_for "Tape #05"
e2e_wait_for "Starting point:"
e2e_type "100"
e2e_wait_for "Length of show:"
e2e_type "130"
e2e_wait_for "From 1:00 to 2:30"
e2e_wait_for "Enter the title"
e2e_type 'Night "Express"'
e2e_keys Enter
e2e_wait_for "Press one:"
e2e_keys F2
e2e_wait_for "Press F1 to enter,"
e2e_keys F1
e2e_wait_for "Item successfully entered"
e2e_wait_for "Press F1 to make another entry,"
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"

echo "== FIND space for another 1:30: the closest run is the rest of tape 5"
e2e_type "2"
e2e_wait_for "How much space are you looking for?"
e2e_type "130"
e2e_wait_for "The closest thing to a space of 1:30"
e2e_wait_for "is a space of 3:40 at 2:30 on"
e2e_wait_for "Tape 05"
e2e_screen | grep -q "^\"Night 'Express'\" *1:00-2:30" || e2e_fail "the tape listing lacks the first show"
e2e_wait_for "Press F1 to make an entry here,"
e2e_keys F1
e2e_wait_for "Starting point: 2:30"
e2e_type "130"
e2e_wait_for "From 2:30 to 4:00"
e2e_wait_for "Enter the title"
e2e_type "Second Run"
e2e_keys Enter
e2e_wait_for "Press one:"
e2e_keys F1
e2e_wait_for "Press F1 to enter,"
e2e_keys F1
e2e_wait_for "Item successfully entered"
e2e_wait_for "There is still 2:10 left."
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"

echo "== UPDATE files writes both shows and tape 5's map"
e2e_type "9"  # the control menu stays in sight, so wait for the file itself
e2e_wait_until "VAR.DAT with the second show" grep -qF "Second Run" "$folder/VAR.DAT"
tape5="X------------$(printf 'X%.0s' $(seq 36))--------------------------X38"
grep -qaF "\"18Night 'Express'             20512\"" "$folder/VAR.DAT" || e2e_fail "VAR.DAT lacks the first show"
grep -qaF "\"18Second Run                  10530\"" "$folder/VAR.DAT" || e2e_fail "VAR.DAT lacks the second show"
grep -qaF "$tape5" "$folder/VAR.DAT" || e2e_fail "VAR.DAT lacks tape 5 with both shows"
grep -qa "^ 852 "$'\r'"\$" "$folder/VAR.DAT" || e2e_fail "the free Slot total is not 12 * 74 - 36"
(cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null) || e2e_fail "the saved catalogue does not pass --check"

e2e_exit
e2e_terminal_sane
e2e_kill

echo "== FIND space longer than a tape on two empty tapes: the largest space is tape 1, to record into"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 2 74 >/dev/null)
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_to_control_menu
e2e_type "2"
e2e_wait_for "How much space are you looking for?"
e2e_type "615"
e2e_wait_for "that large in the files."
e2e_keys F1
e2e_wait_for "on the tapes is a space of 6:10"
e2e_screen | sed -n 4p | grep -q "^ *Tape 01 is empty!$" || e2e_fail "row 4 does not name the empty tape 1"
e2e_wait_for "Press F1 to make an entry here,"
e2e_keys F1
e2e_wait_for "Starting point: 0:00"
e2e_screen | grep -q "Tape 01" || e2e_fail "the entry is not on tape 1"
echo "PASS"
