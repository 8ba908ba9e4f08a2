# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the command-line tests: a scratch folder $tmp removed on exit, fail, and expect_status.

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command with stdout and stderr kept in $tmp/out and $tmp/err and checks its exit status.
expect_status() {
    local want=$1
    shift
    local rc=0
    "$@" >"$tmp/out" 2>"$tmp/err" || rc=$?
    [ "$rc" -eq "$want" ] || fail "exit status $rc, expected $want: $* (stderr: $(cat "$tmp/err"))"
}
