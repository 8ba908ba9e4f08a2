# SPDX-License-Identifier: GPL-3.0-or-later
# An installed layout of brevane-cli in $tmp/prefix whose nations folder holds fixtures, so that nation
# names and entry paths are the tests' own: France (texts a player cannot type exactly), Württemberg
# (the small Testland), Duchy of Berg and
# Duchy of Warsaw (the same). Sets $cli to the program there.

make_prefix() {
    local prefix=$tmp/prefix nations=$tmp/prefix/share/brevane/Data/Nations
    mkdir -p "$prefix/bin" "$nations"
    cp "$BREVANE_CLI" "$prefix/bin/brevane-cli"
    cp "$FIXTURES/catalog/forgiving-paths.xml" "$nations/France.xml"
    cp "$FIXTURES/catalog/Testland.xml" "$nations/Württemberg.xml"
    cp "$FIXTURES/catalog/Testland.xml" "$nations/Duchy of Berg.xml"
    cp "$FIXTURES/catalog/Testland.xml" "$nations/Duchy of Warsaw.xml"
    cli=$prefix/bin/brevane-cli
}
