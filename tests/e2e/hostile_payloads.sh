#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Payloads from other programs in the real program, under an X server of its own: each one pasted from
# the X clipboard (xclip) and dropped on the roster from another program (e2e_drag_source, driven by
# xdotool). Rows of 1 KiB and 1 MiB, and 15 MiB of a KiB of rows and blanks (under the 16 MB limit) are
# inserted; 17 MiB and 100 MiB of rows are refused with "Too much to insert"; rows offered only as
# text/plain insert nothing; binary bytes, XML that is not well-formed and 100,000 unclosed levels bring
# up the parser's reason; 100,000 closed levels insert nothing. After each, the program answers within
# BLOCK_LIMIT seconds (its message box, or a save with Ctrl+S) and its army is read back with brevane-cli:
# the rows inserted, or the opened file byte for byte. The time each took is printed.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool xclip python3

e2e_start_x
began=$(e2e_now)
limit=${BLOCK_LIMIT:-5}
army_format="Brevane: ArmyElement"
mib=$((1 << 20))

# ---- the payloads -------------------------------------------------------------------------------------
# rows SIZE: army rows "Inf: Pasted 1", "Inf: Pasted 2", ... filling SIZE bytes, blanks before the closing
# tag making up the rest; padded SIZE: the rows of one KiB and blanks up to SIZE; broken SIZE: rows whose
# last one is cut off before its "/>"; binary SIZE: bytes of SHA-256 in counter mode; deep LEVELS, deep-
# unclosed LEVELS: nested elements inside the root, closed or not. Prints the number of rows.
payload() {
    python3 - "$@" <<'PY'
import hashlib, sys
kind, size, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
head, tail = b"<BrevaneUnits>", b"</BrevaneUnits>"
def rows(limit):
    parts, size, count = [head], len(head) + len(tail), 0
    while True:
        row = b'<BV_INFANTRY NAME="Inf: Pasted %d" FormFeed="no" MORALE="Guard"/>' % (count + 1)
        if size + len(row) > limit:
            return bytearray(b"".join(parts)), count
        parts.append(row)
        size += len(row)
        count += 1
count = 0
if kind in ("rows", "padded"):
    body, count = rows(size if kind == "rows" else 1024)
    body += b" " * (size - len(body) - len(tail)) + tail
elif kind == "broken":
    end = b'<BV_INFANTRY NAME="Inf: Broken"' + tail
    body, _ = rows(size - len(end) + len(tail))
    body += b" " * (size - len(body) - len(end)) + end
elif kind == "binary":
    body = b"".join(hashlib.sha256(b"%d" % i).digest() for i in range(size // 32))
elif kind == "deep":
    body = head + b"<a>" * size + b"</a>" * size + tail
elif kind == "deep-unclosed":
    body = head + b"<a>" * size
open(out, "wb").write(body)
print(count)
PY
}

# The cases, one a line: name, format offered, payload kind and size, and what the program does: "rows N"
# (N rows inserted), "same" (nothing inserted, no message) or "box TEXT" (the message box says TEXT and
# nothing is inserted).
too_much="Too much to insert: %s MB of data, and at most 16.0 MB can be pasted or dropped."
cases="rows-1KiB|$army_format|rows|1024
rows-1MiB|$army_format|rows|$mib
rows-15MiB|$army_format|padded|$((15 * mib))
rows-17MiB|$army_format|rows|$((17 * mib))
rows-100MiB|$army_format|rows|$((100 * mib))
text-only|text/plain|rows|1024
binary-1MiB|$army_format|binary|$mib
broken-1KiB|$army_format|broken|1024
broken-15MiB|$army_format|broken|$((15 * mib))
deep-100000|$army_format|deep|100000
deep-unclosed-100000|$army_format|deep-unclosed|100000"
declare -A expected
mkdir -p "$E2E_WORK/payloads"
while IFS='|' read -r name format kind size; do
    count=$(payload "$kind" "$size" "$E2E_WORK/payloads/$name")
    case "$name" in
    rows-17MiB) expected[$name]="box $(printf "$too_much" 17.0)" ;;
    rows-100MiB) expected[$name]="box $(printf "$too_much" 100.0)" ;;
    text-only | deep-100000) expected[$name]=same ;;
    binary-1MiB) expected[$name]="box invalid UTF-8: byte 0xEC" ;;
    broken-*) expected[$name]="box Error parsing start element tag" ;;
    deep-unclosed-*) expected[$name]="box Start-end tags mismatch" ;;
    *) expected[$name]="rows $count" ;;
    esac
done <<<"$cases"

# ---- the program --------------------------------------------------------------------------------------
cp "$FIXTURES/document/army.bva" "$E2E_WORK/opened.bva"
cd "$E2E_WORK"
opened_rows=$(e2e_row_names opened.bva | wc -l)

