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
if [ -s "$tmp/out" ] || [ -s "$tmp/err" ]; then fail "findings in the bundled nations: $(cat "$tmp/out" "$tmp/err")"; fi

# A file with mistakes: FILE:LINE: message on stdout, one a line, in the order of the file; status 1.
expect_status 1 "$BREVANE_CLI" lint "$fx/lint-mistakes.xml"
[ ! -s "$tmp/err" ] || fail "findings went to stderr: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/out")" -eq 28 ] || fail "findings: $(cat "$tmp/out")"
grep -qxF "$fx/lint-mistakes.xml:8: INFTYPE \"Line\": INFDATA: YMIN 1812 is after YMAX 1810: no year is covered" \
    "$tmp/out" || fail "no YMIN after YMAX finding: $(cat "$tmp/out")"
grep -qF "$fx/lint-mistakes.xml:36: RANDOM: a comment among the periods" "$tmp/out" || fail "no comment finding"
cut -d: -f2 "$tmp/out" | sort -n -c || fail "findings out of line order"

# A leader offered in years in which his nation fields no units: one finding for each run of such years.
expect_status 1 "$BREVANE_CLI" lint "$fx/lint-leader-no-units.xml"
[ "$(cat "$tmp/out")" = "$fx/lint-leader-no-units.xml:12: LDRDATA \"Alone\": offered in 1811-1813, in which the nation fields no units" ] ||
    fail "leader in years without units: $(cat "$tmp/out")"

# The path is printed as given, so a relative one stays relative.
(cd "$fx" && "$BREVANE_CLI" lint lint-mistakes.xml || true) | head -1 | grep -q '^lint-mistakes.xml:7: ' ||
    fail "relative path"

# Several files: a sound one adds nothing, one with findings makes the status 1.
expect_status 1 "$BREVANE_CLI" lint "$DATA/Nations/France.xml" "$fx/lint-mistakes.xml"
! grep -q 'France.xml' "$tmp/out" || fail "findings for France"

# A nation by its name, as the other commands take it: the findings name its file.
expect_status 0 "$BREVANE_CLI" lint france prussia
[ ! -s "$tmp/out" ] || fail "findings for France or Prussia: $(cat "$tmp/out")"

# Files that cannot be read: the datafile message on stderr on one line, status 2, the others still
# checked.
expect_status 2 "$BREVANE_CLI" lint "$fx/broken-line12.xml"
grep -qx "brevane-cli: Datafile Error: $fx/broken-line12.xml: Line 12  Column 55: .*" "$tmp/err" ||
    fail "wrong message: $(cat "$tmp/err")"
expect_status 2 "$BREVANE_CLI" lint "$tmp/no-such-nation.xml" "$fx/lint-mistakes.xml"
grep -qx "brevane-cli: Datafile Error: $tmp/no-such-nation.xml: No such file or directory" "$tmp/err" ||
    fail "a missing file: $(cat "$tmp/err")"
grep -q 'lint-mistakes.xml:7: ' "$tmp/out" || fail "the readable file was not checked"
expect_status 2 "$BREVANE_CLI" lint Frnace
grep -q "^brevane-cli: no file 'Frnace', and no nation of that name" "$tmp/err" || fail "Frnace: $(cat "$tmp/err")"

# Usage errors: the message and where to look on stderr, status 1 as for every command.
expect_status 1 "$BREVANE_CLI" lint
grep -q '^brevane-cli lint: no nation file' "$tmp/err" || fail "no message: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/err")" -eq 2 ] && grep -qx "Try 'brevane-cli help lint'." "$tmp/err" ||
    fail "a usage error is not one line and the hint: $(cat "$tmp/err")"
expect_status 1 "$BREVANE_CLI" lint --strict "$fx/lint-mistakes.xml"
grep -q "^brevane-cli lint: unknown option '--strict'" "$tmp/err" || fail "--strict: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "a usage error checked a file"
expect_status 0 "$BREVANE_CLI" lint --help
grep -q '^usage: brevane-cli lint' "$tmp/out" || fail "--help"
expect_status 0 "$BREVANE_CLI" --help
grep -q '^  lint NATIONFILE' "$tmp/out" || fail "lint is not in the command list"

echo "lint: all checks passed"
