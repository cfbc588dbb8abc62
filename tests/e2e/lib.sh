# Helpers for the end-to-end journeys: they drive the real program with real pointer and keyboard
# events on an X server (with-x-server.sh provides one) and read back windows and pixels.

E2E_PID=""
E2E_FAILURES=0

e2e_start() {
    "$1" >"${E2E_LOG:-/dev/null}" 2>&1 &
    E2E_PID=$!
    E2E_MAIN=$(e2e_wait_window '^Setup$' 20) || e2e_die "the Setup window did not appear"
}

# Prints the id of the first visible window whose title matches the regular expression.
e2e_wait_window() {
    local pattern=$1 seconds=${2:-10} id
    for _ in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

e2e_wait_no_window() {
    local pattern=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

e2e_window_visible() {
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# Prints "X Y WIDTH HEIGHT" of a window's client area in root coordinates.
e2e_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

e2e_window_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null
}

# Prints "R G B" of the screen pixel at root coordinates X Y.
e2e_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# Prints "R G B" of the photograph's pixel at X Y, as libjpeg decodes it.
e2e_photo_pixel() {
    convert "$E2E_SOURCE/resources/board.jpg" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

e2e_move() {
    xdotool mousemove --sync "$1" "$2"
    sleep "${3:-0.3}"
}

e2e_click() {
    xdotool mousemove --sync "$1" "$2" click 1
    sleep "${3:-0.3}"
}

e2e_key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

e2e_check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok - $what"
    else
        echo "FAILED - $what"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_die() {
    echo "FAILED - $*"
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
    exit 1
}

# Colours are equal within a tolerance per channel: "R G B" "R G B" TOLERANCE.
e2e_near() {
    local -a a=($1) b=($2)
    local tolerance=${3:-3} i d
    [ ${#a[@]} -eq 3 ] && [ ${#b[@]} -eq 3 ] || return 1
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        [ ${d#-} -le "$tolerance" ] || return 1
    done
}

# Ends the program through File, Exit (Alt+F, E: "&Exit" marks E); sets E2E_EXIT_STATUS to its
# exit status, or to "still running".
e2e_exit_by_menu() {
    xdotool windowactivate --sync "$E2E_MAIN" 2>/dev/null || true
    sleep 0.3
    e2e_key alt+f
    e2e_key e
    E2E_EXIT_STATUS="still running"
    for _ in $(seq 1 50); do
        if ! kill -0 "$E2E_PID" 2>/dev/null; then
            wait "$E2E_PID" && E2E_EXIT_STATUS=0 || E2E_EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$E2E_PID" 2>/dev/null
    return 1
}

e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}
