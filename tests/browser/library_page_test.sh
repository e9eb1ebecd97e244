#!/usr/bin/env bash
# REELKP --html in a real browser: the page of a fixture (the demo catalogue,
# a title and a category name full of markup's characters) passes the Nu HTML
# checker, and Debian's Chromium draws the shelf as the catalogue has it,
# filters and sorts the list, works without JavaScript, and leaves a
# screenshot in the build folder (artefacts/library-page.png); the manual's
# two pictures are made from the demo catalogue into artefacts/manual.
set -euo pipefail
: "${RK_BUILD:?RK_BUILD must name the build folder}"
: "${RK_SOURCE:?RK_SOURCE must name the source folder}"
modules="$RK_SOURCE/tools/browser/node_modules"
chromium=$(command -v chromium || true)
for need in "$chromium" "$(command -v node || true)" "$(command -v java || true)" "$modules/playwright-core" \
  "$modules/vnu-jar"; do
  [ -n "$need" ] && [ -e "$need" ] && continue
  echo "SKIP: Chromium, Node.js, Java and tools/browser's packages are needed; tools/deps.sh test installs them"
  exit 77
done
temp=$(mktemp -d "${TMPDIR:-/tmp}/rk-html.XXXXXX")
trap 'rm -rf "$temp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$temp"
"$RK_BUILD/rk-make-demo" . >/dev/null
printf 'Title,Tape,Start,Length,Category\r\n%s,12,0:00,1:00,1\r\n' "Cafe t & <b>x</b> 'q'" >add.csv
"$RK_BUILD/REELKP" --import-csv add.csv >/dev/null || fail "the fixture's show was not added"
"$RK_BUILD/REELKP" --category 3 "Music <i>& stage</i>" >/dev/null || fail "the fixture's category was not named"
before=$(find . -mindepth 1 -printf '%p %s\n' | sort)
said=$("$RK_BUILD/REELKP" --html page.html) || fail "REELKP --html failed"
[ "$said" = "Wrote the page of 39 shows on 12 tapes to $temp/page.html." ] || fail "it said: $said"
after=$(find . -mindepth 1 ! -name page.html -printf '%p %s\n' | sort)
[ "$after" = "$before" ] || fail "something beside the page was written"
"$RK_BUILD/REELKP" --export-csv shows.csv

echo "== the Nu HTML checker"
java -jar "$modules/vnu-jar/build/dist/vnu.jar" page.html || fail "the page is not valid HTML"
# One file: nothing it would fetch (no src, no link to a style sheet, no url()).
if grep -Eq '<(img|link|iframe|object|embed)\b| src=|url\(' page.html; then fail "the page refers to other files"; fi

echo "== in Chromium"
mkdir -p "$RK_BUILD/artefacts"
RK_NODE_MODULES="$modules" RK_CHROMIUM="$chromium" RK_REELKP="$RK_BUILD/REELKP" timeout 300 \
  node "$RK_SOURCE/tests/browser/library_page_check.js" page.html shows.csv 12 "$RK_BUILD/artefacts/library-page.png"
echo "the screenshot: $RK_BUILD/artefacts/library-page.png"

echo "== the manual's pictures, made from the demo catalogue"
pictures="$RK_BUILD/artefacts/manual"
rm -rf "$pictures" && mkdir -p "$pictures"
bash "$RK_SOURCE/tools/doc_pictures.sh" "$RK_BUILD" "$pictures" >/dev/null || fail "tools/doc_pictures.sh failed"
# The width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for picture in label-sheet.png library-page.png; do
  [ -s "$pictures/$picture" ] || fail "no $picture was made"
  [ "$(png_size "$pictures/$picture")" = "$(png_size "$RK_SOURCE/docs/$picture")" ] ||
    fail "$picture is $(png_size "$pictures/$picture"), the manual's $(png_size "$RK_SOURCE/docs/$picture")"
done
echo "the manual's pictures as made here: $pictures"
