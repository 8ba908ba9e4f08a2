#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli roster --format pdf: the footer line on every page (the army's TITLE, or else the file's
# name, nation and year, points, "Page N of M"), the room the pages leave it, and --no-footer.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
command -v pdftotext >/dev/null || { echo "footer: pdftotext is not installed, skipped"; exit 0; }

army() { # FILE ROOT-ATTRIBUTES
    {
        echo "<BV_ARMY NATION=\"France\" YEAR=\"1809\"$2>"
        for i in $(seq -f '%03g' 1 120); do
            echo "<BV_INFANTRY NAME=\"Inf: Line $i\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" SKIRMISH=\"no\" FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>"
        done
        echo '</BV_ARMY>'
    } >"$1"
}
rows_on_page() {
    pdftotext -f "$2" -l "$2" "$1" "$tmp/page.txt"
    grep -c 'Inf: Line' "$tmp/page.txt"
}

army "$tmp/titled.bva" ' TITLE="Wagram &amp; after"'
expect_status 0 "$BREVANE_CLI" roster "$tmp/titled.bva" --format pdf -o "$tmp/titled.pdf"
pdftotext "$tmp/titled.pdf" "$tmp/titled.txt"
grep 'Page [0-9]' "$tmp/titled.txt" >"$tmp/footers"
for p in 1 2 3; do
    grep -qx "Wagram & after - France 1809 - [0-9.]* points - Page $p of 3" "$tmp/footers" ||
        fail "no footer on page $p: $(cat "$tmp/footers")"
done
[ "$(wc -l <"$tmp/footers")" -eq 3 ] || fail "footers: $(cat "$tmp/footers")"

# Without a title the file's name; without the footer the pages hold one row more.
army "$tmp/plain.bva" ''
expect_status 0 "$BREVANE_CLI" roster "$tmp/plain.bva" --format pdf -o "$tmp/plain.pdf"
pdftotext -f 1 -l 1 "$tmp/plain.pdf" "$tmp/plain.txt"
grep -qx 'plain.bva - France 1809 - [0-9.]* points - Page 1 of 3' "$tmp/plain.txt" ||
    fail "no file name in the footer: $(grep Page "$tmp/plain.txt")"
expect_status 0 "$BREVANE_CLI" roster "$tmp/plain.bva" --format pdf --no-footer -o "$tmp/bare.pdf"
pdftotext "$tmp/bare.pdf" "$tmp/bare.txt"
if grep -q 'Page [0-9]* of' "$tmp/bare.txt"; then fail "--no-footer printed a footer"; fi
[ "$(rows_on_page "$tmp/bare.pdf" 1)" -eq $(($(rows_on_page "$tmp/plain.pdf" 1) + 1)) ] ||
    fail "the footer line is not counted: $(rows_on_page "$tmp/plain.pdf" 1) and $(rows_on_page "$tmp/bare.pdf" 1) rows"

expect_status 1 "$BREVANE_CLI" roster "$tmp/plain.bva" --format csv --no-footer
grep -q -- '--no-footer goes with --format pdf' "$tmp/err" || fail "--no-footer without pdf: $(cat "$tmp/err")"

echo "footer: all checks passed"
