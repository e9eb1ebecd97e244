#!/usr/bin/env bash
# make run: starts REELKP on the demo catalogue in BUILD_DIR/demo (or in
# DEMO_DIR), making the catalogue first when the folder holds none, with the
# colour scheme on and a printer present. The demo folder is the data folder
# throughout: leaving REELKP lands in the main menu on the demo, never on the
# user's own catalogue, and printouts go to LPT1.TXT there.
#   tools/demo.sh BUILD_DIR [DEMO_DIR]
set -euo pipefail
build=$(cd "${1:?usage: demo.sh BUILD_DIR [DEMO_DIR]}" && pwd)
demo="${2:-$build/demo}"
mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
if ! find "$demo" -maxdepth 1 -iname 'VAR.DAT' | grep -q .; then
  "$build/rk-make-demo" "$demo"
  echo "A demo catalogue has been made in $demo."
fi
cd "$demo"
export RK_DATA_DIR="$demo"
export RK_PRINTER="$demo/LPT1.TXT"
exec "$build/REELKP" 1 1
