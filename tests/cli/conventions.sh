#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a new user ran into, as a table of command lines with the status, output and message each gives
# now: nation names, entry paths typed as a player would, checks of years and file kinds, '-' for the
# standard streams, --version, help COMMAND, one-line errors, suggestions, --quiet, failed output.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/prefix.bash
source "$(dirname "$0")/lib/prefix.bash"
make_prefix
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
cd "$tmp"

fx="$FIXTURES/catalog"
army="$tmp/army.bva"

# The lines of a stream against a pattern: '' nothing at all, '*' anything, else an extended regular
# expression that the stream's only line matches whole.
lines_are() { # what file pattern
    local what=$1 file=$2 pattern=$3
    case $pattern in
    '*') ;;
    '') [ ! -s "$file" ] || fail "$what: expected nothing, got: $(cat "$file")" ;;
    *)
        [ "$(wc -l <"$file")" -eq 1 ] || fail "$what: expected one line, got: $(cat "$file")"
        grep -Eqx -- "$pattern" "$file" || fail "$what: expected /$pattern/, got: $(cat "$file")"
        ;;
    esac
}

# row STATUS STDOUT STDERR COMMAND...: one line of the table.
row() {
    local status=$1 out=$2 err=$3
    shift 3
    expect_status "$status" "$@"
    lines_are "stdout of $*" "$tmp/out" "$out"
    lines_are "stderr of $*" "$tmp/err" "$err"
}

# A nation by name, as --nations lists it, in any case, without accents, by an unambiguous beginning.
row 0 '*' '' "$cli" catalog --nations
[ "$(cat "$tmp/out")" = $'Duchy of Berg\nDuchy of Warsaw\nFrance\nWürttemberg' ] || fail "--nations: $(cat "$tmp/out")"
for name in France france FRANCE France.xml Wurttemberg württemberg 'duchy of berg' Fra; do
    row 0 '*' '' "$cli" catalog "$name" --year 1809
    head -n 1 "$tmp/out" | grep -qx Infantry || fail "catalog $name: $(head -n 3 "$tmp/out")"
done
row 2 '' "brevane-cli: no file 'Frnace', and no nation of that name in $tmp/prefix/share/brevane/Data/Nations \(closest: 'France', .*\); 'brevane-cli catalog --nations' lists the nations" \
    "$cli" catalog Frnace
row 2 '' "brevane-cli: 'duchy' could be the nation 'Duchy of Berg' or 'Duchy of Warsaw': give more of the name" \
    "$cli" catalog duchy
# A file that exists is a file, relative or not; a missing path is a missing file, on one line.
cp "$fx/Testland.xml" "$tmp/France"
row 0 '*' '' "$cli" catalog France --year 1805
diff -u "$fx/Testland-1805.txt" "$tmp/out" || fail "a file named like a nation is read as the file"
rm "$tmp/France"
row 2 '' "brevane-cli: Datafile Error: $tmp/nowhere/France.xml: No such file or directory" \
    "$cli" catalog "$tmp/nowhere/France.xml"
# The installed program tells where its nation files are.
row 0 '*' '' "$cli" --help
grep -qx "program installed in PREFIX/bin; here: $tmp/prefix/share/brevane/Data/Nations" "$tmp/out" ||
    fail "--help does not name the nations folder: $(tail -n 2 "$tmp/out")"

# An army of 1809 with two corps, in one command, every path typed as a player would.
row 0 '' '' "$cli" add "$army" --nation france --year 1809 --seed 3 --entry Leaders/Army/Napoleon \
    --entry Leaders/Corps/Massena --entry 'Infantry/Line Infantry' --entry 'Cavalry/Chasseurs a Cheval' \
    --entry leaders/corps/marmont --entry 'Infantry/Light' --entry 'Infantry/Foot/Line' \
    --entry 'Leaders/Division/Random' --entry 'Special Units/Infantry/Gd Grenadiers'
grep -o 'NAME="[^"]*"' "$army" | tr '\n' ';' >"$tmp/names"
[ "$(cat "$tmp/names")" = 'NAME="ArmyCommand: Napoleon";NAME="CorpCommand: Masséna";NAME="Inf: Line Infantry";NAME="Cav: Chasseurs à Cheval";NAME="CorpCommand: Marmont";NAME="Inf: Light Infantry";NAME="Inf: Foot/Line";NAME="DivisionCommand: Random Leader";NAME="Inf: Gd Grenadiers à Pied";' ] ||
    fail "the army: $(cat "$tmp/names")"
