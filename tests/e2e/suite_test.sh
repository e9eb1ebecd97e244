#!/usr/bin/env bash
# The main menu reelkeeper in tmux: the first run in an empty data folder (the
# catalogue made, the display set up, then the catalogue in colour), the round
# trip menu -> REELKP -> exit -> menu -> leave, and a damaged catalogue that
# REELKP reports while the menu comes back and nothing is written.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

# The control menu in the colour scheme: yellow on blue, as the terminal shows it.
blue='\[(44|48;5;(4|19)|48;2;0;0;170)m'
# The date dialogue in the colour scheme: white on brown.
brown='\[(43|48;5;(3|130)|48;2;170;85;0)m'

echo "== first run: a catalogue, the display set-up, then the catalogue in colour"
home=$(e2e_folder)
data="$home/nested/data"
# RK_MAIN_MENU empty counts as unset: leaving REELKP starts reelkeeper again.
e2e_start "$home" RK_SOUND=off RK_MAIN_MENU= RK_DATA_DIR="$data" RK_PRINTER= PRINTER= LPDEST= PATH=/usr/bin:/bin \
  -- "$RK_BUILD/reelkeeper"
e2e_wait_for "There is no catalogue in the data folder"
e2e_wait_for "$data"
[ "$(stat -c %a "$data")" = 700 ] || e2e_fail "the data folder has mode $(stat -c %a "$data"), not 700"
e2e_wait_for "How many tapes (1 to 90)?"
e2e_type 12; e2e_keys Enter
e2e_wait_for "How many Slots on each tape (1 to 99)?"
e2e_type 74; e2e_keys Enter
e2e_wait_for "A catalogue of 12 tapes of 74 Slots (6:10) has been started."
(cd "$data" && "$RK_BUILD/REELKP" --check >/dev/null) || e2e_fail "the catalogue made is not sound"
e2e_type x
e2e_wait_for "Is the text above visible? (Y or N)?"
e2e_type y; e2e_keys Enter
e2e_wait_for "The Reelkeeper configuration is complete."
e2e_wait_for "[ Press any key to continue ]"
printf 'COLOR\r\n' | cmp -s - "$data/RKCON.VID" || e2e_fail "install did not record COLOR in the data folder"
e2e_type x
e2e_wait_for "*   MAIN  MENU   *"
e2e_wait_for "Display: in colour"
e2e_type 1
e2e_wait_for "Last updated:"
e2e_screen_colours | grep -qE "$brown" || e2e_fail "the date dialogue is not in the colour scheme"
e2e_type 0; e2e_keys Enter
e2e_wait_for "1. LIST entries"
e2e_screen_colours | head -n 3 | grep -qE "$blue" || e2e_fail "the control menu is not in the colour scheme"

echo "== round trip: REELKP's exit lands in the main menu, which leaves with status 0"
e2e_back_to_main_menu
e2e_wait_for "Data folder: $data"
e2e_type 1
e2e_wait_for "Last updated:"
e2e_type 0; e2e_keys Enter
e2e_wait_for "1. LIST entries"
e2e_back_to_main_menu
e2e_type 0
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving the main menu ended with status $E2E_STATUS"
e2e_terminal_sane
e2e_kill

echo "== a damaged catalogue: REELKP's report, then the menu again; nothing written"
data=$(e2e_folder)
printf 'not a catalogue\r\n' >"$data/VAR.DAT"
e2e_start "$data" RK_SOUND=off RK_MAIN_MENU= RK_DATA_DIR="$data" -- "$RK_BUILD/reelkeeper"
e2e_wait_for "The catalogue cannot be read: 1 shows why."
e2e_type 1
e2e_wait_for "the catalogue cannot be read; nothing has been written"
e2e_wait_for "[ Press any key to continue ]"
e2e_type x
e2e_wait_for "*   MAIN  MENU   *"
[ "$(ls "$data")" = VAR.DAT ] || e2e_fail "the data folder now holds: $(ls "$data")"
printf 'not a catalogue\r\n' | cmp -s - "$data/VAR.DAT" || e2e_fail "VAR.DAT was changed"
e2e_keys Escape
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "Escape ended the main menu with status $E2E_STATUS"
e2e_kill
echo "PASS"
