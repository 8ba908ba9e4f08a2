#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli roster --format html, parsed back with xmllint --html: every cell text and shading of the
# tsv export of the same army, the heading line repeated on every printed page, a new page at each row
# marked with a page break (but never before the first row).
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
command -v xmllint >/dev/null || fail "xmllint is not installed (libxml2-utils; scripts/install-deps.sh installs it)"

# The cells of the roster's columns 1 to 21 of each row, one a line: "row TAB column TAB text TAB shaded".
# From the tsv: the texts as the printed roster shows them, a TAB or a line break inside a text as a
# blank; rows numbered from 0 (the heading).
tsv_cells() {
    awk -F'\t' '
        function unescape(s,    out, i, c) {
            out = ""
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == "\\" && i < length(s)) {
                    i++
                    c = substr(s, i, 1)
                    if (c == "t" || c == "n" || c == "r") c = " "
                }
                out = out c
            }
            return out
        }
        {
            split($25, shaded, ",")
            delete isShaded
            for (k in shaded) isShaded[shaded[k]] = 1
            for (column = 1; column <= 21; column++)
                printf "%d\t%d\t%s\t%d\n", NR - 1, column, unescape($(column + 3)), (column in isShaded)
        }' "$1"
}

# The same from xmllint's serialisation of the cells (one element a line): the texts with the entities
# read back, a cell shaded when its class holds "s".
html_cells() { # first-row lines...
    awk -v first="$1" '
        function text(line) {
            if (line ~ /^<t[dh][^>]*\/>$/) return ""
            sub(/^<t[dh][^>]*>/, "", line)
            sub(/<\/t[dh]>$/, "", line)
            gsub(/&lt;/, "<", line); gsub(/&gt;/, ">", line); gsub(/&quot;/, "\"", line)
            gsub(/&#39;|&apos;/, "'"'"'", line); gsub(/&amp;/, "\\&", line)
            return line
        }
        {
            cell = NR - 1
            row = first + int(cell / 21)
            match($0, /class="[^"]*"/)
            classes = " " substr($0, RSTART + 7, RLENGTH - 8) " "
            printf "%d\t%d\t%s\t%d\n", row, cell % 21 + 1, text($0), (classes ~ / s /)
        }'
}

html=$tmp/roster.html
expect_status 0 "$BREVANE_CLI" roster "$FIXTURES/roster/every-kind.bva" --format html -o "$html"
[ ! -s "$tmp/err" ] || fail "messages for a clean army: $(cat "$tmp/err")"
expect_status 0 "$BREVANE_CLI" roster "$FIXTURES/roster/every-kind.bva" --format tsv -o "$tmp/roster.tsv"
xmllint --html --noout "$html" 2>"$tmp/parse" || fail "xmllint cannot parse the page: $(cat "$tmp/parse")"
[ ! -s "$tmp/parse" ] || fail "xmllint finds faults in the page: $(cat "$tmp/parse")"

# One table per printed page: the first, then one at each row after the first with a page break.
tables=$(xmllint --html --xpath 'count(//table)' "$html")
breaks=$(awk -F'\t' 'NR > 2 && $2 == 1' "$tmp/roster.tsv" | wc -l)
[ "$tables" -eq $((breaks + 1)) ] || fail "$tables tables for $breaks page breaks after the first row"
[ "$(xmllint --html --xpath 'count(//table[contains(@class, "page")])' "$html")" -eq "$breaks" ] ||
    fail "the tables after the first do not begin a printed page"

tsv_cells "$tmp/roster.tsv" >"$tmp/expected"
: >"$tmp/actual"
row=1
for ((t = 1; t <= tables; t++)); do
    # Every page repeats the heading line.
    xmllint --html --xpath "(//table)[$t]/thead/tr/th" "$html" | html_cells 0 >"$tmp/heading"
    grep -P '^0\t' "$tmp/expected" | diff -u - "$tmp/heading" >&2 || fail "table $t: the heading line"
    xmllint --html --xpath "(//table)[$t]/tbody/tr/td" "$html" >"$tmp/cells"
    html_cells "$row" <"$tmp/cells" >>"$tmp/actual"
    rows=$(($(wc -l <"$tmp/cells") / 21))
    # A page after the first begins with a row marked with a page break.
    if [ "$t" -gt 1 ]; then
        [ "$(awk -F'\t' -v r=$((row + 1)) 'NR == r { print $2 }' "$tmp/roster.tsv")" = 1 ] ||
            fail "table $t begins at row $row, which has no page break"
    fi
    row=$((row + rows))
done
grep -vP '^0\t' "$tmp/expected" | diff -u - "$tmp/actual" >&2 || fail "the cells differ from the tsv export"
[ "$row" -eq "$(($(wc -l <"$tmp/roster.tsv")))" ] || fail "$((row - 1)) rows in the page"

# An empty army: the heading line alone.
expect_status 0 "$BREVANE_CLI" roster "$FIXTURES/roster/empty-army.bva" --format html -o "$html"
[ "$(xmllint --html --xpath 'count(//thead/tr/th)' "$html")" -eq 21 ] || fail "empty army: no heading line"
[ "$(xmllint --html --xpath 'count(//tbody/tr)' "$html")" -eq 0 ] || fail "empty army: rows"

echo "html: all checks passed"
