# Calibrating the counters with real keys: COUNTERS.DAT is rewritten at once,
# VAR.DAT is left alone, and the counter translation uses the new readings.
source "$RK_SOURCE/tests/e2e/lib.sh"
e2e_init

folder=$(e2e_folder)
(cd "$folder" && "$RK_BUILD/REELKP" --new 12 74 >/dev/null)
var_before=$(cksum <"$folder/VAR.DAT")

e2e_start "$folder" RK_SOUND=off RK_MAIN_MENU=none -- "$RK_BUILD/REELKP"
e2e_wait_for "Last updated"
e2e_type "0"; e2e_keys Enter
e2e_wait_for "8. AUXILIARY menu (Exit)"
e2e_type "8"
e2e_wait_for "6. RESET counters"
e2e_type "6"
e2e_wait_for "What is the number?"
# Refused answers draw the instructions again.
e2e_type "99"; e2e_keys Enter
e2e_wait_gone "What is the number? 99"
e2e_type "2000"; e2e_keys Enter
e2e_wait_for "Do you have-"
e2e_type "x"
e2e_type "1"
e2e_wait_for "8. AUXILIARY menu (Exit)"

expected=$(printf ' %s \r\n' 19 37 55 73 92)
[ "$(head -n 5 "$folder/COUNTERS.DAT")" = "$expected" ] || e2e_fail "COUNTERS.DAT starts $(head -n 5 "$folder/COUNTERS.DAT" | od -c | head -3)"
[ "$(wc -l <"$folder/COUNTERS.DAT")" -eq 74 ] || e2e_fail "COUNTERS.DAT does not have 74 lines"
[ "$(tail -n 1 "$folder/COUNTERS.DAT")" = $' 2000 \r' ] || e2e_fail "the last reading is not 2000"
[ "$(cksum <"$folder/VAR.DAT")" = "$var_before" ] || e2e_fail "VAR.DAT was written"
e2e_no_temporary_files "$folder"

# The translation reads the new table: the end of the tape, 6:10, reads 2000.
e2e_type "8"
e2e_wait_for "3. PERFORM counter translation"
e2e_type "3"
e2e_wait_for "F1 to find the counter number"
e2e_keys F1
e2e_wait_for "Single-key shorthand:"
e2e_type "610"
e2e_wait_for "is approximately 2000."
e2e_type "x"
e2e_wait_for "F5 to return to Auxiliary Menu."
e2e_keys F5
e2e_wait_for "0. EXIT to Main Menu"
e2e_type "0"
e2e_wait_end
[ "$E2E_STATUS" = 0 ] || e2e_fail "REELKP ended with status $E2E_STATUS"
e2e_terminal_sane
[ "$(cksum <"$folder/VAR.DAT")" = "$var_before" ] || e2e_fail "the exit wrote VAR.DAT without a change"
echo "PASS"
