# End-to-end test helpers: run a real program in a detached tmux session of
# exactly 80 x 25, type real keys at it and wait for the screen to show things.
#
#   source "$RK_SOURCE/tests/e2e/lib.sh"
#   e2e_init                               # SKIP (exit 77) when tmux is missing
#   folder=$(e2e_folder)                   # an empty folder, removed at the end
#   e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP" 1 0
#   e2e_wait_for "Last updated"
#   e2e_keys F1 Enter; e2e_type "12"
#   e2e_wait_end; [ "$E2E_STATUS" = 0 ]; e2e_terminal_sane
#
# The program's pauses are skipped (RK_TIME_SCALE=0) unless a setting names
# another scale; E2E_TERM names the terminal type tmux offers (tmux-256color
# by default); E2E_LOG names a file that receives every byte the program sends
# to the terminal (tmux pipe-pane); E2E_FAKETIME ("YYYY-MM-DD hh:mm:ss") runs
# the test on that date and time (e2e_run_at).
#
# The program runs under a small wrapper that, once it has ended, prints the
# output of `stty -a` and then "[e2e ended N]" with its status, and keeps the
# pane open, so that a test can look at the terminal it left behind.
set -euo pipefail

E2E_SOCKET="rk-e2e-$$"
E2E_TARGET="e2e"
# How long any wait may last, in seconds: a wait ends as soon as what it waits
# for has come, so the bound only needs to be long enough for a loaded machine.
E2E_TIMEOUT="${E2E_TIMEOUT:-30}"
E2E_TEMP=""
E2E_STATUS=""

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  if [ -n "$E2E_TEMP" ]; then rm -rf "$E2E_TEMP"; fi
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2 || true
  echo "----------------" >&2
  exit 1
}

e2e_init() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
  fi
  if [ -n "${E2E_FAKETIME:-}" ] && [ -z "${FAKETIME:-}" ]; then e2e_run_at "$E2E_FAKETIME"; fi
  e2e_share_fake_clock
  : "${RK_BUILD:?RK_BUILD must name the build folder}"
  E2E_TEMP=$(mktemp -d "${TMPDIR:-/tmp}/rk-e2e.XXXXXX")
  trap e2e_cleanup EXIT
}

# e2e_run_at "YYYY-MM-DD hh:mm:ss": runs the test again from its start under
# faketime, the calendar clock reading that moment when the test begins and
# running on from there: a fixed offset from the real clock, so that the test
# and every program it starts share one clock and midnight can fall during a
# test. The steady clock stays real, so waits and bounds keep their length.
# The sanitizer's check that it is loaded first does not hold under the preload.
e2e_run_at() {
  if ! command -v faketime >/dev/null 2>&1; then
    echo "SKIP: faketime is not installed"
    exit 77
  fi
  local offset
  offset=$(($(date -d "$1" +%s) - $(date +%s)))
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  # faketime names its semaphore and shared memory by its process number, this
  # one's after the exec, and refuses to start where a killed run left them.
  rm -f "/dev/shm/sem.faketime_sem_$$" "/dev/shm/faketime_shm_$$"
  exec faketime --exclude-monotonic -f "$(printf '%+ds' "$offset")" bash "$0"
}

# Under faketime every program opens the semaphore and the shared memory that
# faketime made for the test, which only their owner may open; tests that run
# programs as other users (setpriv) need them open to everyone.
e2e_share_fake_clock() {
  [ -n "${FAKETIME_SHARED:-}" ] || return 0
  local semaphore memory
  read -r semaphore memory <<<"$FAKETIME_SHARED"
  chmod a+rw "/dev/shm/sem.${semaphore#/}" "/dev/shm/${memory#/}" 2>/dev/null || true
}

# A fresh empty folder inside the test's temporary folder.
e2e_folder() {
  local folder
  folder=$(mktemp -d "$E2E_TEMP/folder.XXXXXX")
  echo "$folder"
}

