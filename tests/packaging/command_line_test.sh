#!/usr/bin/env bash
# The four programs' command lines: -h and --help print the same usage, -V and
# --version the same name and version, and a command line a program does not
# take is refused in one line with status 2. The usage fits an 80-column
# terminal: a longer line would wrap there.
set -euo pipefail
: "${RK_BUILD:?RK_BUILD must name the build folder}"
fail() { echo "FAIL: $*" >&2; exit 1; }
temp=$(mktemp -d "${TMPDIR:-/tmp}/rk-cli.XXXXXX")
trap 'rm -rf "$temp"' EXIT
version=$(sed -n 's/^project(Reelkeeper VERSION \([0-9.]*\).*/\1/p' "$RK_SOURCE/CMakeLists.txt")

for case in REELKP:REELKP reelkeeper:reelkeeper logo:logo install:install; do
  program=$RK_BUILD/${case%%:*} name=${case#*:}
  for flags in "-h --help" "-V --version"; do
    read -r short long <<<"$flags"
    "$program" "$short" </dev/null >"$temp/short" 2>&1 || fail "$name $short failed"
    "$program" "$long" </dev/null >"$temp/long" 2>&1 || fail "$name $long failed"
    cmp -s "$temp/short" "$temp/long" || fail "$name $short and $long differ"
  done
  "$program" -h | head -n 1 | grep -q "^Usage: $name" || fail "$name -h: $("$program" -h | head -n 1)"
  wide=$("$program" -h | awk 'length($0) > 80 { print length($0) ": " $0; exit }')
  [ -z "$wide" ] || fail "$name -h has a line wider than 80 columns: $wide"
  [ "$("$program" -V)" = "$name $version" ] || fail "$name -V says '$("$program" -V)'"
  # A refusal is one line on standard error that names the fault and says
  # where the help is, with status 2, as getopt_long's programs do.
  refusals=("--no-such-option|unknown option --no-such-option" "-Z|unknown option -Z"
            "--version=2|option --version takes no value" "--help=x|option --help takes no value")
  case $name in
    REELKP | reelkeeper) refusals+=("--data-dir|--data-dir") ;;
  esac
  for refusal in "${refusals[@]}"; do
    arguments=${refusal%%|*} fault=${refusal#*|}
    status=0
    "$program" $arguments </dev/null >"$temp/out" 2>"$temp/err" || status=$?
    [ "$status" = 2 ] || fail "$name $arguments ended with $status"
    [ ! -s "$temp/out" ] || fail "$name wrote the refusal of $arguments to standard output"
    [ "$(wc -l <"$temp/err")" = 1 ] || fail "$name $arguments: not one line: $(cat "$temp/err")"
    grep -q "^$name: .*$fault.*($name -h gives the help)\$" "$temp/err" ||
      fail "$name $arguments says: $(cat "$temp/err")"
  done
done
echo "PASS"
