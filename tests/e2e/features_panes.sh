#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under an X server of its own, driven by keys and the mouse: File > Army Settings sets a
# points limit and a title that the army goes over (the status bar's total turns red); View > Checks lists
# a row without a known type, and a double-click on that line makes the row current, so that Space and
# Delete take exactly that row away; View > Army Summary shows the army as brevane-cli summary does;
# File > Print into a PDF file (the Print dialog's choice without a printer) gives pages that end with
# the footer line, and once Extra > Options turns the footer off, pages without it. Each result is read
# back through the saved file and brevane-cli, the clipboard, the PDF's text or the settings.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool xclip python3 pdftotext pdfinfo

screen_py="$(cd "$(dirname "$0")" && pwd)/features_screen.py"
title="Corps of Observation"

e2e_start_x
# The hussars without their type (KIND): a row that check questions, neither the first nor the last.
sed 's/ KIND="L"//' "$FIXTURES/document/army.bva" >"$E2E_WORK/army.bva"
cp "$E2E_WORK/army.bva" "$E2E_WORK/opened.bva"
# The saved rows, read from a copy so that the program's army file is left alone while it runs.
saved() {
    cp "$E2E_WORK/army.bva" "$E2E_WORK/read.bva"
    echo "$E2E_WORK/read.bva"
}
"$BREVANE_CLI" check "$(saved)" --quiet >"$E2E_WORK/check.txt" || true
grep -q '^row 6: unit "Cav: Hussars" has no known type' "$E2E_WORK/check.txt" ||
    e2e_fail "the army to start from has no finding at row 6: $(cat "$E2E_WORK/check.txt")"

