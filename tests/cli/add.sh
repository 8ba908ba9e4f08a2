#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# brevane-cli add: catalog entries appended to an army file, the army forms they give, and the statuses.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

fx="$FIXTURES/catalog"
# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"

# The army's root start tag, then one line per army element, as saved.
elements() {
    grep -o '<BV_[A-Z]*[ />][^>]*>' "$1" | grep -v '^</'
}

add() {
    "$BREVANE_CLI" add "$@"
}

# A new army: leaders from each echelon, a random leader, and units of every kind.
army="$tmp/army.bva"
expect_status 0 add "$army" --nation "$fx/Testland.xml" --year 1805 --seed 7 \
    --entry 'Leaders/Army/Nord (B)' \
    --entry 'Leaders/Corp/Random Leader' \
    --entry 'Leaders/Corp/Est (A)' \
    --entry 'Infantry/Line (Vet)' \
    --entry 'Cavalry/Hussars (Vet)' \
    --entry 'Artillery/Foot 12pdr (Vet)' \
    --entry 'Leaders/Division/Nord (C)' \
    --entry 'Special Units/Infantry/Sappers (Gdr)' \
    --entry 'Special Units/Cavalry/Mamelukes (Crack)'
elements "$army" >"$tmp/got"
letter=$(sed -n 's/.*NAME="CorpCommand: Random Leader" FormFeed="yes" RATING="\([A-H]\)".*/\1/p' "$tmp/got")
[ -n "$letter" ] || fail "no random corps leader rated A to H: $(cat "$tmp/got")"
cat >"$tmp/expected" <<XML
<BV_ARMY NATION="Testland" YEAR="1805">
<BV_ARMYLEADER NAME="ArmyCommand: Nord" FormFeed="no" RATING="B" LEVEL="0" NORMALMORALE="60" DEFENSEMORALE="75" FANATIC="no" CAVALRY="no"/>
<BV_CORPLEADER NAME="CorpCommand: Random Leader" FormFeed="yes" RATING="$letter" LEVEL="1" NORMALMORALE="60" DEFENSEMORALE="75" FANATIC="no" CAVALRY="no"/>
<BV_CORPLEADER NAME="CorpCommand: Est" FormFeed="yes" RATING="A" LEVEL="1" NORMALMORALE="60" DEFENSEMORALE="75" FANATIC="no" CAVALRY="no"/>
<BV_INFANTRY NAME="Inf: Line(Shock)" FormFeed="no" MORALE="Veteran" SHOCK="yes" SKIRMISH="no" FANATIC="no" ENGINEER="no" HOLYSTANDARD="no"/>
<BV_CAVALRY NAME="Cav: Hussars(S)" FormFeed="no" MORALE="Veteran" SHOCK="no" SKIRMISH="yes" FANATIC="no" LANCE="no" CARABINES="no" BOW="no" HOLYSTANDARD="no" KIND="L"/>
<BV_ARTILLERY NAME="Ari: Foot 12pdr" FormFeed="no" MORALE="Veteran" SHOCK="no" HORSE="no" FANATIC="no" LICORNE="no" KIND="H"/>
<BV_DIVISIONLEADER NAME="DivisionCommand: Nord" FormFeed="yes" RATING="C" LEVEL="2" NORMALMORALE="60" DEFENSEMORALE="75" FANATIC="no" CAVALRY="no"/>
<BV_INFANTRY NAME="Inf: Sappers" FormFeed="no" MORALE="Grenadier" SHOCK="no" SKIRMISH="no" FANATIC="no" ENGINEER="yes" HOLYSTANDARD="no"/>
<BV_CAVALRY NAME="Cav: Mamelukes" FormFeed="no" MORALE="Crack" SHOCK="no" SKIRMISH="no" FANATIC="yes" LANCE="no" CARABINES="no" BOW="no" HOLYSTANDARD="no" KIND="M"/>
XML
diff -u "$tmp/expected" "$tmp/got" || fail "saved army"

# The roster derives what the rules need from those attributes (TSV rows, one field per column).
expect_status 0 "$BREVANE_CLI" roster "$army" --format tsv --scale 0
cp "$tmp/out" "$tmp/roster.tsv"
# Checks that the roster row with a field equal to $1 has every other argument as one of its fields.
row_has() {
    awk -F '\t' -v want="$(printf '%s\034' "$@")" '
        BEGIN { n = split(want, w, "\034") - 1 }
        { found = 0; for (i = 1; i <= NF; ++i) if ($i == w[1]) found = 1
          if (!found) next
          for (j = 2; j <= n; ++j) { ok = 0; for (i = 1; i <= NF; ++i) if ($i == w[j]) ok = 1
                                     if (!ok) exit 1 }
          hit = 1; exit 0 }
        END { exit hit ? 0 : 1 }' "$tmp/roster.tsv" || fail "roster row '$1' lacks one of: ${*:2}"
}
declare -A ratingName=([A]=Superior [B]=Exceptional [C]=Inspirational [D]=Gallant [E]=Career [F]=Despicable
                       [G]=Apathetic [H]=unreliable)
