#!/usr/bin/env bash
# Runs a command on a private virtual X server with a window manager, then tears both down.
# Usage: with-x-server.sh COMMAND [ARGS...]
# E2E_SCREEN: the screen, 1280x1024x24 unless given.
# E2E_WM: the window manager: openbox (unless given), xfwm4, metacity or icewm.
# E2E_MONITORS: "WxH+X+Y[*] WxH+X+Y ...": the screen split into these monitors ('*' marks the
# primary one); the screen is then their bounding box. E2E_MONITOR_TOOL names the client that
# defines them (monitors.cpp, built beside the program).
set -euo pipefail

# Waits are measured in seconds, not in tries: on a loaded machine one try of xprop can take far
# longer than the pause between tries.
X_START_SECONDS=${E2E_X_START_SECONDS:-60}
WM=${E2E_WM:-openbox}
case $WM in
    openbox | xfwm4 | metacity | icewm) ;;
    *) echo "unknown window manager E2E_WM=$WM (openbox, xfwm4, metacity, icewm)" >&2; exit 2 ;;
esac

logs=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
    [ -n "${monitors_pid:-}" ] && kill "$monitors_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$logs"
}
trap cleanup EXIT

fail_with_log() {
    echo "$1" >&2
    echo "--- $2:" >&2
    cat "$logs/$2" >&2 || true
    exit 1
}

screen=${E2E_SCREEN:-1280x1024x24}
monitors=()
if [ -n "${E2E_MONITORS:-}" ]; then
    read -r -a monitors <<<"$E2E_MONITORS"
    [ -x "${E2E_MONITOR_TOOL:-}" ] ||
        { echo "E2E_MONITORS needs E2E_MONITOR_TOOL, the client that defines them" >&2; exit 2; }
    # The screen holds every monitor and nothing more.
    right=0; bottom=0
    for monitor in "${monitors[@]}"; do
        [[ $monitor =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)\*?$ ]] ||
            { echo "not a monitor WxH+X+Y[*]: $monitor" >&2; exit 2; }
        r=$((BASH_REMATCH[3] + BASH_REMATCH[1])); b=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
        [ "$r" -gt "$right" ] && right=$r
        [ "$b" -gt "$bottom" ] && bottom=$b
    done
    screen="${right}x${bottom}x24"
fi

# Xvfb picks a free display number itself and tells it: checking lock files first raced with
# other X servers starting at the same moment.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -dpi 96 \
    3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + X_START_SECONDS))
until [ -s "$logs/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail_with_log "Xvfb exited before it started" xvfb.log
    [ "$SECONDS" -lt "$deadline" ] || fail_with_log "Xvfb did not start" xvfb.log
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$logs/display")"
until timeout 10 xdpyinfo >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail_with_log "Xvfb did not start on $DISPLAY" xvfb.log
    sleep 0.1
done

# The monitors stand before the window manager starts, as on a desk: it learns them at start.
# Their client stays connected, since the server forgets them when it leaves.
if [ "${#monitors[@]}" -gt 0 ]; then
    "$E2E_MONITOR_TOOL" "${monitors[@]}" >"$logs/monitors.log" 2>&1 &
    monitors_pid=$!
    until grep -q '^monitors ready$' "$logs/monitors.log"; do
        kill -0 "$monitors_pid" 2>/dev/null ||
            fail_with_log "the monitors could not be defined" monitors.log
        [ "$SECONDS" -lt "$deadline" ] || fail_with_log "the monitors were not defined" monitors.log
        sleep 0.1
    done
fi

# The other window managers keep the settings and caches they write in the server's own folder,
# not the user's, and start with their defaults.
wm_home="$logs/home"
mkdir -p "$wm_home/config" "$wm_home/cache" "$wm_home/runtime"
chmod 700 "$wm_home/runtime"
wm_env=(env XDG_CONFIG_HOME="$wm_home/config" XDG_CACHE_HOME="$wm_home/cache"
    XDG_RUNTIME_DIR="$wm_home/runtime" ICEWM_PRIVCFG="$wm_home/icewm" NO_AT_BRIDGE=1)
case $WM in
    openbox) wm_env=(); wm_command=(openbox --sm-disable) ;;
    # xfwm4 reads its settings from the settings daemon, which it reaches on a session bus: a
    # private one, which ends with the server.
    xfwm4)
        dbus-daemon --session --nofork --print-address=3 3>"$logs/bus" >"$logs/dbus.log" 2>&1 &
        bus_pid=$!
        until [ -s "$logs/bus" ]; do
            kill -0 "$bus_pid" 2>/dev/null || fail_with_log "the session bus did not start" dbus.log
            [ "$SECONDS" -lt "$deadline" ] || fail_with_log "the session bus did not start" dbus.log
            sleep 0.1
        done
        wm_env+=(DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$logs/bus")")
        wm_command=(xfwm4 --replace --compositor=off)
        ;;
    metacity) wm_command=(metacity --replace --sm-disable) ;;
    # The window manager itself, without the session that would also start a background and a
    # tray; its taskbar stays, and takes its strip of the screen.
    icewm) wm_command=(icewm --replace) ;;
esac
wm_log="$WM.log"

wm_ready() {
    timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wm_state() {
    echo "--- $WM $wm_pid: $(cat "/proc/$wm_pid/wchan" 2>/dev/null || echo gone)" >>"$logs/$wm_log"
}
# The window manager is ready once it has claimed the screen. In full runs on a loaded machine it
# now and then never did, with nothing on the screen to compete with it; one that has not claimed
# the screen after a while, or has died, is replaced, and its own messages are kept so that a
# failure says why.
WM_ATTEMPT_SECONDS=${E2E_WM_ATTEMPT_SECONDS:-20}
attempt=0
until wm_ready; do
    if [ -n "${wm_pid:-}" ] && [ "$SECONDS" -ge "$attempt_deadline" ]; then
        wm_state
        kill -9 "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -z "${wm_pid:-}" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
        attempt=$((attempt + 1))
        [ "$attempt" -le 3 ] || fail_with_log "the window manager did not start on $DISPLAY" "$wm_log"
        echo "--- start $attempt" >>"$logs/$wm_log"
        "${wm_env[@]}" "${wm_command[@]}" >>"$logs/$wm_log" 2>&1 &
        wm_pid=$!
        attempt_deadline=$((SECONDS + WM_ATTEMPT_SECONDS))
    fi
    sleep 0.1
done
[ "$attempt" -le 1 ] || { echo "# the window manager needed $attempt starts:"; cat "$logs/$wm_log"; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$@"
