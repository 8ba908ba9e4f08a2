# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: an X server of the test's own, a fresh home, the program's main window.
# Set by CTest: BREVANE, BREVANE_CLI, FIXTURES, ARTIFACTS.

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
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$ARTIFACTS"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -fbdir "$E2E_WORK" 3>"$E2E_WORK/display" \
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
    local i id best="" area=0
    for i in $(seq 100); do
        best=""
        area=0
        for id in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name Brevane 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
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
            eval "$(xdotool getwindowgeometry --shell "$id")"
            [ "$WIDTH" = 520 ] && [ "$HEIGHT" = 317 ] && splash=1
        done
        [ "$splash" = 0 ] && break
        sleep 0.1
    done
    [ "$splash" = 0 ] || e2e_fail "the splash window did not close"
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
