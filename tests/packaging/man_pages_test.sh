#!/usr/bin/env bash
# The man pages: each is named by its file, carries the programs' version, and
# renders without a warning.
set -euo pipefail
: "${RK_SOURCE:?RK_SOURCE must name the source folder}"
if ! command -v groff >/dev/null 2>&1; then
  echo "SKIP: groff is not installed"
  exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

# The pages carry the version of the programs they describe.
version=""
if [ -n "${RK_BUILD:-}" ] && [ -x "$RK_BUILD/REELKP" ]; then version=$("$RK_BUILD/REELKP" --version); fi
version=${version#REELKP }

pages=("$RK_SOURCE"/docs/man/*.1)
[ "${#pages[@]}" -eq 4 ] || fail "expected four man pages, found ${#pages[@]}"
for page in "${pages[@]}"; do
  file=$(basename "$page" .1)
  # The title line names the page as its file does (groff escapes a hyphen).
  title=$(sed -n 's/^\.TH \([^ ]*\) 1 .*/\1/p' "$page" | sed 's/\\-/-/g')
  [ "$title" = "${file^^}" ] || fail "$file.1 calls itself '$title'"
  if [ -n "$version" ]; then
    grep -q "^\.TH .* \"The Reelkeeper $version\"" "$page" || fail "$file.1 does not carry the version $version"
  fi
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$file.1: $warnings"
  text=$(groff -man -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g')
  grep -q "^NAME" <<<"$text" || fail "$file.1 has no NAME section"
  grep -q "MANUAL.md" <<<"$text" || fail "$file.1 does not point to the manual"
done
echo "PASS"
