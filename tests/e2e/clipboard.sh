#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program and the X clipboard: rows copied in the roster are read back with xclip under
# "Brevane: ArmyElement" (and as text), a payload that xclip offers with a trailing NUL is pasted after
# the current row, and one that does not parse brings up a message box and changes nothing. The army is
# read back from the saved file with brevane-cli.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool xclip python3

e2e_start_x
cp "$FIXTURES/document/army.bva" "$E2E_WORK/army.bva"
cd "$E2E_WORK"
e2e_start_program army.bva
e2e_roster_geometry
x=$((R_LEFT + 100))

# Rows 3 (Ligne) and 5 (Hussars), copied with Ctrl+C.
e2e_click "$x" "$(e2e_row_y 3)"
e2e_click "$x" "$(e2e_row_y 5)" ctrl
e2e_keys ctrl+c
e2e_wait_clipboard "Brevane: ArmyElement"
xclip -selection clipboard -t 'Brevane: ArmyElement' -o >"$E2E_WORK/copied.xml"
# The rows exactly as the army file writes them, in list order, under BrevaneUnits.
python3 - "$FIXTURES/document/army.bva" "$E2E_WORK/copied.xml" <<'PY' || e2e_fail "the copied payload is not rows 3 and 5: $(cat "$E2E_WORK/copied.xml")"
import re, sys
rows = re.findall(r"<BV_[A-Z]+ [^>]*/>", open(sys.argv[1], encoding="utf-8").read())
expected = "<BrevaneUnits>" + rows[3] + rows[5] + "</BrevaneUnits>"
sys.exit(0 if open(sys.argv[2], encoding="utf-8").read() == expected else 1)
PY
xclip -selection clipboard -o >"$E2E_WORK/copied.txt"
[ "$(head -c 4 "$E2E_WORK/copied.txt")" = "$(printf '1\t0\t')" ] || e2e_fail "no heading line in the text"
[ "$(wc -l <"$E2E_WORK/copied.txt")" -eq 3 ] || e2e_fail "the text is not the heading and two rows"
grep -q "Cav: Hussars" "$E2E_WORK/copied.txt" || e2e_fail "the text lacks the Hussars"

# A payload from another program, ended by a NUL, pasted after the current row (the first one).
printf '<BrevaneUnits><BV_INFANTRY NAME="Inf: From xclip" FormFeed="no" MORALE="Guard"/></BrevaneUnits>\0' |
    e2e_offer_clipboard "Brevane: ArmyElement"
e2e_click "$x" "$(e2e_row_y 0)"
e2e_keys ctrl+v

# One that does not parse: a message box, the army unchanged.
printf '<BrevaneUnits><BV_INFANTRY NAME="broken"</BrevaneUnits>' | e2e_offer_clipboard "Brevane: ArmyElement"
e2e_keys ctrl+v
box=""
for i in $(seq 50); do
    for id in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Brevane$' 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        [ "$id" != "$E2E_WINDOW" ] && [ $((WIDTH * HEIGHT)) -lt 200000 ] && box=$id
    done
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || e2e_fail "no message box for a payload that does not parse"
e2e_screenshot e2e-clipboard-message.png
xdotool windowfocus --sync "$box" key Return
sleep 0.3
xdotool windowfocus --sync "$E2E_WINDOW"

cp army.bva opened.bva
e2e_keys ctrl+s
e2e_wait_changed army.bva opened.bva
e2e_row_names army.bva >"$E2E_WORK/names.txt" || e2e_fail "brevane-cli cannot read the saved army"
expected="ArmyCommand: Napoleon
Inf: From xclip
CorpCommand: Davout
DivisionCommand: Friant
Inf: Ligne & Légère \"33e\"
Inf: Sapeurs
Cav: Hussars
Ari: Foot 12pdr"
[ "$(cat "$E2E_WORK/names.txt")" = "$expected" ] || e2e_fail "the saved rows are: $(cat "$E2E_WORK/names.txt")"
echo "PASS: copied rows read by xclip, a payload from xclip pasted after the current row, a broken one refused"
