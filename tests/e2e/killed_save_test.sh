#!/usr/bin/env bash
# Saves killed at every system call in turn: strace delivers SIGKILL on
# entering the Kth call of a name, for each call a save makes from its start
# to the program's end. Four saves are killed so: UPDATE files writing
# VAR.DAT; the first update after a backup has been read, which replaces
# VAR.DAT and COUNTERS.DAT as a pair; REELKP --restore 1, which does the same
# from the history; and REELKP --new making both files of a new catalogue. After every kill and the next start (here --check, which
# completes an update cut short between its renames, as a start does), the
# files are exactly the old ones or exactly the new ones, never one of each
# (for a new catalogue: neither file, or both); the catalogue passes --check,
# and a later save goes through despite any leftover temporary file, and
# removes it. The history holds the entry of the save exactly when the save
# landed, and that entry is the whole old pair, two files side by side: a
# kill that left the old files left the twenty listed entries as they were
# (twenty-one on the disk before UPDATE files, the oldest of which the save
# removes before it lands, and the room of the one before it, HISTORY/._spare,
# which the save writes its new file into), one that left the new files left the history as
# the save itself does; an entry of a save that never landed is gone.
# The kills run in a few workers at once, each in a copy of the folder.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init
if ! command -v strace >/dev/null 2>&1; then echo "SKIP: strace is not installed"; exit 77; fi
if ! strace -f -qq -o /dev/null true 2>/dev/null; then echo "SKIP: strace cannot trace here (ptrace refused)"; exit 77; fi

save="$RK_BUILD/rk-save-catalogue"
workers=4
# The leak check at the end would trace the program itself, which a traced program cannot.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# same FILE REFERENCE: the file is the reference, or both are missing. With
# undated set, line 11 of VAR.DAT (the date it was written) is left out.
same() {
  if [ ! -e "$2" ]; then
    [ ! -e "$1" ] && [ ! -L "$1" ]
  elif [ -n "$undated" ] && [ "${1##*/}" = VAR.DAT ]; then
    [ -e "$1" ] && cmp -s <(sed 11d "$1") <(sed 11d "$2")
  else
    cmp -s "$1" "$2"
  fi
}

# The files of the folder as one text: "old", "new" or "mixed".
state_of() {
  local folder=$1 old=1 new=1 file
  for file in $files; do
    same "$folder/$file" "$E2E_TEMP/old.$file" || old=""
    same "$folder/$file" "$E2E_TEMP/new.$file" || new=""
  done
  if [ -n "$old" ]; then echo old; elif [ -n "$new" ]; then echo new; else echo mixed; fi
}

# Puts the old files back into the folder, as before the traced save.
restore_old() {
  local folder=$1 file
  for file in $files; do
    rm -f "$folder/$file"
    if [ -e "$E2E_TEMP/old.$file" ]; then cp "$E2E_TEMP/old.$file" "$folder/$file"; fi
  done
  # The history as before the save, so that every run makes the same calls.
  rm -rf "$folder/HISTORY"
  if [ -d "$E2E_TEMP/history.before" ]; then cp -a "$E2E_TEMP/history.before" "$folder/HISTORY"; fi
}

# The entries in a folder's history, one a line, oldest first: each is two
# files side by side, NUMBER_TIMEZ.VAR.DAT and NUMBER_TIMEZ.COUNTERS.DAT.
kept_files() { { ls "$1/HISTORY" 2>/dev/null || true; } | sed -n "s/^\([0-9]\{6,\}_[-_0-9]*Z\)\.$2\$/\1/p" | sort; }
entry_names() { kept_files "$1" 'VAR\.DAT'; }
# Their numbers, which a run killed at some call gives as the traced run did
# (the times differ).
entry_numbers() { entry_names "$1" | sed 's/_.*//'; }
# The entries that count: the newest twenty.
listed_numbers() { entry_numbers "$1" | tail -n 20; }

# history_is WHICH FOLDER WHEN: the history lists the entries it listed
# before the save (old) or after it (new); on the disk, nothing that the
# history before the save (old) or after it (new) did not hold (the oldest
# beyond the twenty may have gone, as the save or the next start removes it);
# no file without its other half, nothing else; and after a save the newest
# entry is the whole old pair.
history_is() {
  local which=$1 folder=$2 kept file old
  [ "$(listed_numbers "$folder")" = "$(tail -n 20 "$E2E_TEMP/$which.entries")" ] ||
    e2e_fail "$3: the history lists $(listed_numbers "$folder" | tr '\n' ' ')where the $which files go with $(tail -n 20 "$E2E_TEMP/$which.entries" | tr '\n' ' ')"
  [ -z "$(entry_numbers "$folder" | comm -23 - "$E2E_TEMP/$which.entries")" ] ||
    e2e_fail "$3: the history holds entries that the $which files do not go with: $(entry_numbers "$folder" | comm -23 - "$E2E_TEMP/$which.entries" | tr '\n' ' ')"
  [ "$(kept_files "$folder" 'COUNTERS\.DAT')" = "$(entry_names "$folder")" ] ||
    e2e_fail "$3: a kept file is left without its other half: $(ls "$folder/HISTORY" | tr '\n' ' ')"
  [ "$({ ls "$folder/HISTORY" 2>/dev/null || true; } | wc -l)" = $((2 * $(entry_names "$folder" | wc -l))) ] ||
    e2e_fail "$3: HISTORY holds other things than entries: $(ls "$folder/HISTORY" | tr '\n' ' ')"
  [ "$which" = new ] && [ -n "$history" ] || return 0
  kept="$folder/HISTORY/$(entry_names "$folder" | tail -n 1)"
  for file in VAR.DAT COUNTERS.DAT; do
    old="$folder/$file"
    case " $files " in *" $file "*) old="$E2E_TEMP/old.$file" ;; esac
    cmp -s "$kept.$file" "$old" || e2e_fail "$3: $kept.* holds another $file than the old one"
  done
}

