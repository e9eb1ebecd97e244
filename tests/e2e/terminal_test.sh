#!/usr/bin/env bash
# The terminal backend with REELKP in tmux: real function keys and Escape
# digits, colours, the exit to the main-menu program, and a sane terminal after
# SIGTERM, SIGHUP and a crash.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

new_catalogue() {
  local folder
  folder=$(e2e_folder)
  (cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
  echo "$folder"
}

echo "== function keys do not leak into a typed line; menus answer their digits"
folder=$(new_catalogue)
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_wait_for "Last updated: "
date=$(e2e_screen | sed -n 's/.*Last updated: \([0-9/]*\).*/\1/p')
e2e_keys F1 F5 F10 Up Home PageDown Escape 3
e2e_type "0"
e2e_wait_for "as a number:? 0"
e2e_screen | grep -q "as a number:? 0 *$" || e2e_fail "the keys before 0 left characters in the line"
e2e_keys Enter
e2e_wait_for " *     $date     *"
e2e_type "0"
e2e_wait_for "The input bell is now off."
e2e_keys Escape  # alone: a key once its second has passed
e2e_wait_for "0. TOGGLE bell"
e2e_type "0"
e2e_wait_for "The input bell is now on."
e2e_keys F1
e2e_wait_for "0. TOGGLE bell"
e2e_type "8"
e2e_wait_for "AUXILIARY MENU"
e2e_type "8"
e2e_wait_for "0. TOGGLE bell"
kill -TERM "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM ended with status $E2E_STATUS, not 0"
e2e_terminal_sane
e2e_kill

echo "== colours: the PC palette, and reverse video only with NO_COLOR"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 1 0
e2e_to_control_menu
# yellow on blue: the control menu of the colour scheme
e2e_screen_colours | grep -q $'\e\[38;5;227m\e\[48;5;19m' || e2e_fail "no yellow on blue"
kill -HUP "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGHUP ended with status $E2E_STATUS, not 0"
e2e_terminal_sane
e2e_kill

e2e_start "$folder" RK_SOUND=off NO_COLOR=1 -- "$RK_BUILD/REELKP" 1 0
e2e_to_control_menu
e2e_type "8"
e2e_wait_for "AUXILIARY MENU"
screen=$(e2e_screen_colours)
grep -q $'\e\[7m \* The Reelkeeper \*' <<<"$screen" || e2e_fail "the title is not in reverse video"
if grep -q $'\e\[[0-9;]*38;5;' <<<"$screen"; then e2e_fail "colours shown under NO_COLOR"; fi

echo "== a small terminal shows a request, and keys typed meanwhile are dropped"
e2e_tmux resize-window -t "$E2E_TARGET" -x 70 -y 20
e2e_wait_for "Please enlarge the terminal to 80 x 24 (it is 70 x 20)."
e2e_type "8"  # dropped: the menu cannot be seen
e2e_tmux resize-window -t "$E2E_TARGET" -x 90 -y 27
e2e_wait_for "AUXILIARY MENU"
# centred: one row and five columns of margin before the 80 x 25
e2e_screen | sed -n 3p | grep -Eq "^ {35}\* The Reelkeeper \*$" ||
  e2e_fail "the screen is not centred in the larger terminal"

echo "== a crash signal gives the terminal back"
kill -SEGV "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 139 ] || e2e_fail "SIGSEGV ended with status $E2E_STATUS, not 139"
e2e_terminal_sane
e2e_kill

echo "== the exit starts the main-menu program named by RK_MAIN_MENU"
menu="$E2E_TEMP/menu"
printf '#!/bin/sh\necho "main menu started with $*"\n' >"$menu"
chmod +x "$menu"
e2e_start "$folder" RK_SOUND=off "RK_MAIN_MENU=$menu --from REELKP" -- "$RK_BUILD/REELKP"
e2e_to_control_menu
e2e_type "8"
e2e_wait_for "AUXILIARY MENU"
e2e_type "0"
e2e_wait_end
e2e_screen | grep -q "main menu started with --from REELKP" || e2e_fail "the main-menu program did not run"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the main-menu program ended with $E2E_STATUS"
e2e_terminal_sane
e2e_kill

echo "== without a main-menu program the exit just ends"
e2e_start "$folder" RK_SOUND=off PATH=/usr/bin:/bin -- "$RK_BUILD/REELKP"
e2e_to_control_menu
e2e_exit
e2e_terminal_sane
e2e_kill

echo "== the printer: a file, a command, and a destination that cannot be written"
list_on_printer() {
  e2e_to_control_menu
  e2e_list_on_printer
  e2e_wait_for "[ Press any key to continue ]"
}
ends_with_form_feed() { [ "$(tail -c 3 "$folder/$1" 2>/dev/null | od -An -c | tr -d ' ')" = '\f\r\n' ]; }
for destination in "$folder/out.prn" "|cat >> '$folder/piped.prn'"; do
  e2e_start "$folder" RK_SOUND=off "RK_PRINTER=$destination" -- "$RK_BUILD/REELKP" 0 1
  list_on_printer
  # The command may still be writing when the screen has come, and the end of
  # the terminal would stop it.
  case "$destination" in "|"*) e2e_wait_until "end of the list in piped.prn" ends_with_form_feed piped.prn ;; esac
  kill -TERM "$(e2e_program_pid)"
  e2e_wait_end
  e2e_kill
