#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a window manager (openbox, so that focus and activation are a desktop's), with
# two armies and two windows on one of them, driven by the keyboard and the mouse; the armies are read
# back with brevane-cli. The main window's title shows the active army with its modified mark; Ctrl+Z and
# Ctrl+Y undo and redo the army while the focus is in the Nation box; with two windows on one army a
# catalog entry and a paste go after the current row of the window the player acted in; after a file that
# cannot be opened, the window that was active stays active and Ctrl+S saves its army.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3 openbox

e2e_start_x
openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
E2E_PIDS="$! $E2E_PIDS"
for i in $(seq 100); do
    xdotool search --class openbox >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --class openbox >/dev/null 2>&1 || e2e_fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
for name in a b; do
    cp "$FIXTURES/document/army.bva" "$E2E_WORK/$name.bva"
done
cp "$FIXTURES/document/broken.bva" "$E2E_WORK/broken.bva"
cd "$E2E_WORK"
e2e_start_program a.bva
main=$E2E_WINDOW

title() { xdotool getwindowname "$main"; }
wait_title() {
    local i
    for i in $(seq 100); do
        [ "$(title)" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "$2: the main window is titled \"$(title)\", not \"$1\""
}
# Ctrl+S in the active window, and the army file it saves.
save() {
    local inode
    inode=$(stat -c %i "$1")
    e2e_keys ctrl+s
    e2e_wait_replaced "$1" "$inode"
}
rows() { e2e_row_names "$1" | tr '\n' '|'; }
row() { e2e_row_names "$1" | sed -n "$2p"; }
# Window > (entry): the army windows are numbered in the order they were made.
window_entry() { e2e_keys alt+w "$1"; }

original=$(rows a.bva)
wait_title "Brevane - [a.bva]" "at start"
# Every army window is maximized, its roster where this one's is (found while no row is selected).
e2e_roster_geometry
x=$((R_LEFT + 100))
# The Nation box is beside the heading line, left of the roster.
nation_x=$((R_LEFT - 80))
nation_y=$((R_TOP - 5))

# ---- the modified mark; Ctrl+Z and Ctrl+Y in the Nation box ---------------------------------------------
# The focus starts in the Nation box; Tab to the tree, its first entry, Return: inserted after the last row;
# the next entry, Return: inserted after that.
e2e_keys Tab Down Return Down Return
wait_title "Brevane - [a.bva*]" "after an insertion"
# Back in the Nation box, whose text field would take the keys for its own text: both insertions undone,
# the first one redone.
e2e_keys shift+Tab ctrl+z ctrl+z ctrl+y
save a.bva
[ "$(e2e_row_names a.bva | wc -l)" = 8 ] ||
    e2e_fail "Ctrl+Z and Ctrl+Y in the Nation box did not undo and redo the army: $(rows a.bva)"
[ "$(e2e_row_names a.bva | head -n 7 | tr '\n' '|')" = "$original" ] ||
    e2e_fail "the rows before the insertions changed: $(rows a.bva)"
before=$(rows a.bva)
wait_title "Brevane - [a.bva]" "after saving"
echo "ok: the modified mark in the title; Ctrl+Z and Ctrl+Y in the Nation box undo and redo the army"

# ---- two windows on one army: the rows go after the acting window's current row --------------------------
window_entry n
wait_title "Brevane - [a.bva:2]" "after Window > New Window"
# The second window's current row is the sixth; Ctrl+C copies it.
e2e_click "$x" "$(e2e_row_y 5)"
e2e_keys ctrl+c
window_entry 1
wait_title "Brevane - [a.bva:1]" "after Window > 1"
# In the first window the second row is current; a click in the Nation box, Tab to the tree, Return: the
# tree's entry goes in after the second row.
e2e_click "$x" "$(e2e_row_y 1)"
e2e_click "$nation_x" "$nation_y"
e2e_keys Tab Return
save a.bva
[ "$(e2e_row_names a.bva | wc -l)" = 9 ] || e2e_fail "the catalog entry was not inserted: $(rows a.bva)"
# The new row is the third; the others are as they were.
[ "$(e2e_row_names a.bva | sed 3d | tr '\n' '|')" = "$before" ] && [[ "$(row a.bva 3)" == Inf:* ]] ||
    e2e_fail "the catalog entry is not after the acting window's current row: $(rows a.bva)"
# The first row current in the first window; Ctrl+V: the copied row goes in after it.
copied=$(row a.bva 7)
before=$(rows a.bva)
e2e_click "$x" "$(e2e_row_y 0)"
e2e_keys ctrl+v
save a.bva
[ "$(e2e_row_names a.bva | wc -l)" = 10 ] || e2e_fail "the paste inserted nothing: $(rows a.bva)"
[ "$(e2e_row_names a.bva | sed 2d | tr '\n' '|')" = "$before" ] && [ "$(row a.bva 2)" = "$copied" ] ||
    e2e_fail "the pasted row is not after the acting window's current row: $(rows a.bva)"
echo "ok: with two windows on one army, a catalog entry and a paste go after the acting window's current row"

# ---- a file that cannot be opened leaves the active window active -----------------------------------------
# b.bva, opened last, is active; after the broken file it still is, and Ctrl+S saves it, not a.bva.
e2e_open_by_dialog "$main" "$E2E_WORK/b.bva"
wait_title "Brevane - [b.bva]" "after opening b.bva"
: >"$(e2e_messages)"
e2e_open_by_dialog "$main" "$E2E_WORK/broken.bva"
e2e_wait_box "$E2E_PID" 10 || e2e_fail "no message box for the broken file"
case "$(e2e_last_message)" in
Datafile\ Error:*) ;;
*) e2e_fail "the box says: $(e2e_last_message)" ;;
esac
e2e_answer_box "$E2E_PID"
sleep 0.5
wait_title "Brevane - [b.bva]" "after the broken file"
a_inode=$(stat -c %i a.bva)
save b.bva
[ "$(stat -c %i a.bva)" = "$a_inode" ] || e2e_fail "Ctrl+S saved a.bva"
e2e_screenshot e2e-army-windows.png
echo "PASS: the active army in the title with its mark; the Edit keys in the Nation box; rows after the" \
    "acting window's current row; the active window kept after a file that cannot be opened"
