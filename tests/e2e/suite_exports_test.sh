#!/usr/bin/env bash
# The main menu's PDF files and library page in tmux: item 4 asks which and
# where and REELKP says where the file is; item 5 writes the page and, with a
# desktop, hands it to xdg-open (a stand-in here that notes what it was
# given), or says where it is without one.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

data=$(e2e_folder)
"$RK_BUILD/rk-make-demo" "$data" >/dev/null
printf 'MONO\r\n' >"$data/RKCON.VID"
mkdir "$data/out"
bin=$(e2e_folder)
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened.tmp" && mv "%s/opened.tmp" "%s/opened"\n' "$bin" "$bin" "$bin" \
  >"$bin/xdg-open"
chmod 755 "$bin/xdg-open"

echo "== 4: the tape list into a folder named in the data folder, the labels into the data folder"
e2e_start "$data" RK_SOUND=off RK_MAIN_MENU= RK_DATA_DIR="$data" RK_PRINTER= PRINTER= LPDEST= \
  PATH="$bin:/usr/bin:/bin" DISPLAY= WAYLAND_DISPLAY= -- "$RK_BUILD/reelkeeper"
e2e_wait_for "4. PRINT labels and lists as PDF"
e2e_type 4
e2e_wait_for "Which would you like as a PDF file?"
e2e_type 4
e2e_wait_for "Folder (RETURN for the data folder)?"
e2e_type out; e2e_keys Enter
e2e_wait_for "Wrote the tape list (2 pages, A4) to"
e2e_wait_for "[ Press any key to continue ]"
[ "$(head -c 5 "$data/out/tape-list.pdf")" = "%PDF-" ] || e2e_fail "no PDF file in $data/out"
e2e_type x
e2e_wait_for "*   MAIN  MENU   *"
e2e_type 4
e2e_wait_for "Which would you like as a PDF file?"
e2e_type 1
e2e_wait_for "Folder (RETURN for the data folder)?"
e2e_keys Enter
e2e_wait_for "Wrote 11 labels on 1 sheet a4-14 to"
e2e_wait_for "[ Press any key to continue ]"
[ -s "$data/labels.pdf" ] || e2e_fail "no labels.pdf in the data folder"
e2e_type x

echo "== 5 without a desktop: where the page is"
e2e_wait_for "*   MAIN  MENU   *"
e2e_type 5
e2e_wait_for "Wrote the page of 38 shows on 12 tapes to"
e2e_wait_for "[ Press any key to continue ]"
e2e_type x
e2e_wait_for "The page of the library is"
e2e_wait_for "$data/library.html"
e2e_wait_for "Open it in any browser (no desktop here to open it on)."
[ ! -e "$bin/opened" ] || e2e_fail "xdg-open was started without a desktop"
grep -q '<title>The Reelkeeper: the library on' "$data/library.html" || e2e_fail "library.html is not the page"
e2e_type x
e2e_wait_for "*   MAIN  MENU   *"
e2e_type 0
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "the main menu ended with status $E2E_STATUS"
e2e_kill

echo "== 5 on a desktop: the page handed to xdg-open, the menu at once"
e2e_start "$data" RK_SOUND=off RK_MAIN_MENU= RK_DATA_DIR="$data" RK_PRINTER= PRINTER= LPDEST= \
  PATH="$bin:/usr/bin:/bin" DISPLAY=:99 -- "$RK_BUILD/reelkeeper"
e2e_wait_for "5. SHOW the library in the browser"
e2e_type 5
e2e_wait_for "[ Press any key to continue ]"
e2e_type x
e2e_wait_for "The page opens in the browser:"
e2e_wait_until "page handed to xdg-open" test -e "$bin/opened"
[ "$(cat "$bin/opened")" = "$data/library.html" ] || e2e_fail "xdg-open was given: $(cat "$bin/opened")"
e2e_type x
e2e_wait_for "*   MAIN  MENU   *"
e2e_type 0
e2e_wait_end
e2e_kill
