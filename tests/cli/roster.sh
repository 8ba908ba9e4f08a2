#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli roster: the exports of a hand-made army that uses every kind, the ground scale and its saved
# setting, writing to a file, and the exit statuses of usage errors and unreadable army files.
set -euo pipefail

: "${BREVANE_CLI:?}" "${FIXTURES:?}"
dir="$FIXTURES/roster"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The saved settings are read from here, never from the user's own.
export XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Compares two TSV rosters cell by cell and names every cell that differs.
compare_tsv() {
    local what=$1 expected=$2 actual=$3
    if ! awk -F'\t' -v what="$what" '
        NR == FNR { want[FNR] = $0; wantLines = FNR; next }
        {
            gotLines = FNR
            if (NF != 25) { printf "%s: line %d has %d fields, not 25\n", what, FNR, NF; bad = 1 }
            n = split(want[FNR], cells, "\t")
            for (i = 1; i <= (n > NF ? n : NF); i++)
                if (cells[i] != $i) {
                    printf "%s: line %d field %d: expected [%s], got [%s]\n", what, FNR, i, cells[i], $i
                    bad = 1
                }
        }
        END {
            if (gotLines != wantLines) { printf "%s: %d lines, expected %d\n", what, gotLines, wantLines; bad = 1 }
            exit bad
        }' "$expected" "$actual" >&2; then
        fail "$what differs from $(basename "$expected")"
    fi
}

# Runs the command, keeping stdout, stderr and the exit status.
run() {
    set +e
    "$BREVANE_CLI" roster "$@" >"$work/out" 2>"$work/err"
    status=$?
    set -e
}

expect_status() {
    local want=$1
    shift
    run "$@"
    [[ $status -eq $want ]] || fail "roster $* exited $status, expected $want; stderr: $(cat "$work/err")"
}

# ---- the roster as data ----------------------------------------------------------------------------------

expect_status 0 "$dir/every-kind.bva"
compare_tsv "tsv at scale 0" "$dir/every-kind.tsv" "$work/out"
[[ ! -s "$work/err" ]] || fail "a clean army file gave messages: $(cat "$work/err")"
[[ $(tail -c 1 "$work/out" | od -An -c | tr -d ' ') == '\n' ]] || fail "tsv does not end with LF"
grep -q $'\r' "$work/out" && fail "tsv contains CR"

expect_status 0 "$dir/every-kind.bva" --scale 1 --format tsv
compare_tsv "tsv at scale 1" "$dir/every-kind.scale1.tsv" "$work/out"
expect_status 0 --scale=1 "$dir/every-kind.bva"
compare_tsv "tsv with --scale=1 before FILE" "$dir/every-kind.scale1.tsv" "$work/out"

expect_status 0 "$dir/empty-army.bva"
[[ $(cat "$work/out") == $'1\t0\t\t\t\t\tUnitname\tMorale\tPts\tLoA\tSmall Arms\t<=4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14+\t>14\tRemark\t' ]] ||
    fail "an empty army is not the heading line alone: $(cat "$work/out")"

# ---- the saved ground scale ------------------------------------------------------------------------------

"$BREVANE_CLI" roster --help >"$work/help"
if grep -q 'saved setting' "$work/help"; then
    mkdir -p "$XDG_CONFIG_HOME/Quillmere"
    printf '[Appearance]\nScale=1\n' >"$XDG_CONFIG_HOME/Quillmere/Brevane.conf"
    expect_status 0 "$dir/every-kind.bva"
    compare_tsv "tsv at the saved scale 1" "$dir/every-kind.scale1.tsv" "$work/out"
    expect_status 0 "$dir/every-kind.bva" --scale 0
    compare_tsv "--scale 0 over the saved scale" "$dir/every-kind.tsv" "$work/out"
    printf '[Appearance]\nScale=9\n' >"$XDG_CONFIG_HOME/Quillmere/Brevane.conf"
    expect_status 0 "$dir/every-kind.bva"
    compare_tsv "tsv at a saved scale out of range" "$dir/every-kind.tsv" "$work/out"
    rm -f "$XDG_CONFIG_HOME/Quillmere/Brevane.conf"
