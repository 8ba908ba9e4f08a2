# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: an X server of the test's own, a fresh home, the program's main window.
# Set by CTest: BREVANE, BREVANE_CLI, BUILD_DIR, FIXTURES, ARTIFACTS.

e2e_skip_without() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${E2E_WORK:-}" ] && [ -f "$E2E_WORK/brevane.log" ]; then
        echo "--- program output" >&2
        cat "$E2E_WORK/brevane.log" >&2
    fi
    exit 1
}

e2e_cleanup() {
    local pid
    for pid in ${E2E_PIDS:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
}

# A work folder and home of this run, and an Xvfb on a free display that keeps its frame buffer there.
e2e_start_x() {
    E2E_WORK=$(mktemp -d)
    E2E_PIDS=""
    trap e2e_cleanup EXIT
    export HOME="$E2E_WORK/home" XDG_CONFIG_HOME="$E2E_WORK/home/.config" XDG_RUNTIME_DIR="$E2E_WORK/runtime"
    export XDG_DATA_HOME="$E2E_WORK/home/.local/share"
    # Where the program writes what its message boxes say (e2e_last_message).
    export BREVANE_TEST_MESSAGE_LOG="$E2E_WORK/messages.log"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$ARTIFACTS"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    # -noreset: without it the server resets whenever its last client leaves, and a program started in
    # that moment cannot connect (a test that starts the program once per input meets that).
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset -fbdir "$E2E_WORK" 3>"$E2E_WORK/display" \
        2>"$E2E_WORK/xvfb.log" &
    E2E_PIDS="$!"
    local i
    for i in $(seq 100); do
        [ -s "$E2E_WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$E2E_WORK/display" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
    export DISPLAY=":$(head -n1 "$E2E_WORK/display")"
}

# Starts the program with the given arguments in the current folder and waits for its main window, the
# largest visible window of that process named Brevane (the splash and Qt's helper windows are smaller).
# Sets E2E_WINDOW and E2E_PID; the output goes to $E2E_WORK/brevane.log, or to the log named by E2E_LOG.
e2e_start_program() {
    "$BREVANE" "$@" >"$E2E_WORK/${E2E_LOG:-brevane.log}" 2>&1 &
    E2E_PID=$!
    E2E_PIDS="$E2E_PID $E2E_PIDS"
    local i id best="" area=0 geometry
    # Up to 30 s: a machine busy with other builds starts the program slowly.
    for i in $(seq 300); do
        best=""
        area=0
        for id in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name Brevane 2>/dev/null); do
            # A window may go between the search and the question (Qt's helper windows come and go).
            geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
            eval "$geometry"
            if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
                area=$((WIDTH * HEIGHT))
                best=$id
            fi
        done
        [ "$area" -gt 500000 ] && break
        sleep 0.1
    done
    [ "$area" -gt 500000 ] || e2e_fail "no main window appeared"
    E2E_WINDOW=$best
    # The splash (520x317) closes by itself after 1.25 s; wait for that rather than close it with a key.
    local splash
    for i in $(seq 200); do
        splash=0
        for id in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name Brevane 2>/dev/null); do
            geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
            eval "$geometry"
            [ "$WIDTH" = 520 ] && [ "$HEIGHT" = 317 ] && splash=1
        done
        [ "$splash" = 0 ] && break
        sleep 0.1
    done
    [ "$splash" = 0 ] || e2e_fail "the splash window did not close"
    for i in 1 2 3; do
        xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null && return 0
        sleep 0.3
    done
    xdotool windowfocus --sync "$E2E_WINDOW"
}

# Waits until the file's content differs from the copy given (a save has completed).
e2e_wait_changed() {
    local i
    for i in $(seq 200); do
        if ! cmp -s "$1" "$2"; then
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "$1 was not saved"
}

# Waits until the file is no longer the one with the inode given: a save, which writes a new file and
# renames it over the old one, has completed (also when it wrote the same bytes).
e2e_wait_replaced() {
    local i
    for i in $(seq 200); do
        if [ "$(stat -c %i "$1" 2>/dev/null)" != "$2" ]; then
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "$1 was not saved"
}

e2e_keys() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.25
    done
}

# Keeps a picture of the main window as a test artifact.
e2e_screenshot() {
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    python3 "$(dirname "${BASH_SOURCE[0]}")/xwd2png.py" "$E2E_WORK/Xvfb_screen0" "$ARTIFACTS/$1" \
        "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# The roster of the window given (E2E_WINDOW by default) as found in the frame buffer: R_LEFT and R_TOP,
# the screen position of its heading line's top left corner, and R_LINE, the height of one line. Taken
# while no row is selected.
e2e_roster_geometry() {
    local window=${1:-$E2E_WINDOW} i found=""
    eval "$(xdotool getwindowgeometry --shell "$window")"
    for i in $(seq 50); do
        if found=$(python3 "$(dirname "${BASH_SOURCE[0]}")/roster_geometry.py" "$E2E_WORK/Xvfb_screen0" \
            "$X" "$Y" "$WIDTH" "$HEIGHT" 2>/dev/null); then
            break
        fi
        found=""
        sleep 0.1
    done
    [ -n "$found" ] || e2e_fail "no roster found in window $window"
    read -r R_LEFT R_TOP R_LINE <<<"$found"
}

# The screen y of roster row K (0 is the first row below the heading): its upper or lower half, or the
# middle.
e2e_row_y() {
    case "${2:-middle}" in
    upper) echo $((R_TOP + ($1 + 1) * R_LINE + 3)) ;;
    lower) echo $((R_TOP + ($1 + 2) * R_LINE - 3)) ;;
    *) echo $((R_TOP + ($1 + 1) * R_LINE + R_LINE / 2)) ;;
    esac
}