# The program on a fresh copy of the army, its first row current. (A save empties the history, so an
# insertion that was saved to be read back is taken back by a new start.)
start_program() {
    if [ -n "${E2E_PID:-}" ]; then
        kill "$E2E_PID" 2>/dev/null || true
        wait "$E2E_PID" 2>/dev/null || true
    fi
    cp opened.bva army.bva
    e2e_start_program army.bva
    # Each start places the window and its roster where the first did.
    [ -n "${R_LINE:-}" ] || e2e_roster_geometry
    x=$((R_LEFT + 100))
    # Away first: a mousemove --sync to where the pointer already is waits for a motion that never comes.
    xdotool mousemove 0 0
    e2e_click "$x" "$(e2e_row_y 0)"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ctrl+S, then up to the limit for what comes first: a message box of the program (ANSWER=box) or the
# saved file (ANSWER=saved); nothing, ANSWER is empty. TOOK: the seconds since the time given.
save_or_box() {
    local since=$1 inode i
    xdotool windowfocus --sync "$E2E_WINDOW"
    inode=$(stat -c %i army.bva)
    xdotool key --clearmodifiers ctrl+s
    ANSWER=""
    for i in $(seq $((limit * 20))); do
        if [ "$(stat -c %i army.bva)" != "$inode" ]; then
            ANSWER=saved
            sleep 0.1
            break
        fi
        if e2e_find_box "$E2E_PID"; then
            ANSWER=box
            break
        fi
        sleep 0.05
    done
    TOOK=$(e2e_since "$since")
}

# After a paste or drop at the time given: the program's answer (its box, else the save that follows),
# within the limit; then the army saved and compared with what the case expects.
# Prints the case's line of the table.
check() {
    local name=$1 how=$2 since=$3 want=${expected[$1]} took text="" records rows
    # The save's key comes after the payload, so a box, if one comes, shows before the save happens.
    save_or_box "$since"
    took=$TOOK
    if [ "$ANSWER" = box ]; then
        text=$(e2e_last_message)
        e2e_answer_box "$E2E_PID"
        # The key pressed while the box showed went nowhere; the army is saved now.
        save_or_box "$(e2e_now)"
    fi
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$name $how: the program ended"
    if [ "$ANSWER" != saved ]; then
        fail "$name $how: no answer within $limit s"
        return
    fi
    awk -v t="$took" -v l="$limit" 'BEGIN { exit !(t <= l) }' || fail "$name $how: blocked for $took s"
    records=$(grep -c '^--- ' "$(e2e_messages)" 2>/dev/null || true)
    case "$want" in
    box\ *)
        [ "$records" = 1 ] && [ "$text" = "${want#box }" ] ||
            fail "$name $how: the box says \"$text\" ($records box(es)), expected \"${want#box }\""
        ;;
    *) [ "$records" = 0 ] || fail "$name $how: a box says \"$(e2e_last_message)\"" ;;
    esac
    case "$want" in
    rows\ *)
        rows=$(e2e_row_names army.bva | wc -l)
        [ "$rows" = $((opened_rows + ${want#rows })) ] ||
            fail "$name $how: the army has $rows rows, expected $opened_rows and ${want#rows }"
        if [ "$name" = rows-1KiB ]; then
            # After the first row, in payload order.
            e2e_row_names army.bva | sed -n "2,$((1 + ${want#rows }))p" >inserted.txt
            seq "${want#rows }" | sed 's/^/Inf: Pasted /' | cmp -s - inserted.txt ||
                fail "$name $how: the inserted rows are: $(head -c 300 inserted.txt | tr '\n' '|')"
        fi
        start_program
        ;;
    *) cmp -s army.bva opened.bva || fail "$name $how: the army changed, it has $(e2e_row_names army.bva | wc -l) rows" ;;
    esac
    printf '%-22s %-5s %9s bytes  answered in %5s s  %s\n' "$name" "$how" \
        "$(stat -c %s "payloads/$name")" "$took" "${text:-(no box)}"
}

# ---- pasted -------------------------------------------------------------------------------------------
echo "== pasted from xclip ($(e2e_since "$began") s from the start)"
start_program
clipboard_pid=""
while IFS='|' read -r name format kind size; do
    # The previous offer ends first, so that the program cannot read it in place of this one.
    if [ -n "$clipboard_pid" ]; then
        kill "$clipboard_pid" 2>/dev/null || true
        wait "$clipboard_pid" 2>/dev/null || true
    fi
    xclip -quiet -selection clipboard -t "$format" -i "payloads/$name" >/dev/null 2>&1 &
    clipboard_pid=$!
    E2E_PIDS="$clipboard_pid $E2E_PIDS"
    e2e_wait_clipboard "$format"
    : >"$(e2e_messages)"
    xdotool windowfocus --sync "$E2E_WINDOW"
    start=$(e2e_now)
    xdotool key --clearmodifiers ctrl+v
    check "$name" paste "$start"
done <<<"$cases"

# ---- dropped ------------------------------------------------------------------------------------------
echo "== dropped from another program ($(e2e_since "$began") s from the start)"
while IFS='|' read -r name format kind size; do
    "$DRAG_SOURCE" "payloads/$name" "$format" >>drag-source.log 2>&1 &
    source_pid=$!
    E2E_PIDS="$source_pid $E2E_PIDS"
    source_window=""
    for i in $(seq 100); do
        source_window=$(e2e_windows_named "$source_pid" "Drag source" | head -n 1)
        [ -n "$source_window" ] && break
        sleep 0.1
    done
    [ -n "$source_window" ] || e2e_fail "$name: no drag source window: $(cat drag-source.log)"
    xdotool windowmove --sync "$source_window" 1300 100
    : >"$(e2e_messages)"
    # As e2e_drag, timed from the release of the button.
    from_x=1400 from_y=200 to_x=$x to_y=$(e2e_row_y 0 lower)
    xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
    sleep 0.1
    for i in $(seq 20); do
        xdotool mousemove $((from_x + (to_x - from_x) * i / 20)) $((from_y + (to_y - from_y) * i / 20))
        sleep 0.03
    done
    sleep 0.3
    start=$(e2e_now)
    xdotool mouseup 1
    check "$name" drop "$start"
    kill "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
done <<<"$cases"

kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
echo "== done ($(e2e_since "$began") s from the start)"
e2e_screenshot e2e-hostile-payloads.png
if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "PASS: $(wc -l <<<"$cases") payloads pasted and dropped: inserted under the limit, refused with their message otherwise; the program answered each within $limit s and kept its army"
