#!/usr/bin/env bash
# The start-up program in tmux: the notice on a monochrome and on an enhanced
# adapter, on a cleared screen until a key, left readable when the main-menu
# program starts; the title played
# in an unseen window; back at the shell when there is no main-menu program.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

menu="$E2E_TEMP/main-menu"
cat >"$menu" <<'SCRIPT'
#!/bin/sh
echo "MAIN MENU STARTED with $# arguments"
SCRIPT
chmod +x "$menu"

mono="You are using a Monochrome Display Adapter!"
enhanced="You are using an Enhanced Graphics Adapter!"
needs="The Graphics logo can only run in a Color Graphics Adapter"

prompt="[ Press any key to continue ]"

# The notice stands on rows 11 and 13 of a cleared screen, whatever the shell
# had put on the terminal before, with the main menu waiting for a key.
# notice_stands ADAPTER LINE
notice_stands() {
  e2e_wait_for "$prompt"
  local screen
  screen=$(e2e_screen)
  [ "$(sed -n 11p <<<"$screen")" = "$(printf '%18s%s' "" "$1")" ] || e2e_fail "no '$1' at row 11, column 19"
  [ "$(sed -n 13p <<<"$screen")" = "$(printf '%10s%s' "" "$needs")" ] || e2e_fail "no notice line at row 13, column 11"
  [ "$(sed -n 24p <<<"$screen")" = "$(printf '%24s%s' "" "$prompt")" ] || e2e_fail "no prompt on row 24"
  [ "$(grep -c . <<<"$screen")" = 3 ] || e2e_fail "the screen was not cleared for the notice: $screen"
  if grep -q "MAIN MENU STARTED" <<<"$screen"; then e2e_fail "the main menu started before a key"; fi
}

# notice SETTING... -- ADAPTER LINE
notice() {
  local settings=()
  while [ "$1" != "--" ]; do settings+=("$1"); shift; done
  local adapter=$2
  # A shell's line stands above the cursor where logo starts.
  e2e_start "$(e2e_folder)" RK_SOUND=off RK_MAIN_MENU="$menu" "${settings[@]}" -- \
    sh -c 'echo "$ logo"; exec "$0"' "$RK_BUILD/logo"
  notice_stands "$adapter"
  e2e_type "x"
  e2e_wait_end
  [ "$E2E_STATUS" = 0 ] || e2e_fail "the main-menu program ended with status $E2E_STATUS"
  local screen
  screen=$(e2e_screen)
  # The notice has been read: the shell's screen is as it was, its line kept
  # and nothing of the notice left on it.
  grep -qx '\$ logo' <<<"$screen" || e2e_fail "the shell's line is gone"
  if grep -q "$adapter\|$needs" <<<"$screen"; then e2e_fail "the notice was left on the shell: $screen"; fi
  grep -qx "MAIN MENU STARTED with 0 arguments" <<<"$screen" || e2e_fail "the main-menu program did not start"
  e2e_terminal_sane
  e2e_kill
}

echo "== mode 7: the monochrome notice, then the main menu"
notice RK_VIDEO_MODE=7 -- "$mono"
echo "== NO_COLOR: detected as mode 7"
notice NO_COLOR=1 -- "$mono"
echo "== mode 16: the enhanced-adapter notice"
notice RK_VIDEO_MODE=16 -- "$enhanced"
echo "== no window can be opened: detected as above 7"
notice SDL_VIDEODRIVER=no-such-driver -- "$enhanced"

echo "== no desktop at all (no DISPLAY): the notice, then the main menu"
# SDL would fall back to its offscreen driver, a window nobody sees, and the
# title would play there in place of the notice; neither it nor the desktop's
# libraries may leave a line on the terminal.
e2e_start "$(e2e_folder)" RK_SOUND=off RK_MAIN_MENU="$menu" -- \
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$RK_BUILD/logo"
notice_stands "$enhanced"
e2e_type "x"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "the main-menu program ended with status $E2E_STATUS"
e2e_screen | grep -qx "MAIN MENU STARTED with 0 arguments" || e2e_fail "the main-menu program did not start"
if e2e_screen | grep -qiE "error|XDG_RUNTIME_DIR|ALSA|SDL"; then e2e_fail "a stray line reached the terminal"; fi
e2e_terminal_sane
e2e_kill

echo "== no terminal: the notice's two lines as text, then the main menu all the same"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY RK_SOUND=off RK_MAIN_MENU="$menu" "$RK_BUILD/logo" </dev/null 2>&1) ||
  e2e_fail "logo without a terminal failed: $out"
[ "$out" = "$enhanced
$needs
MAIN MENU STARTED with 0 arguments" ] || e2e_fail "logo without a terminal said: $out"

echo "== no main-menu program: back at the shell, the notice read and gone"
e2e_start "$(e2e_folder)" RK_SOUND=off RK_VIDEO_MODE=7 PATH=/usr/bin:/bin -- "$RK_BUILD/logo"
notice_stands "$mono"
e2e_keys F1
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "logo ended with status $E2E_STATUS"
if e2e_screen | grep -q "$needs"; then e2e_fail "the notice was left on the shell"; fi
e2e_terminal_sane
e2e_kill

echo "== the title in an unseen window, then the main menu in the terminal"
e2e_start "$(e2e_folder)" RK_SOUND=off RK_TIME_SCALE=0 SDL_VIDEODRIVER=dummy RK_MAIN_MENU="$menu" -- "$RK_BUILD/logo"
e2e_wait_end 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "the main-menu program ended with status $E2E_STATUS"
e2e_screen | grep -qx "MAIN MENU STARTED with 0 arguments" || e2e_fail "the main-menu program did not start"
e2e_screen | grep -q "Adapter" && e2e_fail "a notice was shown instead of the title"
e2e_terminal_sane
e2e_kill
echo "PASS"
