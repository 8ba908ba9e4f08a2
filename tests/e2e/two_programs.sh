#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rows dragged with the mouse from the roster of one running program into the roster of another, through
# X11 drag-and-drop: a drop on the other program's catalog is refused and leaves both armies alone; a drop
# on its roster inserts the rows there and only then removes them from the source. Both armies are saved
# and read back with brevane-cli.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
cp "$FIXTURES/document/army.bva" "$E2E_WORK/source.bva"
cp "$FIXTURES/document/empty-army.bva" "$E2E_WORK/target.bva"
cd "$E2E_WORK"

# Side by side: the source on the left half of the screen, the target on the right.
E2E_LOG=source.log e2e_start_program source.bva
source_window=$E2E_WINDOW
xdotool windowmove "$source_window" 0 0 windowsize "$source_window" 800 1000
E2E_LOG=target.log e2e_start_program target.bva
target_window=$E2E_WINDOW
xdotool windowmove "$target_window" 800 0 windowsize "$target_window" 800 1000
sleep 0.5
e2e_roster_geometry "$target_window"
target_x=$((R_LEFT + 100))
target_y=$(e2e_row_y 2)
xdotool windowfocus --sync "$source_window"
e2e_roster_geometry "$source_window"
x=$((R_LEFT + 100))

# Rows 3 (Ligne) and 4 (Sapeurs).
e2e_click "$x" "$(e2e_row_y 3)"
e2e_click "$x" "$(e2e_row_y 4)" ctrl
# Onto the target's catalog tree, which takes no rows.
e2e_drag "$x" "$(e2e_row_y 3)" 900 500
# Onto the target's roster below its (no) rows.
e2e_drag "$x" "$(e2e_row_y 3)" "$target_x" "$target_y"
E2E_WINDOW=$target_window e2e_screenshot e2e-two-programs-target.png

for file in source target; do
    window_var=${file}_window
    xdotool windowfocus --sync "${!window_var}"
    inode=$(stat -c %i "$file.bva")
    e2e_keys ctrl+s
    e2e_wait_replaced "$file.bva" "$inode"
done
source_rows=$(e2e_row_names source.bva) || e2e_fail "brevane-cli cannot read the source army"
target_rows=$(e2e_row_names target.bva) || e2e_fail "brevane-cli cannot read the target army"
[ "$source_rows" = "ArmyCommand: Napoleon
CorpCommand: Davout
DivisionCommand: Friant
Cav: Hussars
Ari: Foot 12pdr" ] || e2e_fail "the source army keeps: $source_rows"
[ "$target_rows" = "Inf: Ligne & Légère \"33e\"
Inf: Sapeurs" ] || e2e_fail "the target army has: $target_rows"
echo "PASS: two rows moved from one program's army into another's; a refused drop moved nothing"
