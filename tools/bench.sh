#!/usr/bin/env bash
# make bench: every benchmark on a full catalogue (300 shows on 90 tapes of 99
# Slots), then one table of the figures against their targets.
#   tools/bench.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: bench.sh BUILD_DIR}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/rk-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/full"
"$build/rk-make-demo" --full "$work/full"

echo "== each command's work (Google Benchmark)"
"$build/benchmarks/rk_benchmarks" --benchmark_filter='-^Save' --benchmark_out="$work/commands.csv" \
  --benchmark_out_format=csv
# The saves against their floor (benchmarks/save_floor.h), in turns within
# each of 300 rounds, so that other work slowing the disk slows them alike.
echo "== the saves and their floor"
"$build/benchmarks/rk_benchmarks" --benchmark_filter='^SavesAgainstTheirFloor' --benchmark_out="$work/saves.csv" \
  --benchmark_out_format=csv
echo "== the whole program on a pseudo-terminal"
"$build/rk-session-bench" start 20 "$work/full" "$build/REELKP" "$build/rk-memory-floor" | tee "$work/start.txt"
"$build/rk-session-bench" paced-start 5 "$work/full" "$build/REELKP" | tee "$work/paced.txt"
"$build/rk-session-bench" session "$work/full" "$build/REELKP" | tee "$work/session.txt"

echo "== the title on a desktop (Xvfb): logo, its floor, and its timing with every processor busy"
title="$work/title"
mkdir "$title"
(
  cd "$title"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$title/display" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
  for _ in $(seq 100); do [ -s "$title/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$title/display")"
  run() { /usr/bin/time -f "$1 %U %S %e" -a -o "$title/cpu.txt" "${@:2}" >>"$title/out.txt"; }
  run logo env RK_VIDEO_MODE=3 RK_SOUND=off RK_MAIN_MENU=none RK_DRIVE_A="$build/drive-a" "$build/logo"
  run floor "$build/rk-title-bench" floor "$build/drive-a"
  "$build/rk-title-bench" timing "$build/drive-a" | tee "$title/timing.txt"
)
cat "$title/cpu.txt"

echo "== the library page of the full catalogue in Chromium (REELKP --html)"
(cd "$work/full" && "$build/REELKP" --html "$work/library.html")
RK_NODE_MODULES="$(cd "$(dirname "$0")" && pwd)/browser/node_modules" RK_CHROMIUM="$(command -v chromium)" \
  node "$(cd "$(dirname "$0")/.." && pwd)/benchmarks/library_page_bench.js" "$work/library.html" 9 | tee "$work/page.txt"

value() { awk -v key="$1" -v field="$2" '$1 == key { print $field }' "$3"; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v + 0 < limit + 0) ? "yes" : "NO" }'; }

echo
echo "| Measured on a full catalogue | Figure | Target | Met |"
echo "|---|---|---|---|"
start=$(value start-ms 2 "$work/start.txt") start_max=$(value start-ms 3 "$work/start.txt")
echo "| Start to the first full screen of the date dialogue, the program's own work: its pauses skipped (RK_TIME_SCALE=0; median of 20; slowest $start_max ms) | $start ms | under 20 ms | $(verdict "$start" 20) |"
paced=$(value paced-start-ms 2 "$work/paced.txt") bells=$(value bells-ms 2 "$work/paced.txt")
paced_own=$(awk -v a="$paced" -v b="$bells" 'BEGIN { printf "%.1f", a - b }')
paced_limit=$(awk -v b="$bells" 'BEGIN { print b + 20 }')
echo "| The same start as the user waits for it: the five start-up bells of 0.25 s each, by design, and the rest (median of 5) | $(awk -v ms="$paced" 'BEGIN { printf "%.2f", ms / 1000 }') s: $bells ms of bells and $paced_own ms | the bells and under 20 ms | $(verdict "$paced" "$paced_limit") |"
peak=$(value peak-kb 2 "$work/start.txt") floor=$(value floor-kb 2 "$work/start.txt")
ratio=$(value peak-ratio 2 "$work/start.txt")
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
echo "| Peak memory of a start, /usr/bin/time (largest of 20) | $(mb "$peak") MB | under 8 MB | $(verdict "$peak" 8192) |"
echo "| The same over the floor, a bare ncurses program drawing one 80x25 screen ($(mb "$floor") MB) | $ratio times | at most 2 | $(verdict "$ratio" 2.0001) |"
# Each benchmark in microseconds, by what it stands for.
awk -F, '
  BEGIN {
    what["SortThreeHundredShowsInReverseOrder"] = "Show sort, 300 shows in the reverse of the wanted order"
    what["FindSpaceSearchWorstFragmentation"] = "FIND space, whole search and largest space, no run over 1 Slot"
    what["FindSpaceSearchOneLongRunOnTheLastTape"] = "FIND space, whole search to one long run on the last tape"
    what["SortShuffledFullCatalogue/1"] = "Show sort by length, 300 shuffled shows"
    what["SortShuffledFullCatalogue/3"] = "Show sort by title, 300 shuffled shows"
    what["SortShuffledFullCatalogue/32"] = "Show sort by tape and start, 300 shuffled shows"
    what["ListAllShowsByLength"] = "LIST entries, all shows by length, every page (with the sort)"
    what["ListAllShowsByTitle"] = "LIST entries, all shows by title, every page (with the sort)"
    what["ShowOneTape"] = "Tape listing of one tape (with the sort by tape)"
    what["ListKeeperTapes"] = "LIST keepers"
    what["ListEmptyTapes"] = "LIST empties"
    what["ShowStatusReport"] = "STATUS report"
    what["BuildCounterTable"] = "BuildCounterTable, 99 Slots"
    what["ReadFullCatalogue"] = "Reading VAR.DAT and COUNTERS.DAT, every check"
    what["WriteVarDatText"] = "VAR.DAT text from the state"
    scale["ns"] = 0.001; scale["us"] = 1; scale["ms"] = 1000
  }
  /^"/ {
    name = $1; gsub(/"/, "", name)
    if (!(name in what)) what[name] = name
    us = $3 * scale[$5]
    printf "| %s | %.1f µs | under 1 ms | %s |\n", what[name], us, (us < 1000 ? "yes" : "NO")
  }' "$work/commands.csv"
