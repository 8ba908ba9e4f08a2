#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two writers at once: pairs of brevane-cli add started together on one army. Each holds the army's lock
# from its read to its rename, so every row of every add that reported success is in the file at the end,
# and an add that could not take the lock in time says why and changes nothing. Then an add against a
# lock that another program holds for longer than the wait: refused, with the reason, status 2.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
nation=$FIXTURES/catalog/Testland.xml
army=$tmp/army.bva
pairs=${PAIRS:-300}

start=$(date +%s.%N)
for ((i = 0; i < pairs; i++)); do
    "$BREVANE_CLI" add "$army" --nation "$nation" --entry 'Infantry/Line (Crack)' >"$tmp/a.out" 2>"$tmp/a.$i" &
    a=$!
    "$BREVANE_CLI" add "$army" --nation "$nation" --entry 'Cavalry/Hussars (Vet)' >"$tmp/b.out" 2>"$tmp/b.$i" &
    b=$!
    rc=0
    wait "$a" || rc=$?
    echo "$rc" >>"$tmp/a.status"
    rc=0
    wait "$b" || rc=$?
    echo "$rc" >>"$tmp/b.status"
done
elapsed=$(echo "$(date +%s.%N) - $start" | bc)

okA=$(grep -cx 0 "$tmp/a.status" || true)
okB=$(grep -cx 0 "$tmp/b.status" || true)
rowsA=$(grep -o '<BV_INFANTRY ' "$army" | wc -l)
rowsB=$(grep -o '<BV_CAVALRY ' "$army" | wc -l)
refused=$((2 * pairs - okA - okB))
for f in "$tmp"/a.* "$tmp"/b.*; do
    case $f in *.status | *.out) continue ;; esac
    [ -s "$f" ] || continue
    grep -q "^brevane-cli add: cannot lock $army: another program is saving it" "$f" ||
        fail "an add failed without saying why: $(cat "$f")"
done
grep -vxq '[02]' "$tmp/a.status" "$tmp/b.status" && fail "an add ended with another status than 0 or 2"
[ "$rowsA" -eq "$okA" ] || fail "$okA adds of Infantry reported success, the army holds $rowsA"
[ "$rowsB" -eq "$okB" ] || fail "$okB adds of Cavalry reported success, the army holds $rowsB"
printf '%d pairs of concurrent add in %.1f s: %d + %d saved, %d refused with the reason, every saved row in the file\n' \
    "$pairs" "$elapsed" "$okA" "$okB" "$refused"

# A lock held longer than the wait: the add is refused after it, with the reason, and changes nothing.
cp "$army" "$tmp/before.bva"
flock "$army" sleep 3 &
holder=$!
sleep 0.3
rc=0
"$BREVANE_CLI" add "$army" --nation "$nation" --entry 'Infantry/Line (Crack)' 2>"$tmp/err" || rc=$?

wait "$holder" 2>/dev/null || true
[ "$rc" -eq 2 ] || fail "an add against a held lock exited $rc"
grep -qx "brevane-cli add: cannot lock $army: another program is saving it (it holds the army's lock); it is not changed" \
    "$tmp/err" || fail "refusal: $(cat "$tmp/err")"
cmp -s "$army" "$tmp/before.bva" || fail "a refused add changed the army"
[ "$(ls -A "$tmp" | grep -c '\.lock')" -eq 0 ] || fail "a lock file was left"
echo PASS