fi

# ---- the formats for people -------------------------------------------------------------------------------

expect_status 0 "$dir/every-kind.bva" --format csv
head -n 1 "$work/out" | cmp -s - <(printf 'Kind,Unitname,Morale,Pts,LoA,Small Arms,<=4,5,6,7,8,9,10,11,12,13,14+,>14,Remark,Shaded\r\n') ||
    fail "csv header row: $(head -n 1 "$work/out")"
grep -q $'^Infantry,"Inf: Lev\xc3\xa9e, ""en masse""",Unt. Militia,0.5,,' "$work/out" || fail "csv quoting"
grep -q $'^Infantry,Inf: Line(S),Veteran,9,,<2=60% / <5=55% / <9=40% / <12=20%,57,52,48,42,38,34,28,24,19,15,12,,Skirmisher,14+\r$' "$work/out" ||
    fail "csv unit record"
grep -q "^Infantry,'=Inf: Grenadiers," "$work/out" || fail "csv lets a name run as a formula"
# Every record ends in CRLF; the LF inside the quoted Chasseurs name is the only bare one.
[[ $(grep -c $'\r$' "$work/out") -eq 15 ]] || fail "csv records do not end in CRLF"

expect_status 0 "$dir/every-kind.bva" --format text --scale 1
head -n 2 "$work/out" | cmp -s - <(printf 'France, 1809\nArmy total: 202.5 pts\n') || fail "text heading: $(head -n 2 "$work/out")"
grep -qx 'ArmyCommand: Nord (C) | 202.5 pts | Rating=Inspirational  AP=11  ActivationRoll=7  CommandRadius=51cm  Morale=60% (in Defense=75%)' "$work/out" ||
    fail "text army commander line"
grep -qx '    DivisionCommand: Montbrun (H) | 51 pts | .*| Fanatic; Cavalry' "$work/out" || fail "text division indentation"
grep -qx '      Inf: Line(S) | Veteran | 9 pts | Small Arms <3=60% / <8=55% / <14=40% / <18=20% | <=4:57 5:52 6:48 7:42 8:38 9:34 10:28 11:24 12:19 13:15 \[14+:12\] | Skirmisher' "$work/out" ||
    fail "text unit line"
[[ $(wc -l <"$work/out") -eq 18 ]] || fail "text is not one line per row"

expect_status 0 "$dir/every-kind.bva" --format markdown
grep -qx '| Unitname | Morale | Pts | Small Arms | <=4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14+ | Remark |' "$work/out" ||
    fail "markdown table header"
# The header, the alignment row and one row per element.
[[ $(grep -c '^| ' "$work/out") -eq 16 ]] || fail "markdown table does not have a row per element"

# ---- writing to a file -----------------------------------------------------------------------------------

echo "old" >"$work/roster.tsv"
expect_status 0 "$dir/every-kind.bva" -o "$work/roster.tsv"
[[ ! -s "$work/out" ]] || fail "-o also wrote to stdout"
compare_tsv "tsv written with -o" "$dir/every-kind.tsv" "$work/roster.tsv"
expect_status 0 "$dir/every-kind.bva" --output="$work/roster.md" --format=markdown
grep -q '^## France, 1809$' "$work/roster.md" || fail "--output= did not write the markdown file"
expect_status 3 "$dir/every-kind.bva" -o "$work/no-such-folder/roster.tsv"
grep -q 'cannot write' "$work/err" || fail "no reason for an unwritable output"

