#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli catalog: the listing of a nation for a year, its errors and exit statuses.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}" "${DATA:?}"

fx="$FIXTURES/catalog"
# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"

# Two years of one nation, against the expected listings.
for year in 1805 1812; do
    expect_status 0 "$BREVANE_CLI" catalog "$fx/Testland.xml" --year "$year"
    diff -u "$fx/Testland-$year.txt" "$tmp/out" || fail "listing for $year"
    [ ! -s "$tmp/err" ] || fail "messages for a sound file: $(cat "$tmp/err")"
done

# The year may also be written --year=Y; without it the catalog shows 1815.
expect_status 0 "$BREVANE_CLI" catalog "$fx/Testland.xml" --year=1812
diff -u "$fx/Testland-1812.txt" "$tmp/out" || fail "--year=1812"
expect_status 0 "$BREVANE_CLI" catalog "$fx/Testland.xml"
cp "$tmp/out" "$tmp/default"
expect_status 0 "$BREVANE_CLI" catalog "$fx/Testland.xml" --year 1815
cmp -s "$tmp/default" "$tmp/out" || fail "the default year is not 1815"

# A relative path is taken from the current directory, like any command-line path.
(cd "$fx" && "$BREVANE_CLI" catalog Testland.xml --year 1805) >"$tmp/out"
diff -u "$fx/Testland-1805.txt" "$tmp/out" || fail "relative nation path"

# A broken file: the datafile message on one line of stderr, nothing listed, status 2.
expect_status 2 "$BREVANE_CLI" catalog "$fx/broken-line12.xml"
[ ! -s "$tmp/out" ] || fail "a broken file listed something"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "the error is not one line: $(cat "$tmp/err")"
grep -qx "brevane-cli: Datafile Error: $fx/broken-line12.xml: Line 12  Column 55: .*" "$tmp/err" ||
    fail "wrong message: $(cat "$tmp/err")"
# A missing file has no position to show.
expect_status 2 "$BREVANE_CLI" catalog "$tmp/no-such-nation.xml"
grep -qx "brevane-cli: Datafile Error: $tmp/no-such-nation.xml: No such file or directory" "$tmp/err" ||
    fail "a missing file: $(cat "$tmp/err")"

# Entries left out for missing or malformed attributes are named on stderr; the rest is listed.
expect_status 0 "$BREVANE_CLI" catalog "$fx/missing-attributes.xml" --year 1800
[ "$(grep -c '^brevane-cli catalog: skipped: ' "$tmp/err")" -eq 12 ] || fail "skipped entries: $(cat "$tmp/err")"
grep -qx '  Odd (Con)' "$tmp/out" || fail "the good entries are not listed"

# Usage errors.
expect_status 1 "$BREVANE_CLI" catalog
expect_status 1 "$BREVANE_CLI" catalog "$fx/Testland.xml" --year
expect_status 1 "$BREVANE_CLI" catalog "$fx/Testland.xml" --year 18o5
expect_status 1 "$BREVANE_CLI" catalog "$fx/Testland.xml" --colour
expect_status 1 "$BREVANE_CLI" catalog "$fx/Testland.xml" "$fx/sparse.xml"
[ "$(cat "$tmp/err")" = $'brevane-cli catalog: more than one nation file\nTry \'brevane-cli help catalog\'.' ] ||
    fail "a usage error is not one line and the hint: $(cat "$tmp/err")"
expect_status 0 "$BREVANE_CLI" catalog --help
grep -q '^usage: brevane-cli catalog' "$tmp/out" || fail "--help"

# The nations beside the program: in the build tree, the source tree's Data/Nations.
expect_status 0 "$BREVANE_CLI" catalog --nations
find "$DATA/Nations" -maxdepth 1 -type f -name '*.xml' -printf '%f\n' | sed 's/\.xml$//' | LC_ALL=C sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/out" || fail "--nations"
(cd / && "$BREVANE_CLI" catalog --nations) | diff -u "$tmp/expected" - || fail "--nations depends on the current directory"

# The bundled nations by name, in years that tell: what each offers, and what it no longer offers.
offers() { # nation year line
    "$BREVANE_CLI" catalog "$1" --year "$2" >"$tmp/listing" || fail "catalog $1 --year $2"
    grep -qxF -- "$3" "$tmp/listing" || fail "$1 $2 does not offer '$3'"
}
lacks() { # nation year beginning-of-line
    "$BREVANE_CLI" catalog "$1" --year "$2" >"$tmp/listing" || fail "catalog $1 --year $2"
    ! grep -qF -- "$3" "$tmp/listing" || fail "$1 $2 offers '$3'"
}
offers 'kingdom of the netherlands' 1810 '    Chassé (C)'
lacks 'kingdom of the netherlands' 1812 '    Chassé ('
offers austria 1798 '  Jäger zu Pferde (Veteran)'
lacks austria 1798 '  Dragoons ('
lacks france 1806 '    Macdonald ('
offers france 1815 '    Brune (D)'
offers denmark-norway 1807 '    Peymann (G)'
offers denmark-norway 1814 '  Norwegian Line (Conscript)'
lacks denmark-norway 1814 '  Danish Line ('
offers 'kingdom of sardinia' 1796 '    Colli (E)'
lacks 'kingdom of sardinia' 1797 '  Line Infantry ('
offers baden 1812 '    Victor (D)'
offers hesse-darmstadt 1809 '    Prince Emil (D)'
offers berg 1812 '  Lancers (Veteran)'
offers poland-lithuania 1794 '    Kościuszko (C)'
lacks poland-lithuania 1793 '  Line Infantry ('

echo "catalog: all checks passed"
