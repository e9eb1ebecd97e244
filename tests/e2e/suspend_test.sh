#!/usr/bin/env bash
# Ctrl+Z in REELKP under an interactive shell: the terminal is given back, the
# folder lock is kept while the program is stopped, and on fg the screen is
# drawn again with the program waiting where it was. A SIGTSTP from outside
# does the same at the program's next key wait.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
# An interactive shell with job control, which REELKP is started from.
e2e_start "$folder" RK_SOUND=off "PS1=shell> " -- bash --norc --noprofile -i
e2e_wait_for "shell>"
e2e_type "$RK_BUILD/REELKP 1 0"; e2e_keys Enter
e2e_to_control_menu
e2e_type 0
e2e_wait_for "The input bell is now off."

echo "== Ctrl+Z: back at the shell, the terminal as it was"
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_wait_gone "The input bell is now off."
e2e_type "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '; echo"; e2e_keys Enter
e2e_wait_for "icanon echo"

echo "== stopped, the catalogue stays locked"
e2e_type "$RK_BUILD/REELKP 1 0"; e2e_keys Enter
e2e_wait_for "is already open in ano"

echo "== fg: the screen again, waiting where it was"
e2e_type "clear; fg"; e2e_keys Enter
e2e_wait_for "The input bell is now off."
e2e_wait_for "[ Press any key to continue ]"
e2e_type x
e2e_wait_for "0. TOGGLE bell"

echo "== SIGTSTP from outside: the same at the next key wait"
shell=$(e2e_program_pid bash)
kill -TSTP "$(pgrep -P "$shell" -x REELKP)"
e2e_wait_for "Stopped"
e2e_wait_gone "0. TOGGLE bell"
e2e_type "clear; fg"; e2e_keys Enter
e2e_wait_for "0. TOGGLE bell"
e2e_type 8
e2e_wait_for "AUXILIARY MENU"
e2e_type 0
e2e_wait_for "shell>"
e2e_type 'echo "REELKP ended $?"'; e2e_keys Enter
e2e_wait_for "REELKP ended 0"
e2e_type exit; e2e_keys Enter
e2e_wait_end
e2e_terminal_sane
echo "PASS"
