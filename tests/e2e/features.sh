#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under an X server of its own: Ctrl+F and words narrow the catalog, Return inserts the
# entry found; clicks select rows, Ctrl+D duplicates them and Ctrl+Z takes a duplication back, each saved with
# Ctrl+S and read back with brevane-cli; the army's points limit (set in the file) is kept and reported by
# check.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
sed 's/<BV_ARMY /<BV_ARMY POINTSLIMIT="10" /' "$FIXTURES/document/army.bva" >"$E2E_WORK/army.bva"
cp "$E2E_WORK/army.bva" "$E2E_WORK/opened.bva"
# The saved rows, read from a copy so that the program's army file is left alone while it runs; a copy of
# each call's own, as two calls may run at once (the two sides of a diff).
rows() {
    local copy
    copy=$(mktemp "$E2E_WORK/read.XXXXXX")
    cp "$E2E_WORK/army.bva" "$copy"
    "$BREVANE_CLI" roster "$copy" --format tsv | tail -n +2 | cut -f3-7 | tr -s '\t' ' '
    rm -f "$copy"
}
[ "$(rows | wc -l)" -eq 7 ] || e2e_fail "the army does not have its 7 rows"
cd "$E2E_WORK"
e2e_start_program army.bva

# Find "hussars" in the catalog and insert it with Return: after the current row, the army's last.
e2e_keys ctrl+f
sleep 0.5
e2e_keys h u s s
sleep 0.3
e2e_screenshot e2e-find.png
# Return adds the entry found; F6 to the roster, where the new row is current; Ctrl+S.
e2e_keys Return F6 ctrl+s
e2e_wait_changed "$E2E_WORK/army.bva" "$E2E_WORK/opened.bva"
[ "$(rows | wc -l)" -eq 8 ] || e2e_fail "Return in the search field inserted nothing: $(rows)"
rows | tail -n 1 | grep -q 'Cav: Hussars' || e2e_fail "the last row is not the hussars found: $(rows | tail -n 1)"
cp "$E2E_WORK/army.bva" "$E2E_WORK/found.bva"

# Click the new row (row 7) and Ctrl+click the one above it; Ctrl+D.
e2e_roster_geometry
x=$((R_LEFT + 120))
e2e_click "$x" "$(e2e_row_y 7)"
e2e_click "$x" "$(e2e_row_y 6)" ctrl
e2e_keys ctrl+d
sleep 0.5
e2e_screenshot e2e-features-dup.png
e2e_keys ctrl+s
e2e_wait_changed "$E2E_WORK/army.bva" "$E2E_WORK/found.bva"
[ "$(rows | wc -l)" -eq 10 ] || e2e_fail "Ctrl+D did not copy the two rows: $(rows)"
diff <(rows | sed -n 7,8p) <(rows | sed -n 9,10p) >&2 || e2e_fail "the copies are not those of the selected rows"
cp "$E2E_WORK/army.bva" "$E2E_WORK/duplicated.bva"
# The copies are selected now: Ctrl+D twice makes two more pairs of copies, and one Ctrl+Z takes the last
# pair back as one step (a save empties the history, so the undo comes before it): 10 + 2 rows.
e2e_keys ctrl+d ctrl+d ctrl+z
inode=$(stat -c %i "$E2E_WORK/army.bva")
e2e_keys ctrl+s
e2e_wait_replaced "$E2E_WORK/army.bva" "$inode"
[ "$(rows | wc -l)" -eq 12 ] || e2e_fail "Ctrl+D, Ctrl+D, Ctrl+Z did not leave one more pair: $(rows)"
diff <(rows | sed -n 9,10p) <(rows | sed -n 11,12p) >&2 || e2e_fail "the second copies are not of the first"

# The limit stays in the file, and the army is over it.
grep -q 'POINTSLIMIT="10"' "$E2E_WORK/army.bva" || e2e_fail "the saved army lost its POINTSLIMIT"
"$BREVANE_CLI" check "$E2E_WORK/army.bva" --quiet >"$E2E_WORK/check.txt" || true
grep -q '^army: .* points, over the points limit of 10$' "$E2E_WORK/check.txt" ||
    e2e_fail "check does not report the limit: $(cat "$E2E_WORK/check.txt")"
e2e_screenshot e2e-features.png
echo "PASS: found and inserted, duplicated and undone by keys, the limit kept and checked"
