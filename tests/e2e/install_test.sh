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

for setting in RK_VIDEO_MODE=7 NO_COLOR=1 TERM=vt100; do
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
  # Magenta as the terminal shows it: the eight-colour, 256-colour or true-colour
  # form, up to the two blanks after the words (-N keeps the trailing blanks,
  # which stand on the terminal's own background colour after them).
  e2e_tmux capture-pane -p -e -N -t "$E2E_TARGET" | sed -n 5p |
    grep -qE '\[(45|48;5;(5|127)|48;2;170;0;170)m  Colored Text  ('$'\e''|$)' ||
    e2e_fail "the band of the coloured line is not magenta"
  e2e_screen | sed -n 8p | grep -q "^ \{21\}Is the text above visible" || e2e_fail "the question is not at row 8, column 22"
  [ -n "$answer" ] && e2e_type "$answer"
  e2e_keys Enter
  ended_complete
  file_holds "$folder" "$word"
  e2e_kill
done
# left_as_it_was FOLDER: RKCON.VID still holds COLOR and nothing else was made.
left_as_it_was() {
  file_holds "$1" COLOR
  [ "$(ls "$1")" = RKCON.VID ] || e2e_fail "the folder now holds: $(ls "$1")"
}

for key in C-c Escape; do
  echo "== $key at the question: RKCON.VID is left as it was, status 130"
  folder=$(e2e_folder)
  printf 'COLOR\r\n' >"$folder/RKCON.VID"
  e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/install"
  e2e_wait_for "Is the text above visible? (Y or N)?"
  e2e_type n
  e2e_keys "$key"
  e2e_wait_end
  [ "$E2E_STATUS" = 130 ] || e2e_fail "leaving with $key ended with status $E2E_STATUS"
  e2e_wait_for "The display set-up was left; RKCON.VID is as it was."
  left_as_it_was "$folder"
  e2e_terminal_sane
  e2e_kill
done

echo "== SIGTERM at the question: the terminal is given back, no abort"
folder=$(e2e_folder)
printf 'COLOR\r\n' >"$folder/RKCON.VID"
e2e_start "$folder" RK_SOUND=off -- "$RK_BUILD/install"
e2e_wait_for "Is the text above visible? (Y or N)?"
kill -TERM "$(e2e_program_pid install)"
e2e_wait_end
[ "$E2E_STATUS" = 1 ] || e2e_fail "SIGTERM ended install with status $E2E_STATUS"
e2e_wait_for "install: ended before the answer; RKCON.VID is as it was."
if e2e_screen | grep -qiE "abort|terminate|core dumped|AddressSanitizer"; then e2e_fail "install took the abort path"; fi
left_as_it_was "$folder"
e2e_terminal_sane
e2e_kill
echo "PASS"
