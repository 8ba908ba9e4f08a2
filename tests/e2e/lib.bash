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
# largest visible window named Brevane (the splash and Qt's helper windows are smaller).
e2e_start_program() {
    "$BREVANE" "$@" >"$E2E_WORK/brevane.log" 2>&1 &
    E2E_PIDS="$! $E2E_PIDS"
    local i id best="" area=0
    for i in $(seq 100); do
        best=""
        area=0
        for id in $(xdotool search --onlyvisible --name Brevane 2>/dev/null); do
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
        for id in $(xdotool search --onlyvisible --name Brevane 2>/dev/null); do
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
