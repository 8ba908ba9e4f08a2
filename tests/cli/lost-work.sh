#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command lines that would lose an army, as a table: an output that is the input (by device and inode,
# whatever name leads to it) is refused before anything is written; add - is a filter from standard input
# to standard output; lint - reads standard input, catalog - says who does; check finds a file of another
# kind.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}" "${DATA:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/rows.bash
source "$(dirname "$0")/lib/rows.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
cd "$tmp"
cli=$BREVANE_CLI
fx="$FIXTURES/catalog"
cp "$FIXTURES/roster/every-kind.bva" army.bva
cp army.bva before.bva
kept() { cmp -s army.bva before.bva || fail "$* changed the army"; }
try='Try .brevane-cli help [a-z]+.\.'

# ---- roster: the output is the army file ------------------------------------------------------------------
ln army.bva hard.bva
ln -s army.bva soft.bva
ln -s "$tmp/army.bva" soft-absolute.bva
same="brevane-cli roster: the output .* is the army file .* itself; nothing is written"
row 1 '' "$same" "$cli" roster army.bva -o army.bva
kept "roster -o the army"
row 1 '' "brevane-cli roster: the output 'hard.bva' is the army file 'army.bva' itself; nothing is written" \
    "$cli" roster army.bva -o hard.bva
row 1 '' "$same" "$cli" roster army.bva -o soft.bva --format html
row 1 '' "$same" "$cli" roster soft-absolute.bva --output="$tmp/hard.bva"
row 1 '' "$same" "$cli" roster "$tmp/./army.bva" -o ../"$(basename "$tmp")"/army.bva --format text
expect_status 1 "$cli" roster army.bva -o /dev/fd/3 3<>army.bva
# Standard output appended to the army (expect_status keeps stdout itself, so these run by hand).
appended() { # WANT-STDERR COMMAND...
    local want=$1 rc=0
    shift
    "$@" >>army.bva 2>"$tmp/err" || rc=$?
    [ "$rc" -eq 1 ] || fail "$* >>army.bva exited $rc"
    lines_are "stderr of $* >>army.bva" "$tmp/err" "$want"
}
appended "brevane-cli roster: the output \(standard output\) is the army file 'army.bva' itself; nothing is written" \
    "$cli" roster army.bva
row 1 '' "brevane-cli roster: the output 'army.bva' is the army file \(standard input\) itself; nothing is written" \
    "$cli" roster - -o army.bva <army.bva
[ ! -s "$tmp/out" ] || fail "a refused roster wrote to stdout"
kept "a roster over the army"
# Another file, a copy or a new one, is written as before.
cp army.bva copy.bva
row 0 '' '' "$cli" roster army.bva -o copy.bva
row 0 '' '' "$cli" roster army.bva -o new.tsv
cmp -s copy.bva new.tsv || fail "the roster over a copy differs"
row 0 '*' '' "$cli" roster - -o - <army.bva

# ---- add: the nation file is the army file ----------------------------------------------------------------
mkdir -p prefix/bin prefix/share/brevane/Data/Nations
cp "$cli" prefix/bin/brevane-cli
cp "$fx/Testland.xml" prefix/share/brevane/Data/Nations/Testland.xml
cp "$fx/Testland.xml" prefix/share/brevane/Data/Nations/Kingdom\ of\ Italy.xml
cp army.bva nation-army.bva
cp nation-army.bva nation-before.bva
row 1 '' "brevane-cli add: the nation file 'nation-army.bva' is the army file 'nation-army.bva' itself; nothing is changed" \
    "$cli" add nation-army.bva --nation nation-army.bva --entry Infantry/Line
ln -s nation-army.bva nation-link.xml
row 1 '' "brevane-cli add: the nation file .* is the army file .* itself; nothing is changed" \
    "$cli" add nation-army.bva --nation ./nation-link.xml --entry Infantry/Line
cmp -s nation-army.bva nation-before.bva || fail "add over its own nation file changed it"
# A nation by name: its file in the nations folder.
nations=prefix/share/brevane/Data/Nations
cp "$nations/Testland.xml" nation-before.xml
row 1 '' "brevane-cli add: the nation file '.*/Testland.xml' is the army file '.*' itself; nothing is changed" \
    prefix/bin/brevane-cli add "$nations/Testland.xml" --nation testland --entry 'Infantry/Line'
