#!/usr/bin/env bash
# A save killed at every system call in turn: strace delivers SIGKILL on
# entering the Kth call of a name, for each call the save makes from its start
# to the program's end. After every kill VAR.DAT is exactly the old or the new
# file (the old one until the rename, the new one from then on), the catalogue
# passes --check, and a later save goes through despite any leftover temporary
# file, and removes it.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init
if ! command -v strace >/dev/null 2>&1; then echo "SKIP: strace is not installed"; exit 77; fi
if ! strace -f -qq -o /dev/null true 2>/dev/null; then echo "SKIP: strace cannot trace here (ptrace refused)"; exit 77; fi

save="$RK_BUILD/rk-save-catalogue"
# The leak check at the end would trace the program itself, which a traced program cannot.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" --full "$folder"
cp "$folder/VAR.DAT" "$E2E_TEMP/old.dat"

echo "== one save traced: the calls from its start to the end of the program"
(cd "$folder" && strace -f -qq -o "$E2E_TEMP/trace" "$save" 01/02/03 2>/dev/null) || e2e_fail "the traced save failed"
cp "$folder/VAR.DAT" "$E2E_TEMP/new.dat"
cmp -s "$E2E_TEMP/old.dat" "$E2E_TEMP/new.dat" && e2e_fail "the save changed nothing"
# Each call as "NAME K": its name and how many calls of that name the program
# had made up to it, counted from the program's start.
awk '{ name = $2; sub(/\(.*/, "", name); if (name !~ /^[a-z_0-9]+$/) next; n[name]++;
       if (started) print name, n[name]; if ($0 ~ /write\(2, "saving\\n"/) started = 1 }' \
  "$E2E_TEMP/trace" >"$E2E_TEMP/points"
points=$(wc -l <"$E2E_TEMP/points")
[ "$points" -ge 8 ] || e2e_fail "only $points calls found after the start of the save"
grep -q "^rename " "$E2E_TEMP/points" || e2e_fail "the trace shows no rename"

echo "== killed at each of the $points calls in turn"
old=0 new=0 seen_new=""
while read -r name k; do
  cp "$E2E_TEMP/old.dat" "$folder/VAR.DAT"
  status=0
  (cd "$folder" && strace -f -qq -o /dev/null -e "inject=$name:signal=SIGKILL:when=$k" "$save" 01/02/03 \
    2>/dev/null) || status=$?
  [ "$status" = 137 ] || e2e_fail "the save was not killed at $name #$k (status $status)"
  if cmp -s "$folder/VAR.DAT" "$E2E_TEMP/old.dat"; then
    [ -z "$seen_new" ] || e2e_fail "killed at $name #$k: the old file is back after a kill that left the new one"
    old=$((old + 1))
  elif cmp -s "$folder/VAR.DAT" "$E2E_TEMP/new.dat"; then
    seen_new=1
    new=$((new + 1))
  else
    e2e_fail "killed at $name #$k: VAR.DAT is neither the old file nor the new one"
  fi
  (cd "$folder" && "$RK_BUILD/REELKP" --check >/dev/null 2>&1) || e2e_fail "killed at $name #$k: --check fails"
  if [ -n "$(find "$folder" -maxdepth 1 -name '*.tmp')" ]; then
    (cd "$folder" && "$save" 01/02/03 2>/dev/null) || e2e_fail "killed at $name #$k: the leftover temporary file stops a save"
    cmp -s "$folder/VAR.DAT" "$E2E_TEMP/new.dat" || e2e_fail "killed at $name #$k: the later save wrote another file"
    e2e_no_temporary_files "$folder"
  fi
done <"$E2E_TEMP/points"
[ "$old" -gt 0 ] && [ "$new" -gt 0 ] || e2e_fail "expected kills before and after the rename ($old old, $new new)"
echo "$old kills kept the old file, $new found the new one"
echo "PASS"
