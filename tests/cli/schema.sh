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

# The first entry of a top group in a catalog listing, written as an entry path.
first_entry() { # listing group
    printf '%s\n' "$1" | awk -v g="$2" '$0 == g { getline; if ($0 ~ /^  [^ ]/) { sub(/^  /, ""); print } exit }' |
        sed 's|/|\\/|g'
}

# For every bundled nation, in a year it fields troops: an army with every kind of row, written by
# brevane-cli add through the army document's save.
for nation in "${nations[@]}"; do
    name=$(basename "$nation" .xml)
    for year in 1799 1810; do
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