# The saves as ratios to their floor: a save's time is mostly the disk's, which
# no target in milliseconds holds on every machine. Each ratio is the median
# over the rounds of the save's time over the floor's in the same round
# (counter NAME_ratio), beside the medians of the times (NAME_us). A counter
# with a limit here is one row.
awk -F, '
  BEGIN {
    what["save"] = "A save of VAR.DAT: text, its temporary file, two fsyncs, rename"
    what["history"] = "The same save keeping the pair it replaces in HISTORY (twenty kept)"
    # At most this many times the floor: the save adds its text and its
    # checks; the history two links, the oldest entry removed and one sync of
    # HISTORY, made while the disk takes the new file'"'"'s bytes.
    limit["save"] = 1.5
    limit["history"] = 1.5
    order = "save history"
  }
  /^name,/ { for (i = 1; i <= NF; ++i) { column = $i; gsub(/"/, "", column); field[column] = i } }
  /^"SavesAgainstTheirFloor/ {
    floor = $field["floor_us"]
    printf "| The floor of a save, in the same rounds: the same bytes into a new file by bare system calls, two fsyncs and a rename (median of 300) | %.1f µs | the disk'"'"'s own | - |\n", floor
    n = split(order, names, " ")
    for (i = 1; i <= n; ++i) {
      us = $field[names[i] "_us"]
      ratio = $field[names[i] "_ratio"]
      printf "| %s (median of 300) | %.1f µs; %.2f times the floor, the median of the rounds | at most %s times | %s |\n", what[names[i]], us,
        ratio, limit[names[i]], (ratio <= limit[names[i]] ? "yes" : "NO")
    }
  }' "$work/saves.csv"
bytes=$(value bytes 2 "$work/session.txt") cells=$(value cells 2 "$work/session.txt")
ratio=$(value bytes-per-cell 2 "$work/session.txt")
echo "| Terminal output of a scripted session: $bytes bytes for $cells changed cells | $ratio bytes a cell | at most 2 | $(verdict "$ratio" 2.0001) |"
title_cpu=$(awk '$1 == "logo" { printf "%.2f", $2 + $3 }' "$work/title/cpu.txt")
floor_cpu=$(awk '$1 == "floor" { printf "%.2f", $2 + $3 }' "$work/title/cpu.txt")
title_ratio=$(awk -v a="$title_cpu" -v b="$floor_cpu" 'BEGIN { printf "%.2f", a / b }')
echo "| Processor time of the whole title in a window (Xvfb), over the floor showing the same frames at the same moments with one scaled copy ($floor_cpu s) | $title_cpu s, $title_ratio times | at most 1.5 | $(verdict "$title_ratio" 1.5001) |"
border=$(value border-ms 2 "$work/title/timing.txt") border_want=$(value border-expected-ms 2 "$work/title/timing.txt")
busy=$(value busy-processors 2 "$work/title/timing.txt")
off=$(awk -v a="$border" -v b="$border_want" 'BEGIN { d = (a - b) / b; if (d < 0) d = -d; printf "%.3f", d }')
echo "| The pixel-by-pixel frame of the title with $busy busy processors ($border_want ms asked) | $border ms | within 10% | $(verdict "$off" 0.1) |"
wakes=$(value last-wait-wakes-per-s 2 "$work/title/timing.txt")
echo "| Wake-ups a second at the title's last wait, no key pressed | $wakes | at most 1 | $(verdict "$wakes" 1.0001) |"
page=$(value page-ms 2 "$work/page.txt") page_max=$(value page-ms 3 "$work/page.txt")
echo "| The library page of 300 shows on 90 tapes in Chromium, from the start of its load to a frame drawn after it (median of 9; slowest $page_max ms) | $page ms | under 1000 ms | $(verdict "$page" 1000) |"

# A change of screen in instructions (callgrind), the renderer's against bare
# ncurses making the same change in the same run: one typed character (the
# renderer hands ncurses only the cells that changed), and a change of every
# cell (where comparing the cells must cost next to nothing).
cell_cost_rows() {
  local valgrind
  if ! valgrind=$(command -v valgrind); then
    echo "| A change of screen in instructions: valgrind is missing | - | - | NO |"
    return
  fi
  "$build/rk-session-bench" cells "$valgrind" "$build/rk-cell-floor" "$build/rk-cell-draw" >"$work/cells.txt"
  local key what limit _ figure least ratio
  for key in one-cell-ir full-screen-ir; do
    if [ "$key" = one-cell-ir ]; then
      what="One typed character on the screen" limit=3
    else
      what="A change of every cell of the screen" limit=1.1
    fi
    read -r _ figure least ratio < <(grep "^$key " "$work/cells.txt")
    echo "| $what, instructions (callgrind): the renderer $figure, bare ncurses making the same change $least | $ratio times | at most $limit | $(verdict "$ratio" "$(awk -v l="$limit" 'BEGIN { print l + 0.0001 }')") |"
  done
}
cell_cost_rows
