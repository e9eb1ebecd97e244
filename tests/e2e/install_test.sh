#!/usr/bin/env bash
# The display set-up program in tmux: no question on a monochrome display, the
# coloured line and the question otherwise, and RKCON.VID holding the word and
# CR LF; the completion line stays readable after the program has ended.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

# file_holds FOLDER WORD: RKCON.VID is exactly WORD, CR, LF.
file_holds() {
  printf '%s\r\n' "$2" | cmp -s - "$1/RKCON.VID" ||
    e2e_fail "RKCON.VID holds $(od -An -c "$1/RKCON.VID" 2>&1), not $2 CR LF"
}

ended_complete() {
  e2e_wait_end
  [ "$E2E_STATUS" = 0 ] || e2e_fail "install ended with status $E2E_STATUS"
  e2e_screen | grep -q "^ \{19\}The Reelkeeper configuration is complete\.$" || e2e_fail "no completion line at column 20"
  e2e_terminal_sane
}

for setting in RK_VIDEO_MODE=7 NO_COLOR=1; do
  echo "== $setting: MONO without a question"
  folder=$(e2e_folder)
  e2e_start "$folder" "$setting" RK_SOUND=off -- "$RK_BUILD/install"
  ended_complete
  e2e_screen | grep -q "visible\|Colored" && e2e_fail "a question was shown"
  file_holds "$folder" MONO
  e2e_kill
done

for case in "n:MONO" "Yes:COLOR" ":COLOR"; do
  answer=${case%%:*} word=${case#*:}
  echo "== colour text, answer '$answer': $word"
  folder=$(e2e_folder)
  printf 'COLOR\r\n' >"$folder/RKCON.VID"
  e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/install"
  e2e_wait_for "Is the text above visible? (Y or N)?"
  e2e_screen | sed -n 5p | grep -q "^ \{33\}Colored Text$" || e2e_fail "no coloured line on row 5"
  # Magenta as the terminal shows it: the eight-colour, 256-colour or true-colour form.
  e2e_screen_colours | sed -n 5p | grep -qE '\[(45|48;5;(5|127)|48;2;170;0;170)m  Colored Text  ' ||
    e2e_fail "the band of the coloured line is not magenta"
  e2e_screen | sed -n 8p | grep -q "^ \{21\}Is the text above visible" || e2e_fail "the question is not at row 8, column 22"
  [ -n "$answer" ] && e2e_type "$answer"
  e2e_keys Enter
  ended_complete
  file_holds "$folder" "$word"
  e2e_kill
done
echo "PASS"
