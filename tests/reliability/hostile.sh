#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile files through core and through brevane-cli: the small ones of tests/fixtures/hostile and, made
# here, the large ones (a million levels of nesting, a 100 MB attribute, 200,000 attributes), a FIFO and a
# folder given as the file. Each is tried as an army file, a nation file and a paste or drop payload
# (hostile_inputs), and as the army and the nation file of every brevane-cli command. A refused file must
# be told with a "Datafile Error" and change nothing; a file that is read must give an army that saves as
# well-formed XML. Prints the time each input took; `timeout` only guards against a hang.
set -euo pipefail

: "${BREVANE_CLI:?}" "${HOSTILE_INPUTS:?}" "${FIXTURES:?}" "${SOURCE:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home" TMPDIR="$work"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$work/in" "$work/saved"
guard=${HOSTILE_TIMEOUT:-300}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# ---- the inputs: the same corpus as the desktop tests' -----------------------------------------------
source "$(dirname "$0")/../e2e/hostile_inputs.bash"
hostile_make_inputs "$work/in"

refused=("$work"/in/refused-*)
read=("$work"/in/read-*)

# ---- core -------------------------------------------------------------------------------------------
echo "== core: army file, nation file, payload"
timeout "$guard" "$HOSTILE_INPUTS" --expect-refused "${refused[@]}" || fail "core: a refused input broke a promise"
HOSTILE_SAVED_DIR="$work/saved" timeout "$guard" "$HOSTILE_INPUTS" "${read[@]}" ||
    fail "core: an input that is read broke a promise"
if command -v xmllint >/dev/null; then
    for saved in "$work"/saved/*; do
        # The files as written, without the document type: another reader must take them as they are.
        xmllint --noout --nonet --huge "$saved" 2>"$work/xmllint.err" ||
            fail "$(basename "$saved"): the saved army is not well-formed: $(head -3 "$work/xmllint.err")"
    done
fi

# ---- brevane-cli ------------------------------------------------------------------------------------
# Runs a command under the hang guard; prints its time and exit status; leaves stderr in $work/err.
run() {
    local start end rc=0
    start=$(date +%s.%N)
    timeout "$guard" "$@" >/dev/null 2>"$work/err" </dev/null || rc=$?
    end=$(date +%s.%N)
    printf '%-42s %-8s %6.3f s  exit %d\n' "$(basename "$input")" "$use" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$rc"
    return $rc
}

army="$work/army.bva"
printf '<BV_ARMY NATION="France" YEAR="1805"><BV_INFANTRY NAME="Inf: Line" MORALE="Veteran"/></BV_ARMY>' >"$army.orig"
france="$SOURCE/Data/Nations/France.xml"
entry='Infantry/Line Infantry (Crack)'

echo "== brevane-cli: roster, catalog, add"
for input in "${refused[@]}" "${read[@]}"; do
    name=$(basename "$input")
    case "$name" in refused-*) want=refused ;; *) want=read ;; esac

    use=roster rc=0
    run "$BREVANE_CLI" roster "$input" || rc=$?
    if [ "$want" = refused ]; then
        [ "$rc" -eq 2 ] && grep -q '^brevane-cli: Datafile Error: ' "$work/err" ||
            fail "$name: roster exit $rc, expected 2 with a Datafile Error: $(head -c 300 "$work/err")"
    else
        [ "$rc" -eq 0 ] || fail "$name: roster exit $rc: $(head -c 300 "$work/err")"
    fi

    use=catalog rc=0
    run "$BREVANE_CLI" catalog "$input" || rc=$?
    if [ "$want" = refused ]; then
        [ "$rc" -eq 2 ] && grep -q '^brevane-cli: Datafile Error: ' "$work/err" ||
            fail "$name: catalog exit $rc, expected 2 with a Datafile Error"
    else
        [ "$rc" -eq 0 ] || fail "$name: catalog exit $rc: $(head -c 300 "$work/err")"
    fi

    # As the nation file of add: the army is never changed (a file that is read has no such entry).
    cp "$army.orig" "$army"
    use=add-nat rc=0
    run "$BREVANE_CLI" add "$army" --nation "$input" --entry "$entry" || rc=$?
    [ "$rc" -ne 0 ] || fail "$name: add with it as the nation file succeeded"
    cmp -s "$army" "$army.orig" || fail "$name: add with it as the nation file changed the army"

    # As the army file of add: a refused army is left as it was; one that is read gets the entry.
    [ -f "$input" ] || continue
    copy="$work/copy-$name"
    cp "$input" "$copy"
    use=add-army rc=0
    run "$BREVANE_CLI" add "$copy" --nation "$france" --entry "$entry" || rc=$?
    if [ "$want" = refused ]; then
        [ "$rc" -eq 2 ] || fail "$name: add to it exit $rc, expected 2"
        cmp -s "$copy" "$input" || fail "$name: add to a refused army changed it"
    elif [ "$rc" -eq 0 ]; then
        if command -v xmllint >/dev/null; then
            xmllint --noout --nonet --huge "$copy" 2>/dev/null || fail "$name: add saved an army that is not well-formed"
        fi
    else
        fail "$name: add to it exit $rc: $(head -c 300 "$work/err")"
    fi
    rm -f "$copy"
    leftovers=$(find "$work" -maxdepth 1 -name '.*.tmp' | wc -l)
    [ "$leftovers" -eq 0 ] || fail "$name: a save left a temporary file"
done

count=$((${#refused[@]} + ${#read[@]}))
if [ "$failures" -ne 0 ]; then
    echo "$failures failed, $count inputs"
    exit 1
fi
echo "$count inputs, none broke a promise"
