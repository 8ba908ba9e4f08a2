#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli summary (text, CSV, the chart's SVG) and the lines check adds for an army over its points
# limit and for rows the nation does not field in the army's year.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/prefix.bash
source "$(dirname "$0")/lib/prefix.bash"
make_prefix
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"

# The army of Testland, here installed as "Duchy of Berg".
sed 's/NATION="Testland"/NATION="Duchy of Berg"/' "$FIXTURES/catalog/review-1805.bva" >"$tmp/army.bva"

expect_status 1 "$cli" check "$tmp/army.bva" --quiet
cat >"$tmp/expected" <<'TEXT'
row 1: commander "ArmyCommand: Est" is not fielded by Duchy of Berg as army commander in 1805
row 5: unit "Inf: Light" is not fielded by Duchy of Berg in 1805
row 7: commander "CorpCommand: Sud" is not fielded by Duchy of Berg as corps commander in 1805
row 9: unit "Ari: Horse 6pdr" is not fielded by Duchy of Berg in 1805
army: 123 points, over the points limit of 100
TEXT
diff -u "$tmp/expected" "$tmp/out" || fail "check's new lines"
# A nation without a file questions no row by what it fields; the limit stands.
sed 's/NATION="Testland"/NATION="Atlantis"/' "$FIXTURES/catalog/review-1805.bva" >"$tmp/atlantis.bva"
expect_status 1 "$cli" check "$tmp/atlantis.bva" --quiet
[ "$(cat "$tmp/out")" = "army: 123 points, over the points limit of 100" ] || fail "no nation file: $(cat "$tmp/out")"
# The existing lines are as they were.
expect_status 1 "$cli" check "$FIXTURES/document/check-findings.bva" --quiet
[ "$(wc -l <"$tmp/out")" -eq 10 ] || fail "check-findings: $(cat "$tmp/out")"

expect_status 0 "$cli" summary "$tmp/army.bva"
cat >"$tmp/expected" <<'TEXT'
Command                       Points  Battalions  Regiments  Batteries  Commanders   Share
ArmyCommand: Est                 123           3          1          1           4  100.0%
  CorpCommand: Random Leader      61           3          0          0           2   49.6%
    DivisionCommand: Nord         45           3          0          0           1   36.6%
  CorpCommand: Sud                42           0          1          1           1   34.1%
Army Total                       123           3          1          1           4  100.0%
TEXT
diff -u "$tmp/expected" "$tmp/out" || fail "summary text"
expect_status 0 "$cli" summary - --format csv <"$tmp/army.bva"
head -n 2 "$tmp/out" | tr -d '\r' >"$tmp/head"
printf '%s\n' "Level,Row,Command,Points,Battalions,Regiments,Batteries,Commanders,Share" \
    "army,1,ArmyCommand: Est,123,3,1,1,4,100.0%" | diff -u - "$tmp/head" || fail "summary csv"
expect_status 0 "$cli" summary "$tmp/army.bva" --format=svg
head -n 1 "$tmp/out" | grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' || fail "svg: $(head -n 1 "$tmp/out")"
[ "$(grep -c '<rect .*fill="#' "$tmp/out")" -eq 5 ] || fail "svg: one bar per command and the ground"
grep -q '>CorpCommand: Sud</text>' "$tmp/out" || fail "svg: no label"
if command -v xmllint >/dev/null; then xmllint --noout "$tmp/out" || fail "svg is not well-formed"; fi

expect_status 1 "$cli" summary "$tmp/army.bva" --format pdf
grep -qx "brevane-cli summary: bad --format 'pdf': give text, csv or svg" "$tmp/err" || fail "format: $(head -n 1 "$tmp/err")"
expect_status 0 "$cli" summary "$tmp/army.bva" --format CSV
head -n 1 "$tmp/out" | grep -q '^Level,Row,Command' || fail "--format CSV"
expect_status 1 "$cli" summary
expect_status 2 "$cli" summary "$tmp/missing.bva"
expect_status 0 "$cli" summary --help
grep -q '^usage: brevane-cli summary' "$tmp/out" || fail "--help"

echo "summary: all checks passed"
