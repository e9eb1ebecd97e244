#!/usr/bin/env bash
# What reaches the terminal: the screens REELKP builds before it works or
# waits are sent (the title while the files are read, the update screen while
# VAR.DAT is saved, the stand-by screen of a sort), as the stream tmux receives
# from the program shows.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

new_catalogue() {
  local folder
  folder=$(e2e_folder)
  (cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
  echo "$folder"
}

echo "== the title, the update screen and a stand-by screen are sent"
folder=$(new_catalogue)
E2E_LOG="$E2E_TEMP/stream.log"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/REELKP"
e2e_wait_for "please enter '0'."
e2e_wait_stream " * The Reelkeeper * "
e2e_wait_stream "Reading data file"
e2e_wait_stream "Please stand by"
e2e_type "0"
e2e_keys Enter
e2e_wait_for "0. TOGGLE bell"
e2e_record_whole_tape
e2e_stream_text | grep -qF "Please stand by while files update." && e2e_fail "the update screen came before the update"
e2e_type "9"
e2e_wait_stream "Please stand by while files update."
e2e_wait_stream " ** DO NOT INTERRUPT! ** "
e2e_wait_stream " ** ALL DATA COULD BE LOST! ** "
grep -q "Whole tape" "$folder/VAR.DAT" || e2e_fail "the update did not save the show"
e2e_stream_text | grep -qF "Please stand by." && e2e_fail "a stand-by screen came before the sort"
e2e_type "5"  # LOCATE sorts by tape first
e2e_wait_for "you are looking for."
e2e_wait_stream "Please stand by."
e2e_kill
echo "PASS"
