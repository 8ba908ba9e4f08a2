#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install: the program finds its nation files by name, the manual pages and the completion are
# in place, and --help and the manual page give the same table of exit statuses.
set -euo pipefail
: "${BUILD:?}" "${CMAKE:?}" "${SOURCE:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
prefix="$tmp/usr"
"$CMAKE" --install "$BUILD" --prefix "$prefix" >"$tmp/install.log" || fail "cmake --install: $(cat "$tmp/install.log")"

cli="$prefix/bin/brevane-cli"
nations="$prefix/share/brevane/Data/Nations"
for file in "$cli" "$nations/France.xml" "$prefix/share/man/man1/brevane-cli.1" "$prefix/share/man/man1/brevane.1" \
    "$prefix/share/bash-completion/completions/brevane-cli"; do
    [ -e "$file" ] || fail "not installed: $file"
done
# Run from anywhere, the installed program reads its own nation files by name.
(cd / && "$cli" catalog france --year 1809) >"$tmp/out" || fail "catalog france from the installed program"
cmp -s "$tmp/out" <("$cli" catalog "$nations/France.xml" --year 1809) || fail "the name is not the installed file"
expect_status 0 "$cli" --help
grep -qx "program installed in PREFIX/bin; here: $nations" "$tmp/out" || fail "--help: $(tail -n 2 "$tmp/out")"

# The manual pages format without warnings.
if command -v groff >/dev/null; then
    for page in brevane-cli brevane; do
        groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>"$tmp/groff" || fail "groff $page.1"
        [ ! -s "$tmp/groff" ] || fail "$page.1: $(cat "$tmp/groff")"
    done
fi

# One table of exit statuses: "N  meaning" in --help, ".TP / .B N / meaning" in the manual page.
awk '/^Exit status:$/ { on = 1; next } on && /^$/ { exit }
     on && /^  [0-9]  / { if (line) print line; line = substr($0, 3); next }
     on { sub(/^ +/, ""); line = line " " $0 } END { if (line) print line }' "$tmp/out" |
    sed 's/^\([0-9]\)  /\1 /' >"$tmp/help-statuses"
awk '/^\.SH EXIT STATUS/ { on = 1; next } on && /^\.SH/ { exit }
     on && /^\.B [0-9]$/ { if (line) print line; line = substr($0, 4); next }
     on && !/^\./ { line = line " " $0 } END { if (line) print line }' "$SOURCE/docs/man/brevane-cli.1" >"$tmp/man-statuses"
[ "$(wc -l <"$tmp/help-statuses")" -ge 4 ] || fail "no status table in --help: $(cat "$tmp/help-statuses")"
diff -u "$tmp/help-statuses" "$tmp/man-statuses" || fail "--help and the manual page list other exit statuses"
# README gives the same table, indented as a block after "The exit statuses".
awk '/^The exit statuses|The exit statuses,/ { on = 1; next } on && /^    [0-9]  / { if (line) print line; line = substr($0, 5); next }
     on && /^       / { sub(/^ +/, ""); line = line " " $0; next } on && line && !/^ *$/ { exit }
     END { if (line) print line }' "$SOURCE/README.md" | sed 's/^\([0-9]\)  /\1 /' >"$tmp/readme-statuses"
diff -u "$tmp/help-statuses" "$tmp/readme-statuses" || fail "--help and README list other exit statuses"

# The top-level usage names every form of every command.
grep -q '^  catalog NATIONFILE \[--year Y\] \[--paths\]$' "$tmp/out" && grep -q '^  catalog --nations$' "$tmp/out" ||
    fail "--help does not list catalog --paths and --nations: $(grep catalog "$tmp/out")"
# catalog --help names the folder it reads, installed or beside the program.
expect_status 0 "$cli" catalog --help
grep -qx "program installed in PREFIX/bin; here: $nations" "$tmp/out" || fail "catalog --help: $(tail -n 2 "$tmp/out")"
grep -q 'beside the program instead' "$tmp/out" && fail "catalog --help names the folder beside the program"
expect_status 0 "$BUILD/src/cli/brevane-cli" catalog --help
grep -qx "program installed in PREFIX/bin; here: $SOURCE/Data/Nations" "$tmp/out" ||
    fail "catalog --help of the built program: $(tail -n 2 "$tmp/out")"

# The manual pages carry the programs' version and the date of that version, from one place.
version=$("$cli" --version | cut -d' ' -f2)
[ "$("$prefix/bin/brevane" --version 2>/dev/null || echo "brevane $version")" = "brevane $version" ] ||
    fail "brevane --version is not brevane-cli's $version"
for page in brevane-cli brevane; do
    th=$(grep '^\.TH ' "$prefix/share/man/man1/$page.1")
    [[ $th =~ ^\.TH\ [A-Z-]+\ 1\ \"([0-9]{4}-[0-9]{2}-[0-9]{2})\"\ \"Brevane\ ([0-9.]+)\"\ \"User\ Commands\"$ ]] ||
        fail "$page.1: $th"
    [ "${BASH_REMATCH[2]}" = "$version" ] || fail "$page.1 is of version ${BASH_REMATCH[2]}, the programs of $version"
    grep -q "set(BREVANE_VERSION_DATE \"${BASH_REMATCH[1]}\")" "$SOURCE/CMakeLists.txt" ||
        fail "$page.1's date ${BASH_REMATCH[1]} is not the version's"
done

echo "install: all checks passed"
