#!/usr/bin/env bash
# Saves killed at every system call in turn: strace delivers SIGKILL on
# entering the Kth call of a name, for each call a save makes from its start
# to the program's end. Two saves are killed so: UPDATE files writing VAR.DAT,
# and the first update after a backup has been read, which replaces VAR.DAT
# and COUNTERS.DAT as a pair. After every kill and the next start (here
# --check, which completes an update cut short between its renames, as a start
# does), the files are exactly the old ones or exactly the new ones, never one
# of each; the catalogue passes --check, and a later save goes through despite
# any leftover temporary file, and removes it. A pair the save kept in the
# history is always the whole old pair.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init
if ! command -v strace >/dev/null 2>&1; then echo "SKIP: strace is not installed"; exit 77; fi
if ! strace -f -qq -o /dev/null true 2>/dev/null; then echo "SKIP: strace cannot trace here (ptrace refused)"; exit 77; fi

save="$RK_BUILD/rk-save-catalogue"
# The leak check at the end would trace the program itself, which a traced program cannot.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The files of the folder as one text: "old", "new" or "mixed".
state_of() {
  local folder=$1 old=1 new=1 file
  for file in $files; do
    cmp -s "$folder/$file" "$E2E_TEMP/old.$file" || old=""
    cmp -s "$folder/$file" "$E2E_TEMP/new.$file" || new=""
  done
  if [ -n "$old" ]; then echo old; elif [ -n "$new" ]; then echo new; else echo mixed; fi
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

# kill_at_every_call FOLDER SAVE-ARGUMENT...: the folder holds the old files;
# one traced save gives the new ones, then a save is killed at each of its calls.
kill_at_every_call() {
  local folder=$1 file
  shift
  for file in $files; do cp "$folder/$file" "$E2E_TEMP/old.$file"; done
  (cd "$folder" && strace -f -qq -o "$E2E_TEMP/trace" "$save" "$@" 2>/dev/null) || e2e_fail "the traced save failed"
  for file in $files; do cp "$folder/$file" "$E2E_TEMP/new.$file"; done
  [ "$(state_of "$folder")" = new ] || e2e_fail "the save did not change every file"
  history_is_old "$folder" "the traced save"
  [ -n "$(ls "$folder/HISTORY")" ] || e2e_fail "the traced save kept nothing in the history"
  # Each call as "NAME K": its name and how many calls of that name the program
  # had made up to it, counted from the program's start.
  awk '{ name = $2; sub(/\(.*/, "", name); if (name !~ /^[a-z_0-9]+$/) next; n[name]++;
         if (started) print name, n[name]; if ($0 ~ /write\(2, "saving\\n"/) started = 1 }' \
    "$E2E_TEMP/trace" >"$E2E_TEMP/points"
  local points
  points=$(wc -l <"$E2E_TEMP/points")
  [ "$points" -ge 8 ] || e2e_fail "only $points calls found after the start of the save"
  grep -q "^rename " "$E2E_TEMP/points" || e2e_fail "the trace shows no rename"

  echo "   killed at each of the $points calls in turn"
  local old=0 new=0 seen_new="" name k status state
  while read -r name k; do
    for file in $files; do cp "$E2E_TEMP/old.$file" "$folder/$file"; done
    rm -rf "$folder/HISTORY"  # as before the traced save, so that every run makes the same calls
    status=0
    (cd "$folder" && strace -f -qq -o /dev/null -e "inject=$name:signal=SIGKILL:when=$k" "$save" "$@" \
      2>/dev/null) || status=$?
    [ "$status" = 137 ] || e2e_fail "the save was not killed at $name #$k (status $status)"
    (cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null 2>"$E2E_TEMP/err") ||
      e2e_fail "killed at $name #$k: --check fails: $(cat "$E2E_TEMP/err")"
    [ ! -e "$folder/VAR.DAT.pair" ] || e2e_fail "killed at $name #$k: the record of the update is still there"
    history_is_old "$folder" "killed at $name #$k"
    state=$(state_of "$folder")
    case "$state" in
      old)
        [ -z "$seen_new" ] || e2e_fail "killed at $name #$k: the old files are back after a kill that left the new ones"
        old=$((old + 1)) ;;
      new) seen_new=1; new=$((new + 1)) ;;
      *) e2e_fail "killed at $name #$k: the files are neither all old nor all new" ;;
    esac
    if [ -n "$(find "$folder" -maxdepth 1 -name '*.tmp')" ]; then
      (cd "$folder" && "$save" "$@" 2>/dev/null) || e2e_fail "killed at $name #$k: a leftover temporary file stops a save"
      [ "$(state_of "$folder")" = new ] || e2e_fail "killed at $name #$k: the later save wrote other files"
      e2e_no_temporary_files "$folder"
    fi
  done <"$E2E_TEMP/points"
  [ "$old" -gt 0 ] && [ "$new" -gt 0 ] || e2e_fail "expected kills before and after the renames ($old old, $new new)"
  echo "   $old kills kept the old files, $new found the new ones"
}

echo "== UPDATE files: VAR.DAT"
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
files="VAR.DAT"
kill_at_every_call "$folder" 01/02/03

echo "== the update after a backup has been read: VAR.DAT and COUNTERS.DAT as a pair"
# The backup has tapes of another length, so that a mixed pair would not even load.
folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
backup=$(e2e_folder)
(cd "$backup" && "$RK_BUILD/REELKP" --new 20 80 >/dev/null)
files="VAR.DAT COUNTERS.DAT"
kill_at_every_call "$folder" 01/02/03 "$backup"
echo "PASS"
