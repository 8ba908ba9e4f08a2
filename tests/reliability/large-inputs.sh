#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Input too large, too long or endless, beside the hostile corpus: the files of large_inputs.bash through
# the core readers (hostile_inputs) and every brevane-cli command, and standard input that is endless or
# very long. Each is refused with a message naming it and its size (status 2), or read with messages that
# quote it briefly: no message line is longer than a few hundred bytes. Prints the time and peak memory
# of each; `timeout` only guards against a hang.
set -euo pipefail
: "${BREVANE_CLI:?}" "${HOSTILE_INPUTS:?}" "${FIXTURES:?}" "${SOURCE:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home" TMPDIR="$work"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
guard=${LARGE_TIMEOUT:-120}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
source "$(dirname "$0")/../e2e/large_inputs.bash"
large_make_inputs "$work/in"

# Runs a command (standard input from $stdin) under the hang guard and /usr/bin/time; prints its time
# and peak resident size; sets rc; leaves stderr in $work/err.
measure() {
    local label=$1
    shift
    rc=0
    /usr/bin/time -f '%e %M' -o "$work/time" timeout "$guard" "$@" >/dev/null 2>"$work/err" <"${stdin:-/dev/null}" || rc=$?
    read -r seconds kib < <(tail -n 1 "$work/time") || true
    printf '%-34s %-10s %7s s %8s MiB  exit %d\n' "$label" "$use" "$seconds" "$((${kib:-0} / 1024))" "$rc"
    local longest
    longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$work/err")
    [ "$longest" -le 400 ] || fail "$label $use: a message line of $longest bytes"
}

army=$work/army.bva
nation=$SOURCE/Data/Nations/France.xml
entry='Infantry/Line Infantry (Crack)'
printf '<BV_ARMY NATION="France" YEAR="1805"><BV_INFANTRY NAME="Inf: Line" MORALE="Veteran"/></BV_ARMY>' >"$army.orig"

echo "== core: army file, nation file, payload"
/usr/bin/time -f '%e s, peak %M KiB' timeout "$guard" "$HOSTILE_INPUTS" --expect-refused "$work"/in/refused-* ||
    fail "core: a refused input broke a promise"
/usr/bin/time -f '%e s, peak %M KiB' timeout "$guard" "$HOSTILE_INPUTS" "$work"/in/read-* ||
    fail "core: an input that is read broke a promise"

echo "== brevane-cli"
for input in "$work"/in/*; do
    name=$(basename "$input")
    case $name in refused-*) want=2 ;; *) want=0 ;; esac
    for use in roster check add-army; do
        rm -f "$work/copy.bva"
        if [ "$want" = 2 ]; then truncate -s 50G "$work/copy.bva"; else cp "$input" "$work/copy.bva"; fi
        case $use in
        roster) measure "$name" "$BREVANE_CLI" roster "$input" ;;
        check) measure "$name" "$BREVANE_CLI" check "$input" ;;
        add-army) measure "$name" "$BREVANE_CLI" add "$work/copy.bva" --nation "$nation" --entry "$entry" ;;
        esac
        if [ "$want" = 2 ]; then
            [ "$rc" -eq 2 ] || fail "$name $use: exit $rc, expected 2"
            grep -q "Datafile Error: .*: the file is 50.0 GiB, more than the .* that can be read" "$work/err" ||
                fail "$name $use: $(head -c 300 "$work/err")"
        elif [ "$use" = roster ] && [ "$rc" -ne 0 ]; then
            fail "$name $use: exit $rc: $(head -c 300 "$work/err")"
        fi
    done
    for use in catalog lint add-nation; do
        cp "$army.orig" "$army"
        case $use in
        catalog) measure "$name" "$BREVANE_CLI" catalog "$input" ;;
        lint) measure "$name" "$BREVANE_CLI" lint "$input" ;;
        add-nation) measure "$name" "$BREVANE_CLI" add "$army" --nation "$input" --entry "$entry" ;;
        esac
        [ "$use" != add-nation ] || [ "$rc" -ne 0 ] || fail "$name $use: an army file taken as a nation file"
        cmp -s "$army" "$army.orig" || fail "$name $use: the army changed"
    done
    [ "$(stat -c %s "$work/in/refused-sparse-50G.bva")" -eq 53687091200 ] || fail "the sparse file changed"
done

echo "== standard input"
use=roster
stdin=$work/in/refused-sparse-50G.bva measure "a file beyond the limit" "$BREVANE_CLI" roster -
[ "$rc" -eq 2 ] && grep -q "standard input is 50.0 GiB, more than the" "$work/err" || fail "stdin file: $(cat "$work/err")"
stdin=$work/in/read-element-name-50M.bva measure "50 MiB element name" "$BREVANE_CLI" roster -
[ "$rc" -eq 0 ] || fail "stdin 50 MiB: exit $rc"
# A long one: 100 MB of blanks between the rows.
{
    printf '<BV_ARMY NATION="France" YEAR="1805"><BV_INFANTRY NAME="Inf: Line" MORALE="Veteran"/>'
    head -c 100000000 /dev/zero | tr '\0' ' '
    printf '</BV_ARMY>'
} >"$work/long.bva"
stdin=$work/long.bva measure "100 MB (a file)" "$BREVANE_CLI" roster -
[ "$rc" -eq 0 ] || fail "long stdin: exit $rc: $(cat "$work/err")"
rc=0
start=$(date +%s.%N)
/usr/bin/time -f '%e %M' -o "$work/time" "$BREVANE_CLI" roster - <"$work/long.bva" >/dev/null 2>"$work/err" || rc=$?
read -r seconds kib < <(tail -n 1 "$work/time")
printf '%-34s %-10s %7s s %8s MiB  exit %d\n' "100 MB (a pipe)" roster "$seconds" "$((kib / 1024))" "$rc"
cat "$work/long.bva" | "$BREVANE_CLI" roster - >/dev/null 2>"$work/err" || fail "long stdin through a pipe: $(cat "$work/err")"
# Endless: under an address space smaller than the limit, memory runs out first, which is said. (Not
# under the sanitizers, which need more address space than that for themselves. The list of libraries is
# read whole first: grep -q ending the pipe early would make ldd fail under pipefail.)
libraries=$(ldd "$BREVANE_CLI" 2>/dev/null || true)
if [[ $libraries == *libasan* ]]; then
    echo "endless standard input: skipped under the address sanitizer"
else
    rc=0
    (ulimit -v 1048576 && exec /usr/bin/time -f '%e %M' -o "$work/time" "$BREVANE_CLI" check - </dev/zero) >/dev/null 2>"$work/err" || rc=$?
    read -r seconds kib < <(tail -n 1 "$work/time") || true
    printf '%-34s %-10s %7s s %8s MiB  exit %d\n' "endless (/dev/zero), 1 GiB space" check "$seconds" "$((${kib:-0} / 1024))" "$rc"
    [ "$rc" -eq 2 ] && grep -q "standard input.*not enough memory to read its" "$work/err" ||
        fail "endless stdin: exit $rc: $(cat "$work/err")"
    rc=0
    (ulimit -v 1048576 && exec "$BREVANE_CLI" roster - < <(cat /dev/zero)) >/dev/null 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] && grep -q "not enough memory" "$work/err" || fail "endless pipe: exit $rc: $(cat "$work/err")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "PASS: every large input refused with its size or read with brief messages"
