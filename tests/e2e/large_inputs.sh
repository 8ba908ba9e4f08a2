#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The large inputs (large_inputs.bash) in the real program, under an X server of its own: with an army
# open, each is opened through File > Open. The box (the refusal, or the notices of a file that is read,
# each quoting the file briefly, in one box) appears, and the open army stays as it was (saved, it is the
# file that was opened, byte for byte). How long each box took is printed, not judged: speed is the
# benchmarks' to measure. Then the army's lock: a save while another
# program holds it longer than the wait is refused with the reason and leaves the file as it was; one
# while it is held briefly waits and saves, and an add after it keeps both. The times are printed.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/large_inputs.bash"
e2e_skip_without Xvfb xdotool python3 flock

e2e_start_x
large_make_inputs "$E2E_WORK/in"
cd "$E2E_WORK"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cp "$FIXTURES/document/army.bva" army.bva
cp army.bva opened.bva
e2e_start_program army.bva
main=$E2E_WINDOW
title=$(xdotool getwindowname "$main")
open_each() {
    local input name start took text
    for input in "$@"; do
        name=$(basename "$input")
        : >"$(e2e_messages)"
        e2e_open_by_dialog "$main" "$input"
        start=$E2E_OPENED_AT
        if ! e2e_wait_box "$E2E_PID" 30; then
            fail "$name: no message box after File > Open"
            continue
        fi
        took=$(e2e_since "$start")
        text=$(e2e_last_message)
        [ "${#text}" -lt 4000 ] || fail "$name: the box holds ${#text} characters"
        case $name in
        refused-*)
            grep -q "the file is 50.0 GiB, more than the" <<<"$text" || fail "$name: the box says: $text"
            ;;
        *)
            grep -q '\.\.\. ([0-9]* characters)\|more unknown elements\|Cannot load the nation' <<<"$text" ||
                fail "$name: the box quotes no cut text: $(head -c 300 <<<"$text")"
            ;;
        esac
        e2e_answer_box "$E2E_PID"
        # A second box (a file read: its nation cannot be loaded) is answered as well.
        if e2e_wait_box "$E2E_PID" 1; then e2e_answer_box "$E2E_PID"; fi
        printf '%-36s box in %5s s  %s\n' "$name" "$took" "$(head -n 1 <<<"$text" | cut -c1-70)"
    done

}

# The refused one first, while the army window is the only one: it keeps its army.
open_each "$E2E_WORK"/in/refused-*
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
# The army window kept its army: saved now, it is the file that was opened.
xdotool windowfocus --sync "$main"
inode=$(stat -c %i army.bva)
e2e_keys ctrl+s
e2e_wait_replaced army.bva "$inode"
cmp -s army.bva opened.bva || fail "the open army changed: $(e2e_row_names army.bva | tr '\n' '|')"

# ---- the army's lock ----------------------------------------------------------------------------------
# Held longer than the wait: the save is refused, saying why, and the file is as it was.
cp army.bva before.bva
flock army.bva sleep 3 &
holder=$!
sleep 0.3
: >"$(e2e_messages)"
start=$(e2e_now)
e2e_keys ctrl+s
e2e_wait_box "$E2E_PID" 10 || fail "no box for a save against a held lock"
took=$(e2e_since "$start")
grep -q "Could not save \".*army.bva\": another program is saving it" <<<"$(e2e_last_message)" ||
    fail "the save's box says: $(e2e_last_message)"
e2e_answer_box "$E2E_PID"

wait "$holder" 2>/dev/null || true
cmp -s army.bva before.bva || fail "a refused save changed the army"
printf '%-36s refused after %5s s\n' "save against a held lock" "$took"

# Held briefly (as by an add): the save waits, then saves; an add after it keeps the desktop's rows and
# adds its own.
flock army.bva sleep 1 &
holder=$!
sleep 0.2
xdotool windowfocus --sync "$main"
inode=$(stat -c %i army.bva)
start=$(e2e_now)
e2e_keys ctrl+s
wait "$holder" 2>/dev/null || true
for i in $(seq 100); do
    [ "$(stat -c %i army.bva)" != "$inode" ] && break
    sleep 0.1
done
[ "$(stat -c %i army.bva)" != "$inode" ] || e2e_fail "the save that waited for a brief lock did not save: $(cat "$(e2e_messages)")"
printf '%-36s saved after %5s s\n' "save against a brief lock" "$(e2e_since "$start")"
rc=0
"$BREVANE_CLI" add army.bva --nation "$FIXTURES/catalog/Testland.xml" --entry 'Infantry/Line (Vet)' 2>add.err || rc=$?
[ "$rc" -eq 0 ] || fail "the add after the desktop's save: exit $rc: $(cat add.err)"
rows=$(grep -o '<BV_' army.bva | wc -l)
want=$(($(grep -o '<BV_' opened.bva | wc -l) + 1))
[ "$rows" -eq "$want" ] || fail "the army holds $((rows - 1)) rows, expected $((want - 1))"
[ -z "$(e2e_find_box "$E2E_PID" && echo box)" ] || fail "a box after the save that waited: $(e2e_last_message)"

# The ones that are read, each in a window of its own after its box.
open_each "$E2E_WORK"/in/read-*
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "PASS: every large input gave its box, the open army unchanged; saves take the army's lock"
