#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile nation files in an installed copy of the program: `cmake --install` into a temporary prefix,
# whose nations folder then holds France and every hostile input of the corpus (hostile_inputs.bash) as a
# nation file; a FIFO and a folder named like nation files are not listed. With an army open, each nation
# is picked in the Nation box in turn: one that must be refused brings up the Datafile Error box naming
# the file, line, column and reason and leaves the catalog tree empty; one that is read is no nation file
# and leaves the headings of a catalog without entries. The army's rows stay as they were. The program
# holds the clipboard throughout, so that xclip asking it what it offers shows when it answers again after
# each pick; that time is printed, and the waits only guard against a hang.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/hostile_inputs.bash"
e2e_skip_without Xvfb xdotool xclip python3
: "${BUILD_DIR:?}"

e2e_start_x
guard=${HOSTILE_GUARD:-60}
hostile_make_inputs "$E2E_WORK/in"
prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
nations="$prefix/share/brevane/Data/Nations"
[ -f "$nations/France.xml" ] || e2e_fail "the installed copy has no France.xml"
find "$nations" -maxdepth 1 -name '*.xml' ! -name France.xml -delete
names=()
for input in "$E2E_WORK"/in/*; do
    name=$(basename "$input" .bva)
    if [ -f "$input" ]; then
        cp "$input" "$nations/$name.xml"
        names+=("$name")
    fi
done
mkfifo "$nations/refused-fifo.xml"
mkdir "$nations/refused-folder.xml"
# The order of the Nation box: alphabetical whatever the case, France first.
mapfile -t names < <(printf '%s\n' "${names[@]}" | LC_ALL=C sort -f)

cp "$FIXTURES/document/army.bva" "$E2E_WORK/army.bva"
cd "$E2E_WORK"
# The tests' build of the program (it records its message boxes), in the installed program's place.
cp "$BREVANE" "$prefix/bin/brevane-e2e"
BREVANE="$prefix/bin/brevane-e2e" e2e_start_program army.bva
main=$E2E_WINDOW
rows=$(e2e_row_names army.bva)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The catalog tree, the left pane below the Year box, as seen on the screen: TREE_INK, its dark pixels,
# and TREE_LINES, its lines of text.
tree_seen() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    read -r TREE_INK TREE_LINES < <(python3 "$(dirname "${BASH_SOURCE[0]}")/ink.py" "$E2E_WORK/Xvfb_screen0" \
        $((X + 4)) $((Y + 150)) 210 600)
}
tree_seen
[ "$TREE_LINES" -gt 20 ] || e2e_fail "no catalog tree of France found ($TREE_LINES lines)"
# What a file that is well-formed but no nation file leaves: the headings of an empty catalog.
headings=""

# The program takes the clipboard (the first row, copied), then the focus goes back to the Nation box,
# which had it since the army opened.
e2e_roster_geometry
e2e_click $((R_LEFT + 100)) "$(e2e_row_y 0)"
e2e_keys ctrl+c
e2e_wait_clipboard "Brevane: ArmyElement"
e2e_keys F6

# Waits until the program answers the clipboard again, up to the guard.
answers() {
    timeout "$guard" xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'Brevane: ArmyElement'
}

echo "== picked in the Nation box"
for name in "${names[@]}"; do
    file="$nations/$name.xml"
    : >"$(e2e_messages)"
    start=$(e2e_now)
    xdotool windowfocus --sync "$main" key --clearmodifiers Down
    case "$name" in
    refused-*)
        if ! e2e_wait_box "$E2E_PID" "$guard"; then
            fail "$name: no message box"
            continue
        fi
        took=$(e2e_since "$start")
        text=$(e2e_last_message)
        [ "$(e2e_last_title)" = Brevane ] || fail "$name: the box is titled \"$(e2e_last_title)\""
        [ "$(sed -n 1p <<<"$text")" = "Datafile Error:" ] || fail "$name: the box says: $text"
        [[ "$(sed -n 2p <<<"$text")" =~ ^"$file: Line "[0-9]+"  Column "[0-9]+$ ]] ||
            fail "$name: no file, line and column: $text"
        [[ "$(sed -n 3p <<<"$text")" =~ ^Error:\ .+ ]] || fail "$name: no reason: $text"
        e2e_answer_box "$E2E_PID"
        detail=$(sed -n 3p <<<"$text")
        ;;
    read-*)
        answers || fail "$name: the program did not answer within ${guard} s"
        took=$(e2e_since "$start")
        detail="no entries"
        # Well-formed, but no nation file: at most notices, no Datafile Error. The program tells what lint
        # finds in a box of its own, which may show a moment after the program answers again: wait for it
        # where lint finds something, so that the next key does not meet it.
        found_box=1
        lint_status=0
        "$BREVANE_CLI" lint "$file" >/dev/null 2>&1 || lint_status=$?
        if [ "$lint_status" = 1 ]; then
            e2e_wait_box "$E2E_PID" "$guard" || found_box=0
        else
            e2e_find_box "$E2E_PID" || found_box=0
        fi
        if [ "$found_box" = 1 ]; then
            grep -q 'Datafile Error' "$(e2e_messages)" && fail "$name: $(e2e_last_message)"
            e2e_answer_box "$E2E_PID"
            detail="notice: $(e2e_last_message | head -n 1)"
        fi
        ;;
    esac
    answers || fail "$name: the program did not answer after its box"
    sleep 0.1
    tree_seen
    case "$name" in
    refused-*) [ "$TREE_INK" -eq 0 ] || fail "$name: the catalog tree is not empty ($TREE_LINES lines)" ;;
    read-*)
        # The same headings for every such file, and fewer lines than any nation's entries would add.
        [ -n "$headings" ] || headings=$TREE_LINES
        [ "$TREE_LINES" -eq "$headings" ] && [ "$TREE_LINES" -le 8 ] ||
            fail "$name: the catalog tree shows $TREE_LINES lines, not the $headings of the headings alone"
        ;;
    esac
    printf '%-40s %6s s  %s\n' "$name" "$took" "$detail"
done
E2E_WINDOW=$main e2e_screenshot e2e-hostile-nations.png

# Nothing more is listed: the FIFO and the folder are no nation files.
: >"$(e2e_messages)"
xdotool windowfocus --sync "$main" key --clearmodifiers Down
answers || fail "the program did not answer after the last pick"
[ ! -s "$(e2e_messages)" ] || fail "a further entry was picked: $(e2e_last_message)"

# The army kept its rows; its nation is the last one picked, which is no edit of the army.
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
inode=$(stat -c %i army.bva)
e2e_keys ctrl+s
e2e_wait_replaced army.bva "$inode"
[ "$(e2e_row_names army.bva)" = "$rows" ] || fail "the army's rows changed: $(e2e_row_names army.bva | tr '\n' '|')"

count=${#names[@]}
if [ "$failures" -ne 0 ]; then
    echo "$failures failed, $count nation files"
    exit 1
fi
echo "PASS: $count hostile nation files picked, each refused or without entries; the army unchanged"
