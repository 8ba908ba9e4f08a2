#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli lint: one line per finding, the bundled nations clean, and the exit statuses.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}" "${DATA:?}"

fx="$FIXTURES/catalog"
# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"

# Every bundled nation passes.
expect_status 0 "$BREVANE_CLI" lint "$DATA"/Nations/*.xml
[ ! -s "$tmp/out" ] && [ ! -s "$tmp/err" ] || fail "findings in the bundled nations: $(cat "$tmp/out" "$tmp/err")"

# A file with mistakes: FILE:LINE: message on stdout, one a line, in the order of the file; status 1.
expect_status 1 "$BREVANE_CLI" lint "$fx/lint-mistakes.xml"
[ ! -s "$tmp/err" ] || fail "findings went to stderr: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/out")" -eq 25 ] || fail "findings: $(cat "$tmp/out")"
grep -qxF "$fx/lint-mistakes.xml:8: INFTYPE \"Line\": INFDATA: YMIN 1812 is after YMAX 1810: no year is covered" \
    "$tmp/out" || fail "no YMIN after YMAX finding: $(cat "$tmp/out")"
grep -qF "$fx/lint-mistakes.xml:36: RANDOM: a comment among the periods" "$tmp/out" || fail "no comment finding"
cut -d: -f2 "$tmp/out" | sort -n -c || fail "findings out of line order"

# The path is printed as given, so a relative one stays relative.
(cd "$fx" && "$BREVANE_CLI" lint lint-mistakes.xml || true) | head -1 | grep -q '^lint-mistakes.xml:7: ' ||
    fail "relative path"

# Several files: a sound one adds nothing, one with findings makes the status 1.
expect_status 1 "$BREVANE_CLI" lint "$DATA/Nations/France.xml" "$fx/lint-mistakes.xml"
! grep -q 'France.xml' "$tmp/out" || fail "findings for France"

# Files that cannot be read: the datafile message on stderr, status 2, the others still checked.
expect_status 2 "$BREVANE_CLI" lint "$fx/broken-line12.xml"
grep -qx 'Datafile Error:' "$tmp/err" || fail "no Datafile Error heading: $(cat "$tmp/err")"
grep -qF "broken-line12.xml: Line 12  Column 55" "$tmp/err" || fail "wrong position: $(cat "$tmp/err")"
expect_status 2 "$BREVANE_CLI" lint "$tmp/no-such-nation.xml" "$fx/lint-mistakes.xml"
grep -qF "no-such-nation.xml" "$tmp/err" || fail "a missing file is not named"
grep -q 'lint-mistakes.xml:7: ' "$tmp/out" || fail "the readable file was not checked"

# Usage errors: the message and the usage on stderr, status 3.
expect_status 3 "$BREVANE_CLI" lint
grep -q '^brevane-cli lint: no nation file' "$tmp/err" || fail "no message: $(cat "$tmp/err")"
grep -q '^usage: brevane-cli lint' "$tmp/err" || fail "no usage text on a usage error"
expect_status 3 "$BREVANE_CLI" lint --strict "$fx/lint-mistakes.xml"
expect_status 0 "$BREVANE_CLI" lint --help
grep -q '^usage: brevane-cli lint' "$tmp/out" || fail "--help"
expect_status 0 "$BREVANE_CLI" --help
grep -q '^  lint NATIONFILE' "$tmp/out" || fail "lint is not in the command list"

echo "lint: all checks passed"