# Waits until a window of the program with exactly the name given shows; sets WINDOW.
wait_window() {
    local i
    for i in $(seq 200); do
        WINDOW=$(e2e_windows_named "$E2E_PID" "$1" | head -n 1)
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    e2e_fail "no window \"$1\" appeared"
}
# Waits until no window of the program has the name given, and gives the main window the keyboard again
# (without a window manager nobody else does).
wait_window_gone() {
    local i
    for i in $(seq 200); do
        if [ -z "$(e2e_windows_named "$E2E_PID" "$1")" ]; then
            xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the window \"$1\" did not close"
}
# The main window's geometry, in X, Y, WIDTH and HEIGHT.
main_geometry() { eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"; }
# Pixels of the warning red in the main window's status bar, its bottom 24 pixel rows.
status_red() {
    main_geometry
    python3 "$screen_py" red "$E2E_WORK/Xvfb_screen0" "$X" $((Y + HEIGHT - 24)) "$WIDTH" 24
}
# Waits until the pane docked lowest at the main window's bottom shows N lines of text, read in the column
# 40 pixels left of the window's right edge; sets LINES to their "X Y" points.
wait_pane_lines() {
    local i
    for i in $(seq 100); do
        main_geometry
        LINES=$(python3 "$screen_py" lines "$E2E_WORK/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" \
            $((X + WIDTH - 40)) 2>/dev/null || true)
        [ -n "$LINES" ] && [ "$(wc -l <<<"$LINES")" -eq "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "the pane does not show $1 lines: ${LINES:-none}"
}
# Waits until the PDF file exists and is complete.
wait_pdf() {
    local i
    for i in $(seq 200); do
        if [ -s "$1" ] && tail -c 32 "$1" | grep -q '%%EOF'; then
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "$1 was not printed"
}
# File > Print, and Print in the dialog as it comes up: without a printer, into a PDF file.
print_pdf() {
    e2e_keys ctrl+p
    wait_window Print
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    e2e_keys Return
    wait_window_gone Print
}

cd "$E2E_WORK"
e2e_start_program army.bva
[ "$(status_red)" -eq 0 ] || e2e_fail "the total is red before there is any limit"

# File > Army Settings: a limit of 100 points, which the army's 133.5 are over, and a title; typed.
e2e_keys alt+f t
wait_window "Army Settings"
e2e_keys ctrl+a
xdotool type --delay 50 100
e2e_keys Tab
xdotool type --delay 50 "$title"
e2e_keys Return
wait_window_gone "Army Settings"
for i in $(seq 50); do
    [ "$(status_red)" -gt 0 ] && break
    sleep 0.1
done
[ "$(status_red)" -gt 0 ] || e2e_fail "the status bar's total is not red over the limit"
e2e_screenshot e2e-panes-limit.png

# View > Checks: the hussars' line, then the army over its limit. A double-click on the first line makes
# the hussars current; Space selects the current row and Delete takes it away.
e2e_keys alt+v c
wait_pane_lines 2
e2e_screenshot e2e-panes-checks.png
read -r lx ly <<<"$(head -n 1 <<<"$LINES")"
xdotool mousemove --sync "$lx" "$ly" click --repeat 2 --delay 80 1
sleep 0.3
e2e_keys space Delete
# The checks follow: the hussars' line has gone with the row.
wait_pane_lines 1
e2e_keys ctrl+s
e2e_wait_changed "$E2E_WORK/army.bva" "$E2E_WORK/opened.bva"
army=$(saved)
diff <(e2e_row_names "$army") <(e2e_row_names "$E2E_WORK/opened.bva" | grep -vx 'Cav: Hussars') >&2 ||
    e2e_fail "Space and Delete after the double-click did not take exactly the hussars away"
grep -q 'POINTSLIMIT="100"' "$army" || e2e_fail "the saved army has no POINTSLIMIT of 100"
grep -q "TITLE=\"$title\"" "$army" || e2e_fail "the saved army has not the title typed"
# brevane-cli's pages carry the title: the web page's footer.
"$BREVANE_CLI" roster "$army" --format html | grep -qF "$title - France 1809 - 114.5 points - Page " ||
    e2e_fail "brevane-cli's pages do not carry the title typed"
"$BREVANE_CLI" check "$army" --quiet >"$E2E_WORK/check.txt" || true
grep -qx 'army: 114.5 points, over the points limit of 100' "$E2E_WORK/check.txt" ||
    e2e_fail "check does not report the army over its limit: $(cat "$E2E_WORK/check.txt")"
[ "$(status_red)" -gt 0 ] || e2e_fail "the total is no longer red, though 114.5 is over 100"

# View > Army Summary, a tab beside the checks that comes to the front, and its Copy as Text (Alt+T, pressed
# again until the pane is there to take it): the table of brevane-cli summary for the saved army.
e2e_keys alt+v a
expected=$("$BREVANE_CLI" summary "$army")
for i in $(seq 40); do
    e2e_keys alt+t
    [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$expected" ] && break
done
diff <(xclip -selection clipboard -o) <(echo "$expected") >&2 ||
    e2e_fail "the summary pane does not show the army as brevane-cli summary does"
e2e_screenshot e2e-panes-summary.png

# File > Print into a PDF file named after the army's title: every page ends with the footer line.
pdf="$HOME/$title.pdf"
print_pdf
wait_pdf "$pdf"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" -ge 2 ] || e2e_fail "the army's page breaks gave $pages pages"
pdftotext -layout "$pdf" "$E2E_WORK/pages.txt"
for page in $(seq "$pages"); do
    footer=$(awk -v RS='\f' -v n="$page" 'NR == n' "$E2E_WORK/pages.txt" | grep -v '^[[:space:]]*$' | tail -n 1 |
        sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
    [ "$footer" = "$title - France 1809 - 114.5 points - Page $page of $pages" ] ||
        e2e_fail "page $page does not end with the footer line: '$footer'"
done
# Moved away, so that the next print makes the file anew rather than ask whether to overwrite it.
mv "$pdf" "$E2E_WORK/with-footer.pdf"

# Extra > Options (Help's neighbour): the footer switch, by its key; OK. The next print has no footer.
e2e_keys alt+h Left Return
wait_window Options
e2e_keys alt+f
sleep 0.3
e2e_keys Return
wait_window_gone Options
print_pdf
wait_pdf "$pdf"
pdftotext -layout "$pdf" "$E2E_WORK/pages.txt"
grep -q 'ArmyCommand: Napoleon' "$E2E_WORK/pages.txt" || e2e_fail "the second print has no roster"
! grep -q ' points - Page ' "$E2E_WORK/pages.txt" || e2e_fail "the footer line is printed after it was turned off"

# The choice is kept: File > Exit writes it into the settings.
e2e_keys alt+f x
for i in $(seq 100); do
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$E2E_PID" 2>/dev/null && e2e_fail "the program did not end at File > Exit"
grep -qx 'Footer=0' "$XDG_CONFIG_HOME/Quillmere/Brevane.conf" ||
    e2e_fail "the footer switch is not kept: $(cat "$XDG_CONFIG_HOME/Quillmere/Brevane.conf")"
echo "PASS: limit set and gone over, a check followed to its row, the summary copied, printed with and without the footer"