# A file put in place whose folder could not be flushed afterwards is written, with the warning of any save
# that may not have reached the disk yet (--quiet drops it): the second fsync, the folder's, fails.
# Skipped where strace is missing or may not trace.
if command -v strace >/dev/null && strace -f -qq -o /dev/null true 2>/dev/null; then
    unconfirmed() {
        rm -f "$work/roster.tsv"
        set +e
        # The leak checker of a sanitizer build cannot run under a tracer.
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -o /dev/null -e trace=fsync \
            -e inject=fsync:error=EIO:when=2 "$BREVANE_CLI" roster "$@" "$dir/every-kind.bva" \
            -o "$work/roster.tsv" >"$work/out" 2>"$work/err"
        status=$?
        set -e
        [[ $status -eq 0 ]] || fail "roster -o with an unflushed folder $* exited $status; stderr: $(cat "$work/err")"
        compare_tsv "tsv written with an unflushed folder" "$dir/every-kind.tsv" "$work/roster.tsv"
    }
    unconfirmed
    printf 'Saved "%s", but the system could not confirm that the file reached the disk: Input/output error\n' \
        "$work/roster.tsv" | cmp -s - "$work/err" || fail "no warning for an unflushed folder: $(cat "$work/err")"
    unconfirmed --quiet
    [[ ! -s "$work/err" ]] || fail "--quiet still warns of an unflushed folder: $(cat "$work/err")"
fi

# ---- messages and unreadable army files --------------------------------------------------------------------

expect_status 0 "$dir/unknown-node.bva"
grep -qx 'unbekannter Knoten "BV_FORTRESS" wird ignoriert' "$work/err" || fail "unknown node message: $(cat "$work/err")"
[[ $(wc -l <"$work/out") -eq 3 ]] || fail "the rows after an unknown node are missing"

expect_status 2 "$dir/not-well-formed.bva"
grep -qx "brevane-cli: Datafile Error: $dir/not-well-formed.bva: Line 4  Column 3: .*" "$work/err" ||
    fail "the Datafile Error does not name file, line and column: $(cat "$work/err")"
[[ ! -s "$work/out" ]] || fail "a broken file wrote a roster"

expect_status 2 "$work/missing.bva"
grep -qx "brevane-cli: Datafile Error: $work/missing.bva: No such file or directory" "$work/err" ||
    fail "no Datafile Error for a missing file: $(cat "$work/err")"
expect_status 2 "$work"
grep -q '^brevane-cli: Datafile Error: ' "$work/err" || fail "no Datafile Error for a folder"

# ---- usage -----------------------------------------------------------------------------------------------

expect_status 0 --help
grep -q '^usage: brevane-cli roster FILE' "$work/out" || fail "--help shows no usage"
for args in "" "--scale 1" "$dir/every-kind.bva --bogus" "-x $dir/every-kind.bva" \
    "$dir/every-kind.bva --scale 5" "$dir/every-kind.bva --scale -1" "$dir/every-kind.bva --scale x" \
    "$dir/every-kind.bva --scale 01" "$dir/every-kind.bva --scale" "$dir/every-kind.bva --format xml" \
    "$dir/every-kind.bva --format" "$dir/every-kind.bva -o" "$dir/every-kind.bva $dir/empty-army.bva"; do
    # shellcheck disable=SC2086
    expect_status 1 $args
    # One line, then where to look: the usage itself is left to --help.
    [ "$(wc -l <"$work/err")" -eq 2 ] && grep -q '^brevane-cli roster: ' "$work/err" &&
        [ "$(tail -n 1 "$work/err")" = "Try 'brevane-cli help roster'." ] ||
        fail "roster $args: not one line and the hint: $(cat "$work/err")"
    [[ ! -s "$work/out" ]] || fail "roster $args wrote to stdout"
done
run "$dir/every-kind.bva" --scale 7
grep -q -- "--scale '7'" "$work/err" || fail "a bad --scale is not named: $(cat "$work/err")"
run "$dir/every-kind.bva" --format odt
grep -q -- "--format 'odt'" "$work/err" || fail "a bad --format is not named"
run "$dir/every-kind.bva" --frobnicate
grep -q -- "unknown option '--frobnicate'" "$work/err" || fail "an unknown option is not named"
run --scale 2
grep -q 'missing FILE' "$work/err" || fail "a missing FILE is not named"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "roster: all checks passed"
