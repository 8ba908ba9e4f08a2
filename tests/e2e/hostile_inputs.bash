# SPDX-License-Identifier: GPL-3.0-or-later
# The hostile inputs of the reliability and desktop tests: the small files of tests/fixtures/hostile and, made here, the
# large ones (a million levels of nesting, closed and unclosed, a 100 MB attribute, 200,000 attributes and
# one of them twice), a FIFO and a folder given as the file. Names start with "read-" for a file that the
# program reads and "refused-" for one it must refuse.

# Makes them all in the folder given.
hostile_make_inputs() {
    local dir=$1
    local head='<BV_ARMY NATION="France" YEAR="1805">'
    mkdir -p "$dir"
    cp "$FIXTURES"/hostile/* "$dir/"
    # yes ends on the broken pipe when head has enough; that is no failure here.
    {
        printf '%s' "$head"
        { yes '<a>' || true; } | head -n 1000000 | tr -d '\n'
        { yes '</a>' || true; } | head -n 1000000 | tr -d '\n'
        printf '</BV_ARMY>'
    } >"$dir/read-deep-nesting.bva"
    {
        printf '%s' "$head"
        { yes '<a>' || true; } | head -n 1000000 | tr -d '\n'
    } >"$dir/refused-deep-nesting-unclosed.bva"
    {
        printf '%s<BV_INFANTRY MORALE="Veteran" NAME="' "$head"
        head -c 100000000 /dev/zero | tr '\0' 'x'
        printf '"/></BV_ARMY>'
    } >"$dir/read-huge-attribute.bva"
    {
        printf '%s<BV_INFANTRY NAME="Inf: Many" MORALE="Veteran"' "$head"
        seq 200000 | sed 's/.*/ A&="1"/' | tr -d '\n'
        printf '/></BV_ARMY>'
    } >"$dir/read-many-attributes.bva"
    {
        printf '%s<BV_INFANTRY NAME="Inf: Many" MORALE="Veteran"' "$head"
        seq 200000 | sed 's/.*/ A&="1"/' | tr -d '\n'
        printf ' A1="again"/></BV_ARMY>'
    } >"$dir/refused-many-attributes-repeated.bva"
    mkfifo "$dir/refused-fifo.bva"
    mkdir "$dir/refused-folder.bva"
}
