#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli roster --format pdf without a display: the printed roster's pages checked with pdfinfo
# (count, paper, orientation) and pdftotext (every page begins with the heading line, the rows in order,
# none lost or repeated, full pages alike, page breaks at the marked rows), its options and failures, and
# brevane-cli without Qt, and brevane-cli-qt, which it hands the command to, with Qt Gui but never Widgets.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
# No display and no platform chosen: the command finds its own way.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
for tool in pdfinfo pdftotext; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (poppler-utils; scripts/install-deps.sh installs it)"
done
army=$FIXTURES/roster/every-kind.bva
heading='Unitname Morale Pts LoA Small Arms <=4 5 6 7 8 9 10 11 12 13 14+ >14 Remark'

# brevane-cli itself loads no Qt; brevane-cli-qt beside it, which makes the PDF, loads Qt Gui and never
# Widgets.
qt_tool=$(dirname "$BREVANE_CLI")/brevane-cli-qt
ldd "$BREVANE_CLI" >"$tmp/libraries"
! grep -q 'libQt6' "$tmp/libraries" || fail "brevane-cli links Qt: $(cat "$tmp/libraries")"
ldd "$qt_tool" >"$tmp/libraries"
grep -q 'libQt6Gui' "$tmp/libraries" || fail "brevane-cli-qt does not link Qt Gui: $(cat "$tmp/libraries")"
! grep -q 'libQt6Widgets' "$tmp/libraries" || fail "brevane-cli-qt links Qt Widgets"

info() { # FILE FIELD
    pdfinfo "$1" | sed -n "s/^$2: *//p"
}

