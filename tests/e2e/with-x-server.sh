#!/usr/bin/env bash
# Runs a command on a private virtual X server with a window manager, then tears both down.
# Usage: with-x-server.sh COMMAND [ARGS...]
set -euo pipefail

# Waits are measured in seconds, not in tries: on a loaded machine one try of xprop can take far
# longer than the pause between tries.
X_START_SECONDS=${E2E_X_START_SECONDS:-60}

logs=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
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

# Xvfb picks a free display number itself and tells it: checking lock files first raced with
# other X servers starting at the same moment.
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -dpi 96 \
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

wm_ready() {
    timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wm_state() {
    echo "--- openbox $wm_pid: $(cat "/proc/$wm_pid/wchan" 2>/dev/null || echo gone)" >>"$logs/openbox.log"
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
        [ "$attempt" -le 3 ] || fail_with_log "the window manager did not start on $DISPLAY" openbox.log
        echo "--- start $attempt" >>"$logs/openbox.log"
        openbox --sm-disable >>"$logs/openbox.log" 2>&1 &
        wm_pid=$!
        attempt_deadline=$((SECONDS + WM_ATTEMPT_SECONDS))
    fi
    sleep 0.1
done
[ "$attempt" -le 1 ] || { echo "# the window manager needed $attempt starts:"; cat "$logs/openbox.log"; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$@"
