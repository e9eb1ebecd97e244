#!/usr/bin/env bash
# Builds each probe of the catalogue's seal (tests/sealed/CMakeLists.txt): a
# line that writes the catalogue's state from outside core must fail to
# compile on that line, the control line must compile.
set -uo pipefail
list=$1
: "${RK_BUILD:?RK_BUILD must name the build folder}"
if [ ! -s "$list" ]; then
  echo "FAIL: there are no probes in $list"
  exit 1
fi
failures=0
while read -r target compiles probe; do
  line=$(sed -n 3p "$probe" | sed 's/^ *//')
  output=$(cmake --build "$RK_BUILD" --target "$target" 2>&1)
  status=$?
  if [ "$compiles" = yes ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL: the edit '$line' does not compile:"
      echo "$output" | grep -m 5 error
      failures=$((failures + 1))
    else
      echo "ok: '$line' compiles"
    fi
  elif [ $status -eq 0 ]; then
    echo "FAIL: a command can write '$line'"
    failures=$((failures + 1))
  elif ! grep -q "$(basename "$probe"):3:[0-9]*: error" <<<"$output"; then
    echo "FAIL: '$line' failed for another reason than its own line:"
    echo "$output" | grep -m 5 error
    failures=$((failures + 1))
  else
    echo "ok: '$line' does not compile"
  fi
done <"$list"
[ "$failures" -eq 0 ]
