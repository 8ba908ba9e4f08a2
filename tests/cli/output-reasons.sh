#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The system's own reason for a full standard output in the large formats too (html and pdf fill the
# stream's buffer before the end), and catalog --nations listing only the nations that can be loaded.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}" "${SOURCE:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/prefix.bash
source "$(dirname "$0")/lib/prefix.bash"

army=$SOURCE/docs/examples/France-1805-III-Corps.bva
for format in html pdf tsv; do
    rc=0
    "$BREVANE_CLI" roster "$army" --format "$format" -o - >/dev/full 2>"$tmp/err" || rc=$?
    [ "$rc" -eq 3 ] || fail "$format to a full standard output exited $rc"
    grep -qx "brevane-cli roster: cannot write to standard output: No space left on device" "$tmp/err" ||
        fail "$format to a full standard output: $(cat "$tmp/err")"
done

make_prefix
nations=$tmp/prefix/share/brevane/Data/Nations
ln -s /etc/passwd "$nations/Passwd.xml"
ln -s France.xml "$nations/Alias.xml"
expect_status 0 "$cli" catalog --nations
grep -qx Passwd "$tmp/out" && fail "--nations lists a link leading out of the folder"
grep -qx Alias "$tmp/out" || fail "--nations left out a link within the folder: $(cat "$tmp/out")"
cp "$tmp/out" "$tmp/listed"
while read -r nation; do
    expect_status 0 "$cli" catalog "$nation"
done <"$tmp/listed"
echo PASS