# A click at a screen point, with a modifier key held when one is given (ctrl, shift).
e2e_click() {
    xdotool mousemove --sync "$1" "$2"
    if [ -n "${3:-}" ]; then
        xdotool keydown "$3" click 1 keyup "$3"
    else
        xdotool click 1
    fi
    sleep 0.2
}

# A drag with the left button from one screen point to another in small steps, as a hand moves.
e2e_drag() {
    local x=$1 y=$2 tx=$3 ty=$4 i steps=40
    xdotool mousemove --sync "$x" "$y" mousedown 1
    sleep 0.1
    for i in $(seq "$steps"); do
        xdotool mousemove $((x + (tx - x) * i / steps)) $((y + (ty - y) * i / steps))
        sleep 0.03
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
}

# Waits until the X clipboard offers the target.
e2e_wait_clipboard() {
    local i
    for i in $(seq 50); do
        xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qxF "$1" && return 0
        sleep 0.1
    done
    e2e_fail "the clipboard does not offer $1"
}

# Puts stdin on the X clipboard under the target; xclip serves it until another program takes the
# clipboard, and is stopped at the end of the test.
e2e_offer_clipboard() {
    xclip -quiet -selection clipboard -t "$1" -i >/dev/null 2>&1 &
    E2E_PIDS="$! $E2E_PIDS"
    e2e_wait_clipboard "$1"
}

# The names of the army file's rows, one a line, through brevane-cli.
e2e_row_names() {
    "$BREVANE_CLI" roster "$1" --format tsv | tail -n +2 | cut -f4-7 | tr -d '\t'
}

# ---- hostile input: programs that may never show a main window, message boxes, timing ----------------

# Seconds since the epoch, with nanoseconds; e2e_since START prints the seconds since START.
e2e_now() { date +%s.%N; }
e2e_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }

# Starts the program with the given arguments without waiting for any window; sets E2E_PID. The output
# goes to $E2E_WORK/brevane.log, or to the log named by E2E_LOG.
e2e_launch() {
    "$BREVANE" "$@" >>"$E2E_WORK/${E2E_LOG:-brevane.log}" 2>&1 &
    E2E_PID=$!
    E2E_PIDS="$E2E_PID $E2E_PIDS"
}

# The visible windows of the process whose name is exactly the one given, one id a line. (xdotool's
# --name also matches windows whose names merely contain the pattern, case-insensitively.)
e2e_windows_named() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] && echo "$id"
    done
    return 0
}

# Opens FILE through File > Open of the main window MAIN: Ctrl+O, the path typed into the file dialog, and
# Return; sets E2E_OPENED_AT to the moment just before Return. The test fails when no dialog shows.
e2e_open_by_dialog() {
    local main=$1 input=$2 dialog="" i
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers ctrl+o
    for i in $(seq 100); do
        dialog=$(e2e_windows_named "$E2E_PID" Open | head -n 1)
        [ -n "$dialog" ] && break
        sleep 0.05
    done
    [ -n "$dialog" ] || e2e_fail "$(basename "$input"): File > Open shows no dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 1 "$input"
    E2E_OPENED_AT=$(e2e_now)
    xdotool key --clearmodifiers Return
}

# The process's message box, if one is open now: a window named "Brevane" that is neither the main
# window nor the splash (520x317). Sets E2E_BOX (empty when there is none).
e2e_find_box() {
    local id geometry
    E2E_BOX=""
    for id in $(e2e_windows_named "$1" Brevane); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        [ "$WIDTH" = 520 ] && [ "$HEIGHT" = 317 ] && continue
        [ $((WIDTH * HEIGHT)) -lt 400000 ] && E2E_BOX=$id
    done
    [ -n "$E2E_BOX" ]
}

# The process's main window, if it shows one now (the largest window of its own): sets E2E_MAIN.
e2e_find_main() {
    local id area=0 geometry
    E2E_MAIN=""
    for id in $(xdotool search --all --onlyvisible --pid "$1" --name Brevane 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        if [ $((WIDTH * HEIGHT)) -gt 500000 ] && [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
            area=$((WIDTH * HEIGHT))
            E2E_MAIN=$id
        fi
    done
    [ -n "$E2E_MAIN" ]
}

# Waits up to the seconds given (10 by default) for a message box of the process; false when none came.
e2e_wait_box() {
    local pid=$1 until
    until=$(awk -v now="$(date +%s.%N)" -v s="${2:-10}" 'BEGIN { printf "%.3f", now + s }')
    while awk -v now="$(date +%s.%N)" -v u="$until" 'BEGIN { exit !(now < u) }'; do
        e2e_find_box "$pid" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Presses Return in the message box E2E_BOX of the process given and waits until it has closed. The
# splash window takes the first key pressed while it shows, so Return is pressed again while the box stays.
e2e_answer_box() {
    local i
    for i in $(seq 100); do
        if [ $((i % 10)) = 1 ]; then
            xdotool windowfocus --sync "$E2E_BOX" key --clearmodifiers Return 2>/dev/null || true
        fi
        xdotool search --onlyvisible --pid "$1" --name Brevane 2>/dev/null | grep -qx "$E2E_BOX" || return 0
        sleep 0.05
    done
    e2e_fail "the message box did not close"
}

# The program writes the title and text of every message box it opens to this file, one record each: a
# line "--- TITLE", then the text. e2e_last_message prints the text of the last one, e2e_last_title its
# title.
e2e_messages() { echo "$E2E_WORK/messages.log"; }
e2e_last_message() {
    awk '/^--- / { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$(e2e_messages)" 2>/dev/null
}
e2e_last_title() {
    grep '^--- ' "$(e2e_messages)" 2>/dev/null | tail -n 1 | cut -c5-
}