# e2e_start FOLDER [NAME=VALUE ...] -- COMMAND [ARG ...]
e2e_start() {
  local folder=$1
  shift
  local settings=() command=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  command=("$@")
  local conf="$E2E_TEMP/tmux.conf"
  cat >"$conf" <<EOF
set -g default-terminal "${E2E_TERM:-tmux-256color}"
set -g status off
set -g escape-time 0
set -g remain-on-exit on
set -g history-limit 1000
EOF
  local script=""
  if [ -n "${E2E_LOG:-}" ]; then
    # The program starts once the log is being written.
    script=$(printf 'for i in $(seq %d); do [ -e %q ] && break; sleep 0.01; done; ' $((E2E_TIMEOUT * 100)) "$E2E_LOG")
  fi
  # Leaving a program ends it unless the test names a main menu.
  script+=$(printf 'cd %q && env LANG=C.UTF-8 LC_ALL=C.UTF-8 RK_MAIN_MENU=none RK_TIME_SCALE=0 ' "$folder")
  local word
  for word in "${settings[@]}" "${command[@]}"; do script+=$(printf '%q ' "$word"); done
  # The status comes last: once it shows, so does everything before it.
  script+='; status=$?; echo; stty -a; printf "[e2e ended %s]\n" "$status"; exec sleep 100000'
  if [ -n "${E2E_LOG:-}" ]; then
    e2e_tmux -f "$conf" new-session -d -s "$E2E_TARGET" -x 80 -y 25 "bash -c $(printf '%q' "$script")" \; \
      pipe-pane -o -t "$E2E_TARGET" "cat >> $(printf '%q' "$E2E_LOG")"
  else
    e2e_tmux -f "$conf" new-session -d -s "$E2E_TARGET" -x 80 -y 25 "bash -c $(printf '%q' "$script")"
  fi
}

# The text of what the program sent to the terminal (E2E_LOG), its escape
# sequences taken out.
e2e_stream_text() {
  sed -e 's#\x1b\[[0-9;?>]*[ -/]*[@-~]##g' -e 's/\x1b[()][0-9A-Za-z]//g' -e 's/\x1b[=>78]//g' \
    -e 's/[\x0e\x0f\x07]//g' "$E2E_LOG"
}

# e2e_wait_stream TEXT [SECONDS]: until the text has been sent to the terminal.
e2e_wait_stream() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local tries=$((seconds * 20))
  while [ $tries -gt 0 ]; do
    if [ -e "$E2E_LOG" ] && e2e_stream_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "'$text' was not sent to the terminal within ${seconds}s"
}

# Keys by tmux name: F1 ... F10, Enter, BSpace, Escape, Up, C-c, or characters.
e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }

# Literal text, each character as typed.
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1"; }

# The screen as plain text; e2e_screen_colours with the colour codes.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_TARGET"; }

# e2e_wait_for TEXT [SECONDS]: until some row shows TEXT (a fixed string).
e2e_wait_for() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local tries=$((seconds * 20))
  while [ $tries -gt 0 ]; do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "the screen did not show '$text' within ${seconds}s"
}

# e2e_wait_gone TEXT [SECONDS]: until no row shows TEXT.
e2e_wait_gone() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local tries=$((seconds * 20))
  while [ $tries -gt 0 ]; do
    if ! e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "the screen still showed '$text' after ${seconds}s"
}

# e2e_wait_end [SECONDS]: until the program has ended; its status in E2E_STATUS.
e2e_wait_end() {
  e2e_wait_for "[e2e ended " "${1:-$E2E_TIMEOUT}"
  E2E_STATUS=$(e2e_screen | sed -n 's/^\[e2e ended \([0-9]*\)\]$/\1/p' | tail -n 1)
}

# e2e_wait_until WHAT COMMAND [ARG ...]: until the command succeeds, for what
# the screen does not show (a file holding its new content, a process having
# ended); WHAT names it in the failure.
e2e_wait_until() {
  local what=$1
  shift
  local tries=$((E2E_TIMEOUT * 20))
  until "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || e2e_fail "no $what within ${E2E_TIMEOUT}s"
    sleep 0.05
  done
}

