#!/usr/bin/env bash
# The lookup commands and reports in REELKP with real keys: a list by title on
# the screen, a deletion saved to VAR.DAT, a located show, the status report,
# and a printed list through RK_PRINTER checked byte for byte.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
"$RK_BUILD/rk-make-demo" "$folder"
printed="$folder/printed.txt"
e2e_start "$folder" RK_SOUND=off RK_PRINTER="$printed" -- "$RK_BUILD/REELKP" 0 1
e2e_wait_for "please enter '0'."
e2e_type "0"
e2e_keys Enter
e2e_wait_for "0. TOGGLE bell"
date=$(e2e_screen | sed -n 's/.*\*     \([0-9/]*\)     \*.*/\1/p')
[ -n "$date" ] || e2e_fail "no date on the control menu"

back_to_menu() { e2e_keys "$@"; e2e_wait_for "0. TOGGLE bell"; }

echo "== list by title on the screen, 23 lines to a page"
e2e_type "1"
e2e_wait_for "2. in alphabetical order?"
e2e_type "2"
e2e_wait_for "5. All shows"
e2e_type "5"
e2e_wait_for "2. on the screen?"
e2e_type "2"
e2e_wait_for "[ Press any key to continue ]"
first=$(e2e_screen | sed -n 1p)
case "$first" in "A Summer in Valdoro"*"TAPE 01  3:50-5:25"*) ;; *) e2e_fail "first line: $first" ;; esac
[ "$(e2e_screen | sed -n 23p | cut -c1-6)" != "" ] || e2e_fail "the first page holds fewer than 23 shows"
e2e_type "x"
e2e_wait_for "Wild Coasts of the North"
back_to_menu x

echo "== delete a show and save the catalogue"
e2e_type "4"
e2e_wait_for "show you want to delete."
e2e_type "Dark W"
e2e_keys Enter
e2e_wait_for '"Dark Waters"'
e2e_wait_for "on tape 11"
e2e_keys F1
e2e_wait_for "Press F1 to delete another show,"
e2e_screen | grep -qE "It's only a memory!|it's history!|Kiss it goodbye!" || e2e_fail "no farewell text"
back_to_menu x
e2e_type "9"  # the menu comes back at once, so wait for the file itself
lacks() { ! grep -q "$1" "$2"; }
e2e_wait_until "VAR.DAT without the deleted show" lacks "Dark Waters" "$folder/VAR.DAT"
e2e_wait_for "0. TOGGLE bell"
grep -q "Songs from the Valley" "$folder/VAR.DAT" || e2e_fail "VAR.DAT lost another show"

echo "== locate another show: each match with its whole tape"
e2e_type "5"
e2e_wait_for "you are looking for."
e2e_type "Castle"
e2e_keys Enter
e2e_wait_for "Press F1 to look for another show"
e2e_screen | grep -q "Tape 07" || e2e_fail "not tape 07"
e2e_screen | grep -q '^"Castle Mysteries Part 2" *2:30-3:30' || e2e_fail "the tape listing lacks Part 2"
e2e_keys F1 F1
e2e_wait_for "There are no shows entered"
back_to_menu x

echo "== the status report"
e2e_type "7"
e2e_wait_for "ITEMS  TIME    TAPE    TOTAL"
# 37 shows of 602 Slots on 12 tapes of 74 Slots; 286 Slots free
e2e_screen | grep -qx "Total *│   37    50:10 │ 67.8%│ 100.0%" || e2e_fail "the total line is wrong"
e2e_screen | grep -q "─┼─" || e2e_fail "no grid"
e2e_screen | grep -q "└──────┘" || e2e_fail "no frame below the total share"
e2e_screen | grep -q "Average per tape- 1:59" || e2e_fail "the average is wrong"
back_to_menu x

echo "== a printed list through RK_PRINTER, byte for byte"
e2e_type "1"
e2e_wait_for "2. in alphabetical order?"
e2e_type "2"
e2e_wait_for "5. All shows"
e2e_type "4"
e2e_wait_for "2. on the screen?"
e2e_type "1"
e2e_wait_for "[ Press any key to continue ]"
back_to_menu x

cd "$folder"
reading() { if [ "$1" = 0 ]; then echo 0; else sed -n "${1}p" COUNTERS.DAT | tr -d ' \r'; fi; }
clock() { printf '%d:%02d' $(($1 * 5 / 60)) $(($1 * 5 % 60)); }
show() {  # title tape start length
  local end=$(($3 + $4))
  printf '%-28s (%s)  TAPE %02d  %s-%s  (%s-%s)\r\n' "$1" "$(clock "$4")" "$2" "$(clock "$3")" "$(clock $end)" \
    "$(reading "$3")" "$(reading $end)"
}
keepers=$(sed -n 414p VAR.DAT | tr -d '"\r')
{
  printf '%29s* The Reelkeeper *\r\n' ""
  printf '%20sCopyright (C) The Reelkeeper developers\r\n' ""
  printf '%29sAll rights reserved.\r\n' ""
  printf '%7sThis list is printed for the private use of the owner of the tapes.\r\n' ""
  printf '%30sPrinted by REELKP\r\n' ""
  printf '\r\n%37s%s\r\n\r\n' "" "$date"
  printf 'List of 6 shows in alphabetical order, Totaling 5:55\r\n%s\r\n\r\n\r\n' "$keepers"
  show "Baby's First Steps" 5 36 3
  show "Christmas Morning" 5 40 8
  show "Grandma's 80th Birthday" 5 24 12
  show "Holiday in Cornwall" 10 0 15
  show "School Play" 7 60 9
  show "Wedding of Anna and Tom" 5 0 24
  printf '\f\r\n'
} >"$E2E_TEMP/expected.txt"
cmp "$printed" "$E2E_TEMP/expected.txt" || {
  diff <(od -c "$printed") <(od -c "$E2E_TEMP/expected.txt") | head -20 >&2
  e2e_fail "the printed list differs"
}

e2e_exit
echo "PASS"
