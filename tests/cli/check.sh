#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli check: one line per finding with its row, the statuses, standard input.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
fx="$FIXTURES/document"

expect_status 0 "$BREVANE_CLI" check "$fx/check-sound.bva"
{ [ ! -s "$tmp/out" ] && [ ! -s "$tmp/err" ]; } || fail "a sound army: $(cat "$tmp/out" "$tmp/err")"

expect_status 1 "$BREVANE_CLI" check "$fx/check-findings.bva" --quiet
cat >"$tmp/expected" <<'TEXT'
row 1: unit "Inf: Stragglers" is in no command: it comes before the first commander
row 2: commander "CorpCommand: Vanguard" comes before the army commander "ArmyCommand: Nord" (row 4) and is in no army
row 5: commander "DivisionCommand: Early" comes before the corps commander "CorpCommand: Idle" (row 7) and is in no corps
row 7: commander "CorpCommand: Idle" commands nothing
row 9: unit "Inf: Odd\nLot" has no recognised morale class (it shows "???")
row 10: unit "Cav: Hussars" has no known type (KIND), which counts no points
row 11: unit "Ari: Mortar" has no known type (KIND), which counts no points
row 12: commander "DivisionCommand: Nobody" commands nothing
row 12: commander "DivisionCommand: Nobody" has no rating A to H
row 12: commander "DivisionCommand: Nobody" has no morale values (NORMALMORALE)
TEXT
diff -u "$tmp/expected" "$tmp/out" || fail "findings"
[ ! -s "$tmp/err" ] || fail "--quiet still warned: $(cat "$tmp/err")"
# Without --quiet the load's own note on the unknown morale class comes too, on stderr.
expect_status 1 "$BREVANE_CLI" check "$fx/check-findings.bva"
diff -u "$tmp/expected" "$tmp/out" || fail "findings without --quiet"
grep -q 'unknown morale class' "$tmp/err" || fail "no note about the unknown morale class"

expect_status 1 "$BREVANE_CLI" check - --quiet <"$fx/check-findings.bva"
diff -u "$tmp/expected" "$tmp/out" || fail "findings from standard input"

expect_status 2 "$BREVANE_CLI" check "$tmp/missing.bva"
grep -qx "brevane-cli: Datafile Error: $tmp/missing.bva: No such file or directory" "$tmp/err" ||
    fail "a missing army: $(cat "$tmp/err")"
expect_status 2 "$BREVANE_CLI" check "$FIXTURES/roster/not-well-formed.bva"
expect_status 1 "$BREVANE_CLI" check
[ "$(cat "$tmp/err")" = $'brevane-cli check: no army file\nTry \'brevane-cli help check\'.' ] ||
    fail "not one line and the hint: $(cat "$tmp/err")"
expect_status 1 "$BREVANE_CLI" check a.bva b.bva
expect_status 1 "$BREVANE_CLI" check --quite a.bva
grep -qx "brevane-cli check: unknown option '--quite'; did you mean '--quiet'?" "$tmp/err" ||
    fail "no suggestion: $(head -n 1 "$tmp/err")"
expect_status 0 "$BREVANE_CLI" check --help
grep -q '^usage: brevane-cli check' "$tmp/out" || fail "--help"

echo "check: all checks passed"
