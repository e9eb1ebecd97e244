#!/usr/bin/env bash
# The manual's two pictures, made from the demo catalogue: a sheet of tape
# labels (REELKP --pdf labels, drawn by pdftoppm) and the library page
# (REELKP --html, drawn by headless Chromium), into docs/.
#   tools/doc_pictures.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: doc_pictures.sh BUILD_DIR}" && pwd)
docs="$(cd "$(dirname "$0")/.." && pwd)/docs"
work=$(mktemp -d "${TMPDIR:-/tmp}/rk-pictures.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/rk-make-demo" . >/dev/null
"$build/REELKP" --pdf labels labels.pdf >/dev/null
pdftoppm -png -r 60 -f 1 -l 1 -singlefile labels.pdf "$docs/label-sheet"
"$build/REELKP" --html library.html >/dev/null
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
  --hide-scrollbars --window-size=1100,1300 --screenshot="$docs/library-page.png" \
  "file://$work/library.html" 2>/dev/null
echo "Made $docs/label-sheet.png and $docs/library-page.png"
