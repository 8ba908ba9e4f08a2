#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Input too large to read: a sparse file beyond the size limit through every command that reads a file,
# standard input beyond it, standard input without end where memory runs out first, and quoted texts cut
# to a readable length.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"

big=$tmp/big.bva
truncate -s 50G "$big"
refused() { # what the message must say about the file
    grep -q "^brevane-cli: Datafile Error: $1: the file is 50.0 GiB, more than the .* that can be read$" "$tmp/err" ||
        fail "no size message for $1: $(cat "$tmp/err")"
}
expect_status 2 "$BREVANE_CLI" roster "$big"
refused "$big"
expect_status 2 "$BREVANE_CLI" check "$big"
refused "$big"
expect_status 2 "$BREVANE_CLI" add "$big" --nation "$FIXTURES/catalog/Testland.xml" --entry Infantry
refused "$big"
expect_status 2 "$BREVANE_CLI" catalog "$big"
refused "$big"
expect_status 2 "$BREVANE_CLI" lint "$big"
grep -q "50.0 GiB" "$tmp/err" || fail "lint: $(cat "$tmp/err")"
army=$tmp/army.bva
expect_status 2 "$BREVANE_CLI" add "$army" --nation "$big" --entry Infantry
refused "$big"
[ ! -e "$army" ] || fail "an army was made from a nation that cannot be read"

# Standard input: a file beyond the limit is refused before it is read.
expect_status 2 "$BREVANE_CLI" roster - <"$big"
grep -q "standard input is 50.0 GiB, more than the" "$tmp/err" || fail "stdin file: $(cat "$tmp/err")"
# Without end, under an address space too small for the limit: memory runs out first, which is said too.
# (Not under the address sanitizer, which needs more address space than that for itself. The list of
# libraries is read whole first: grep -q ending the pipe early would make ldd fail under pipefail.)
libraries=$(ldd "$BREVANE_CLI" 2>/dev/null || true)
if [[ $libraries != *libasan* ]]; then
    rc=0
    (ulimit -v 1048576 && exec "$BREVANE_CLI" check - </dev/zero) >"$tmp/out" 2>"$tmp/err" || rc=$?
    [ "$rc" -eq 2 ] || fail "endless stdin under a memory limit: status $rc: $(cat "$tmp/err")"
    grep -q "standard input.*not enough memory to read its" "$tmp/err" || fail "endless stdin: $(cat "$tmp/err")"
fi

# A name of a megabyte is quoted by its first 80 characters and its length.
name=$(head -c 1048576 /dev/zero | tr '\0' Q)
printf '<BV_ARMY NATION="France"><%s/></BV_ARMY>' "$name" >"$tmp/named.bva"
expect_status 0 "$BREVANE_CLI" check "$tmp/named.bva"
[ "$(wc -c <"$tmp/err")" -lt 400 ] || fail "check wrote $(wc -c <"$tmp/err") bytes of warnings"
grep -q "Q\{80\}\.\.\. (1048576 characters)" "$tmp/err" || fail "quoted name: $(head -c 300 "$tmp/err")"
echo "PASS"
