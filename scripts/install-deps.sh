#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Brevane need, skipping those already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    qt6-base-dev libxcb1-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool xclip openbox libxml2-utils poppler-utils strace
    python3 xdg-utils shared-mime-info desktop-file-utils
    clang libclang-rt-14-dev
)
# The Liberation fonts give the roster the same glyph widths on every machine.
fonts=(fonts-liberation2 fonts-liberation)
# A real browser prints the roster's web page in one test, which is skipped without it: where chromium
# cannot be installed, the rest is installed all the same.
browser=chromium

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
if ! installed "${fonts[0]}" && ! installed "${fonts[1]}"; then
    missing+=("${fonts[0]}")
fi

if [ ${#missing[@]} -eq 0 ] && installed "$browser"; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
if ! installed "$browser"; then
    echo "Installing: $browser"
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$browser" ||
        echo "$browser cannot be installed: the test that prints the roster's web page in it will be skipped" >&2
fi
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
if ! "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    # Older or trimmed package lists may lack fonts-liberation2; the first series of the fonts will do.
    missing=("${missing[@]/fonts-liberation2/fonts-liberation}")
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
