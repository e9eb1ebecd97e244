#!/usr/bin/env bash
# make run: starts REELKP on the demo catalogue in BUILD_DIR/demo (or in
# DEMO_DIR), making the catalogue first when the folder holds none, with the
# colour scheme on and a printer present.
#   tools/demo.sh BUILD_DIR [DEMO_DIR]
set -euo pipefail
build=$(cd "${1:?usage: demo.sh BUILD_DIR [DEMO_DIR]}" && pwd)
demo="${2:-$build/demo}"
mkdir -p "$demo"
if ! find "$demo" -maxdepth 1 -iname 'VAR.DAT' | grep -q .; then
  "$build/rk-make-demo" "$demo"
  echo "A demo catalogue has been made in $demo."
fi
cd "$demo"
exec "$build/REELKP" 1 1
