# SPDX-License-Identifier: GPL-3.0-or-later
# The large inputs of the reliability and desktop tests, beside the hostile corpus: a sparse file far
# beyond the size limit (no disk taken), an element name of 50 MiB, a NATION of 10 MiB, 100,000 unknown
# elements and a unit of an unknown morale class with a name of 12 MiB. Names start with "read-" for a
# file that is read (with a message that quotes it briefly) and "refused-" for one that must be refused.

# Makes them all in the folder given.
large_make_inputs() {
    local dir=$1
    local head='<BV_ARMY NATION="France" YEAR="1805">'
    local row='<BV_INFANTRY NAME="Inf: Line" MORALE="Veteran"/>'
    mkdir -p "$dir"
    truncate -s 50G "$dir/refused-sparse-50G.bva"
    {
        printf '%s<' "$head"
        head -c 52428800 /dev/zero | tr '\0' 'Q'
        printf '/>%s</BV_ARMY>' "$row"
    } >"$dir/read-element-name-50M.bva"
    {
        printf '<BV_ARMY YEAR="1805" NATION="'
        head -c 10485760 /dev/zero | tr '\0' 'N'
        printf '">%s</BV_ARMY>' "$row"
    } >"$dir/read-nation-10M.bva"
    {
        printf '%s%s' "$head" "$row"
        { yes '<BV_UNKNOWN/>' || true; } | head -n 100000 | tr -d '\n'
        printf '</BV_ARMY>'
    } >"$dir/read-unknown-elements-100k.bva"
    {
        printf '%s<BV_INFANTRY MORALE="Bogus" NAME="' "$head"
        head -c 12582912 /dev/zero | tr '\0' 'M'
        printf '"/></BV_ARMY>'
    } >"$dir/read-unknown-morale-12M.bva"
}
