#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Armies kept safe by the real program: two modified armies (one opened, one never saved) copied for
# recovery, the program killed with -9, both offered and recovered at the next start (their rows read back
# with brevane-cli); SIGTERM copies the armies and writes the settings of the run; a file changed by another
# program while open is said in a bar and reloaded with its button.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
e2e_skip_without Xvfb xdotool python3

e2e_start_x
conf="$XDG_CONFIG_HOME/Quillmere/Brevane.conf"
recovery="$XDG_DATA_HOME/Quillmere/Brevane/recovery"
mkdir -p "$(dirname "$conf")"
# A copy every second, so that the test need not wait two minutes.
printf '[Recovery]\nAutosaveSeconds=1\n' >"$conf"
cp "$FIXTURES/document/army.bva" "$E2E_WORK/army.bva"
cp "$FIXTURES/document/army.bva" "$E2E_WORK/watched.bva"
cd "$E2E_WORK"
rows_of() { "$BREVANE_CLI" roster "$1" --format tsv | tail -n +2 | wc -l; }
original=$(rows_of army.bva)

copies() { find "$recovery" -name 'army-*.recovery' 2>/dev/null | sort; }
wait_copies() {
    local i
    for i in $(seq 100); do
        [ "$(copies | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "expected $1 recovery copies, found: $(copies)"
}
# The army's rows in a recovery copy: its text after the header's blank line, read by brevane-cli.
copy_rows() { sed '1,/^$/d' "$1" | "$BREVANE_CLI" roster - --format tsv | tail -n +2 | wc -l; }

# --- two modified armies, then kill -9
e2e_start_program army.bva
e2e_keys Tab Down Return
e2e_keys ctrl+n
sleep 0.5
e2e_keys Tab Down Return
wait_copies 2
sleep 1.2 # the copy after the last edit
kill -9 "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
[ "$(rows_of army.bva)" -eq "$original" ] || e2e_fail "the army's own file changed"

# --- the next start (with another army, to be found in the recent files later) offers both; Return
# recovers them
e2e_start_program watched.bva
dialog=""
for i in $(seq 100); do
    for id in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name Brevane 2>/dev/null); do
        [ "$id" = "$E2E_WINDOW" ] && continue
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        [ "$WIDTH" -gt 400 ] && [ "$HEIGHT" -gt 150 ] && dialog=$id
    done
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || e2e_fail "no recovery dialog at the next start"
E2E_WINDOW_MAIN=$E2E_WINDOW
E2E_WINDOW=$dialog
e2e_screenshot e2e-recovery-dialog.png
E2E_WINDOW=$E2E_WINDOW_MAIN
xdotool windowfocus --sync "$dialog"
e2e_keys Return
# The recovered armies are this program's copies now, and the killed program's session is gone.
sleep 1.5
wait_copies 2
[ "$(find "$recovery" -maxdepth 1 -name 'session-*' | wc -l)" -eq 1 ] ||
    e2e_fail "the killed program's session is still there: $(ls "$recovery")"
counts=$(for f in $(copies); do copy_rows "$f"; done | sort -n | tr '\n' ' ')
[ "$counts" = "1 $((original + 1)) " ] ||
    e2e_fail "recovered rows $counts, expected 1 (the new army) and $((original + 1))"
grep -q "^army=$E2E_WORK/army.bva$" $(copies) || e2e_fail "no copy names the army's own file"
e2e_screenshot e2e-recovered.png

# --- SIGTERM: the copies stay, the settings of the run are written
kill -TERM "$E2E_PID"
for i in $(seq 100); do
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "SIGTERM did not end the program"
wait "$E2E_PID" 2>/dev/null || true
[ "$(copies | wc -l)" -eq 2 ] || e2e_fail "SIGTERM did not leave the copies: $(copies)"
grep -q '^Scale=' "$conf" || e2e_fail "SIGTERM did not write the settings: $(cat "$conf")"
grep -q "watched.bva" "$conf" || e2e_fail "the recent files of the run are not kept: $(cat "$conf")"

# --- a file changed by another program while open: the bar's Reload takes it
rm -rf "$recovery"
e2e_start_program watched.bva
"$BREVANE_CLI" add watched.bva --nation France --year 1809 --entry 'Infantry/Line Infantry' >/dev/null
changed=$(rows_of watched.bva)
sleep 3
e2e_screenshot e2e-file-changed.png
e2e_keys alt+r
sleep 0.5
inode=$(stat -c %i watched.bva)
e2e_keys Tab Down Return ctrl+s
e2e_wait_replaced watched.bva "$inode"
[ "$(rows_of watched.bva)" -eq $((changed + 1)) ] ||
    e2e_fail "the save did not build on the reloaded file: $(rows_of watched.bva) rows, expected $((changed + 1))"
echo "PASS: two killed armies recovered with their rows, SIGTERM kept copies and settings, a changed file reloaded"
