#!/usr/bin/env bash
# Installs the build into a temporary prefix, runs the installed programs from
# there, uninstalls, and checks that exactly the installed files are gone.
set -euo pipefail
: "${RK_BUILD:?RK_BUILD must name the build folder}"
: "${RK_SOURCE:?RK_SOURCE must name the source folder}"

temp=$(mktemp -d "${TMPDIR:-/tmp}/rk-install.XXXXXX")
trap 'rm -rf "$temp"' EXIT
prefix="$temp/the prefix"  # a blank in the path must do no harm
manifest="$RK_BUILD/install_manifest_reelkeeper.txt"

fail() { echo "FAIL: $*" >&2; exit 1; }
files_under() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }

# As make install does it: the programs stripped.
cmake --install "$RK_BUILD" --prefix "$prefix" --component reelkeeper --strip >"$temp/install.log"

# The layout: REELKP and the main menu on PATH, the other two programs beside each other
# outside it, and the data where a Linux system keeps such things.
expected="bin/REELKP
bin/reelkeeper
bin/reelkp
libexec/reelkeeper/install
libexec/reelkeeper/logo
share/doc/reelkeeper/MANUAL.md
share/doc/reelkeeper/label-sheet.png
share/doc/reelkeeper/library-page.png
share/man/man1/REELKP.1
share/man/man1/reelkeeper-install.1
share/man/man1/reelkeeper-logo.1
share/man/man1/reelkeeper.1
share/reelkeeper/data1.pic
share/reelkeeper/data2.pic
share/reelkeeper/logo.pic"
actual=$(files_under "$prefix")
[ "$actual" = "$expected" ] || fail "installed files differ from the layout:
$(diff <(echo "$expected") <(echo "$actual") || true)"
for program in bin/REELKP bin/reelkeeper libexec/reelkeeper/install libexec/reelkeeper/logo; do
  [ -x "$prefix/$program" ] || fail "$program is not executable"
  if command -v readelf >/dev/null 2>&1 && readelf -S "$prefix/$program" | grep -qE '\.symtab|\.debug_info'; then
    fail "$program is installed with its symbols"
  fi
done
# The lower-case name on PATH is REELKP itself.
[ "$(readlink "$prefix/bin/reelkp")" = REELKP ] || fail "bin/reelkp is not a link to REELKP: $(ls -l "$prefix/bin/reelkp")"
[ "$("$prefix/bin/reelkp" --version)" = "$("$RK_BUILD/REELKP" --version)" ] || fail "reelkp does not answer as REELKP"
cmp -s "$RK_SOURCE/docs/MANUAL.md" "$prefix/share/doc/reelkeeper/MANUAL.md" || fail "the manual is not the one of the sources"
# Without man the lookup is not checked, and the test ends as skipped after
# checking everything else.
unchecked=""
if command -v man >/dev/null 2>&1; then
  page=$(man -M "$prefix/share/man" -w REELKP) || fail "man does not find REELKP(1) in the installed pages"
  [ "$page" = "$prefix/share/man/man1/REELKP.1" ] || fail "man finds REELKP(1) at $page"
else
  unchecked="man is not installed, so the lookup of the installed pages was not checked"
fi

# The installed programs run and answer with the build's version, the set-up
# program under its own name, install.
version=$("$prefix/bin/REELKP" --version)
[ "$version" = "$("$RK_BUILD/REELKP" --version)" ] || fail "installed REELKP --version says '$version'"
[ "$("$prefix/libexec/reelkeeper/install" --version)" = "install ${version#REELKP }" ] ||
  fail "the installed install program does not answer as install"
[ "$("$prefix/libexec/reelkeeper/logo" --version)" = "logo ${version#REELKP }" ] ||
  fail "the installed logo does not answer as logo"

# The installed REELKP works on a catalogue of its own.
data="$temp/data"
mkdir "$data"
(cd "$data" && "$prefix/bin/REELKP" --new 3 10 >/dev/null && "$prefix/bin/REELKP" --check >/dev/null) ||
  fail "the installed REELKP cannot make and check a catalogue"

