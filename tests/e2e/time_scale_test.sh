#!/usr/bin/env bash
# RK_TIME_SCALE, one rule in every program: a value the rule does not take is
# refused at the start by each program with the same message and status 2;
# a scale too small to pause at all is taken as 0, and the programs run
# through their waits at once.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

echo "== a bad value is refused by each program in the same words"
programs=(REELKP logo install reelkeeper)
for value in "1e-10" "fast" "-1" "1001"; do
  first=""
  for program in "${programs[@]}"; do
    status=0
    err=$(cd "$E2E_TEMP" && RK_TIME_SCALE="$value" RK_DATA_DIR="$E2E_TEMP/data" RK_MAIN_MENU=none \
      "$RK_BUILD/$program" </dev/null 2>&1 >/dev/null) || status=$?
    [ "$status" = 2 ] || e2e_fail "$program took RK_TIME_SCALE=$value (status $status): $err"
    case "$err" in
      "$program: RK_TIME_SCALE "*"\"$value\"") ;;
      *) e2e_fail "$program's refusal of RK_TIME_SCALE=$value does not name the setting and the value: $err" ;;
    esac
    [ -n "$first" ] || first=${err#"$program: "}
    [ "${err#"$program: "}" = "$first" ] || e2e_fail "$program says '$err', where ${programs[0]} says '$first'"
  done
done
[ ! -e "$E2E_TEMP/data" ] || e2e_fail "reelkeeper made its data folder before refusing the setting"

# Once far below a millisecond a scale overflowed the scaled clock.
tiny=0.0000000000001
echo "== RK_TIME_SCALE=$tiny: the title plays through at once"
status=0
err=$(cd "$E2E_TEMP" && RK_TIME_SCALE=$tiny RK_SOUND=off SDL_VIDEODRIVER=dummy RK_VIDEO_MODE=3 RK_MAIN_MENU=none \
  timeout "$E2E_TIMEOUT" "$RK_BUILD/logo" </dev/null 2>&1 >/dev/null) || status=$?
[ "$status" = 0 ] || e2e_fail "logo ended with status $status: $err"
case "$err" in *"runtime error"*) e2e_fail "logo: $err" ;; esac

echo "== RK_TIME_SCALE=$tiny: REELKP's five bells at start ring without a pause"
folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 2 74 >/dev/null)
e2e_start "$folder" RK_SOUND=bell RK_TIME_SCALE=$tiny -- "$RK_BUILD/REELKP"
e2e_to_control_menu
e2e_exit
echo "PASS"
