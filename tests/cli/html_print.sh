#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli roster --format html printed by a real browser: Debian's chromium, headless, prints the page
# of an army of a few hundred rows to PDF on Letter and A4, landscape (the page's own choice) and portrait
# (a print dialog's). pdftotext shows on every page the heading line up to its last column, then whole
# rows, then the page footer; together the pages hold every row of the tsv export once and in order, and
# each row marked with a page break begins a page. Skipped (77) where no chromium is installed.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"

browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
    echo "SKIPPED: chromium is not installed (scripts/install-deps.sh installs it where Debian has it), so" \
        "no browser prints the roster's web page here"
    exit 77
fi
for tool in pdfinfo pdftotext python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done

army=$FIXTURES/roster/three-hundred-rows.bva
expect_status 0 "$BREVANE_CLI" roster "$army" --format html -o "$tmp/roster.html"
expect_status 0 "$BREVANE_CLI" roster "$army" --format tsv -o "$tmp/roster.tsv"

# The paper a print dialog would choose: a page rule after the page's own, which asks for landscape only.
papers=("Letter landscape" "A4 landscape" "Letter portrait" "A4 portrait")
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox) # root has no user namespace sandbox to enter
# Prints page i to page$i.pdf, in a new profile each time; the browser's messages go to browser$i.log.
print_page() {
    rm -rf "$tmp/profile$1" "$tmp/page$1.pdf"
    mkdir "$tmp/profile$1"
    timeout 60 "$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$tmp/profile$1" "${sandbox[@]}" \
        --no-pdf-header-footer --print-to-pdf="$tmp/page$1.pdf" "file://$tmp/page$1.html" \
        >"$tmp/browser$1.log" 2>&1 && [ -s "$tmp/page$1.pdf" ]
}
pids=()
for i in "${!papers[@]}"; do
    if [ "$i" -eq 0 ]; then
        cp "$tmp/roster.html" "$tmp/page$i.html" # as exported: the browser's default paper, Letter
    else
        sed "s|</head>|<style>@page{size:${papers[$i]}}</style></head>|" "$tmp/roster.html" >"$tmp/page$i.html"
    fi
    print_page "$i" &
    pids+=($!)
done
for i in "${!papers[@]}"; do
    # A browser that fails to start or to end on a machine short of time gets a second chance, alone.
    wait "${pids[$i]}" || print_page "$i" ||
        fail "${papers[$i]}: chromium printed no PDF: $(grep -v dbus "$tmp/browser$i.log" | tail -5)"
done

printed=()
for i in "${!papers[@]}"; do
    pdf=$tmp/page$i.pdf
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
    size=$(pdfinfo "$pdf" | awk '/^Page size:/ { print $3 "x" $5 }')
    case ${papers[$i]} in
    "Letter landscape") want=792x612 ;;
    "Letter portrait") want=612x792 ;;
    "A4 landscape") want=842x595 ;;
    "A4 portrait") want=595x842 ;;
    esac
    # pdfinfo rounds A4's points to whole or to two decimals, depending on its version.
    [ "$(echo "$size" | awk -Fx '{ printf "%.0fx%.0f", $1, $2 }')" = "$want" ] ||
        fail "${papers[$i]}: pages of $size points"
    pdftotext -layout "$pdf" "$tmp/page$i.txt"
    printed+=("${papers[$i]}" "$pages" "$tmp/page$i.txt")
done

# Each paper's pages, as pdftotext shows them, against the tsv export.
python3 - "$tmp/roster.tsv" "$(basename "$army")" "${printed[@]}" <<'PY' || fail "the printed pages differ from the tsv export"
import sys


def unescape(field):
    out, i = [], 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            i += 1
            c = {"t": " ", "n": " ", "r": " "}.get(field[i], field[i])
        out.append(c)
        i += 1
    return "".join(out)


def squeezed(text):  # what pdftotext shows of a text, but for the blanks between and within words
    return "".join(text.split())


rows, breaks = [], []
with open(sys.argv[1], encoding="utf-8") as f:
    for line in f.read().split("\n")[:-1]:
        fields = line.split("\t")
        rows.append(squeezed("".join(unescape(t) for t in fields[3:24])))  # roster columns 1 to 21
        breaks.append(fields[1] == "1")
heading, rows, breaks = rows[0], rows[1:], breaks[1:]
footer_lead = "%s - France 1809 - 10908.5 points - Page" % sys.argv[2]


def check(paper, pages, text):
    def fail(message):
        print("FAIL: %s: %s" % (paper, message), file=sys.stderr)
        sys.exit(1)

    with open(text, encoding="utf-8") as f:
        texts = f.read().split("\f")  # pdftotext ends every page with a form feed
    if len(texts) != pages + 1 or texts[-1].strip():
        fail("pdftotext shows %d pages of %d" % (len(texts) - 1, pages))
    row = 0
    for page in range(1, pages + 1):
        lines = [l for l in texts[page - 1].split("\n") if l.strip()]
        if len(lines) < 3:
            fail("page %d holds %d lines" % (page, len(lines)))
        if squeezed(lines[0]) != heading:
            fail("page %d begins with %r, not the heading line" % (page, lines[0]))
        if " ".join(lines[-1].split()) != "%s %d of %d" % (footer_lead, page, pages):
            fail("page %d ends with %r, not its footer" % (page, lines[-1]))
        # Whole rows, in order, continuing where the page before ended.
        body = squeezed("".join(lines[1:-1]))
        first = row
        while body and row < len(rows) and body.startswith(rows[row]):
            body = body[len(rows[row]):]
            row += 1
        if row == first:
            fail("page %d holds no whole row: %r" % (page, lines[1]))
        if body:
            nxt = rows[row] if row < len(rows) else "(the end)"
            fail("page %d: after row %d comes %r, not row %d %r" % (page, row, body[:80], row + 1, nxt))
        # A row marked with a page break begins a page (but the first row never gets one of its own).
        for r in range(first + 1, row):
            if breaks[r]:
                fail("page %d: row %d has a page break, but the page goes on past it" % (page, r + 1))
    if row != len(rows):
        fail("the pages end after row %d of %d" % (row, len(rows)))
    print("%s: %d pages, %d rows" % (paper, pages, row))


printed = sys.argv[3:]
for i in range(0, len(printed), 3):
    check(printed[i], int(printed[i + 1]), printed[i + 2])
PY
echo "html_print: all checks passed"
