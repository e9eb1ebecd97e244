#!/usr/bin/env bash
# Saves in folders that several users share, each user played by setpriv with
# numbers that need no account: another member of the catalogue's group saves
# and the owner can still read and save it; root saving into a folder open to
# all does not follow a link that someone else planted at VAR.DAT; a
# temporary file that another user left there stops no save and is left alone;
# a HISTORY that another user made there is not used, and the owner is told;
# the owner's history keeps, as her own copy, the file a member saved last,
# and is closed to the group.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init
if [ "$(id -u)" != 0 ]; then echo "SKIP: acting as other users needs root (CI runs these as root)"; exit 77; fi
if ! command -v setpriv >/dev/null 2>&1; then echo "SKIP: setpriv is not installed"; exit 77; fi

owner=4001 member=4002 outsider=4003 group=4000
save="$RK_BUILD/rk-save-catalogue"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
chmod 0755 "$E2E_TEMP"
# as UID [GROUP] -- COMMAND...: runs the command as that user, with the group when given.
as() {
  local uid=$1 groups=""
  shift
  if [ "$1" != "--" ]; then groups=$1; shift; fi
  shift
  local group_option=--clear-groups
  [ -z "$groups" ] || group_option="--groups=$groups"
  setpriv --reuid="$uid" --regid="$uid" "$group_option" "$@"
}
owner_of() { stat -c '%u:%g %a' "$1"; }
# open_with_planted NAME TEXT: sets open to a new folder open to all holding
# the owner's catalogue and a file NAME of the outsider's holding TEXT.
open_with_planted() {
  open=$(e2e_folder)
  chmod 1777 "$open"
  (cd "$open" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
  chown "$owner:$owner" "$open/VAR.DAT" "$open/COUNTERS.DAT"
  printf '%s\n' "$2" >"$open/$1"
  chown "$outsider:$outsider" "$open/$1"
}

echo "== another member of the group saves; the file stays the group's, and the owner keeps it"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
chown -R "$owner:$group" "$folder"
chmod 0770 "$folder"
chmod 0660 "$folder/VAR.DAT" "$folder/COUNTERS.DAT"
(cd "$folder" && as "$member" "$group" -- "$save" 01/02/03 2>"$E2E_TEMP/err") ||
  e2e_fail "the member's save failed: $(cat "$E2E_TEMP/err")"
[ "$(owner_of "$folder/VAR.DAT")" = "$member:$group 660" ] ||
  e2e_fail "after the member's save VAR.DAT is $(owner_of "$folder/VAR.DAT")"
(cd "$folder" && as "$owner" "$group" -- "$RK_BUILD/REELKP" --check >/dev/null 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner cannot read the catalogue the member saved: $(cat "$E2E_TEMP/err")"
(cd "$folder" && as "$owner" "$group" -- "$save" 01/03/03 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner cannot save the catalogue the member saved: $(cat "$E2E_TEMP/err")"
# Root, who may, gives the file back to its owner when it saves.
(cd "$folder" && "$save" 01/04/03 2>/dev/null) || e2e_fail "root's save failed"
[ "$(owner_of "$folder/VAR.DAT")" = "$owner:$group 660" ] ||
  e2e_fail "after root's save VAR.DAT is $(owner_of "$folder/VAR.DAT")"
e2e_no_temporary_files "$folder"

echo "== in a folder the group shares, the owner's history keeps the pair a member saved, and only she enters it"
# Her HISTORY was made 0755 by an earlier version; the member saves last, so
# that VAR.DAT is his when she saves: her entry holds it as a copy of her own.
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
mkdir -m 0755 "$folder/HISTORY"
chown -R "$owner:$group" "$folder"
chmod 0770 "$folder"
chmod 0660 "$folder/VAR.DAT" "$folder/COUNTERS.DAT"
(cd "$folder" && as "$member" "$group" -- "$RK_BUILD/REELKP" --category 1 "His" >/dev/null 2>"$E2E_TEMP/err") ||
  e2e_fail "the member's change failed: $(cat "$E2E_TEMP/err")"
grep -q "the pair it replaced was not kept: $folder/HISTORY belongs to $owner" "$E2E_TEMP/err" ||
  e2e_fail "the member was not told why his pair was not kept: $(cat "$E2E_TEMP/err")"
[ "$(owner_of "$folder/VAR.DAT")" = "$member:$group 660" ] || e2e_fail "after his save VAR.DAT is $(owner_of "$folder/VAR.DAT")"
cp "$folder/VAR.DAT" "$E2E_TEMP/his.dat"
(cd "$folder" && as "$owner" "$group" -- "$RK_BUILD/REELKP" --category 1 "Hers" >/dev/null 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner's change failed: $(cat "$E2E_TEMP/err")"
[ ! -s "$E2E_TEMP/err" ] || e2e_fail "the owner's change said: $(cat "$E2E_TEMP/err")"
[ "$(stat -c '%u %a' "$folder/HISTORY")" = "$owner 700" ] ||
  e2e_fail "her HISTORY is $(stat -c '%u %a' "$folder/HISTORY"), not hers alone"
kept=$(ls "$folder/HISTORY"/*.VAR.DAT)
[ "$(owner_of "$kept")" = "$owner:$group 640" ] || e2e_fail "the kept VAR.DAT is $(owner_of "$kept"), not a copy of hers"
cmp -s "$kept" "$E2E_TEMP/his.dat" || e2e_fail "the kept VAR.DAT is not the one his save left"
if (as "$member" "$group" -- ls "$folder/HISTORY" >/dev/null 2>&1); then e2e_fail "the member can list her HISTORY"; fi
(cd "$folder" && as "$owner" "$group" -- "$RK_BUILD/REELKP" --history >"$E2E_TEMP/out" 2>&1) ||
  e2e_fail "--history failed: $(cat "$E2E_TEMP/out")"
grep -qE '^  1  ' "$E2E_TEMP/out" || e2e_fail "her history lists no pair 1: $(cat "$E2E_TEMP/out")"
(cd "$folder" && as "$owner" "$group" -- "$RK_BUILD/REELKP" --restore 1 >/dev/null 2>"$E2E_TEMP/err") ||
  e2e_fail "--restore 1 of the pair he saved failed: $(cat "$E2E_TEMP/err")"
(cd "$folder" && as "$owner" "$group" -- "$RK_BUILD/REELKP" --category) | grep -q '^1  His ' ||
  e2e_fail "--restore 1 did not bring back the pair he saved"

echo "== root does not follow a link that another user planted at VAR.DAT"
open=$(e2e_folder)
chmod 1777 "$open"
(cd "$open" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
printf 'precious\n' >"$E2E_TEMP/precious"
mv "$open/VAR.DAT" "$E2E_TEMP/VAR.DAT.real"
ln -s "$E2E_TEMP/precious" "$open/VAR.DAT"
chown -h "$outsider:$outsider" "$open/VAR.DAT"
# The catalogue to save comes from a folder of its own (as after reading a
# backup), so that the save meets the link only when it writes.
mkdir "$E2E_TEMP/backup"
mv "$E2E_TEMP/VAR.DAT.real" "$E2E_TEMP/backup/VAR.DAT"
cp "$open/COUNTERS.DAT" "$E2E_TEMP/backup/COUNTERS.DAT"
status=0
(cd "$open" && "$save" 01/02/03 "$E2E_TEMP/backup" >"$E2E_TEMP/out" 2>&1) || status=$?
[ "$status" = 1 ] || e2e_fail "root's save through the planted link ended with status $status, not 1"
# (the row shortens the link's folder to fit)
grep -qE "VAR.DAT was not saved: the symbolic link [^ ]*/VAR.DAT belongs to $outsider" "$E2E_TEMP/out" ||
  e2e_fail "the refusal does not name the link: $(cat "$E2E_TEMP/out")"
[ "$(cat "$E2E_TEMP/precious")" = precious ] || e2e_fail "the file the link points to was overwritten"
[ -L "$open/VAR.DAT" ] || e2e_fail "the link was replaced"

echo "== another user's temporary file in a folder open to all stops no save"
open_with_planted VAR.DAT.tmp 'not yours'
(cd "$open" && as "$owner" -- "$save" 01/02/03 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner's save failed beside another user's VAR.DAT.tmp: $(cat "$E2E_TEMP/err")"
grep -q "01/02/03" "$open/VAR.DAT" || e2e_fail "the save did not reach VAR.DAT"
[ "$(cat "$open/VAR.DAT.tmp")" = "not yours" ] || e2e_fail "the other user's file was touched"
echo "== in a folder open to all, another user's HISTORY is not used"
# He made HISTORY first, with twenty entries dated in the future; the owner's
# save lands, says that its pair was not kept and why, and none of his
# entries can be restored as hers or push hers out.
open=$(e2e_folder)
chmod 1777 "$open"
(cd "$open" && as "$owner" -- "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
mkdir "$open/HISTORY"
for n in $(seq 1 20); do
  entry="$open/HISTORY/$(printf '%06d' $((900000 + n)))_2099-01-01_00-00-00Z"
  mkdir "$entry"
  (cd "$E2E_TEMP" && rm -f VAR.DAT COUNTERS.DAT && "$RK_BUILD/REELKP" --new 3 30 >/dev/null && mv VAR.DAT COUNTERS.DAT "$entry/")
done
chown -R "$outsider:$outsider" "$open/HISTORY"
chmod 0777 "$open/HISTORY"
(cd "$open" && as "$owner" -- "$RK_BUILD/REELKP" --category 2 "Hers" >/dev/null 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner's change failed: $(cat "$E2E_TEMP/err")"
grep -q "REELKP: saved, but the pair it replaced was not kept: $open/HISTORY belongs to $outsider" "$E2E_TEMP/err" ||
  e2e_fail "the owner was not told why her pair was not kept: $(cat "$E2E_TEMP/err")"
status=0
(cd "$open" && as "$owner" -- "$RK_BUILD/REELKP" --restore 1 >/dev/null 2>"$E2E_TEMP/err") || status=$?
[ "$status" = 1 ] || e2e_fail "--restore 1 of another user's entry ended with $status"
grep -q "there is no kept pair 1; 0 are kept" "$E2E_TEMP/err" || e2e_fail "--restore 1 said: $(cat "$E2E_TEMP/err")"
(cd "$open" && as "$owner" -- "$RK_BUILD/REELKP" --category) | grep -q '^2  Hers ' || e2e_fail "her catalogue was replaced"
[ "$(ls "$open/HISTORY" | wc -l)" = 20 ] || e2e_fail "his entries were touched"

echo "== root saving in a user's folder does not follow her link to a file of root's"
mine=$(e2e_folder)
(cd "$mine" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
printf 'root only\n' >"$E2E_TEMP/rootfile"
chmod 0600 "$E2E_TEMP/rootfile"
mkdir "$E2E_TEMP/hers"
mv "$mine/VAR.DAT" "$mine/COUNTERS.DAT" "$E2E_TEMP/hers/"
ln -s "$E2E_TEMP/rootfile" "$mine/VAR.DAT"
cp "$E2E_TEMP/hers/COUNTERS.DAT" "$mine/COUNTERS.DAT"
chown -R "$owner:$owner" "$mine"
chown -h "$owner:$owner" "$mine/VAR.DAT"
status=0
(cd "$mine" && "$save" 01/02/03 "$E2E_TEMP/hers" >"$E2E_TEMP/out" 2>&1) || status=$?
[ "$status" = 1 ] || e2e_fail "root's save through the user's link ended with status $status, not 1"
grep -qE "the symbolic link [^ ]*VAR.DAT belongs to $owner" "$E2E_TEMP/out" ||
  e2e_fail "the refusal does not name the link: $(cat "$E2E_TEMP/out")"
[ "$(cat "$E2E_TEMP/rootfile")" = "root only" ] || e2e_fail "root's file became catalogue text"

echo "== a user who may only read the folder keeps its owner out of nothing"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
chown -R "$owner:$owner" "$folder"
chmod 0755 "$folder"
chmod 0644 "$folder/VAR.DAT" "$folder/COUNTERS.DAT"
# One process holds the lock (setpriv becomes bash, which becomes sleep), so
# that killing it lets go: through the function, $! would be a subshell whose
# end leaves the sleep holding the lock and the test waiting for it.
setpriv --reuid="$outsider" --regid="$outsider" --clear-groups \
  bash -c 'exec 9<"$1" && flock 9 && exec sleep 120' _ "$folder" >/dev/null 2>&1 &
reader=$!
e2e_wait_until "the reader holds the folder's flock" sh -c "! flock -n '$folder' true"
(cd "$folder" && as "$owner" -- "$RK_BUILD/REELKP" --category 1 Films >/dev/null 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner was kept out by a reader's lock: $(cat "$E2E_TEMP/err")"
kill "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
[ ! -e "$folder/REELKP.LCK" ] || e2e_fail "the lock file was left behind"

echo "== a VAR.DAT.pair that another user planted in a folder open to all is named and stops nothing"
open_with_planted VAR.DAT.pair 'REELKP pair update'
(cd "$open" && as "$owner" -- "$RK_BUILD/REELKP" --check >"$E2E_TEMP/out" 2>&1) ||
  e2e_fail "the planted record kept the owner out: $(cat "$E2E_TEMP/out")"
grep -q "VAR.DAT.pair belongs to $outsider and is no record that this program wrote; it is left alone" "$E2E_TEMP/out" ||
  e2e_fail "the planted record was not named: $(cat "$E2E_TEMP/out")"
backup=$(e2e_folder)
(cd "$backup" && "$RK_BUILD/REELKP" --new 20 80 >/dev/null)
chmod -R a+rX "$backup"
(cd "$open" && as "$owner" -- "$save" 01/02/03 "$backup" 2>"$E2E_TEMP/err") ||
  e2e_fail "the owner's pair save failed beside the planted record: $(cat "$E2E_TEMP/err")"
grep -q " 80 " "$open/VAR.DAT" || e2e_fail "the pair save did not reach VAR.DAT"
[ "$(cat "$open/VAR.DAT.pair")" = "REELKP pair update" ] || e2e_fail "the planted record was touched"
[ -z "$(find "$open" -name 'VAR.DAT.pair.*')" ] || e2e_fail "the owner's own record was left behind"

echo "== a lock file that another user planted in a folder open to all is named and keeps nobody out"
touch "$open/REELKP.LCK"
chown "$outsider:$outsider" "$open/REELKP.LCK"
chmod 0666 "$open/REELKP.LCK"
(cd "$open" && as "$owner" -- "$RK_BUILD/REELKP" --check >"$E2E_TEMP/out" 2>&1) ||
  e2e_fail "the planted lock file kept the owner out: $(cat "$E2E_TEMP/out")"
grep -q "REELKP.LCK belongs to $outsider, who could have planted it: the catalogue is used without its lock" \
  "$E2E_TEMP/out" || e2e_fail "the planted lock file was not named: $(cat "$E2E_TEMP/out")"
echo "PASS"