row_has 'ArmyCommand: Nord' '(B)' 'Rating=Exceptional  AP=14  ActivationRoll=8  CommandRadius=38"  Morale=60% (in Defense=75%)'
row_has 'CorpCommand: Est' '(A)' 'Rating=Superior  AP=18  ActivationRoll=9  CommandRadius=32"  Morale=60% (in Defense=75%)'
row_has 'DivisionCommand: Nord' '(C)' 'Rating=Inspirational  AP=9  ActivationRoll=7  CommandRadius=24"  Morale=60% (in Defense=75%)'
awk -F '\t' '{ for (i = 1; i <= NF; ++i) if ($i == "CorpCommand: Random Leader") print }' "$tmp/roster.tsv" |
    grep -qF "Rating=${ratingName[$letter]}  AP=" || fail "random leader's roster row"
row_has 'Inf: Line(Shock)' 'Veteran' '4' '<2=60% / <5=55% / <9=40% / <12=20%' 'Shock; '
row_has 'Inf: Sappers' 'Grenadier' '13' 'CF=17; Engineer; '
row_has 'Cav: Hussars(S)' 'Veteran'
row_has 'Ari: Foot 12pdr' 'Veteran'
row_has 'Cav: Mamelukes' 'Crack'

# The same seed rolls the same leader.
expect_status 0 add "$tmp/again.bva" --nation "$fx/Testland.xml" --year 1805 --seed 7 \
    --entry 'Leaders/Army/Nord (B)' --entry 'Leaders/Corp/Random Leader'
grep -qF "NAME=\"CorpCommand: Random Leader\" FormFeed=\"yes\" RATING=\"$letter\"" "$tmp/again.bva" ||
    fail "--seed does not repeat the roll"

# An existing army keeps its elements, NATION and YEAR, and its YEAR is the default catalog year:
# Line (Vet) serves 1805 to 1812 only.
expect_status 0 add "$army" --nation "$fx/entry-paths.xml" --entry 'Infantry/Foot\/Line (Vet)'
expect_status 0 add "$army" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)'
elements "$army" >"$tmp/got"
head -n 10 "$tmp/got" | diff -u "$tmp/expected" - || fail "the existing army changed"
[ "$(sed -n 11p "$tmp/got")" = '<BV_INFANTRY NAME="Inf: Foot/Line" FormFeed="no" MORALE="Veteran" SHOCK="no" SKIRMISH="no" FANATIC="no" ENGINEER="no" HOLYSTANDARD="no"/>' ] ||
    fail "escaped slash: $(sed -n 11p "$tmp/got")"
[ "$(sed -n 12p "$tmp/got")" = '<BV_INFANTRY NAME="Inf: Line(Shock)" FormFeed="no" MORALE="Veteran" SHOCK="yes" SKIRMISH="no" FANATIC="no" ENGINEER="no" HOLYSTANDARD="no"/>' ] ||
    fail "default year from the army: $(sed -n 12p "$tmp/got")"
[ "$(wc -l <"$tmp/got")" -eq 12 ] || fail "element count"

# Of two items with the same text the first counts; a backslash before anything but '/' is itself.
expect_status 0 add "$tmp/paths.bva" --nation "$fx/entry-paths.xml" --entry 'Infantry/Twin (Con)' \
    --entry 'Infantry/Back\ (Elite)'
elements "$tmp/paths.bva" >"$tmp/got"
[ "$(sed -n 1p "$tmp/got")" = '<BV_ARMY NATION="entry-paths" YEAR="1815">' ] || fail "new army root: $(sed -n 1p "$tmp/got")"
grep -qF 'NAME="Inf: Twin(Shock)"' "$tmp/got" || fail "the first of two equal texts"
grep -qF 'NAME="Inf: Back\"' "$tmp/got" || fail "a literal backslash"