done
for file in out.prn piped.prn; do
  ends_with_form_feed "$file" || e2e_fail "$file does not end with the list's form feed"
done
e2e_start "$folder" RK_SOUND=off RK_PRINTER=/nonexistent/lpt -- "$RK_BUILD/REELKP" 0 1
list_on_printer
e2e_wait_for "Printer: cannot open /nonexistent/lpt: No such file or directory; printout lost."
e2e_type "x"
e2e_wait_for "0. TOGGLE bell"
e2e_wait_gone "Printer: cannot open"
kill -TERM "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "a printer that fails ended the program with $E2E_STATUS"
e2e_kill
# a path too long for row 25 gives up its leading folders, not the reason
deep=/nonexistent/a/printer/folder/deep/enough/to/fill/the/row/on/its/own
e2e_start "$folder" RK_SOUND=off "RK_PRINTER=$deep/lpt" -- "$RK_BUILD/REELKP" 0 1
list_on_printer
e2e_wait_for "Printer: cannot open .../its/own/lpt: No such file or directory; printout lost."
e2e_kill
# the labels of all tapes return to the control menu at once: its clear of the
# screen does not take the notice away before it has been seen
labels=$(new_catalogue)
e2e_start "$labels" RK_SOUND=off RK_PRINTER=/nonexistent/lpt -- "$RK_BUILD/REELKP" 0 1
e2e_to_control_menu
e2e_record_whole_tape
e2e_type "6"
e2e_wait_for "Press F2 to label all tapes."
e2e_keys F2
e2e_wait_for "Printer: cannot open /nonexistent/lpt: No such file or directory; printout lost."
e2e_screen | grep -q "0. TOGGLE bell" || e2e_fail "the control menu is not below the printer's notice"
e2e_type "0"
e2e_wait_for "The input bell is now off."
e2e_wait_gone "Printer: cannot open"
e2e_kill

echo "== F11, F12 and the shifted function keys are keys like any other"
# rxvt and the Linux console send Shift+F3 as ESC [ 2 5 ~, Shift+F10 as ESC [ 3 4 ~.
shift_f3() { e2e_tmux send-keys -t "$E2E_TARGET" -H 1b 5b 32 35 7e; }
shift_f10() { e2e_tmux send-keys -t "$E2E_TARGET" -H 1b 5b 33 34 7e; }
# The error tone with RK_SOUND=bell flashes the screen: tmux-256color's flash is ESC g.
flashes() { { grep -aoF $'\eg' "$E2E_LOG" || true; } | wc -l; }
E2E_LOG="$E2E_TEMP/keys.log"
e2e_start "$(new_catalogue)" RK_SOUND=bell -- "$RK_BUILD/REELKP"
e2e_to_control_menu
for key in F11 F12 shift_f3 shift_f10; do
  e2e_type "9"  # nothing to save: a screen that waits for any key
  e2e_wait_for "[ Press any key to continue ]"
  case $key in shift_*) $key ;; *) e2e_keys "$key" ;; esac
  e2e_wait_for "0. TOGGLE bell"
done
e2e_type "2"
e2e_wait_for "How much space are you looking for?"
tones=$(flashes)
for key in F11 F12 shift_f3 shift_f10; do
  case $key in shift_*) $key ;; *) e2e_keys "$key" ;; esac
  tones=$((tones + 1))
  e2e_wait_until "the error tone for $key as the first key of a time" test "$(flashes)" -ge "$tones"
done
e2e_type "1"
e2e_wait_for "1:"
e2e_kill
unset E2E_LOG

echo "== SIGTERM with unsaved changes saves them, as the exit would"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_to_control_menu
e2e_record_whole_tape
grep -q "Whole tape" "$folder/VAR.DAT" && e2e_fail "the show was saved before the end"
kill -TERM "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM with changes ended with status $E2E_STATUS"
e2e_terminal_sane
grep -q "Whole tape                  40100" "$folder/VAR.DAT" || e2e_fail "the new show was not saved"
(cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null) || e2e_fail "the saved catalogue does not pass --check"
e2e_kill

echo "== SIGINT from outside ends the program as SIGTERM does"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_wait_for "please enter '0'."
e2e_keys C-c  # in raw mode only the character 3, which the date question ignores
e2e_type "0"
e2e_wait_for "as a number:? 0"
kill -INT "$(e2e_program_pid)"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGINT ended with status $E2E_STATUS, not 0"
e2e_terminal_sane
echo "PASS"
