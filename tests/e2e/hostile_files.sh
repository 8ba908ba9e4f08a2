#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile army files in the real program, under an X server of its own. Every input of the hostile corpus
# (hostile_inputs.bash) is opened from the command line: one that must be refused brings up a message box
# titled "Brevane" that names the file, the line and column where it stops being XML, and the reason, and
# once it is answered the start ends with status 1; one that is read shows its army in the main window.
# Then, with an army open, every refused file that the file dialog can pick (all but the folder) is opened
# through File > Open: each gives its box, and the open army stays as it was (saved, it is the opened file
# byte for byte). The time each input took to its box or window is printed; the waits only guard against
# a hang.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/hostile_inputs.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
guard=${HOSTILE_GUARD:-60}
hostile_make_inputs "$E2E_WORK/in"
cd "$E2E_WORK"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The last message box told that the file given was refused: "Datafile Error:", the file with the line
# and column (a FIFO or a folder has none), and the reason.
check_refusal() {
    local input=$1 name text line1 line2 line3
    name=$(basename "$input")
    text=$(e2e_last_message)
    [ "$(e2e_last_title)" = Brevane ] || fail "$name: the box is titled \"$(e2e_last_title)\""
    line1=$(sed -n 1p <<<"$text")
    line2=$(sed -n 2p <<<"$text")
    line3=$(sed -n 3p <<<"$text")
    [ "$line1" = "Datafile Error:" ] || fail "$name: the box says: $text"
    if [ -f "$input" ]; then
        [[ "$line2" =~ ^"$input: Line "[0-9]+"  Column "[0-9]+$ ]] || fail "$name: no file, line and column: $line2"
    else
        [[ "$line2" == "$input"* ]] || fail "$name: the box does not name the file: $line2"
    fi
    [[ "$line3" =~ ^Error:\ .+ ]] || fail "$name: no reason: $text"
}

# Waits until the process has ended, up to the guard, and sets STATUS to its exit status, or to
# "running". (Not in a command substitution: only this shell can wait for its children.)
exit_status() {
    local pid=$1 i
    STATUS=0
    for i in $(seq $((guard * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        STATUS=running
        return
    fi
    wait "$pid" 2>/dev/null || STATUS=$?
}

# ---- from the command line --------------------------------------------------------------------------
echo "== from the command line"
count=0
for input in "$E2E_WORK"/in/*; do
    name=$(basename "$input")
    count=$((count + 1))
    : >"$(e2e_messages)"
    start=$(e2e_now)
    : >command-line.log
    E2E_LOG=command-line.log e2e_launch "$input"
    pid=$E2E_PID
    case "$name" in
    refused-*)
        if ! e2e_wait_box "$pid" "$guard"; then
            exit_status "$pid"
            fail "$name: no message box (exit $STATUS): $(tail -n 5 command-line.log)"
            kill "$pid" 2>/dev/null || true
            continue
        fi
        took=$(e2e_since "$start")
        check_refusal "$input"
        e2e_answer_box "$pid"
        exit_status "$pid"
        [ "$STATUS" = 1 ] || fail "$name: the start ended with $STATUS, expected 1"
        printf '%-40s refused %6s s  %s\n' "$name" "$took" "$(e2e_last_message | sed -n 3p)"
        ;;
    read-*)
        # An army that is read may bring notices first (elements it does not know); each is answered.
        notices=0
        until=$(($(date +%s) + guard))
        while ! e2e_find_main "$pid"; do
            if e2e_find_box "$pid"; then
                notices=$((notices + 1))
                e2e_answer_box "$pid"
            fi
            if ! kill -0 "$pid" 2>/dev/null || [ "$(date +%s)" -ge "$until" ]; then
                break
            fi
            sleep 0.05
        done
        took=$(e2e_since "$start")
        if [ -z "$E2E_MAIN" ]; then
            exit_status "$pid"
            fail "$name: no main window (exit $STATUS)"
            continue
        fi
        title=$(xdotool getwindowname "$E2E_MAIN")
        [ "$title" = "Brevane - [$name]" ] || fail "$name: the main window is titled \"$title\""
        kill -0 "$pid" 2>/dev/null || fail "$name: the program ended"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        printf '%-40s read    %6s s  %d notice(s)\n' "$name" "$took" "$notices"
        ;;
    esac
done

# ---- through File > Open, with an army open -----------------------------------------------------------
echo "== through File > Open"
cp "$FIXTURES/document/army.bva" army.bva
cp army.bva opened.bva
e2e_start_program army.bva
main=$E2E_WINDOW
title=$(xdotool getwindowname "$main")
for input in "$E2E_WORK"/in/refused-*; do
    name=$(basename "$input")
    [ -d "$input" ] && continue # the dialog opens a folder, it does not pick it
    count=$((count + 1))
    : >"$(e2e_messages)"
    e2e_open_by_dialog "$main" "$input"
    start=$E2E_OPENED_AT
    if ! e2e_wait_box "$E2E_PID" "$guard"; then
        fail "$name: no message box after File > Open"
        continue
    fi
    took=$(e2e_since "$start")
    check_refusal "$input"
    e2e_answer_box "$E2E_PID"
    [ -z "$(e2e_windows_named "$E2E_PID" Open)" ] || fail "$name: the file dialog is still open"
    [ "$(xdotool getwindowname "$main")" = "$title" ] || fail "$name: the main window is now \"$(xdotool getwindowname "$main")\""
    printf '%-40s refused %6s s\n' "$name" "$took"
done
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"

# The army window kept its army: saved now, it is the file that was opened.
xdotool windowfocus --sync "$main"
inode=$(stat -c %i army.bva)
e2e_keys ctrl+s
e2e_wait_replaced army.bva "$inode"
cmp -s army.bva opened.bva || fail "the open army changed: $(e2e_row_names army.bva | tr '\n' '|')"
e2e_screenshot e2e-hostile-files.png

if [ "$failures" -ne 0 ]; then
    echo "$failures failed, $count openings"
    exit 1
fi
echo "PASS: $count openings of hostile files, each refused with its box or read; the open army unchanged"
