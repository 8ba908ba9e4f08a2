#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names holding line breaks, tabs, C1 controls and bidirectional overrides: the text outputs write them
# escaped, so that no entry splits across lines and nothing reaches the terminal that it would obey.
set -euo pipefail
: "${BREVANE_CLI:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"

printf '<BV_ARMY NATION="Testland" YEAR="1815"><BV_INFANTRY NAME="Inf: A&#10;B&#9;C&#x85;D&#x202E;E" MORALE="Elite" KIND="L"/></BV_ARMY>' >"$tmp/army.bva"
printf '<NATION><INFANTRY><INFTYPE NAME="Line&#10;Odd&#x202E;x&#9;y" KIND="L"><INFDATA YMIN="1792" YMAX="1815" MORALE="Elite"/></INFTYPE></INFANTRY></NATION>' >"$tmp/Escland.xml"

# No output holds U+0085 (C2 85) or U+202E (E2 80 AE) as it is.
raw() { LC_ALL=C grep -q $'\xc2\x85\|\xe2\x80\xae' "$1"; }
for format in tsv text markdown csv; do
    expect_status 0 "$BREVANE_CLI" roster "$tmp/army.bva" --format "$format"
    raw "$tmp/out" && fail "$format writes the controls as they are"
    grep -q 'u0085D' "$tmp/out" || fail "$format: no escape: $(cat "$tmp/out")"
done
expect_status 0 "$BREVANE_CLI" roster "$tmp/army.bva" --format tsv
[ "$(wc -l <"$tmp/out")" -eq 2 ] || fail "tsv splits a row: $(cat "$tmp/out")"
expect_status 1 "$BREVANE_CLI" check "$tmp/army.bva"
grep -qF 'row 1: unit "Inf: A\nB\tC\u0085D\u202EE" is in no command' "$tmp/out" || fail "check: $(cat "$tmp/out")"

expect_status 0 "$BREVANE_CLI" catalog "$tmp/Escland.xml" --paths
[ "$(cat "$tmp/out")" = 'Infantry/Line\nOdd\u202Ex\ty (Elite)' ] || fail "--paths: $(cat "$tmp/out")"
expect_status 0 "$BREVANE_CLI" catalog "$tmp/Escland.xml"
grep -qxF '  Line\nOdd\u202Ex\ty (Elite)' "$tmp/out" || fail "catalog: $(cat "$tmp/out")"
raw "$tmp/out" && fail "catalog writes the controls as they are"
echo PASS
