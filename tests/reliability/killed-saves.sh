#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills 200 saves of a 5 MB army (brevane-cli add, which opens, appends a row and saves) with SIGKILL at
# random moments. After every kill the army parses and is byte for byte the old army or the new one; a
# file left beside it (possible only in the moment between giving the new file its hidden name and
# renaming it) is removed by the next save, so after a last save nothing is left.
set -euo pipefail

: "${BREVANE_CLI:?}" "${SOURCE:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$work/armies"
kills=${KILLED_SAVES:-200}
france="$SOURCE/Data/Nations/France.xml"
entry='Infantry/Line Infantry (Crack)'
army="$work/armies/army.bva"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The old army: about 5 MB of rows.
{
    printf '<BV_ARMY NATION="France" YEAR="1805">'
    seq 40000 | awk '{ printf "<BV_INFANTRY NAME=\"Inf: Line %d\" FormFeed=\"no\" MORALE=\"Veteran\" SHOCK=\"no\" SKIRMISH=\"no\" FANATIC=\"no\" ENGINEER=\"no\" HOLYSTANDARD=\"no\"/>", $1 }'
    printf '</BV_ARMY>'
} >"$work/old.bva"
echo "old army: $(stat -c %s "$work/old.bva") bytes"

# The new army, from a save that nobody stops; it also tells how long a save takes.
cp "$work/old.bva" "$army"
start=$(date +%s%N)
timeout 120 "$BREVANE_CLI" add "$army" --nation "$france" --entry "$entry" || fail "the save without a kill failed"
took=$((($(date +%s%N) - start) / 1000000))
cp "$army" "$work/new.bva"
cmp -s "$work/old.bva" "$work/new.bva" && fail "the save changed nothing"
# Both parse, so an army that is byte for byte one of them parses too.
for version in old new; do
    timeout 60 "$BREVANE_CLI" roster "$work/$version.bva" >/dev/null || fail "the $version army does not parse"
done
: >"$work/left"
echo "one save: $took ms"

old=0 new=0 left=0
for ((i = 1; i <= kills; i++)); do
    cp "$work/old.bva" "$army"
    # Anywhere from the start of the program to a little after a save would have ended.
    delay=$(awk -v seed="$RANDOM$i" -v ms="$took" 'BEGIN { srand(seed); printf "%.4f", rand() * ms * 1.1 / 1000 }')
    "$BREVANE_CLI" add "$army" --nation "$france" --entry "$entry" >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    if cmp -s "$army" "$work/old.bva"; then
        old=$((old + 1))
    elif cmp -s "$army" "$work/new.bva"; then
        new=$((new + 1))
    else
        cp "$army" "$work/broken.bva"
        fail "kill $i after ${delay}s: the army is neither the old nor the new one ($(stat -c %s "$army") bytes)"
    fi
    # A file left beside the army stays there until a save runs to its end.
    find "$work/armies" -mindepth 1 ! -name army.bva -printf '%f\n' >>"$work/left"
done
left=$(sort -u "$work/left" | wc -l)
echo "$kills kills: $old left the old army, $new the new one; $left left a file beside it"

# A last save removes whatever killed saves left.
cp "$work/old.bva" "$army"
timeout 120 "$BREVANE_CLI" add "$army" --nation "$france" --entry "$entry" || fail "the last save failed"
cmp -s "$army" "$work/new.bva" || fail "the last save did not write the new army"
beside=$(find "$work/armies" -mindepth 1 ! -name army.bva)
[ -z "$beside" ] || fail "left beside the army after a save: $beside"
echo "no kill lost or broke the army, and nothing is left beside it"
