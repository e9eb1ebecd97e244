#!/usr/bin/env bash
# The manual's two pictures, made from the demo catalogue: a sheet of tape
# labels (REELKP --pdf labels, drawn by pdftoppm) and the library page
# (REELKP --html, drawn by headless Chromium), into docs/ or the folder named
# (the browser test makes them into its artefacts).
#   tools/doc_pictures.sh BUILD_DIR [FOLDER]
set -euo pipefail
build=$(cd "${1:?usage: doc_pictures.sh BUILD_DIR [FOLDER]}" && pwd)
docs=$(cd "${2:-$(dirname "$0")/../docs}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/rk-pictures.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/rk-make-demo" . >/dev/null
"$build/REELKP" --pdf labels labels.pdf >/dev/null
pdftoppm -png -r 96 -f 1 -l 1 -singlefile labels.pdf sheet
"$build/REELKP" --html library.html >/dev/null
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
shot() { # shot PAGE PNG WIDTH HEIGHT
  chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --hide-scrollbars --window-size="$3,$4" --screenshot="$2" "file://$work/$1" 2>/dev/null
}
# The sheet as drawn at 96 dots an inch, with the edges of its labels (the
# default sheet: 2 x 7 labels of 99.1 x 38.1 mm) dashed in, as on the stock.
{
  echo '<!DOCTYPE html><html><head><style>body{margin:0}div{position:absolute;box-sizing:border-box;'
  echo 'border:1px dashed #999;width:99.1mm;height:38.1mm;border-radius:2mm}</style></head><body>'
  echo '<img src="sheet.png" alt="">'
  for row in 0 1 2 3 4 5 6; do
    for column in 0 1; do
      echo "<div style=\"left:calc(4.65mm + $column * 101.6mm);top:calc(15.15mm + $row * 38.1mm)\"></div>"
    done
  done
  echo '</body></html>'
} >sheet.html
shot sheet.html "$docs/label-sheet.png" 794 1123
shot library.html "$docs/library-page.png" 1100 1300
echo "Made $docs/label-sheet.png and $docs/library-page.png"
