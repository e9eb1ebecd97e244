#!/usr/bin/env bash
# Builds and runs the libFuzzer targets for ctest, in a clang configuration of
# their own beside the main build.
#
#   fuzz.sh build SOURCE FUZZ_BUILD          configure and build every target
#   fuzz.sh run SOURCE FUZZ_BUILD NAME SECS  fuzz one target for SECS seconds
#
# Ends with 77 (a skip for ctest) when clang or its libFuzzer runtime is
# missing. A found input is left in FUZZ_BUILD/found/NAME/; copied into
# tests/fuzz/found/NAME/ it is replayed by the ordinary tests.
set -euo pipefail
action=$1 source=$2 build=$3

have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1 || ok=1
  rm -rf "$probe"
  return $ok
}

case "$action" in
  build)
    if ! have_libfuzzer; then
      echo "SKIP: clang++ with its libFuzzer runtime is not installed (make deps installs it)"
      exit 77
    fi
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DRK_FUZZ=ON -DRK_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j 4
    ;;
  run)
    name=$4 seconds=$5
    target="$build/fuzz_$name"
    if [ ! -x "$target" ]; then
      echo "SKIP: $target was not built (no clang with libFuzzer)"
      exit 77
    fi
    corpus="$build/corpus/$name" found="$build/found/$name"
    mkdir -p "$corpus" "$found"
    # New inputs go to the first folder; the seeds and earlier finds are read too.
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$found/" -print_final_stats=1 \
        "$corpus" "$source/tests/fuzz/corpus/$name" "$source/tests/fuzz/found/$name"; then
      echo "FAIL: fuzz_$name found an input that breaks its check:" >&2
      ls -l "$found" >&2
      echo "Copy it into tests/fuzz/found/$name/ so that the ordinary tests replay it, then fix the fault." >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: fuzz.sh build SOURCE FUZZ_BUILD | run SOURCE FUZZ_BUILD NAME SECONDS" >&2
    exit 2
    ;;
esac
