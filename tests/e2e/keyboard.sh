#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under an X server of its own, driven by the keyboard: open an army given relative to
# the starting folder, insert a catalog entry with Return, move the current row with the arrow keys,
# insert another entry there, save with Ctrl+S, and read the saved army back with brevane-cli.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
mkdir -p "$E2E_WORK/armies"
cp "$FIXTURES/document/army.bva" "$E2E_WORK/armies/army.bva"
cp "$FIXTURES/document/army.bva" "$E2E_WORK/opened.bva"
"$BREVANE_CLI" roster "$E2E_WORK/armies/army.bva" --format tsv >"$E2E_WORK/before.tsv"
cd "$E2E_WORK"
e2e_start_program armies/army.bva

# The focus starts in the Nation box; Tab goes to the tree, whose first line is "Infantry".
# Down to its first entry, Return: inserted after the current row, the army's last.
e2e_keys Tab Down Return
# F6 to the roster: the new row is current; two rows up.
e2e_keys F6 Up Up
# F6 back to the tree, down to the second entry, Return: inserted below the current row.
e2e_keys F6 Down Return
e2e_keys ctrl+s
e2e_wait_changed "$E2E_WORK/armies/army.bva" "$E2E_WORK/opened.bva"
e2e_screenshot e2e-keyboard.png

"$BREVANE_CLI" roster "$E2E_WORK/armies/army.bva" --format tsv >"$E2E_WORK/after.tsv" ||
    e2e_fail "brevane-cli cannot read the saved army"
lines=$(wc -l <"$E2E_WORK/after.tsv")
[ "$lines" -eq 10 ] || e2e_fail "the saved army has $((lines - 1)) rows, not 9: $(cat "$E2E_WORK/after.tsv")"
# Heading and the first six rows as before (kind, page break and name; the leaders' totals grow); then
# the second entry, the old seventh row, the first entry.
rows() { sed -n "$2" "$1" | cut -f1-7; }
diff <(rows "$E2E_WORK/before.tsv" 1,7p) <(rows "$E2E_WORK/after.tsv" 1,7p) >&2 ||
    e2e_fail "rows above the insertions changed"
diff <(rows "$E2E_WORK/before.tsv" 8p) <(rows "$E2E_WORK/after.tsv" 9p) >&2 ||
    e2e_fail "the old last row is not between the insertions"
for line in 8 10; do
    kind=$(sed -n "${line}p" "$E2E_WORK/after.tsv" | cut -f1)
    [ "$kind" = 5 ] || e2e_fail "row $((line - 1)) is kind $kind, not an inserted infantry entry"
done
first=$(sed -n 10p "$E2E_WORK/after.tsv" | cut -f7)
second=$(sed -n 8p "$E2E_WORK/after.tsv" | cut -f7)
[ "$first" != "$second" ] || e2e_fail "both insertions are the same entry: $first"
echo "PASS: saved army has the two entries where the keys put them ($first, $second)"
