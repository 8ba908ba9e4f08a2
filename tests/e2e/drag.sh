#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real mouse drag in the real program: two selected rows dragged onto the upper half of a row above
# them move there; the roster's rows, copied to the clipboard, show the new order; one Ctrl+Z puts them
# back, and the saved army is the opened file byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool xclip python3

e2e_start_x
cp "$FIXTURES/document/army.bva" "$E2E_WORK/army.bva"
cd "$E2E_WORK"
e2e_start_program army.bva
e2e_roster_geometry
x=$((R_LEFT + 100))

# The names in the roster now: every row selected (a click on the first, Shift+click on the last) and
# copied; the payload lists them in roster order.
roster_names() {
    e2e_click "$x" "$(e2e_row_y 0)"
    e2e_click "$x" "$(e2e_row_y "$(($1 - 1))")" shift
    e2e_keys ctrl+c
    e2e_wait_clipboard "Brevane: ArmyElement"
    xclip -selection clipboard -t 'Brevane: ArmyElement' -o | grep -o 'NAME="[^"]*"' | cut -d'"' -f2
}

# Rows 3 (Ligne) and 4 (Sapeurs) selected, dragged from row 3 onto the upper half of row 1 (Davout).
e2e_click "$x" "$(e2e_row_y 3)"
e2e_click "$x" "$(e2e_row_y 4)" ctrl
e2e_drag "$x" "$(e2e_row_y 3)" "$((x + 30))" "$(e2e_row_y 1 upper)"
e2e_screenshot e2e-drag.png
moved=$(roster_names 7)
expected="ArmyCommand: Napoleon
Inf: Ligne &amp; Légère &quot;33e&quot;
Inf: Sapeurs
CorpCommand: Davout
DivisionCommand: Friant
Cav: Hussars
Ari: Foot 12pdr"
[ "$moved" = "$expected" ] || e2e_fail "after the drag the roster is: $moved"

# One undo takes the whole move back.
e2e_keys ctrl+z
saved=$(stat -c %i army.bva)
e2e_keys ctrl+s
e2e_wait_replaced army.bva "$saved"
cmp -s army.bva "$FIXTURES/document/army.bva" || e2e_fail "after one undo the saved army differs from the opened one"
[ "$(e2e_row_names army.bva | wc -l)" -eq 7 ] || e2e_fail "brevane-cli does not read seven rows"

# The selected item of the catalog tree, found by its highlight: TREE_X and TREE_Y.
tree_item() {
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    local found="" i
    for i in $(seq 30); do
        found=$(python3 "$(dirname "$0")/roster_geometry.py" --highlight "$E2E_WORK/Xvfb_screen0" \
            "$X" "$Y" 250 "$HEIGHT" 2>/dev/null) && break
        sleep 0.1
    done
    [ -n "$found" ] || e2e_fail "no selected item in the catalog tree"
    read -r TREE_X TREE_Y <<<"$found"
}
# F6 to the catalog, Tab to the tree, Down to its first entry, a unit.
e2e_keys F6 Tab Down
tree_item
e2e_drag "$TREE_X" "$TREE_Y" "$x" "$(e2e_row_y 0 upper)"
# End: the tree's last entry, a division's leader.
e2e_keys End
tree_item
e2e_drag "$TREE_X" "$TREE_Y" "$x" "$(e2e_row_y 12)"
e2e_screenshot e2e-drag-catalog.png
saved=$(stat -c %i army.bva)
e2e_keys ctrl+s
e2e_wait_replaced army.bva "$saved"
"$BREVANE_CLI" roster army.bva --format tsv | cut -f1 | tr '\n' ' ' >kinds.txt
[ "$(cat kinds.txt)" = "1 5 2 3 4 5 5 6 7 4 " ] ||
    e2e_fail "after the catalog drags the kinds of the rows are: $(cat kinds.txt)"
echo "PASS: two rows dragged above a third moved there, one undo put them back; catalog entries dropped"