# The pages' texts, one line each, blanks squeezed: page N in $tmp/page.N, their number in $pages.
split_pages() {
    pdftotext -layout "$1" "$tmp/text"
    rm -f "$tmp"/page.*
    pages=$(awk -v out="$tmp/page." '
        BEGIN { n = 1 }
        {
            count = split($0, parts, "\f")
            for (i = 1; i <= count; i++) {
                if (i > 1) n++
                line = parts[i]
                gsub(/[ \t]+/, " ", line); sub(/^ /, "", line); sub(/ $/, "", line)
                if (line != "") print line >> (out n)
            }
        }
        END { print n - 1 }' "$tmp/text")
}

# ---- an army with page breaks -----------------------------------------------------------------------

expect_status 0 "$BREVANE_CLI" roster "$army" --format pdf -o "$tmp/roster.pdf"
[ ! -s "$tmp/out" ] && [ ! -s "$tmp/err" ] || fail "output besides the file: $(cat "$tmp/out" "$tmp/err")"
[ "$(info "$tmp/roster.pdf" Pages)" = 4 ] || fail "pages: $(info "$tmp/roster.pdf" Pages)"
[ "$(info "$tmp/roster.pdf" 'Page size')" = '842 x 595 pts (A4)' ] || fail "paper: $(info "$tmp/roster.pdf" 'Page size')"
[ "$(info "$tmp/roster.pdf" Creator)" = Brevane ] || fail "creator: $(info "$tmp/roster.pdf" Creator)"
split_pages "$tmp/roster.pdf"
[ "$pages" -eq 4 ] || fail "$pages pages of text"
# The names, as the tsv gives them (first non-empty of columns 1 to 4), a TAB or line break as a blank;
# each page begins with the heading line and then the row that starts it: the first, and each marked one.
expect_status 0 "$BREVANE_CLI" roster "$army" -o "$tmp/roster.tsv"
names=$(awk -F'\t' 'NR > 1 {
        for (c = 4; c <= 7; c++) if ($c != "") { name = $c; break }
        gsub(/\\t|\\n/, " ", name); gsub(/\\\\/, "\\", name); gsub(/ +/, " ", name)
        print $2 "\t" name }' "$tmp/roster.tsv")
page=0
position=0
while IFS=$'\t' read -r break name; do
    if [ "$page" -eq 0 ] || [ "$break" = 1 ]; then
        page=$((page + 1))
        [ "$(head -n 1 "$tmp/page.$page")" = "$heading" ] || fail "page $page begins with: $(head -n 1 "$tmp/page.$page")"
        [[ $(sed -n 2p "$tmp/page.$page") == "$name"* ]] || fail "page $page does not begin with $name"
        position=1
    fi
    # The row's name on a later line of its page than the row before it.
    found=$(NAME=$name awk -v from="$position" 'NR > from && index($0, ENVIRON["NAME"]) { print NR; exit }' \
        "$tmp/page.$page")
    [ -n "$found" ] || fail "$name is not on page $page after line $position"
    position=$found
done <<<"$names"
[ "$page" -eq 4 ] || fail "the rows fill $page pages"

# ---- full pages ---------------------------------------------------------------------------------------

{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<BV_ARMY NATION="France" YEAR="1809">'
    for i in $(seq -f '%03g' 1 120); do
        echo "  <BV_INFANTRY NAME=\"Inf: Line $i\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" SKIRMISH=\"no\" FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>"
    done
    echo '</BV_ARMY>'
} >"$tmp/long.bva"

# paper orientation pages pdfinfo's size
for row in 'A4 landscape 3 842 x 595 pts (A4)' 'A4 portrait 2 595 x 842 pts (A4)' \
    'Letter landscape 3 792 x 612 pts (letter)' 'letter portrait 2 612 x 792 pts (letter)'; do
    read -r paper orientation want size <<<"$row"
    args=(--paper "$paper")
    [ "$orientation" = portrait ] && args+=(--portrait)
    expect_status 0 "$BREVANE_CLI" roster "$tmp/long.bva" --format=pdf "${args[@]}" -o "$tmp/long.pdf"
    [ "$(info "$tmp/long.pdf" 'Page size')" = "$size" ] || fail "$row: $(info "$tmp/long.pdf" 'Page size')"
    split_pages "$tmp/long.pdf"
    [ "$pages" -eq "$want" ] || fail "$row: $pages pages"
    cat "$tmp"/page.* | grep -o 'Inf: Line [0-9]*' | sed 's/Inf: Line //' >"$tmp/numbers"
    seq -f '%03g' 1 120 | diff -u - "$tmp/numbers" >&2 || fail "$row: rows lost, repeated or out of order"
    for ((p = 1; p <= pages; p++)); do
        # Upright paper is narrower than the roster: the last columns fall off the page.
        line=$(head -n 1 "$tmp/page.$p")
        [[ $line == 'Unitname Morale Pts LoA Small Arms'* && $heading == "$line"* ]] ||
            fail "$row: page $p has no heading line"
    done
    # Every page but the last is full, and so holds as many rows as the first.
    first=$(grep -c 'Inf: Line' "$tmp/page.1")
    for ((p = 2; p < pages; p++)); do
        [ "$(grep -c 'Inf: Line' "$tmp/page.$p")" -eq "$first" ] || fail "$row: page $p is not full"
    done
done

# ---- the heading line alone, and standard output ---------------------------------------------------------

expect_status 0 "$BREVANE_CLI" roster "$FIXTURES/roster/empty-army.bva" --format pdf --no-footer -o "$tmp/empty.pdf"
split_pages "$tmp/empty.pdf"
[ "$pages" -eq 1 ] && [ "$(cat "$tmp/page.1")" = "$heading" ] || fail "an empty army: $(cat "$tmp"/page.*)"
"$BREVANE_CLI" roster "$army" --format pdf | cat >"$tmp/piped.pdf"
[ "$(head -c 5 "$tmp/piped.pdf")" = '%PDF-' ] || fail "no PDF on standard output"
[ "$(info "$tmp/piped.pdf" Pages)" = 4 ] || fail "the PDF on standard output is not the roster"
# The saved roster font counts: a larger one needs more pages.
mkdir -p "$XDG_CONFIG_HOME/Quillmere"
printf '[NormalFont]\nHeight=-20\n' >"$XDG_CONFIG_HOME/Quillmere/Brevane.conf"
expect_status 0 "$BREVANE_CLI" roster "$tmp/long.bva" --format pdf -o "$tmp/large.pdf"
[ "$(info "$tmp/large.pdf" Pages)" -gt 3 ] || fail "the saved font is not used"
rm "$XDG_CONFIG_HOME/Quillmere/Brevane.conf"

# ---- wrong arguments and failures ------------------------------------------------------------------------

for args in "--paper B5" "--paper" "--portrait --format csv" "--paper A4" "--format pdf --paper a5"; do
    # shellcheck disable=SC2086
    expect_status 1 "$BREVANE_CLI" roster "$army" $args -o "$tmp/x.pdf"
    [ "$(tail -n 1 "$tmp/err")" = "Try 'brevane-cli help roster'." ] || fail "roster $args: no hint: $(cat "$tmp/err")"
done
expect_status 1 "$BREVANE_CLI" roster "$army" --format pdf --paper B5 -o "$tmp/x.pdf"
grep -q -- "bad --paper 'B5': give A4 or Letter" "$tmp/err" || fail "a bad paper is not named: $(cat "$tmp/err")"
[ ! -e "$tmp/x.pdf" ] || fail "a usage error wrote a file"
if command -v script >/dev/null; then
    # On a terminal the bytes would be garbage: refused.
    script -qec "'$BREVANE_CLI' roster '$army' --format pdf" /dev/null >"$tmp/terminal" || true
    grep -q 'give -o OUT.pdf' "$tmp/terminal" || fail "a PDF is written to a terminal"
fi

echo 'old' >"$tmp/kept.pdf"
expect_status 2 "$BREVANE_CLI" roster "$FIXTURES/roster/not-well-formed.bva" --format pdf -o "$tmp/kept.pdf"
[ "$(cat "$tmp/kept.pdf")" = old ] || fail "an unreadable army file changed the output file"
expect_status 3 "$BREVANE_CLI" roster "$army" --format pdf -o "$tmp/no-such-folder/roster.pdf"
grep -q 'cannot write' "$tmp/err" || fail "no reason for an unwritable output"

# Reached through a link, brevane-cli still finds brevane-cli-qt beside its real file; a copy with none
# beside it says so and writes nothing.
ln -s "$BREVANE_CLI" "$tmp/linked-cli"
expect_status 0 "$tmp/linked-cli" roster "$army" --format pdf -o "$tmp/linked.pdf"
[ "$(info "$tmp/linked.pdf" Pages)" = 4 ] || fail "through a link: not the roster"
mkdir "$tmp/alone"
cp "$BREVANE_CLI" "$tmp/alone/brevane-cli"
expect_status 3 "$tmp/alone/brevane-cli" roster "$army" --format pdf -o "$tmp/alone.pdf"
grep -q "^brevane-cli roster: cannot write $tmp/alone.pdf: brevane-cli-qt is not installed beside" \
    "$tmp/err" || fail "no reason for a missing brevane-cli-qt: $(cat "$tmp/err")"
[ ! -e "$tmp/alone.pdf" ] || fail "a PDF was written without brevane-cli-qt"

echo "pdf: all checks passed"
