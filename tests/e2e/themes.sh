#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in each theme (View > Theme kept in the settings) at 100% and 200%: the roster's paper
# is dark in the dark theme and white in the others. The screenshots are kept as test artifacts.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
conf="$XDG_CONFIG_HOME/Quillmere/Brevane.conf"
mkdir -p "$(dirname "$conf")"
cp "$FIXTURES/document/army.bva" "$E2E_WORK/army.bva"
cd "$E2E_WORK"

# The lightness (0-255) of the screen pixel given, read from the frame buffer.
lightness_at() {
    python3 - "$E2E_WORK/Xvfb_screen0" "$1" "$2" <<'PY'
import sys
import os; sys.path.insert(0, os.environ["E2E_LIB"])
import xwd2png
width, height, rows = xwd2png.read_xwd(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
r, g, b = rows[y][3 * x:3 * x + 3]
print((max(r, g, b) + min(r, g, b)) // 2)
PY
}
export E2E_LIB
E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

names=(system light dark)
for theme in 0 1 2; do
    for scale in 1 2; do
        printf '[View]\nTheme=%s\n' "$theme" >"$conf"
        QT_SCALE_FACTOR=$scale e2e_start_program army.bva
        sleep 0.5
        e2e_screenshot "e2e-theme-${names[$theme]}-${scale}00.png"
        eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
        # Low in the roster, below its rows, right of the catalog.
        light=$(lightness_at $((X + WIDTH - 40 * scale)) $((Y + HEIGHT - 60 * scale)))
        if [ "$theme" = 2 ]; then
            [ "$light" -lt 80 ] || e2e_fail "dark theme at ${scale}00%: the roster's paper has lightness $light"
        else
            [ "$light" -gt 200 ] || e2e_fail "${names[$theme]} theme at ${scale}00%: lightness $light"
        fi
        kill "$E2E_PID"
        wait "$E2E_PID" 2>/dev/null || true
    done
done
grep -q '^Theme=2$' "$conf" || e2e_fail "the theme was not kept"
echo "PASS: the roster's paper follows each theme at 100% and 200%"
