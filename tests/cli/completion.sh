#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion, loaded in bash and asked for completions as the shell would ask.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}" "${SOURCE:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
# shellcheck source=lib/prefix.bash
source "$(dirname "$0")/lib/prefix.bash"
make_prefix
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
cd "$tmp"

# shellcheck source=/dev/null
source "$SOURCE/resources/completion/brevane-cli"
complete -p brevane-cli | grep -q -- '-F _brevane_cli' || fail "the completion is not registered"

# completes WORD... EXPECTED: the words typed so far (the last one being completed) against the
# candidates offered, one a line.
completes() {
    local expected=${*: -1}
    COMP_WORDS=("$cli" "${@:1:$#-1}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _brevane_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}")
    [ "$got" = "$expected" ] || fail "completing '${*:1:$#-1}': expected [$expected], got [$got]"
}

completes '' $'roster\ncatalog\nadd\ncheck\nlint\nsummary\nhelp\n--help\n--version\n--quiet'
completes ro 'roster'
completes -q c $'catalog\ncheck'
completes help ad 'add'
completes roster army.bva --f '--format'
completes roster army.bva --format '' $'tsv\ncsv\ntext\nmarkdown\nhtml\npdf'
completes roster army.bva --format pdf --paper '' $'A4\nLetter'
completes roster army.bva --format pdf --paper l 'Letter'
completes roster army.bva --p $'--paper\n--portrait'
completes roster army.bva --scale '' $'0\n1\n2\n3\n4'
completes catalog France --year 181 $'1810\n1811\n1812\n1813\n1814\n1815'
completes catalog --p '--paths'
# Nation names, quoted for the command line.
completes catalog d $'Duchy\\ of\\ Berg\nDuchy\\ of\\ Warsaw'
completes lint France W 'Württemberg'
completes add army.bva --nation W 'Württemberg'
# Entry paths of the nation and year typed so far, one level at a time.
completes add army.bva --nation France --year 1809 --entry '' $'Infantry/\nCavalry/\nArtillery/\nSpecial\\ Units/\nLeaders/'
completes add army.bva --nation France --year 1809 --entry lea 'Leaders/'
completes add army.bva --nation France --year 1809 --entry Leaders/ $'Leaders/Army/\nLeaders/Corp/\nLeaders/Division/'
completes add army.bva --nation France --entry Leaders/Army/Na 'Leaders/Army/Napoleon\ \(A\)'
completes add army.bva --nation France --entry Infantry/Foot 'Infantry/Foot\\/Line\ \(Vet\)'
completes add army.bva --nation France --entry "'Leaders/Army/Mas" 'Leaders/Army/Masséna (B)'
completes add army.bva --nation "'Duchy of Berg'" --year 1805 --entry Leaders/Corp/ \
    $'Leaders/Corp/Random\\ Leader\nLeaders/Corp/Est\\ \\(A\\)\nLeaders/Corp/Ouest\\ \\(H\\)'
completes add army.bva --nation = France --entry = Cav 'Cavalry/'
completes add army.bva --entry Inf ''

# Without --year, the army file's year, as add takes it; without --nation, the army's nation.
printf '%s\n' '<BV_ARMY NATION="Duchy of Berg" YEAR="1809"/>' >army1809.bva
completes add army1809.bva --entry Infantry/ $'Infantry/Line\\ \\(Vet\\)\nInfantry/Light\\ \\(Elite\\)'
completes add army1809.bva --nation Württemberg --entry Infantry/L $'Infantry/Line\\ \\(Vet\\)\nInfantry/Light\\ \\(Elite\\)'
completes add -q army1809.bva --seed 2 --nation Württemberg --year 1815 --entry Infantry/ 'Infantry/Line\ \(Crack\)'
completes add --year = 1815 army1809.bva --entry Infantry/ 'Infantry/Line\ \(Crack\)'
# and add takes what was completed.
"$cli" add army1809.bva --entry 'Infantry/Light (Elite)' --nation 'duchy of berg' || fail "add refuses a completed entry"
# "Corps" for "Corp", texts without their accents, a level without its '/': as add reads them.
completes add army.bva --nation France --entry Leaders/Corps/Mas 'Leaders/Corp/Masséna\ \(B\)'
completes add army.bva --nation France --entry Leaders/Division/Kleb 'Leaders/Division/Kléber\ \(B\)'
completes add army.bva --nation France --entry leaders/corps 'Leaders/Corp/'
completes add army.bva --nation France --entry Leaders/Army/massena 'Leaders/Army/Masséna\ \(B\)'

# Nations of a --nations-dir folder, given before the command or among its arguments, are offered and
# their entry paths completed, as the command will read them.
mkdir -p extra
cp "$FIXTURES/catalog/Testland.xml" extra/Zealand.xml
completes catalog --nations-dir extra Z 'Zealand'
completes --nations-dir = extra lint Z 'Zealand'
completes catalog Z ''
completes add army.bva --nations-dir extra --nation Zealand --year 1809 --entry Infantry/Lig 'Infantry/Light\ \(Elite\)'
completes catalog --nations-dir ex 'extra'

echo "completion: all checks passed"