# e2e_ended PID: the process has ended, reaped or not (for e2e_wait_until).
e2e_ended() { ! kill -0 "$1" 2>/dev/null || [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" = Z ]; }

# At REELKP's date dialogue: keeps the last update date ("0") and waits for
# the control menu.
e2e_to_control_menu() {
  e2e_wait_for "please enter '0'."
  e2e_type "0"
  e2e_keys Enter
  e2e_wait_for "0. TOGGLE bell"
}

# At REELKP's control menu: LIST entries by length, all shows, on the printer;
# returns once the last key is typed.
e2e_list_on_printer() {
  e2e_type "1"
  e2e_wait_for "2. in alphabetical order?"
  e2e_type "1"
  e2e_wait_for "5. All shows"
  e2e_type "5"
  e2e_wait_for "1. on the printer, or"
  e2e_type "1"
}

# e2e_exit [WHO]: from REELKP's control menu, the exit of the auxiliary menu
# (8, then 0), which must end the program with status 0.
e2e_exit() {
  e2e_type "8"
  e2e_wait_for "AUXILIARY MENU"
  e2e_type "0"
  e2e_wait_end
  [ "$E2E_STATUS" = 0 ] || e2e_fail "${1:-the exit} ended with status $E2E_STATUS"
}

# At the control menu of a REELKP that the main menu started: the auxiliary
# menu's exit (8, then 0), and waits for the main menu again.
e2e_back_to_main_menu() {
  e2e_type "8"
  e2e_wait_for "AUXILIARY MENU"
  e2e_type "0"
  e2e_wait_for "*   MAIN  MENU   *"
}

# At REELKP's control menu: records a show filling tape 1 from its start (F1),
# 6:10 long, titled "Whole tape", a keeper (Escape 4), stored by F1, and waits
# at the control menu again with the change unsaved.
e2e_record_whole_tape() {
  e2e_type "31"
  e2e_keys Enter F1
  e2e_type "610Whole tape"
  e2e_keys Enter Escape 4
  e2e_wait_for '"Whole tape"'
  e2e_keys F1
  e2e_wait_for "Item successfully entered"
  e2e_type "x"
  e2e_wait_for "9. UPDATE files"
}

# e2e_no_temporary_files FOLDER...: no save left a temporary file (NAME.tmp or
# NAME.xxxxxx.tmp) in any of the folders.
e2e_no_temporary_files() {
  local folder left
  for folder in "$@"; do
    left=$(find "$folder" -maxdepth 1 -name '*.tmp' -printf '%f ')
    [ -z "$left" ] || e2e_fail "a temporary file was left behind in $folder: $left"
  done
}

# The process id of the program the wrapper runs.
e2e_program_pid() {
  local shell_pid
  shell_pid=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')
  pgrep -P "$shell_pid" -x "${1:-REELKP}" | head -n 1
}

# After e2e_wait_end: the terminal is back in its ordinary mode (stty shows
# icanon and echo, not -icanon and -echo).
e2e_terminal_sane() {
  local settings
  settings=" $(e2e_tmux capture-pane -p -J -t "$E2E_TARGET" | tr '\n' ' ') "
  case "$settings" in *" -icanon "* | *" -echo "*) e2e_fail "the terminal was left in raw mode" ;; esac
  case "$settings" in *" icanon "*) ;; *) e2e_fail "stty shows no icanon" ;; esac
  case "$settings" in *" echo "*) ;; *) e2e_fail "stty shows no echo" ;; esac
}

# Ends the session, so that the next e2e_start begins afresh. With its last
# session gone the tmux server ends, and a new session asked of it meanwhile
# fails ("server exited unexpectedly"): then this waits for the server's end.
e2e_kill() {
  local server
  server=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pid}' 2>/dev/null) || server=""
  e2e_tmux kill-session -t "$E2E_TARGET" >/dev/null 2>&1 || true
  if [ -n "$server" ] && ! e2e_tmux list-sessions >/dev/null 2>&1; then
    e2e_wait_until "end of the tmux server" e2e_ended "$server"
  fi
}
