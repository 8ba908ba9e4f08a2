# SPDX-License-Identifier: GPL-3.0-or-later
# A command line as one row of a table: its status, what it writes on stdout and what on stderr. Needs
# lib/expect.bash.

# The lines of a stream against a pattern: '' nothing at all, '*' anything, else an extended regular
# expression that every line matches whole, with as many lines as the pattern holds (lines of the
# pattern are separated by newlines).
lines_are() { # what file pattern
    local what=$1 file=$2 pattern=$3
    case $pattern in
    '*') ;;
    '') [ ! -s "$file" ] || fail "$what: expected nothing, got: $(cat "$file")" ;;
    *)
        local -a want
        mapfile -t want <<<"$pattern"
        [ "$(wc -l <"$file")" -eq "${#want[@]}" ] || fail "$what: expected ${#want[@]} line(s), got: $(cat "$file")"
        local n=0 line
        while IFS= read -r line; do
            grep -Eqx -- "${want[n]}" <<<"$line" || fail "$what: line $((n + 1)): expected /${want[n]}/, got: $line"
            n=$((n + 1))
        done <"$file"
        ;;
    esac
}

# row STATUS STDOUT STDERR COMMAND...
row() {
    local status=$1 out=$2 err=$3
    shift 3
    expect_status "$status" "$@"
    lines_are "stdout of $*" "$tmp/out" "$out"
    lines_are "stderr of $*" "$tmp/err" "$err"
}
