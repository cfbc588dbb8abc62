#!/usr/bin/env bash
# On a Wayland desktop (weston, headless, with XWayland) the program starts on X11 through
# XWayland when the user chose no platform, where popups are placed and stay on top as designed;
# with no X display it still starts, on native Wayland; a platform the user chose is kept.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=wayland-e2e
weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 \
    --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
cleanup() {
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
    # XWayland goes with weston; left behind it would answer on its display number, which the
    # next journey's X server may take.
    pkill -TERM -P "$weston_pid" 2>/dev/null
    kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    for _ in $(seq 1 50); do
        pgrep -x Xwayland >/dev/null || break
        sleep 0.1
    done
    rm -rf "$runtime"
}
trap cleanup EXIT

x_display=""
for _ in $(seq 1 100); do
    x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" 2>/dev/null)
    [ -n "$x_display" ] && [ -e "$runtime/$socket" ] && break
    sleep 0.1
done
[ -n "$x_display" ] || e2e_die "weston did not start with XWayland"
echo "# weston on $socket, XWayland on $x_display"

# Prints the platform plugin the running program has loaded: xcb or wayland.
loaded_platform() {
    local maps
    for _ in $(seq 1 100); do
        maps=$(cat "/proc/$E2E_PID/maps" 2>/dev/null)
        if grep -q 'platforms/libqxcb\.so' <<<"$maps"; then
            echo xcb
            return 0
        elif grep -q 'platforms/libqwayland' <<<"$maps"; then
            echo wayland
            return 0
        fi
        sleep 0.1
    done
    echo none
}

# Starts the program with the environment given, checks the plugin it loaded and that it runs.
start_on() {
    local expected=$1
    shift
    env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" "$@" >/dev/null 2>&1 &
    E2E_PID=$!
    local platform
    platform=$(loaded_platform)
    sleep 1
    local running=no
    kill -0 "$E2E_PID" 2>/dev/null && running=yes
    kill "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
    E2E_PID=""
    echo "  loaded $platform, running: $running"
    [ "$platform" = "$expected" ] && [ "$running" = yes ]
}

e2e_check "with XWayland at hand and no platform chosen, it starts on X11" \
    start_on xcb DISPLAY="$x_display" "$E2E_BINARY"
e2e_check "with Wayland alone it starts on Wayland" start_on wayland "$E2E_BINARY"
e2e_check "a platform the user chose on the command line is kept" \
    start_on wayland DISPLAY="$x_display" "$E2E_BINARY" -platform wayland
e2e_check "and one chosen in the environment too" \
    start_on wayland DISPLAY="$x_display" QT_QPA_PLATFORM=wayland "$E2E_BINARY"
e2e_finish
