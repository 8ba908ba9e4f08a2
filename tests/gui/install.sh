#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install, as README gives the command (stripped, as a distribution ships it), puts the programs,
# the nations, the user guide, the desktop entry, the MIME type and the icons where a desktop finds them,
# and the installed programs find their nations; update-mime-database takes the type without a word; the
# installed uninstall script takes everything away again (names with blanks too) and renews the caches.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# README's install command, with the test's own prefix.
command=$(grep -E '^    cmake --install build/default --prefix ~/.local' "$source_dir/README.md" | head -n 1 | sed 's/^ *//')
[ -n "$command" ] || fail "README gives no install command"
case " $command " in *" --strip "*) ;; *) fail "README's install command does not strip the programs: $command" ;; esac
read -r -a words <<<"$command"
words=("${words[@]/#build\/default/$BUILD_DIR}")
words=("${words[@]/#\~\/.local/$prefix}")
"${words[@]}" >"$work/install.log" || fail "${words[*]}: $(cat "$work/install.log")"

for file in bin/brevane bin/brevane-cli libexec/brevane/brevane-cli-qt share/brevane/Data/Nations/France.xml \
    "share/brevane/Data/Nations/Kingdom of Italy.xml" share/doc/brevane/guide/index.html \
    share/applications/brevane.desktop share/mime/packages/brevane.xml \
    share/icons/hicolor/48x48/apps/brevane.png share/icons/hicolor/256x256/apps/brevane.png \
    share/icons/hicolor/32x32/mimetypes/application-x-brevane-army.png share/brevane/uninstall.cmake; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done
# What a distribution ships: the programs without their debug information.
for program in bin/brevane bin/brevane-cli libexec/brevane/brevane-cli-qt; do
    if readelf -S -W "$prefix/$program" | grep -q '\.debug_'; then
        fail "$program is installed with its debug information ($(du -h "$prefix/$program" | cut -f1))"
    fi
done
grep -qx 'MimeType=application/x-brevane-army;' "$prefix/share/applications/brevane.desktop" ||
    fail "the desktop entry does not open army files"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/brevane.desktop" || fail "desktop entry not valid"
fi
# update-mime-database takes the type without a word (its only other message, that the folder is not
# searched, is for a prefix outside XDG_DATA_DIRS).
if command -v update-mime-database >/dev/null; then
    XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" \
        >"$work/mime.log" 2>&1 || fail "update-mime-database failed: $(cat "$work/mime.log")"
    [ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
    grep -q 'application/x-brevane-army:\*\.bva' "$prefix/share/mime/globs2" || fail "*.bva is not the army type"
    grep -qx ' BV_ARMY application/x-brevane-army' "$prefix/share/mime/XMLnamespaces" ||
        fail "the root element BV_ARMY does not make an army file: $(cat "$prefix/share/mime/XMLnamespaces")"
fi
"$prefix/bin/brevane-cli" catalog --nations | grep -qx France || fail "the installed brevane-cli finds no nations"
army=$(dirname "$0")/../fixtures/roster/every-kind.bva
QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_CONFIG_HOME=$work/config "$prefix/bin/brevane-cli" roster "$army" \
    --format pdf -o "$work/roster.pdf" || fail "the installed brevane-cli makes no PDF"
head -c 5 "$work/roster.pdf" | grep -qx '%PDF-' || fail "the installed brevane-cli's PDF is no PDF"
"$prefix/bin/brevane" --version | grep -qx "brevane $("$prefix/bin/brevane-cli" --version | cut -d' ' -f2)" ||
    fail "the installed brevane does not start, or gives another version than brevane-cli"

# Uninstalling: every installed file goes, the folders of Brevane's own too, and the caches that named the
# type and the icons no longer do.
if command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t -f "$prefix/share/icons/hicolor" || fail "gtk-update-icon-cache"
fi
cmake -P "$prefix/share/brevane/uninstall.cmake" >"$work/uninstall.log" 2>&1 ||
    fail "uninstall: $(cat "$work/uninstall.log")"
left=$(cd "$prefix" && find . \( -type f -o -type l \) ! -path './share/mime/*' ! -name icon-theme.cache | sort)
[ -z "$left" ] || fail "left after uninstalling: $left"
for folder in share/brevane share/doc/brevane libexec/brevane; do
    [ ! -e "$prefix/$folder" ] || fail "left after uninstalling: $folder"
done
if command -v update-mime-database >/dev/null; then
    ! grep -rlq 'brevane' "$prefix/share/mime" || fail "the MIME database still names the army type"
fi
if [ -e "$prefix/share/icons/hicolor/icon-theme.cache" ]; then
    ! grep -aq 'brevane' "$prefix/share/icons/hicolor/icon-theme.cache" || fail "the icon cache still names the icons"
fi
# Staged for a package (DESTDIR), the list still names the files below the prefix.
DESTDIR=$work/stage cmake --install "$BUILD_DIR" --prefix /usr --strip >/dev/null || fail "a staged install"
list=$work/stage/usr/share/brevane/installed-files.txt
grep -qx 'bin/brevane' "$list" && grep -qx 'share/brevane/Data/Nations/Kingdom of Italy.xml' "$list" ||
    fail "the staged list: $(head -n 3 "$list")"
! grep -q '^\.\./\|^/' "$list" || fail "the staged list names files outside the prefix: $(grep '^\.\./\|^/' "$list" | head -n 3)"
echo "PASS: installed under $prefix and removed again"
