#!/usr/bin/env bash
# The command-line changes with the real programs: the demo catalogue exported
# and imported into a new catalogue of the same tapes gives the same VAR.DAT
# after a sort; a list of one's own is placed and named; a collection
# manager's export is read as it is; a bad list (and a dry run of it) and a
# category name that is too long change nothing; --check passes after every
# change.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init
REELKP="$RK_BUILD/REELKP"

demo=$(e2e_folder)
"$RK_BUILD/rk-make-demo" "$demo"
(cd "$demo" && "$REELKP" --export-csv "$E2E_TEMP/demo.csv") || e2e_fail "the export failed"
folder=$(e2e_folder)
cd "$folder"
"$REELKP" --new 12 74 >/dev/null
check() { "$REELKP" --check >/dev/null || e2e_fail "--check fails $1"; }
# A VAR.DAT of 74-Slot tapes with its show records sorted, and without the
# date of the last update (line 11), which is the day of each save.
sorted() { sed -n '1,10p;12,103p' "$1"; sed -n '104,404p' "$1" | sort; sed -n '405,418p' "$1"; }

echo "== export, then import into an empty catalogue of the same tapes"
"$REELKP" --import-csv "$E2E_TEMP/demo.csv" >"$E2E_TEMP/out" || e2e_fail "the import failed: $(cat "$E2E_TEMP/out")"
grep -qx "Added 38 shows to the catalogue in $folder." "$E2E_TEMP/out" || e2e_fail "the import said: $(cat "$E2E_TEMP/out")"
check "after the import"
[ "$(sorted VAR.DAT)" = "$(sorted "$demo/VAR.DAT")" ] || e2e_fail "VAR.DAT differs from the demo's after a sort"
"$REELKP" --export-csv - | cmp -s - "$E2E_TEMP/demo.csv" || e2e_fail "the catalogue exports differently"

echo "== a list of one's own from the standard input, placed and converted"
printf 'title,length,category\r\nCaf\xc3\xa9 M\xc3\xbcller,95,Films\r\n' | "$REELKP" --import-csv - >"$E2E_TEMP/out" ||
  e2e_fail "the second import failed"
grep -q '^line 2: "Café Müller" is now "Cafe Muller"' "$E2E_TEMP/out" || e2e_fail "no converted title: $(cat "$E2E_TEMP/out")"
grep -q '^line 2: "Cafe Muller" on tape [0-9]* at ' "$E2E_TEMP/out" || e2e_fail "no place: $(cat "$E2E_TEMP/out")"
check "after the second import"
"$REELKP" --find "café" | grep -q "^Cafe Muller" || e2e_fail "--find does not find the imported show"

echo "== a bad list and a long category name change nothing"
before=$(find . -type f -printf '%p %s\n' | sort; cksum VAR.DAT COUNTERS.DAT)
printf 'Title,Tape,Start,Length,Category\r\nGood,12,0:00,1:00,1\r\nClash,1,0:30,0:30,1\r\nOdd,12,2:03,0:30,1\r\n' >bad.csv
status=0
"$REELKP" --import-csv bad.csv >"$E2E_TEMP/out" 2>"$E2E_TEMP/err" || status=$?
[ "$status" = 1 ] || e2e_fail "a bad list ended with $status"
grep -q '^line 3: the show on tape 1 at 0:30-1:00 overlaps ' "$E2E_TEMP/err" || e2e_fail "no overlap: $(cat "$E2E_TEMP/err")"
grep -q '^line 4: the start "2:03" is not on the five-minute grid' "$E2E_TEMP/err" || e2e_fail "no grid: $(cat "$E2E_TEMP/err")"
status=0
"$REELKP" --import-csv bad.csv --dry-run --skip-bad-rows >"$E2E_TEMP/out" 2>"$E2E_TEMP/err" || status=$?
[ "$status" = 3 ] || e2e_fail "a dry run leaving rows out ended with $status"
grep -q '^line 2: "Good" on tape 12 at 0:00-1:00$' "$E2E_TEMP/out" || e2e_fail "the dry run said: $(cat "$E2E_TEMP/out")"
rm bad.csv
status=0
"$REELKP" --category 2 "A name far too long for the report" >"$E2E_TEMP/out" 2>"$E2E_TEMP/err" || status=$?
[ "$status" = 1 ] || e2e_fail "a long category name ended with $status"
grep -q "at most 28 characters" "$E2E_TEMP/err" || e2e_fail "refusal: $(cat "$E2E_TEMP/err")"
[ "$(find . -type f -printf '%p %s\n' | sort; cksum VAR.DAT COUNTERS.DAT)" = "$before" ] || e2e_fail "a refusal changed files"

echo "== a category of one's own"
"$REELKP" --category 2 "Nature and travel" NATURE >/dev/null || e2e_fail "--category failed"
check "after --category"
"$REELKP" --category | grep -q '^2  Nature and travel  NATURE ' || e2e_fail "the list: $("$REELKP" --category)"
[ "$("$REELKP" --history | grep -c '^ *[0-9][0-9]*  ')" = 3 ] || e2e_fail "the history: $("$REELKP" --history)"
echo "== a collection manager's export as it is, with a default category"
manager=$(e2e_folder)
(cd "$manager" && "$REELKP" --new 12 74 >/dev/null)
status=0
(cd "$manager" && "$REELKP" --import-csv "$RK_SOURCE/tests/exchange/import_fixtures/gcstar.csv" --default-category 1) >"$E2E_TEMP/out" ||
  status=$?
[ "$status" = 0 ] || e2e_fail "the export of a collection manager ended with $status: $(cat "$E2E_TEMP/out")"
grep -qx 'line 3: "1h57m" is now 2:00' "$E2E_TEMP/out" || e2e_fail "no rounding: $(cat "$E2E_TEMP/out")"
(cd "$manager" && "$REELKP" --check >/dev/null) || e2e_fail "--check fails after the collection manager's list"
(cd "$manager" && "$REELKP" --find "Paris, Texas") | grep -q "^Paris, Texas" || e2e_fail "--find finds no Paris, Texas"

echo "PASS"
