#!/usr/bin/env bash
# What reaches the terminal: the screens REELKP builds before it works or
# waits are sent (the title while the files are read, the update screen while
# VAR.DAT is saved, the stand-by screen of a sort), as the stream tmux receives
# from the program shows; and the colours of the screens on terminals of 256
# and of 8 colours.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

echo "== the title, the update screen and a stand-by screen are sent"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
E2E_LOG="$E2E_TEMP/stream.log"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_wait_for "please enter '0'."
e2e_wait_stream " * The Reelkeeper * "
e2e_wait_stream "Reading data file"
e2e_wait_stream "Please stand by"
e2e_to_control_menu
e2e_record_whole_tape
e2e_stream_text | grep -qF "Please stand by while files update." && e2e_fail "the update screen came before the update"
e2e_type "9"
e2e_wait_stream "Please stand by while files update."
e2e_wait_stream " ** DO NOT INTERRUPT! ** "
e2e_wait_stream " ** ALL DATA COULD BE LOST! ** "
e2e_wait_for "0. TOGGLE bell"  # the control menu again: the save has ended
grep -q "Whole tape" "$folder/VAR.DAT" || e2e_fail "the update did not save the show"
e2e_stream_text | grep -qF "Please stand by." && e2e_fail "a stand-by screen came before the sort"
e2e_type "5"  # LOCATE sorts by tape first
e2e_wait_for "you are looking for."
e2e_wait_stream "Please stand by."
e2e_kill
unset E2E_LOG

# expect_colours ROW SGR WHAT: the row of the captured screen (with its colour
# codes) holds the colour codes SGR. tmux writes colours where they change, so
# the first row carries the colours a screen was cleared in.
expect_colours() {
  e2e_screen_colours | sed -n "$1p" | grep -qF -- "$2" || e2e_fail "$3 (row $1 lacks $(printf %q "$2"))"
}

# wait_row ROW TEXT: until the row reads exactly TEXT (trailing blanks aside).
wait_row() {
  local tries=$((E2E_TIMEOUT * 20))
  while [ $tries -gt 0 ]; do
    [ "$(e2e_screen | sed -n "$1p")" = "$2" ] && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "row $1 did not come to read '$2'"
}

echo "== with the colour scheme: backgrounds above 7 as their dark twins"
for term in tmux-256color screen; do
  if [ "$term" = screen ]; then
    white_on_red=$'\e[37m\e[41m' green_on_blue=$'\e[32m\e[44m' on_black=$'\e[40m'
  else
    white_on_red=$'\e[38;5;248m\e[48;5;124m' green_on_blue=$'\e[38;5;34m\e[48;5;19m' on_black=$'\e[48;5;16m'
  fi
  E2E_TERM=$term e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 1 0
  e2e_to_control_menu
  e2e_type "8"
  e2e_wait_for "AUXILIARY MENU"
  expect_colours 1 "$white_on_red" "$term: the auxiliary menu is not white on red"
  # a larger terminal shows the border around the 80 x 25: red as well
  e2e_tmux resize-window -t "$E2E_TARGET" -x 82 -y 27
  wait_row 3 "$(printf '%31s' '')* The Reelkeeper *"
  expect_colours 1 "${white_on_red#*m}" "$term: the border of the auxiliary menu is not red"
  # the control menu's border is black: the margin changes with it
  e2e_type "8"
  e2e_wait_for "0. TOGGLE bell"
  expect_colours 1 "$on_black" "$term: the margin kept the red of the auxiliary menu"
  e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 25
  wait_row 2 "$(printf '%30s' '')* The Reelkeeper *"
  e2e_type "3"
  e2e_wait_for "Tape #:"
  expect_colours 1 "$green_on_blue" "$term: CREATE is not green on blue"
  e2e_kill
done

echo "== without it: the terminal's own colours and its reverse video"
for term in tmux-256color screen; do
  E2E_TERM=$term e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 0 0
  e2e_to_control_menu
  e2e_type "8"
  e2e_wait_for "AUXILIARY MENU"
  expect_colours 2 $'\e[7m * The Reelkeeper *' "$term: the title is not in reverse video"
  e2e_type "8"
  e2e_wait_for "0. TOGGLE bell"
  e2e_type "9"  # no changes: a plain screen that waits for a key
  e2e_wait_for "at this time."
  # nothing but the terminal's defaults (39, 49) and the reset
  if e2e_screen_colours | sed -e $'s/\e\\[\\(0\\|39\\|49\\)m//g' | grep -q $'\e\\['; then
    e2e_fail "$term: the plain screen sets colours of its own"
  fi
  e2e_kill
done
echo "PASS"
