#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The saved ground scale: brevane-cli reads a settings file as the desktop program's Qt writes it without
# Qt, and leaves every other form and place to brevane-cli-qt, which reads them with Qt. Whichever reads
# it, the roster is the one brevane-cli-qt gives; a copy of brevane-cli without brevane-cli-qt beside it
# shows which forms it reads itself.
set -euo pipefail
: "${BREVANE_CLI:?}" "${FIXTURES:?}"

# shellcheck source=lib/expect.bash
source "$(dirname "$0")/lib/expect.bash"
qt_tool=$(dirname "$BREVANE_CLI")/brevane-cli-qt
army=$FIXTURES/roster/every-kind.bva
mkdir "$tmp/alone"
cp "$BREVANE_CLI" "$tmp/alone/brevane-cli"

# FORM: plain (read by brevane-cli) or qt (left to brevane-cli-qt); WHERE: the file written, relative to
# the config folder, or 'system' for one in a folder of XDG_CONFIG_DIRS besides the user's; TEXT: printf
# format of the file.
cases=(
    "plain|Quillmere/Brevane.conf|[Appearance]\nScale=1\n"
    "plain|Quillmere/Brevane.conf|[Appearance]\nScale=2\n\n[NormalFont]\nFaceName=Liberation Sans\nHeight=-13\n"
    "plain|Quillmere/Brevane.conf|[NormalFont]\nWeight=700\n"
    "plain|Quillmere/Brevane.conf|[Appearance]\nScale=9\n"
    "plain|Quillmere/Brevane.conf|[appearance]\nScale=2\n"
    "plain|Quillmere/Brevane.conf|"
    "plain|Quillmere/Brevane.conf|[Appearance]\nScale=0003"
    "qt|Quillmere/Brevane.conf|[Appearance]\nScale=\"3\"\n"
    "qt|Quillmere/Brevane.conf|[Appearance]\nScale = 1\n"
    "qt|Quillmere/Brevane.conf|; saved by hand\n[Appearance]\nScale=4\n"
    "qt|Quillmere/Brevane.conf|[General]\nAppearance\\\\\\\\Scale=2\n"
    "qt|Quillmere/Brevane.conf|[Appearance]\r\nScale=1\r\n"
    "qt|Quillmere/Brevane.conf|[Appearance]\nScale=1\nScale=3\n"
    "qt|Quillmere/Brevane.conf|[Appearance]\nScale=x\n"
    "qt|Quillmere/Brevane.conf|[Appearance]\nScale=-1\n"
    "qt|Quillmere/Brevane.conf|[NormalFont]\nFaceName=\"Arial, Bold\"\n[Appearance]\nScale=2\n"
    "qt|Quillmere.conf|[Appearance]\nScale=2\n"
    "qt|system|[Appearance]\nScale=3\n"
)
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r form where text <<<"$entry"
    n=$((n + 1))
    config=$tmp/config$n
    mkdir -p "$config/Quillmere" "$tmp/system$n"
    if [ "$where" = system ]; then
        mkdir -p "$tmp/system$n/Quillmere"
        # shellcheck disable=SC2059
        printf "$text" >"$tmp/system$n/Quillmere/Brevane.conf"
        printf '[Appearance]\nScale=1\n' >"$config/Quillmere/Brevane.conf"
    else
        # shellcheck disable=SC2059
        printf "$text" >"$config/$where"
    fi
    run() { XDG_CONFIG_HOME=$config HOME=$tmp XDG_CONFIG_DIRS=$tmp/system$n "$@"; }
    expect_status 0 run "$qt_tool" roster "$army"
    mv "$tmp/out" "$tmp/qt.tsv"
    expect_status 0 run "$BREVANE_CLI" roster "$army"
    cmp -s "$tmp/out" "$tmp/qt.tsv" || fail "case $n ($entry): not the roster Qt's settings give"
    if [ "$form" = plain ]; then
        expect_status 0 run "$tmp/alone/brevane-cli" roster "$army"
        cmp -s "$tmp/out" "$tmp/qt.tsv" || fail "case $n ($entry): read otherwise without Qt"
    else
        expect_status 2 run "$tmp/alone/brevane-cli" roster "$army"
        grep -q '^brevane-cli roster: cannot read the saved settings: brevane-cli-qt is not installed beside' \
            "$tmp/err" || fail "case $n ($entry): read without Qt: $(cat "$tmp/err")"
    fi
    # --scale needs no settings at all.
    expect_status 0 run "$tmp/alone/brevane-cli" roster "$army" --scale 2
done
# Without an absolute home or config folder, the places are Qt's to find.
expect_status 2 env -u XDG_CONFIG_HOME HOME=relative "$tmp/alone/brevane-cli" roster "$army"
expect_status 0 env -u XDG_CONFIG_HOME HOME=relative "$BREVANE_CLI" roster "$army"
# brevane-cli itself loads no Qt library.
! ldd "$BREVANE_CLI" | grep -q 'libQt6' || fail "brevane-cli links Qt: $(ldd "$BREVANE_CLI")"
echo "settings: all checks passed"
