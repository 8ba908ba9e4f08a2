#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line's manners, as a table: '--' ends the options in every command, help help, -V, --format
# in any case, combined short options, and a usage error as one line with where to look.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/rows.bash
source "$(dirname "$0")/lib/rows.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
cd "$tmp"
cli=$BREVANE_CLI
fx="$FIXTURES/catalog"
cp "$FIXTURES/roster/every-kind.bva" ./-army.bva
cp "$fx/Testland.xml" ./-nation.xml
cp "$fx/lint-mistakes.xml" ./-mistakes.xml
cp "$FIXTURES/document/check-sound.bva" ./-sound.bva

# ---- '--' ends the options -------------------------------------------------------------------------------
row 0 '*' '' "$cli" roster -- -army.bva
row 0 '' '' "$cli" check -q -- -sound.bva
row 0 '*' '' "$cli" catalog --year 1805 -- -nation.xml
diff -u "$fx/Testland-1805.txt" "$tmp/out" || fail "catalog -- FILE"
row 1 '*' '' "$cli" lint -- -mistakes.xml
grep -vq '^-mistakes.xml:[0-9]*: ' "$tmp/out" && fail "lint -- FILE: $(cat "$tmp/out")"
row 1 '*' '' "$cli" lint "$fx/lint-mistakes.xml" -- -mistakes.xml
grep -q '^-mistakes.xml:' "$tmp/out" && grep -q "^$fx/lint-mistakes.xml:" "$tmp/out" || fail "lint FILE -- FILE"
before=$(grep -c '<BV_' ./-army.bva)
row 0 '' '' "$cli" add -q --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)' -- -army.bva
[ "$(grep -o '<BV_[A-Z]*' ./-army.bva | wc -l)" -gt "$before" ] || fail "add -- FILE added nothing"
# After '--' an option is a file name like any other.
row 1 '' "brevane-cli check: more than one army file
Try 'brevane-cli help check'\." "$cli" check -- -sound.bva --quiet
row 2 '' "brevane-cli: Datafile Error: --help: No such file or directory" "$cli" check -- --help

# ---- help help, -V ------------------------------------------------------------------------------------------
row 0 '*' '' "$cli" help help
head -n 1 "$tmp/out" | grep -qx 'usage: brevane-cli help \[COMMAND\]' || fail "help help: $(head -n 1 "$tmp/out")"
row 0 '*' '' "$cli" help --help
row 0 'brevane-cli [0-9]+\.[0-9]+\.[0-9]+' '' "$cli" -V
version=$(cat "$tmp/out")
row 0 "$version" '' "$cli" --version
row 0 "$version" '' "$cli" -qV

# ---- --format in any case -----------------------------------------------------------------------------------
for format in tsv csv text markdown html; do
    expect_status 0 "$cli" roster ./-army.bva --format "$format"
    cp "$tmp/out" "$tmp/lower"
    for typed in "${format^^}" "${format^}"; do
        row 0 '*' '' "$cli" roster ./-army.bva --format="$typed"
        cmp -s "$tmp/out" "$tmp/lower" || fail "--format $typed is not --format $format"
    done
done
row 1 '' "brevane-cli roster: bad --format 'XML': give tsv, csv, text, markdown, html or pdf
Try 'brevane-cli help roster'\." "$cli" roster ./-army.bva --format XML

# ---- combined short options -------------------------------------------------------------------------------
row 0 '*' '' "$cli" -qh
head -n 1 "$tmp/out" | grep -q '^usage: brevane-cli COMMAND' || fail "-qh"
for command in roster catalog add check lint; do
    row 0 '*' '' "$cli" "$command" -qh
    head -n 1 "$tmp/out" | grep -q "^usage: brevane-cli $command" || fail "$command -qh: $(head -n 1 "$tmp/out")"
done
# -qo OUT: quiet, and OUT the output; the warning of the army is left out.
row 0 '' '' "$cli" roster "$FIXTURES/roster/unknown-node.bva" -qo roster.tsv
[ -s roster.tsv ] || fail "-qo wrote nothing"
# A word with another letter, or the value of an option, stays whole.
row 1 '' "brevane-cli roster: unknown option '-qx'.*
Try 'brevane-cli help roster'\." "$cli" roster ./-army.bva -qx
row 3 '' "brevane-cli add: entry '-qh': .*" "$cli" add new.bva -q --nation "$fx/Testland.xml" --entry -qh

# ---- a usage error is one line and where to look ------------------------------------------------------------
t='Try .brevane-cli help'
row 1 '' "brevane-cli roster: missing FILE
$t roster.\." "$cli" roster
row 1 '' "brevane-cli roster: --scale needs a value from 0 to 4
$t roster.\." "$cli" roster ./-army.bva --scale
row 1 '' "brevane-cli catalog: no nation file
$t catalog.\." "$cli" catalog
row 1 '' "brevane-cli catalog: --year needs a year
$t catalog.\." "$cli" catalog ./-nation.xml --year
row 1 '' "brevane-cli add: no entry \(--entry\)
$t add.\." "$cli" add new.bva --nation France
row 1 '' "brevane-cli add: --year 1850 is not a year of the game: give a year from 1792 to 1815
$t add.\." "$cli" add new.bva --nation France --entry x --year 1850
row 1 '' "brevane-cli check: unknown option '--quite'; did you mean '--quiet'\?
$t check.\." "$cli" check --quite a.bva
row 1 '' "brevane-cli lint: no nation file
$t lint.\." "$cli" lint
row 1 '' "brevane-cli: unknown command 'rostr'; did you mean 'roster'\?
$t.\." "$cli" rostr
row 1 '' "brevane-cli: unknown command 'catalgo'; did you mean 'catalog'\?
$t.\." "$cli" help catalgo
[ ! -e new.bva ] || fail "a usage error wrote an army"
# The full usage stays in --help.
row 0 '*' '' "$cli" roster --help
[ "$(wc -l <"$tmp/out")" -gt 10 ] || fail "roster --help is short: $(cat "$tmp/out")"

echo "manners: all checks passed"