grep -q '<BV_ARMY NATION="France" YEAR="1809">' "$army" || fail "NATION is the nation's own name"
row 0 '' '' "$cli" check "$army"
cp "$army" "$tmp/before.bva"

# Mistakes in a path name the part, say what is close, and change nothing.
e="the army file is not changed"
row 3 '' "brevane-cli add: entry 'Leaders/Corps/Masena': no 'Masena' in 'Leaders/Corp' for 1809 \(closest: 'Leaders/Corp/Masséna \(B\)', 'Leaders/Corp/Marmont \(C\)', 'Leaders/Corp/Murat \(B\)'\); $e" \
    "$cli" add "$army" --nation France --entry Leaders/Corps/Masena
row 3 '' "brevane-cli add: entry 'Infantry/Line': 'Line' in 'Infantry' could be 'Infantry/Line Infantry \(Vet\)' or 'Infantry/Line Voltigeurs \(Vet\)': give more of the text; $e" \
    "$cli" add "$army" --nation France --entry Infantry/Line
row 3 '' "brevane-cli add: entry 'Horse/Hussars': no 'Horse' among the top groups for 1809 \(closest: .*\); $e" \
    "$cli" add "$army" --nation France --entry Horse/Hussars
row 3 '' "brevane-cli add: entry 'Infantry/Light Infantry \(Vet\)': no 'Light Infantry \(Vet\)' in 'Infantry' for 1809 \(closest: 'Infantry/Light Infantry \(Crack\)', .*\); $e" \
    "$cli" add "$army" --nation France --entry 'Infantry/Light Infantry (Vet)'
row 3 '' "brevane-cli add: entry 'Leaders': a group, .*; $e" "$cli" add "$army" --nation France --entry Leaders
cmp -s "$army" "$tmp/before.bva" || fail "a failing entry changed the army"

# Years outside the game are refused; the army's own year and nation are kept, and others warned of.
row 1 '' '*' "$cli" add "$army" --nation France --year 1850 --entry Leaders/Army/Napoleon
grep -qx 'brevane-cli add: --year 1850 is not a year of the game: give a year from 1792 to 1815' "$tmp/err" ||
    fail "--year 1850: $(head -n 1 "$tmp/err")"
row 1 '' '*' "$cli" catalog France --year 1791
row 1 '' '*' "$cli" catalog France --year=99999999999
row 0 '' "brevane-cli: warning: $army is an army of France; the entries come from Württemberg" \
    "$cli" add "$army" --nation wurttemberg --entry 'Infantry/Line'
row 0 '' "brevane-cli: warning: $army is an army of 1809; the entries come from the catalog of 1805" \
    "$cli" add "$army" --nation France --year 1805 --entry 'Infantry/Line Infantry'
row 0 '' '' "$cli" add "$army" --nation France --year 1805 --entry 'Infantry/Line Infantry' --quiet
row 0 '' '' "$cli" --quiet add "$army" --nation Württemberg --entry 'Infantry/Line'
grep -q '<BV_ARMY NATION="France" YEAR="1809">' "$army" || fail "the army's nation or year changed"
# A file name that cannot be an army's NATION is not written as one.
for bad in '..France.xml' 'C:x.xml' $'Two\nLines.xml'; do
    cp "$fx/Testland.xml" "$tmp/$bad"
    row 1 '' "brevane-cli: the nation file's name cannot be an army's NATION: .*" \
        "$cli" add "$tmp/new.bva" --nation "$tmp/$bad" --entry Infantry/Line
    [ ! -e "$tmp/new.bva" ] || fail "an army was written for the nation file '$bad'"
done

# Files of the other kind are read as ever, with one warning that names the root.
row 0 '*' "brevane-cli: warning: $army is not a nation file: its root element is BV_ARMY, not NATION" \
    "$cli" catalog "$army"
row '0' '*' "brevane-cli: warning: $fx/Testland.xml is not an army file: its root element is NATION, not BV_ARMY" \
    "$cli" roster "$fx/Testland.xml"
row '0' '*' '' "$cli" roster "$fx/Testland.xml" -q