# calls_after MARK TRACE: the calls of a trace after its first line that
# matches MARK, each as "NAME K": its name and how many calls of that name the
# program had made up to it, counted from the program's start. The memory
# calls are left out: the allocator (the sanitizer's above all) makes them
# where its own bookkeeping fills up, which moves from run to run, so that the
# Kth mmap of a killed run can come after a rename that the traced run's Kth
# came before. A kill there leaves the files as a kill at the next file call.
calls_after() {
  MARK=$1 awk '{ name = $2; sub(/\(.*/, "", name); if (name !~ /^[a-z_0-9]+$/) next; n[name]++;
         if (started && name !~ /^(mmap|munmap|mremap|madvise|mprotect|brk)$/) print name, n[name];
         if (index($0, ENVIRON["MARK"])) started = 1 }' "$2"
}

# kill_at FOLDER NAME K: the save killed at the Kth call of NAME, then the
# checks; prints where among the calls after the mark the kill really came
# (counted in the killed run's own trace, so that the order of the kills holds
# even where a call of NAME came where the traced run made none) and the
# state the kill left.
kill_at() {
  local folder=$1 name=$2 k=$3 status=0 state
  restore_old "$folder"
  (cd "$folder" && strace -f -qq -o "$folder.kill" -e "inject=$name:signal=SIGKILL:when=$k" \
    "${command[@]}" >/dev/null 2>&1) || status=$?
  [ "$status" = 137 ] || e2e_fail "the save was not killed at $name #$k (status $status)"
  if [ -e "$folder/VAR.DAT" ] || [ -e "$folder/COUNTERS.DAT" ] || [ -e "$folder/VAR.DAT.pair" ]; then
    (cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null 2>"$folder.err") ||
      e2e_fail "killed at $name #$k: --check fails: $(cat "$folder.err")"
  fi
  [ ! -e "$folder/VAR.DAT.pair" ] || e2e_fail "killed at $name #$k: the record of the update is still there"
  state=$(state_of "$folder")
  [ "$state" != mixed ] || e2e_fail "killed at $name #$k: the files are neither all old nor all new"
  history_is "$state" "$folder" "killed at $name #$k"
  if [ -n "$(find "$folder" -maxdepth 1 -name '*.tmp')" ]; then
    restore_old "$folder"  # the leftovers stay
    (cd "$folder" && "${command[@]}" >/dev/null 2>&1) ||
      e2e_fail "killed at $name #$k: a leftover temporary file stops a save"
    [ "$(state_of "$folder")" = new ] || e2e_fail "killed at $name #$k: the later save wrote other files"
    e2e_no_temporary_files "$folder"
  fi
  echo "$(calls_after "$mark" "$folder.kill" | wc -l) $state"
}

