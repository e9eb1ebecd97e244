#!/usr/bin/env bash
# The title's window closed from outside under Xvfb: killed by xkill, or the
# X server itself gone. Either way the title ends as closing its window does
# and the main menu (here a stand-in that leaves a mark) comes back; no Xlib
# error ends the program.
source "$RK_SOURCE/tests/e2e/lib.sh"
for tool in Xvfb xkill xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
e2e_init

# Xvfb picks a free display itself and names it once it is ready, so that
# runs side by side never share one.
start_xvfb() {
  local named="$E2E_TEMP/display.$RANDOM"
  : >"$named"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  xvfb=$!
  e2e_wait_until "Xvfb to name its display" test -s "$named"
  display=":$(tr -dc 0-9 <"$named")"
}

title_window() { DISPLAY=$display xdotool search --onlyvisible --name '^The Reelkeeper$' >/dev/null 2>&1; }

for how in xkill server; do
  echo "== the window closed from outside by $how: the main menu comes back"
  start_xvfb
  folder=$(e2e_folder)
  mark="$folder/menu-started"
  status=0
  # The whole title takes several seconds at its own pace: time enough.
  env DISPLAY="$display" RK_SOUND=off RK_TIME_SCALE=1 RK_VIDEO_MODE=4 SDL_VIDEODRIVER=x11 \
    RK_MAIN_MENU="/bin/sh -c 'echo back > \"$mark\"'" "$RK_BUILD/logo" </dev/null >"$folder/out" 2>"$folder/err" &
  logo=$!
  e2e_wait_until "title window" title_window
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^The Reelkeeper$' | head -n 1)
  if [ "$how" = xkill ]; then
    xkill -display "$display" -id "$window" >/dev/null 2>&1 || e2e_fail "xkill failed"
  else
    kill "$xvfb"
  fi
  wait "$logo" || status=$?
  [ "$status" = 0 ] || e2e_fail "$how: the title ended with status $status: $(cat "$folder/err")"
  [ -e "$mark" ] || e2e_fail "$how: the main menu was not started: $(cat "$folder/err")"
  if grep -q "XIO\|X connection" "$folder/err"; then e2e_fail "$how: an Xlib error: $(cat "$folder/err")"; fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
done
echo PASS