# The installed logo, started from a folder without pictures and with drive A
# unset, plays the title from the installed pictures: its last picture is the
# one the logo of the build folder shows from the pictures beside it. The
# window is offscreen and every pause skipped; SDL's own libraries leave
# allocations behind at exit, which the leak checker would report.
run_logo() {  # run_logo PROGRAM SCREENSHOT
  (cd "$data" && env -u RK_DRIVE_A RK_VIDEO_MODE=3 RK_TIME_SCALE=0 RK_SOUND=off RK_MAIN_MENU=true \
     RK_SCREENSHOT="$2" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$1")
}
run_logo "$prefix/libexec/reelkeeper/logo" "$temp/installed.png" 2>"$temp/logo.err" ||
  fail "the installed logo failed: $(cat "$temp/logo.err")"
if grep -q "cannot read" "$temp/logo.err"; then fail "the installed logo misses its pictures: $(cat "$temp/logo.err")"; fi
run_logo "$RK_BUILD/logo" "$temp/built.png" 2>"$temp/built.err" || fail "the built logo failed: $(cat "$temp/built.err")"
[ -s "$temp/installed.png" ] || fail "the installed logo wrote no screenshot"
cmp -s "$temp/installed.png" "$temp/built.png" || fail "the installed logo shows another last picture than the built one"

# Without the installed pictures it names the folder where it looked for them.
mv "$prefix/share/reelkeeper" "$temp/pictures"
run_logo "$prefix/libexec/reelkeeper/logo" "$temp/none.png" 2>"$temp/none.err" || true
grep -qF "$prefix/share/reelkeeper/data1.pic" "$temp/none.err" ||
  fail "without its pictures the installed logo says: $(cat "$temp/none.err")"
mv "$temp/pictures" "$prefix/share/reelkeeper"

# The installed programs find each other: logo, which ends in the main menu,
# finds reelkeeper in the installed bin folder though PATH does not name it
# (without a terminal the main menu says that it needs one)...
menu_said=$(cd "$data" && env -u RK_MAIN_MENU RK_VIDEO_MODE=7 RK_SOUND=off PATH=/usr/bin:/bin \
  "$prefix/libexec/reelkeeper/logo" </dev/null 2>&1) || true
grep -q "^reelkeeper: " <<<"$menu_said" || fail "the installed logo did not start the installed main menu: $menu_said"
# ...and the main menu finds the display set-up in libexec, not the system's install.
if command -v tmux >/dev/null 2>&1; then
  socket="rk-layout-$$"
  menu_data="$temp/menu data"
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "env RK_DATA_DIR='$menu_data' RK_SOUND=off RK_MAIN_MENU=none PATH=/usr/bin:/bin '$prefix/bin/reelkeeper'; sleep 100000"
  trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$temp"' EXIT
  wait_for() {  # as long as the end-to-end tests wait (E2E_TIMEOUT)
    for _ in $(seq $((${E2E_TIMEOUT:-30} * 20))); do tmux -L "$socket" capture-pane -p | grep -qF "$1" && return 0; sleep 0.05; done
    fail "the installed main menu did not show '$1': $(tmux -L "$socket" capture-pane -p)"
  }
  wait_for "How many tapes"
  tmux -L "$socket" send-keys -l 3; tmux -L "$socket" send-keys Enter
  wait_for "How many Slots"
  tmux -L "$socket" send-keys -l 10; tmux -L "$socket" send-keys Enter
  wait_for "has been started"
  tmux -L "$socket" send-keys -l x
  wait_for "Is the text above visible"
  tmux -L "$socket" send-keys -l n; tmux -L "$socket" send-keys Enter
  wait_for "configuration is complete"
  printf 'MONO\r\n' | cmp -s - "$menu_data/RKCON.VID" || fail "the installed set-up did not write RKCON.VID"
  tmux -L "$socket" kill-server
fi

# Uninstalling removes exactly what the install put there: files of others in
# the same folders stay, and so do the standard folders holding them.
touch "$prefix/bin/someone-else" "$prefix/share/man/man1/someone-else.1"
cmake -DMANIFEST="$manifest" -P "$RK_SOURCE/tools/uninstall.cmake" >"$temp/uninstall.log"
left=$(files_under "$prefix")
[ "$left" = "bin/someone-else
share/man/man1/someone-else.1" ] || fail "after the uninstall these are left: $left"
if [ -n "$(find "$prefix" -name reelkeeper)" ]; then fail "a reelkeeper folder is left: $(find "$prefix" -name reelkeeper)"; fi
[ ! -e "$manifest" ] || fail "the manifest of the removed install is left"
if cmake -DMANIFEST="$manifest" -P "$RK_SOURCE/tools/uninstall.cmake" >/dev/null 2>&1; then
  fail "a second uninstall claims success"
fi
if [ -n "$unchecked" ]; then
  echo "SKIP: $unchecked"
  exit 77
fi
echo "PASS"
