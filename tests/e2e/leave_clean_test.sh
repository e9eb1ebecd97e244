#!/usr/bin/env bash
# The end of the suite leaves the shell's screen as it was: nothing the
# programs drew (the display set-up's last screen, the prompt for a key, the
# main menu) stays on it after the main menu is left, on a terminal with an
# alternate screen and on one without (vt100), where the screen is left clear.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

for term in tmux-256color vt100; do
  echo "== $term: the display set-up from the main menu, then leaving"
  data=$(e2e_folder)
  "$RK_BUILD/REELKP" --data-dir "$data" --new 12 74 >/dev/null
  printf 'MONO\r\n' >"$data/RKCON.VID"
  E2E_TERM=$term e2e_start "$data" RK_SOUND=off RK_MAIN_MENU= RK_DATA_DIR="$data" RK_VIDEO_MODE=3 \
    PATH=/usr/bin:/bin -- bash -c 'echo "shell line before"; "$0"' "$RK_BUILD/reelkeeper"
  e2e_wait_for "*   MAIN  MENU   *"
  e2e_type 3
  e2e_wait_for "Is the text above visible? (Y or N)?"
  e2e_type y; e2e_keys Enter
  e2e_wait_for "The Reelkeeper configuration is complete."
  e2e_wait_for "[ Press any key to continue ]"
  e2e_type x
  e2e_wait_for "Display: in colour"
  e2e_type 0
  e2e_wait_end
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$term: leaving the main menu ended with status $E2E_STATUS"
  shell=$(e2e_screen | sed '/^speed /,$d')
  for drawn in "configuration is complete" "Press any key" "MAIN  MENU" "Is the text above visible"; do
    if grep -qF "$drawn" <<<"$shell"; then e2e_fail "$term: '$drawn' stays on the shell:
$shell"; fi
  done
  if [ "$term" = tmux-256color ]; then
    grep -q "shell line before" <<<"$shell" || e2e_fail "$term: the shell's own line is gone:
$shell"
  fi
  e2e_kill
done
echo PASS