# kill_at_every_call FOLDER MARK COMMAND...: the folder holds the old files;
# one traced run of the command gives the new ones, then a run is killed at
# each of its calls after the first line of the trace that matches MARK.
kill_at_every_call() {
  local folder=$1 mark=$2 file
  shift 2
  command=("$@")
  for file in $files; do
    rm -f "$E2E_TEMP/old.$file"
    if [ -e "$folder/$file" ]; then cp "$folder/$file" "$E2E_TEMP/old.$file"; fi
  done
  rm -rf "$E2E_TEMP/history.before"
  if [ -d "$folder/HISTORY" ]; then cp -a "$folder/HISTORY" "$E2E_TEMP/history.before"; fi
  entry_numbers "$folder" >"$E2E_TEMP/old.entries"
  (cd "$folder" && strace -f -qq -o "$E2E_TEMP/trace" "${command[@]}" >/dev/null 2>&1) ||
    e2e_fail "the traced save failed"
  for file in $files; do cp "$folder/$file" "$E2E_TEMP/new.$file"; done
  [ "$(state_of "$folder")" = new ] || e2e_fail "the save did not change every file"
  entry_numbers "$folder" >"$E2E_TEMP/new.entries"
  if [ -n "$history" ]; then
    cmp -s "$E2E_TEMP/old.entries" "$E2E_TEMP/new.entries" && e2e_fail "the traced save kept nothing in the history"
  fi
  history_is new "$folder" "the traced save"
  # Each call as "NAME K": its name and how many calls of that name the program
  # had made up to it, counted from the program's start. The memory calls are
  # left out: the allocator (the sanitizer's above all) makes them where its
  # own bookkeeping fills up, which moves from run to run, so that the Kth
  # mmap of a killed run can come after a rename that the traced run's Kth
  # came before, and the order of the kills below would no longer hold. A
  # kill there leaves the files as a kill at the next file call does.
  calls_after "$mark" "$E2E_TEMP/trace" >"$E2E_TEMP/points"
  local points
  points=$(wc -l <"$E2E_TEMP/points")
  [ "$points" -ge 8 ] || e2e_fail "only $points calls found after the start of the save"
  grep -q "^rename " "$E2E_TEMP/points" || e2e_fail "the trace shows no rename"

  echo "   killed at each of the $points calls in turn, in $workers workers"
  # Worker w takes the points w, w + workers, ... in a copy of the folder and
  # notes "PLACE STATE" for each (kill_at), a failure ends it with its message.
  local w pids=() copies=()
  rm -f "$E2E_TEMP"/folder.*.states "$E2E_TEMP"/folder.*.failed
  for ((w = 0; w < workers; w++)); do
    # A path as long as the folder's, so that the program's allocations, and
    # with them its calls, come as in the traced run.
    local copy
    copy=$(e2e_folder)
    cp -a "$folder/." "$copy/"
    copies+=("$copy")
    (
      n=0
      while read -r name k; do
        n=$((n + 1))
        [ $(((n - 1) % workers)) = "$w" ] || continue
        state=$(kill_at "$copy" "$name" "$k") || exit 1
        echo "$state" >>"$copy.states"
      done <"$E2E_TEMP/points"
    ) 2>"$copy.failed" &
    pids+=($!)
  done
  local failed=""
  for ((w = 0; w < workers; w++)); do
    wait "${pids[$w]}" || failed="$failed$(sed -n 's/^FAIL: //p' "${copies[$w]}.failed" | head -n 1)"$'\n'
  done
  [ -z "$failed" ] || e2e_fail "${failed%$'\n'}"
  # In the order of the calls: once a kill has left the new files, every later one does.
  local old new after
  old=$(cat "$E2E_TEMP"/folder.*.states | grep -c ' old$' || true)
  new=$(cat "$E2E_TEMP"/folder.*.states | grep -c ' new$' || true)
  [ $((old + new)) = "$points" ] || e2e_fail "only $((old + new)) of the $points kills were checked"
  after=$(sort -n "$E2E_TEMP"/folder.*.states | awk '$2 == "new" { seen = 1 } seen && $2 == "old" { print $1; exit }')
  [ -z "$after" ] || e2e_fail "the old files are back after a kill that left the new ones (call $after)"
  [ "$old" -gt 0 ] && [ "$new" -gt 0 ] || e2e_fail "expected kills before and after the renames ($old old, $new new)"
  echo "   $old kills kept the old files, $new found the new ones"
}

echo "== UPDATE files: VAR.DAT, with twenty pairs kept already, the oldest beyond them still on the disk and the room of the one before"
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
for day in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22; do
  (cd "$folder" && "$save" "01/$day/02" 2>/dev/null) || e2e_fail "save $day before the kills failed"
done
[ "$(entry_names "$folder" | wc -l)" = 21 ] || e2e_fail "twenty-two saves left $(entry_names "$folder" | wc -l) pairs"
[ -f "$folder/HISTORY/._spare" ] || e2e_fail "twenty-two saves left no room of the pair that went"
files="VAR.DAT" history=1 undated=""
room=$(stat -c %i "$folder/HISTORY/._spare")
kill_at_every_call "$folder" 'write(2, "saving\n"' "$save" 01/02/03
[ "$(stat -c %i "$folder/VAR.DAT")" = "$room" ] || e2e_fail "the traced save did not write into the room that waited"

echo "== the update after a backup has been read: VAR.DAT and COUNTERS.DAT as a pair"
# The backup has tapes of another length, so that a mixed pair would not even load.
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
backup=$(e2e_folder)
(cd "$backup" && "$RK_BUILD/REELKP" --new 20 80 >/dev/null)
files="VAR.DAT COUNTERS.DAT" history=1 undated=""
kill_at_every_call "$folder" 'write(2, "saving\n"' "$save" 01/02/03 "$backup"

echo "== REELKP --restore 1: the kept pair back as a pair, the pair it replaces kept"
# Pair 1 is the full demo, which the update from the backup (tapes of another
# length) replaced.
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
(cd "$folder" && "$save" 01/02/03 "$backup" 2>/dev/null) || e2e_fail "the update from the backup failed"
files="VAR.DAT COUNTERS.DAT" history=1 undated=""
kill_at_every_call "$folder" 'HISTORY/000001_' "$RK_BUILD/REELKP" --restore 1

echo "== a new catalogue: VAR.DAT and COUNTERS.DAT made as a pair"
# Dated today, which a run after midnight would change.
folder=$(e2e_folder)
files="VAR.DAT COUNTERS.DAT" history="" undated=1
kill_at_every_call "$folder" '/COUNTERS.DAT"' "$RK_BUILD/REELKP" --new 20 80
echo "PASS"