# Status 3: an entry that gives no element; nothing is saved, the entry is named.
cp "$army" "$tmp/before.bva"
for entry in 'Leaders/Army' 'Infantry' 'Infantry/No such unit' 'Nothing/At all' 'Infantry/Line (Crack)'; do
    expect_status 3 add "$army" --nation "$fx/Testland.xml" --entry 'Cavalry/Hussars (Vet)' --entry "$entry"
    grep -qF "'$entry'" "$tmp/err" || fail "the failing entry is not named: $(cat "$tmp/err")"
    cmp -s "$army" "$tmp/before.bva" || fail "the army was saved after a failing entry '$entry'"
done
expect_status 3 add "$tmp/new.bva" --nation "$fx/no-random.xml" --entry 'Leaders/Army/Random Leader'
[ ! -e "$tmp/new.bva" ] || fail "an army file was created after a failing entry"

# Status 2: nation or army file cannot be read; the army is untouched.
expect_status 2 add "$army" --nation "$fx/broken-line12.xml" --entry 'Infantry/Line (Vet)'
grep -qF 'Line 12  Column 55' "$tmp/err" || fail "no datafile message: $(cat "$tmp/err")"
expect_status 2 add "$army" --nation "$tmp/missing.xml" --entry 'Infantry/Line (Vet)'
cmp -s "$army" "$tmp/before.bva" || fail "the army changed after a file error"
printf '<BV_ARMY NATION="X" YEAR="1805"><BV_INFANTRY' >"$tmp/broken.bva"
cp "$tmp/broken.bva" "$tmp/broken-before.bva"
expect_status 2 add "$tmp/broken.bva" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)'
grep -q '^brevane-cli: Datafile Error: .*broken.bva: Line 1  Column 44: ' "$tmp/err" ||
    fail "a broken army is not reported: $(cat "$tmp/err")"
cmp -s "$tmp/broken.bva" "$tmp/broken-before.bva" || fail "a broken army file was overwritten"
# Another XML file in the army's place (a nation file, say) is not rewritten as an army.
cp "$fx/Testland.xml" "$tmp/not-an-army.xml"
expect_status 2 add "$tmp/not-an-army.xml" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Crack)'
grep -qF 'not an army file' "$tmp/err" || fail "a file that is no army is not reported: $(cat "$tmp/err")"
cmp -s "$tmp/not-an-army.xml" "$fx/Testland.xml" || fail "a file that is no army was overwritten"

# An army that may not be written: status 2, the file as it was. Root may write any file, so as root the
# command runs as an unprivileged user; the folder is writable, the file is not.
locked="$tmp/locked"
mkdir "$locked"
cp "$tmp/before.bva" "$locked/army.bva"
chmod 0444 "$locked/army.bva"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 0755 "$tmp"
    chmod 0777 "$locked"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
if [ "${#as_user[@]}" -eq 0 ] ||
    { "${as_user[@]}" test -r "$fx/Testland.xml" && "${as_user[@]}" test -x "$BREVANE_CLI"; }; then
    expect_status 2 "${as_user[@]}" "$BREVANE_CLI" add "$locked/army.bva" --nation "$fx/Testland.xml" \
        --entry 'Infantry/Line (Vet)'
    grep -qF "$locked/army.bva" "$tmp/err" || fail "the save error does not name the army: $(cat "$tmp/err")"
    cmp -s "$locked/army.bva" "$tmp/before.bva" || fail "a write-protected army was changed"
    [ -z "$(find "$locked" -name '.*.tmp')" ] || fail "a temporary file was left beside the army"
else
    echo "note: an unprivileged user cannot reach the program or the fixtures; write-protection not checked"
fi

# Status 1: usage errors.
expect_status 1 add
expect_status 1 add "$army" --entry 'Infantry/Line (Vet)'
expect_status 1 add "$army" --nation "$fx/Testland.xml"
expect_status 1 add "$army" --nation "$fx/Testland.xml" --entry
expect_status 1 add "$army" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)' --year 18o5
expect_status 1 add "$army" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)' --seed -1
expect_status 1 add "$army" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)' --colour
expect_status 1 add "$army" "$tmp/second.bva" --nation "$fx/Testland.xml" --entry 'Infantry/Line (Vet)'
[ "$(cat "$tmp/err")" = $'brevane-cli add: more than one army file\nTry \'brevane-cli help add\'.' ] ||
    fail "a usage error is not one line and the hint: $(cat "$tmp/err")"
cmp -s "$army" "$tmp/before.bva" || fail "the army changed after a usage error"
expect_status 0 add --help
grep -q '^usage: brevane-cli add' "$tmp/out" || fail "--help"

echo "add: all checks passed"
