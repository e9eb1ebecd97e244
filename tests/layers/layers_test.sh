#!/usr/bin/env bash
# Builds each layer probe (tests/layers/CMakeLists.txt) and checks that its
# build fails on the forbidden include, and on nothing else: the allowed
# header before it was found, so the include folders themselves work.
set -uo pipefail
list=$1
: "${RK_BUILD:?RK_BUILD must name the build folder}"
if [ ! -s "$list" ]; then
  echo "FAIL: there are no layer probes in $list"
  exit 1
fi
failures=0
while read -r target library allowed forbidden; do
  output=$(cmake --build "$RK_BUILD" --target "$target" 2>&1)
  status=$?
  if [ $status -eq 0 ]; then
    echo "FAIL: $library can include $forbidden, a header of a layer above it"
    failures=$((failures + 1))
  elif ! grep -q "fatal error: $forbidden: No such file or directory" <<<"$output"; then
    echo "FAIL: the probe of $library failed for another reason than $forbidden:"
    echo "$output" | grep -m 5 -E "error|No such"
    failures=$((failures + 1))
  elif grep -q "$allowed: No such file" <<<"$output"; then
    echo "FAIL: $library cannot include $allowed, a header of a library it uses"
    failures=$((failures + 1))
  else
    echo "ok: $library cannot include $forbidden"
  fi
done <"$list"
[ "$failures" -eq 0 ]
