#!/usr/bin/env bash
# The end-to-end tests again with the calendar clock set by faketime, at two
# moments that catch a test bound to the day it runs on: New Year's Day at
# 10:00 (early in the year, where a March date typed at the date question keeps
# the year) and a few seconds before midnight on December 31st, so that the
# day, the month and the year change while each test runs. Each run fails when
# a test fails or is skipped. The test that kills a save at every system call is
# left out: it counts the calls under strace, and the preloaded clock makes
# calls of its own.
#   tools/e2e_on_dates.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
for when in "2027-01-01 10:00:00" "2026-12-31 23:59:57"; do
  report="ctest-at-$(printf '%s' "$when" | tr ' :' '_-').xml"
  echo "== the end-to-end tests at $when"
  E2E_FAKETIME="$when" ctest --test-dir "$build" -L '^e2e$' -E '^e2e_killed_save_test$' --output-on-failure \
    -j "$(nproc)" --output-junit "$report"
  bash .ci/no_skips "$build/$report"
done
