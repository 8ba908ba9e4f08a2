#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's own nations in the real program: an own France in the user's data folder
# (~/.local/share/Quillmere/Brevane/Nations), whose first infantry is "Fjord Guard", stands in for the
# bundled France. An army of France is opened, the catalog's first infantry entry inserted with Return and
# the army saved with Ctrl+S; brevane-cli reads the army back and finds the own file's unit, and lists
# France as the player's own.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
own="$XDG_DATA_HOME/Quillmere/Brevane/Nations"
[ "$own" = "$HOME/.local/share/Quillmere/Brevane/Nations" ] || e2e_fail "the own folder is $own"
mkdir -p "$own"
data=$(dirname "$BREVANE")/Data/Nations
[ -f "$data/France.xml" ] || e2e_fail "no bundled France beside the program: $data"
sed 's/<INFTYPE NAME="Line Infantry">/<INFTYPE NAME="Fjord Guard">/' "$data/France.xml" >"$own/France.xml"
grep -q 'NAME="Fjord Guard"' "$own/France.xml" || e2e_fail "the own France has no Fjord Guard"
"$BREVANE_CLI" lint "$own/France.xml" >"$E2E_WORK/lint.txt" || e2e_fail "the own France has findings: $(cat "$E2E_WORK/lint.txt")"
"$BREVANE_CLI" catalog --nations --origin | grep -qx $'France\town' ||
    e2e_fail "brevane-cli does not list France as own: $("$BREVANE_CLI" catalog --nations --origin)"

cp "$FIXTURES/document/army.bva" "$E2E_WORK/army.bva"
cp "$FIXTURES/document/army.bva" "$E2E_WORK/opened.bva"
cd "$E2E_WORK"
e2e_start_program army.bva
# The focus starts in the Nation box; Tab goes to the tree, whose first line is "Infantry"; Down to its
# first entry, Return: inserted after the army's last row.
e2e_keys Tab Down Return
e2e_keys ctrl+s
e2e_wait_changed "$E2E_WORK/army.bva" "$E2E_WORK/opened.bva"
e2e_screenshot e2e-own-nations.png
[ ! -s "$(e2e_messages)" ] || e2e_fail "a message box: $(cat "$(e2e_messages)")"

e2e_row_names army.bva >rows.txt || e2e_fail "brevane-cli cannot read the saved army"
last=$(tail -n 1 rows.txt)
[[ $last == "Inf: Fjord Guard"* ]] || e2e_fail "the inserted row is '$last', not the own France's Fjord Guard"
[ "$(wc -l <rows.txt)" -eq $(($(e2e_row_names opened.bva | wc -l) + 1)) ] || e2e_fail "rows: $(cat rows.txt)"
grep -q 'NATION="France"' army.bva || e2e_fail "the army is no longer of France"
echo "own_nations: all checks passed"
