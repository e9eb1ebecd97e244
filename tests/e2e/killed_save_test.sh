#!/usr/bin/env bash
# Saves killed at every system call in turn: strace delivers SIGKILL on
# entering the Kth call of a name, for each call a save makes from its start
# to the program's end. Three saves are killed so: UPDATE files writing
# VAR.DAT; the first update after a backup has been read, which replaces
# VAR.DAT and COUNTERS.DAT as a pair; and REELKP --new making both files of a
# new catalogue. After every kill and the next start (here --check, which
# completes an update cut short between its renames, as a start does), the
# files are exactly the old ones or exactly the new ones, never one of each
# (for a new catalogue: neither file, or both); the catalogue passes --check,
# and a later save goes through despite any leftover temporary file, and
# removes it. A pair the save kept in the history is always the whole old pair.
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
  rm -rf "$folder/HISTORY"  # so that every run makes the same calls
}

# history_is_old FOLDER WHEN: every pair in the history is the old pair; a
# copy cut short is not one.
history_is_old() {
  local folder=$1 kept file old
  for kept in "$folder"/HISTORY/2*; do
    [ -e "$kept" ] || continue
    for file in VAR.DAT COUNTERS.DAT; do
      old="$folder/$file"
      case " $files " in *" $file "*) old="$E2E_TEMP/old.$file" ;; esac
      cmp -s "$kept/$file" "$old" || e2e_fail "$2: $kept holds another $file than the old one"
    done
  done
}

# kill_at FOLDER NAME K: the save killed at the Kth call of NAME, then the
# checks; prints the state the kill left.
kill_at() {
  local folder=$1 name=$2 k=$3 status=0 state
  restore_old "$folder"
  (cd "$folder" && strace -f -qq -o /dev/null -e "trace=$name" -e "inject=$name:signal=SIGKILL:when=$k" \
    "${command[@]}" >/dev/null 2>&1) || status=$?
  [ "$status" = 137 ] || e2e_fail "the save was not killed at $name #$k (status $status)"
  if [ -e "$folder/VAR.DAT" ] || [ -e "$folder/COUNTERS.DAT" ] || [ -e "$folder/VAR.DAT.pair" ]; then
    (cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null 2>"$folder.err") ||
      e2e_fail "killed at $name #$k: --check fails: $(cat "$folder.err")"
  fi
  [ ! -e "$folder/VAR.DAT.pair" ] || e2e_fail "killed at $name #$k: the record of the update is still there"
  history_is_old "$folder" "killed at $name #$k"
  state=$(state_of "$folder")
  [ "$state" != mixed ] || e2e_fail "killed at $name #$k: the files are neither all old nor all new"
  if [ -n "$(find "$folder" -maxdepth 1 -name '*.tmp')" ]; then
    restore_old "$folder"  # the leftovers stay
    (cd "$folder" && "${command[@]}" >/dev/null 2>&1) ||
      e2e_fail "killed at $name #$k: a leftover temporary file stops a save"
    [ "$(state_of "$folder")" = new ] || e2e_fail "killed at $name #$k: the later save wrote other files"
    e2e_no_temporary_files "$folder"
  fi
  echo "$state"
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
  (cd "$folder" && strace -f -qq -o "$E2E_TEMP/trace" "${command[@]}" >/dev/null 2>&1) ||
    e2e_fail "the traced save failed"
  for file in $files; do cp "$folder/$file" "$E2E_TEMP/new.$file"; done
  [ "$(state_of "$folder")" = new ] || e2e_fail "the save did not change every file"
  history_is_old "$folder" "the traced save"
  if [ -n "$history" ]; then
    [ -n "$(ls "$folder/HISTORY")" ] || e2e_fail "the traced save kept nothing in the history"
  fi
  # Each call as "NAME K": its name and how many calls of that name the program
  # had made up to it, counted from the program's start.
  MARK=$mark awk '{ name = $2; sub(/\(.*/, "", name); if (name !~ /^[a-z_0-9]+$/) next; n[name]++;
         if (started) print name, n[name]; if (index($0, ENVIRON["MARK"])) started = 1 }' \
    "$E2E_TEMP/trace" >"$E2E_TEMP/points"
  local points
  points=$(wc -l <"$E2E_TEMP/points")
  [ "$points" -ge 8 ] || e2e_fail "only $points calls found after the start of the save"
  grep -q "^rename " "$E2E_TEMP/points" || e2e_fail "the trace shows no rename"

  echo "   killed at each of the $points calls in turn, in $workers workers"
  # Worker w takes the points w, w + workers, ... in a copy of the folder and
  # notes "POINT STATE" for each; a failure ends it with its message.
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
        echo "$n $state" >>"$copy.states"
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

echo "== UPDATE files: VAR.DAT"
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
files="VAR.DAT" history=1 undated=""
kill_at_every_call "$folder" 'write(2, "saving\n"' "$save" 01/02/03

echo "== the update after a backup has been read: VAR.DAT and COUNTERS.DAT as a pair"
# The backup has tapes of another length, so that a mixed pair would not even load.
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
backup=$(e2e_folder)
(cd "$backup" && "$RK_BUILD/REELKP" --new 20 80 >/dev/null)
files="VAR.DAT COUNTERS.DAT" history=1 undated=""
kill_at_every_call "$folder" 'write(2, "saving\n"' "$save" 01/02/03 "$backup"

echo "== a new catalogue: VAR.DAT and COUNTERS.DAT made as a pair"
# Dated today, which a run after midnight would change.
folder=$(e2e_folder)
files="VAR.DAT COUNTERS.DAT" history="" undated=1
kill_at_every_call "$folder" '/COUNTERS.DAT"' "$RK_BUILD/REELKP" --new 20 80
echo "PASS"
