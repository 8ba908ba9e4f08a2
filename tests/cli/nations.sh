#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's own nations folder and --nations-dir: one list of nations for every command that takes a
# nation's name, the origin column of catalog --nations --origin, and the plain list left as it was.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}" "${DATA:?}"

fx="$FIXTURES/catalog"
# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/rows.bash
source "$(dirname "$0")/lib/rows.bash"
cli=$BREVANE_CLI
try="Try 'brevane-cli help'."
cd "$tmp"

export XDG_DATA_HOME="$tmp/data"
own="$XDG_DATA_HOME/Quillmere/Brevane/Nations"
find "$DATA/Nations" -maxdepth 1 -type f -name '*.xml' -printf '%f\n' | sed 's/\.xml$//' | LC_ALL=C sort >"$tmp/bundled"
sed 's/$/\tbundled/' "$tmp/bundled" >"$tmp/bundled-origin"

# No own folder: the list is the bundled one, the origin column says so.
row 0 '*' '' "$cli" catalog --nations
diff -u "$tmp/bundled" "$tmp/out" || fail "--nations without an own folder"
row 0 '*' '' "$cli" catalog --nations --origin
diff -u "$tmp/bundled-origin" "$tmp/out" || fail "--nations --origin without an own folder"
row 1 '' "brevane-cli catalog: --origin goes with --nations
Try 'brevane-cli help catalog'." "$cli" catalog France --origin
# --help names the own folder.
expect_status 0 "$cli" catalog --help
grep -qxF "  $own" "$tmp/out" || fail "catalog --help does not name the own folder: $(tail -n 3 "$tmp/out")"

# An own France (Testland's units) and a nation of the player's own; a name no nation may have is not listed.
mkdir -p "$own"
cp "$fx/Testland.xml" "$own/France.xml"
cp "$fx/Testland.xml" "$own/Zealand.xml"
cp "$fx/Testland.xml" "$own/Two"$'\t'"Words.xml"
{
    grep -vx 'France' "$tmp/bundled" | sed 's/$/\tbundled/'
    printf 'France\town\nZealand\town\n'
} | LC_ALL=C sort >"$tmp/expected"
row 0 '*' '' "$cli" catalog --nations --origin
diff -u "$tmp/expected" "$tmp/out" || fail "--nations --origin with an own folder"
# The plain list is still one name a line, for the scripts that read it.
row 0 '*' '' "$cli" catalog --nations
cut -f1 "$tmp/expected" | diff -u - "$tmp/out" || fail "--nations with an own folder"

# Every name is looked up in that one list: catalog, add --nation, lint and check read the own France.
row 0 "$(sed 's/[()]/\\&/g' "$fx/Testland-1805.txt")" '' "$cli" catalog france --year 1805
row 0 "$(sed 's/[()]/\\&/g' "$fx/Testland-1805.txt")" '' "$cli" catalog zeal --year 1805
# Testland's own mistakes, found in the own file.
expect_status 1 "$cli" lint FRANCE
grep -q "^$own/France.xml:[0-9]*: " "$tmp/out" || fail "lint of an own nation names its file: $(cat "$tmp/out")"
row 0 '' '' "$cli" add army.bva --nation France --year 1805 --entry Leaders/Army/Nord --entry Infantry/Line
grep -q 'NATION="France"' army.bva || fail "add --nation France: $(cat army.bva)"
grep -q '"Inf: Line' army.bva || fail "add did not take the own France's Line infantry: $(cat army.bva)"
# check compares the rows with the own France: Est leads a corps there, never an army.
sed 's/ArmyCommand: [^"]*/ArmyCommand: Est/' army.bva >est.bva
row 1 'row 1: commander "ArmyCommand: Est" is not fielded by France as army commander in 1805' '' "$cli" check est.bva
row 2 '' "brevane-cli: no file 'Atlantis', and no nation of that name in .*" "$cli" catalog Atlantis

# A link that leads out of the own folder is no nation of the player's: the bundled Spain stays, and a
# nation that only such a link names is not listed.
ln -s "$DATA/Nations/Spain.xml" "$own/Spain.xml"
ln -s /etc/passwd "$own/Passwd.xml"
row 0 '*' '' "$cli" catalog --nations --origin
diff -u "$tmp/expected" "$tmp/out" || fail "a link out of the own folder is listed"
rm "$own/Spain.xml" "$own/Passwd.xml"

# --nations-dir adds a folder for one run, before the command or among its arguments; its nations come last.
mkdir -p extra
cp "$fx/Testland.xml" extra/Zealand.xml
cp "$fx/Testland.xml" extra/Prussia.xml
for where in before among equals; do
    case $where in
    before) row 0 '*' '' "$cli" --nations-dir extra catalog --nations --origin ;;
    among) row 0 '*' '' "$cli" catalog --nations --nations-dir extra --origin ;;
    equals) row 0 '*' '' "$cli" catalog --nations --origin --nations-dir=extra ;;
    esac
    grep -qx $'Prussia\tadded' "$tmp/out" && grep -qx $'Zealand\tadded' "$tmp/out" &&
        grep -qx $'France\town' "$tmp/out" && grep -qx $'Austria\tbundled' "$tmp/out" ||
        fail "--nations-dir $where: $(cat "$tmp/out")"
done
row 0 "$(sed 's/[()]/\\&/g' "$fx/Testland-1805.txt")" '' "$cli" catalog prussia --year 1805 --nations-dir extra
expect_status 0 "$cli" --help --nations-dir extra
grep -qx "Added for this run (--nations-dir): $tmp/extra" "$tmp/out" || fail "--help does not name the added folder"
# Without the option the next run sees only the bundled and own folders.
row 0 '*' '' "$cli" catalog --nations --origin
diff -u "$tmp/expected" "$tmp/out" || fail "--nations-dir lasted beyond its run"
# After -- it is a file name; a missing folder or value is an error.
row 2 '' "brevane-cli: no file '--nations-dir', and no nation of that name in .*" "$cli" catalog -- --nations-dir
row 2 '' "brevane-cli: --nations-dir: no folder 'missing'" "$cli" catalog --nations --nations-dir missing
row 2 '' "brevane-cli: --nations-dir: no folder ''" "$cli" catalog --nations --nations-dir=
row 1 '' "brevane-cli: --nations-dir needs a folder
$try" "$cli" catalog --nations --nations-dir

echo "nations: all checks passed"