row 1 '' "brevane-cli add: the nation file '.*/Kingdom of Italy.xml' is the army file .* itself; nothing is changed" \
    prefix/bin/brevane-cli add - --nation 'kingdom of italy' --entry 'Infantry/Line' <"$nations/Kingdom of Italy.xml"
cmp -s "$nations/Testland.xml" nation-before.xml || fail "add changed a nation file"

# ---- add -: a filter ----------------------------------------------------------------------------------------
entries=(-q --nation "$fx/Testland.xml" --year 1805 --seed 7 --entry 'Infantry/Line (Vet)' --entry 'Leaders/Corp/Random Leader')
cp army.bva saved.bva
row 0 '' '' "$cli" add saved.bva "${entries[@]}"
row 0 '*' '' "$cli" add - "${entries[@]}" <army.bva
cmp -s "$tmp/out" saved.bva || fail "add - writes other bytes than add saves"
[ ! -e ./- ] || fail "add - made a file named '-'"
kept "add -"
# Piped, as a filter is used.
"$cli" add - "${entries[@]}" <army.bva | "$cli" add - --nation "$fx/Testland.xml" --entry 'Cavalry/Hussars (Vet)' >piped.bva
[ "$(grep -o '<BV_[A-Z]*' piped.bva | wc -l)" -eq $(($(grep -o '<BV_[A-Z]*' army.bva | wc -l) + 3)) ] ||
    fail "add - | add - did not append three rows: $(cat piped.bva)"
row 2 '' 'brevane-cli: Datafile Error: standard input: Line 1  Column 1: .*' "$cli" add - "${entries[@]}" </dev/null
row 2 '' 'brevane-cli add: standard input is not an army file \(its root is ARMY_LIST, not BV_ARMY\); it is not changed' \
    "$cli" add - "${entries[@]}" <"$FIXTURES/document/other-root.bva"
row 3 '' "brevane-cli add: entry 'Infantry/Nothing': .*; the army file is not changed" \
    "$cli" add - -q --nation "$fx/Testland.xml" --entry Infantry/Nothing <army.bva
row 0 '*' "brevane-cli: warning: standard input is an army of 1812; the entries come from the catalog of 1805" \
    "$cli" add - --nation "$fx/Testland.xml" --year 1805 --entry 'Infantry/Line (Vet)' <<<'<BV_ARMY NATION="Testland" YEAR="1812"/>'
appended "brevane-cli add: standard output is the army file of standard input itself; nothing is changed" \
    "$cli" add - "${entries[@]}" <army.bva
kept "add - >>army"
expect_status 0 "$cli" add --help
grep -q "^ARMYFILE '-' reads the army from standard input and writes the new army to standard output" "$tmp/out" ||
    fail "add --help does not tell of add -"

# ---- lint - and catalog - -------------------------------------------------------------------------------------
expect_status 1 "$cli" lint "$fx/lint-mistakes.xml"
sed "s|^$fx/lint-mistakes.xml:|standard input:|" "$tmp/out" >lint-file.txt
expect_status 1 "$cli" lint - <"$fx/lint-mistakes.xml"
diff -u lint-file.txt "$tmp/out" || fail "lint - finds other things than lint FILE"
row 0 '' '' "$cli" lint - <"$DATA/Nations/France.xml"
row 2 '' 'brevane-cli: Datafile Error: standard input: Line 1  Column 1: .*' "$cli" lint - </dev/null
row 1 '' "brevane-cli lint: standard input \('-'\) can be read once only
$try" "$cli" lint - - <"$fx/Testland.xml"
row 1 '' "brevane-cli catalog: '-' is no nation file here: roster, check, add and lint read standard input, catalog reads a nation file or a nation's name \('./-' for a file named '-'\)
$try" "$cli" catalog - <"$fx/Testland.xml"

# ---- check: a file of another kind is a finding ---------------------------------------------------------------
echo '<foo/>' >foo.xml
row 1 'foo.xml is not an army file: its root element is foo, not BV_ARMY' '' "$cli" check foo.xml
row 1 'standard input is not an army file: its root element is foo, not BV_ARMY' '' "$cli" check - -q <foo.xml
row 1 ".*/Testland.xml is not an army file: its root element is NATION, not BV_ARMY" '' "$cli" check "$fx/Testland.xml"
# roster keeps its warning and its status.
row 0 '*' 'brevane-cli: warning: foo.xml is not an army file: its root element is foo, not BV_ARMY' "$cli" roster foo.xml

echo "lost-work: all checks passed"
