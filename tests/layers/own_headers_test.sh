#!/usr/bin/env bash
# Every source file of a library has a header of its own name beside it, the
# one that declares what it defines, so that a reader finds a routine's file
# from the header it includes. A program's file (one with main) needs none.
set -uo pipefail
: "${RK_SOURCE:?RK_SOURCE must name the source folder}"
cd "$RK_SOURCE" || exit 1
failures=0
while read -r source; do
  grep -qE '^int main\(' "$source" && continue
  if [ ! -f "${source%.cpp}.h" ]; then
    echo "FAIL: $source has no header ${source%.cpp}.h"
    failures=$((failures + 1))
  fi
done < <(git ls-files '*.cpp' 2>/dev/null | grep -vE '^(tests|benchmarks)/' ||
  find . -name '*.cpp' -not -path './build*' -not -path './tests/*' -not -path './benchmarks/*' | sed 's|^\./||')
[ "$failures" -eq 0 ] && echo "ok: every library source has its own header"
[ "$failures" -eq 0 ]
