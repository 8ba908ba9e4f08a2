#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts the programs, the nations, the user guide, the desktop entry, the MIME type and the
# icons where a desktop finds them, and the installed programs find their nations.
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for file in bin/brevane bin/brevane-cli libexec/brevane/brevane-cli-qt share/brevane/Data/Nations/France.xml share/doc/brevane/guide/index.html \
    share/applications/brevane.desktop share/mime/packages/brevane.xml \
    share/icons/hicolor/48x48/apps/brevane.png share/icons/hicolor/256x256/apps/brevane.png \
    share/icons/hicolor/32x32/mimetypes/application-x-brevane-army.png; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done
grep -qx 'MimeType=application/x-brevane-army;' "$prefix/share/applications/brevane.desktop" ||
    fail "the desktop entry does not open army files"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/brevane.desktop" || fail "desktop entry not valid"
fi
if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime"
    grep -q 'application/x-brevane-army:\*\.bva' "$prefix/share/mime/globs2" || fail "*.bva is not the army type"
fi
"$prefix/bin/brevane-cli" catalog --nations | grep -qx France || fail "the installed brevane-cli finds no nations"
army=$(dirname "$0")/../fixtures/roster/every-kind.bva
QT_QPA_PLATFORM=offscreen HOME=$prefix XDG_CONFIG_HOME=$prefix "$prefix/bin/brevane-cli" roster "$army" --format pdf \
    -o "$prefix/roster.pdf" || fail "the installed brevane-cli makes no PDF"
head -c 5 "$prefix/roster.pdf" | grep -qx '%PDF-' || fail "the installed brevane-cli's PDF is no PDF"
"$prefix/bin/brevane" --version | grep -qx "brevane $("$prefix/bin/brevane-cli" --version | cut -d' ' -f2)" ||
    fail "the installed brevane does not start, or gives another version than brevane-cli"
echo "PASS: installed under $prefix"