# --quiet leaves out every warning, before the command or among its arguments, and no error.
row 0 '*' 'unbekannter Knoten "BV_FORTRESS" wird ignoriert' "$cli" roster "$FIXTURES/roster/unknown-node.bva"
row 0 '*' '' "$cli" roster "$FIXTURES/roster/unknown-node.bva" --quiet
row 0 '*' '' "$cli" -q catalog "$fx/missing-attributes.xml" --year 1800
row 2 '' 'brevane-cli: Datafile Error: .*broken-line12.xml: Line 12  Column 55: .*' \
    "$cli" -q catalog "$fx/broken-line12.xml"

# '-' is standard input and standard output.
expect_status 0 "$cli" roster "$army" --format text
cp "$tmp/out" "$tmp/roster.txt"
expect_status 0 "$cli" roster - --format text <"$army"
cmp -s "$tmp/out" "$tmp/roster.txt" || fail "roster - is not the roster of standard input"
expect_status 0 "$cli" roster "$army" --format text -o -
cmp -s "$tmp/out" "$tmp/roster.txt" || fail "-o - is not standard output"
[ ! -e "$tmp/-" ] || fail "-o - made a file named '-'"
row 2 '' 'brevane-cli: Datafile Error: standard input: Line 1  Column 1: .*' "$cli" roster - </dev/null
row 0 '' '' "$cli" check - <"$army"
# Devices and pipes are written directly, regular files replaced in one step.
row 0 '' '' "$cli" roster "$army" -o /dev/null
row 3 '' "brevane-cli roster: cannot write /dev/full: No space left on device" "$cli" roster "$army" -o /dev/full
"$cli" roster "$army" -o /dev/stdout --format text | cmp -s - "$tmp/roster.txt" || fail "-o /dev/stdout to a pipe"

# Output that cannot be written is an error with the reason, whatever the command.
for args in "roster $army" "catalog France" "catalog --nations" "catalog France --paths" "--help" "help add" \
    "--version" "add --help" "check $FIXTURES/document/check-findings.bva"; do
    # shellcheck disable=SC2086
    "$cli" $args >/dev/full 2>"$tmp/err" && fail "$args > /dev/full exited 0"
    status=$?
    [ "$status" -eq 3 ] || fail "$args > /dev/full exited $status"
    grep -Eqx "brevane-cli( [a-z]+)?: cannot write to standard output: No space left on device" "$tmp/err" ||
        fail "$args > /dev/full: $(cat "$tmp/err")"
done

# --version, help COMMAND, suggestions.
row 0 'brevane-cli [0-9]+\.[0-9]+\.[0-9]+' '' "$cli" --version
for command in roster catalog add check; do
    expect_status 0 "$cli" help "$command"
    head -n 1 "$tmp/out" | grep -q "^usage: brevane-cli $command" || fail "help $command: $(head -n 1 "$tmp/out")"
done
expect_status 1 "$cli" rostr "$army"
head -n 1 "$tmp/err" | grep -qx "brevane-cli: unknown command 'rostr'; did you mean 'roster'?" ||
    fail "no suggestion: $(head -n 1 "$tmp/err")"
expect_status 1 "$cli" help catalgo
head -n 1 "$tmp/err" | grep -qx "brevane-cli: unknown command 'catalgo'; did you mean 'catalog'?" ||
    fail "help catalgo: $(head -n 1 "$tmp/err")"
expect_status 1 "$cli" frobnicate
head -n 1 "$tmp/err" | grep -qx "brevane-cli: unknown command 'frobnicate'" || fail "a far word gets a suggestion"
expect_status 1 "$cli" roster "$army" --formt csv
head -n 1 "$tmp/err" | grep -qx "brevane-cli roster: unknown option '--formt'; did you mean '--format'?" ||
    fail "roster --formt: $(head -n 1 "$tmp/err")"
expect_status 1 "$cli" add "$army" --nation France --entri x
head -n 1 "$tmp/err" | grep -qx "brevane-cli add: unknown option '--entri'; did you mean '--entry'?" ||
    fail "add --entri: $(head -n 1 "$tmp/err")"
expect_status 1 "$cli" catalog France --path
head -n 1 "$tmp/err" | grep -qx "brevane-cli catalog: unknown option '--path'; did you mean '--paths'?" ||
    fail "catalog --path: $(head -n 1 "$tmp/err")"

echo "conventions: all checks passed"
