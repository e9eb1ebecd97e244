#!/usr/bin/env bash
# REELKP on a terminal of 80 x 24, the size most terminal windows open at:
# every screen's rows 1 to 24 are there, the printer's notice of row 25 stands
# on a blank row until the next key, and only below 80 x 24 is the terminal
# too small.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
rows() { e2e_screen | sed -n "$1p"; }

echo "== 80 x 24: the screens whole"
e2e_start "$folder" RK_SOUND=off RK_PRINTER=/nonexistent/lpt -- "$RK_BUILD/REELKP" 0 1
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 24
e2e_wait_for "please enter '0'."
[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_height}')" = 24 ] || e2e_fail "the pane is not 24 rows"
if e2e_screen | grep -q "enlarge"; then e2e_fail "80 x 24 was refused"; fi
e2e_to_control_menu
rows 2 | grep -q "^ \{30\}\* The Reelkeeper \*$" || e2e_fail "the title is not on row 2: $(rows 2)"
rows 23 | grep -q "^ \{29\}0\. TOGGLE bell$" || e2e_fail "row 23 is not the bell item: $(rows 23)"
e2e_type 0
e2e_wait_for "The input bell is now off."
rows 24 | grep -q "^ \{24\}\[ Press any key to continue \]$" || e2e_fail "row 24 is not the prompt: $(rows 24)"
e2e_type x
e2e_wait_for "0. TOGGLE bell"

echo "== the printer's notice of row 25 on a blank row, the prompt still seen, until the next key"
e2e_list_on_printer
notice="Printer: cannot open /nonexistent/lpt: No such file or directory; printout lost."
e2e_wait_for "$notice"
rows 24 | grep -q "Press any key to continue" || e2e_fail "the notice hides the prompt: $(rows 24)"
e2e_type x
e2e_wait_gone "$notice"
e2e_wait_for "0. TOGGLE bell"

echo "== below 80 x 24 the request to enlarge, then the screen again"
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 23
e2e_wait_for "Please enlarge the terminal to 80 x 24 (it is 80 x 23)."
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 24
e2e_wait_for "0. TOGGLE bell"
e2e_exit
e2e_terminal_sane
echo "PASS"
