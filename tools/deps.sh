#!/usr/bin/env bash
# Installs the Debian packages that are missing: those building and running
# need, and with "test" also those the tests and the benchmarks need.
#   tools/deps.sh [test]
set -euo pipefail
# The PDF files are drawn by cairo and pango (loaded when first wanted) in
# DejaVu Sans Mono, which they embed.
packages=(cmake ninja-build g++ libncurses-dev pkgconf libsdl2-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev clang libclang-rt-dev strace tmux procps time
    groff-base man-db)
  packages+=(faketime)    # test only: the end-to-end tests on other dates
  packages+=(poppler-utils)  # test only: the PDF files read back and drawn
  # test only: the library page in Chromium, driven by playwright-core, and
  # checked by the Nu HTML checker (a Java program); both from npm, below.
  packages+=(chromium default-jre-headless nodejs)
  command -v npm >/dev/null || packages+=(npm)
  packages+=(util-linux)  # test only: setpriv plays other users in the shared-folder tests
  # test and make bench: the title in a window on a desktop of its own; the
  # test closes that window from outside (xkill, after finding it with xdotool).
  packages+=(xvfb x11-utils xdotool)
  packages+=(valgrind)  # make bench: callgrind counts the instructions of a change of screen
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
# The browser tests' packages, at the versions of tools/browser's lock file,
# into tools/browser/node_modules; their install scripts (which would fetch
# programs of their own) are not run: Debian's Chromium and Java serve.
if [ "${1:-}" = test ]; then
  browser="$(cd "$(dirname "$0")" && pwd)/browser"
  if ! cmp -s "$browser/package-lock.json" "$browser/node_modules/.installed-lock.json" 2>/dev/null; then
    echo "Installing the browser tests' npm packages into $browser/node_modules"
    npm ci --prefix "$browser" --ignore-scripts --no-audit --no-fund --loglevel=error
    cp "$browser/package-lock.json" "$browser/node_modules/.installed-lock.json"
  fi
fi
