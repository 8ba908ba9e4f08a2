#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bundled nation files and the army files Brevane writes conform to the published schemas.
set -euo pipefail

cli=${BREVANE_CLI:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

nations=("$DATA"/Nations/*.xml)
xmllint --noout --schema "$SOURCE/docs/schema/nation.xsd" "${nations[@]}"
xmllint --noout --schema "$SOURCE/docs/schema/army.xsd" "$FIXTURES/schema/example.bva"

# A sound nation broken one rule at a time: each break is refused by the schema. Each case is a sed
# expression on the sound file and a word that xmllint's message names.
sound="$FIXTURES/schema/sound-nation.xml"
xmllint --noout --schema "$SOURCE/docs/schema/nation.xsd" "$sound" 2>/dev/null
breaks=(
    's/INFDATA YMIN="1800" YMAX="1815" MORALE="Veteran"/INFDATA YMIN="1791" YMAX="1815" MORALE="Veteran"/|YMIN'
    's/LDRDATA NAME="Always" ARMY="D"/LDRDATA NAME="Always" ARMY="D" YMAX="1816"/|YMAX'
    's/NORMALMORALE="50"/NORMALMORALE="101"/|NORMALMORALE'
    's/DEFENSEMORALE="60"/DEFENSEMORALE="-1"/|DEFENSEMORALE'
    's/MODIFIER="0"/MODIFIER="6"/|MODIFIER'
    's/ARMY="D"/ARMY="DD"/|ARMY'
    's/ARMY="D"/ARMY="d"/|ARMY'
    's/CORP="B"/CORP="I"/|CORP'
    's/NAME="Light"/NAME=""/|NAME'
    's/NAME="Light"/NAME=" Light"/|NAME'
    's/NAME="Light"/NAME="Line"/|InfantryTypeName'
    's/CAVTYPE NAME="Guard"/INFTYPE NAME="Guard"/; s/<CAVDATA\(.*\)CAVDATA/<INFDATA\1INFDATA/; s/<\/CAVTYPE/<\/INFTYPE/|SpecialInfantryTypeName'
    's/CORP="B" YMIN="1805"/CORP="B" YMIN="1800"/|LeaderStage'
    's/ YMAX="1815" MORALE="Guard"/ MORALE="Guard"/|YMAX'
    's/INFDATA YMIN="1805" YMAX="1815" MORALE="Guard"/INFDATA YMIN="1805" YMAX="1815"/|MORALE'
    's/PERIOD YMIN="1800" YMAX="1815" MODIFIER="0"/PERIOD YMIN="1800" YMAX="1815"/|MODIFIER'
    's/NAME="Always" //|NAME'
)
for case in "${breaks[@]}"; do
    expression=${case%|*}
    word=${case##*|}
    sed "$expression" "$sound" >"$work/broken.xml"
    ! cmp -s "$sound" "$work/broken.xml" || { echo "FAIL: the case changes nothing: $expression" >&2; exit 1; }
    if xmllint --noout --schema "$SOURCE/docs/schema/nation.xsd" "$work/broken.xml" 2>"$work/err"; then
        echo "FAIL: the schema accepts: $expression" >&2
        exit 1
    fi
    grep -q "$word" "$work/err" || { echo "FAIL: $expression: $(cat "$work/err")" >&2; exit 1; }
done

# The example armies of the documentation conform and open in brevane-cli roster without a message.
examples=("$SOURCE"/docs/examples/*.bva)
[ "${#examples[@]}" -ge 2 ] || { echo "FAIL: the example armies are missing" >&2; exit 1; }
xmllint --noout --schema "$SOURCE/docs/schema/army.xsd" "${examples[@]}"
declare -A example_heading=(
    [France-1805-III-Corps]="France, 1805"
    [Britain-1815-5th-Division]="Britain, 1815"
)
for example in "${examples[@]}"; do
    name=$(basename "$example" .bva)
    "$cli" roster "$example" --format text >"$work/roster" 2>"$work/err"
    [ ! -s "$work/err" ] || { echo "FAIL: $name: $(cat "$work/err")" >&2; exit 1; }
    [ "$(head -1 "$work/roster")" = "${example_heading[$name]:-?}" ] ||
        { echo "FAIL: $name: heading $(head -1 "$work/roster")" >&2; exit 1; }
    grep -q 'Command: ' "$work/roster" || { echo "FAIL: $name has no commander" >&2; exit 1; }
done

# The French example's divisions as their orders of battle were in 1805: Friant's and Gudin's regiments.
"$cli" roster "$SOURCE/docs/examples/France-1805-III-Corps.bva" --format text >"$work/roster"
regiments=$(sed -n 's/^ *Inf: \([^|]*\) |.*/\1/p' "$work/roster" | paste -sd, -)
[ "$regiments" = "15th Light(S),33rd Line,48th Line,108th Line,111th Line,12th Line,21st Line,25th Line,85th Line" ] ||
    { echo "FAIL: the III Corps example's regiments: $regiments" >&2; exit 1; }

# The first entry of a top group in a catalog listing, written as an entry path.
first_entry() { # listing group
    printf '%s\n' "$1" | awk -v g="$2" '$0 == g { getline; if ($0 ~ /^  [^ ]/) { sub(/^  /, ""); print } exit }' |
        sed 's|/|\\/|g'
}

# For every bundled nation, in a year it fields troops (1794 for the Commonwealth): an army with every kind of row, written by
# brevane-cli add through the army document's save.
for nation in "${nations[@]}"; do
    name=$(basename "$nation" .xml)
    for year in 1799 1810 1794; do
        listing=$("$cli" catalog "$nation" --year "$year")
        inf=$(first_entry "$listing" Infantry)
        [ -n "$inf" ] && break
    done
    entries=(--entry 'Leaders/Army/Random Leader' --entry 'Leaders/Corp/Random Leader'
        --entry 'Leaders/Division/Random Leader' --entry "Infantry/$inf")
    for group in Cavalry Artillery; do
        e=$(first_entry "$listing" "$group")
        [ -n "$e" ] && entries+=(--entry "$group/$e")
    done
    file="$work/$name.bva"
    "$cli" add "$file" --nation "$nation" --year "$year" --seed 5 "${entries[@]}"
    xmllint --noout --schema "$SOURCE/docs/schema/army.xsd" "$file"
done
echo "schema: 1 passed, 0 failed"
