#!/usr/bin/env bash
# REELKP --export-csv on real data files: every show as a CSV row in tape
# order, to a file or to standard output; a damaged catalogue refused with the
# start-up's report; nothing written but the CSV file.
set -euo pipefail
: "${RK_BUILD:?RK_BUILD must name the build folder}"
temp=$(mktemp -d "${TMPDIR:-/tmp}/rk-csv.XXXXXX")
trap 'rm -rf "$temp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== the demo catalogue as CSV"
folder="$temp/demo"
mkdir "$folder"
"$RK_BUILD/rk-make-demo" "$folder"
cd "$folder"
others() { find . -mindepth 1 ! -name shows.csv -printf '%p %s %T@\n' | sort; }
before=$(others)
"$RK_BUILD/REELKP" --export-csv shows.csv || fail "the export failed"
[ "$(others)" = "$before" ] || fail "the export touched other files: $(others)"
[ "$(wc -l <shows.csv)" = 39 ] || fail "not a header and 38 rows: $(wc -l <shows.csv)"
[ "$(head -n 1 shows.csv)" = "Title,Category,Tape,Start,End,Length,Start counter,End counter,Keeper"$'\r' ] ||
  fail "wrong header: $(head -n 1 shows.csv)"
grep -c $'\r$' shows.csv | grep -qx 39 || fail "rows are not ended by CR LF"
# Tape 2 holds a title with a comma; tape and start order puts it second on its tape.
sed -n 5,6p shows.csv | tr -d '\r' >"$temp/tape2"
head -n 1 "$temp/tape2" | grep -q '^The Clockmaker'"'"'s Daughter,[^,]*,2,0:00,1:55,1:55,0,[0-9]*,no$' ||
  fail "row 5: $(head -n 1 "$temp/tape2")"
tail -n 1 "$temp/tape2" | grep -q '^"Red Dust, Blue Sky",[^,]*,2,1:55,3:40,1:45,[0-9]*,[0-9]*,no$' ||
  fail "row 6: $(tail -n 1 "$temp/tape2")"
grep -q '^Wedding of Anna and Tom,[^,]*,5,0:00,2:00,2:00,0,[0-9]*,yes'$'\r$' shows.csv || fail "no keeper row"
# (rows whose title holds a comma are quoted and left out of this count of fields)
tail -n +2 shows.csv | grep -v '"' | cut -d, -f3 | sort -n -c || fail "rows are not in tape order"

echo "== standard output, and never over the catalogue's own files"
"$RK_BUILD/REELKP" --export-csv - >"$temp/stdout.csv" || fail "the export to standard output failed"
cmp -s "$temp/stdout.csv" shows.csv || fail "standard output differs from the file"
var_before=$(cksum <VAR.DAT)
listing=$(ls)
# Every spelling of a data file's name, here or elsewhere: a twin of VAR.DAT
# in another case could be read in place of the catalogue.
for file in VAR.DAT var.dat Counters.Dat rkcon.vid "$temp/COUNTERS.dat"; do
  if "$RK_BUILD/REELKP" --export-csv "$file" 2>"$temp/err"; then fail "an export into $file succeeded"; fi
  grep -qE "^REELKP: $file is named like the data file (VAR.DAT|COUNTERS.DAT|RKCON.VID); choose another name$" \
    "$temp/err" || fail "into $file: $(cat "$temp/err")"
done
[ "$(cksum <VAR.DAT)" = "$var_before" ] || fail "VAR.DAT was changed"
[ "$(ls)" = "$listing" ] && [ ! -e "$temp/COUNTERS.dat" ] || fail "a file was made: $(ls)"

echo "== a file that cannot be written: the export says why"
mkdir a-folder
for case in "a-folder:Is a directory" "no-such-folder/shows.csv:No such file or directory" \
  "/dev/full:No space left on device"; do
  file=${case%%:*} reason=${case#*:}
  if "$RK_BUILD/REELKP" --export-csv "$file" 2>"$temp/err"; then fail "the export into $file succeeded"; fi
  grep -qxF "REELKP: cannot write $file: $reason" "$temp/err" || fail "into $file: $(cat "$temp/err")"
done

echo "== a damaged catalogue is refused with the start-up's report"
sed -i '10s/.*/ 95 \r/' VAR.DAT
rm shows.csv
if "$RK_BUILD/REELKP" --export-csv shows.csv 2>"$temp/err"; then fail "a damaged catalogue was exported"; fi
head -n 1 "$temp/err" | grep -qx "REELKP: the catalogue cannot be read; nothing has been written." ||
  fail "first line: $(head -n 1 "$temp/err")"
grep -q "^VAR.DAT line 10: " "$temp/err" || fail "the report names no line: $(cat "$temp/err")"
[ ! -e shows.csv ] || fail "a CSV file was written for a damaged catalogue"
echo "PASS"
