#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes each system call by which brevane-cli add reads and saves an army fail in turn, with strace's
# fault injection: every openat, write, fsync, linkat, rename, fchmod, fchown and close on the army's
# folder or on a file in it. Whatever fails, a save that exits 0 has written the new army, one that fails
# says why on stderr and leaves the old army as it was, and nothing is left beside it. Skipped where
# strace is missing or may not trace.
set -euo pipefail

: "${BREVANE_CLI:?}" "${SOURCE:?}"
if ! command -v strace >/dev/null; then
    echo "strace is not installed: skipped"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$work/armies"
france="$SOURCE/Data/Nations/France.xml"
entry='Infantry/Line Infantry (Crack)'
folder="$work/armies"
army="$folder/army.bva"
calls='openat,write,fsync,fdatasync,linkat,rename,renameat,renameat2,fchmod,fchown,close,unlink,unlinkat'

# The leak checker of a sanitizer build cannot run under a tracer; the leaks are the other tests' concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

printf '<BV_ARMY NATION="France" YEAR="1805"><BV_INFANTRY NAME="Inf: Old" MORALE="Veteran"/></BV_ARMY>' >"$work/old.bva"
chmod 0640 "$work/old.bva"
save() { "$BREVANE_CLI" add "$army" --nation "$france" --entry "$entry"; }

# A save without faults: the new army, and the calls it makes.
cp -p "$work/old.bva" "$army"
if ! strace -f -qq -o "$work/trace" -e trace="$calls" "$BREVANE_CLI" --help >/dev/null 2>&1; then
    echo "strace may not trace here: skipped"
    exit 0
fi
strace -f -qq -o "$work/trace" -e trace="$calls" "$BREVANE_CLI" add "$army" --nation "$france" \
    --entry "$entry" >/dev/null || { echo "FAIL: the save without faults failed" >&2; exit 1; }
cp "$army" "$work/new.bva"

# The n-th call of each kind that touches the folder: openat, linkat, rename and unlink by path, the
# others by a descriptor that an openat in the folder returned.
awk -v folder="$folder" '
    {
        line = $0
        sub(/^[0-9]+ +/, "", line)
        name = line
        sub(/\(.*/, "", name)
        if (name !~ /^[a-z0-9_]+$/) next
        count[name]++
        args = line
        sub(/^[a-z0-9_]+\(/, "", args)
        result = line
        sub(/.*\) += /, "", result)
        split(args, a, ", ")
        fd = a[1]
        mine = index(line, folder) > 0
        if (name == "openat" && mine && result ~ /^[0-9]+/) open[result + 0] = 1
        if (name ~ /^(write|fsync|fdatasync|fchmod|fchown|close)$/ && (fd + 0) in open) mine = 1
        if (name == "close" && (fd + 0) in open) delete open[fd + 0]
        if (mine) print name, count[name]
    }' "$work/trace" >"$work/points"
echo "$(wc -l <"$work/points") calls on the army's folder to make fail"

tried=0
while read -r name nth; do
    for error in EIO ENOSPC; do
        [ "$error" = ENOSPC ] && [ "$name" != write ] && [ "$name" != openat ] && [ "$name" != linkat ] && continue
        cp -p "$work/old.bva" "$army"
        rc=0
        strace -f -qq -o /dev/null -e trace="$name" -e inject="$name:error=$error:when=$nth" \
            "$BREVANE_CLI" add "$army" --nation "$france" --entry "$entry" >/dev/null 2>"$work/err" || rc=$?
        tried=$((tried + 1))
        what="$name #$nth fails with $error"
        if [ "$rc" -eq 0 ]; then
            cmp -s "$army" "$work/new.bva" || fail "$what: exit 0, but the army is not the new one"
            [ "$(stat -c %a "$army")" = 640 ] || fail "$what: the army's permissions changed"
        else
            cmp -s "$army" "$work/old.bva" || fail "$what: exit $rc, but the old army was changed"
            [ -s "$work/err" ] || fail "$what: exit $rc without a reason"
        fi
        beside=$(find "$folder" -mindepth 1 ! -name army.bva)
        [ -z "$beside" ] || fail "$what: left beside the army: $beside"
        printf '%-24s exit %d  %s\n' "$what" "$rc" "$(head -c 160 "$work/err" | tr '\n' ' ')"
    done
done <"$work/points"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed, $tried injected faults"
    exit 1
fi
echo "$tried injected faults, none broke a promise"
