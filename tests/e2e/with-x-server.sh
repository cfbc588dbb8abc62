#!/usr/bin/env bash
# Runs a command on a private virtual X server with a window manager, then tears both down.
# Usage: with-x-server.sh COMMAND [ARGS...]
set -euo pipefail

# Xvfb picks a free display number itself and tells it: checking lock files first raced with
# other X servers starting at the same moment.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -dpi 96 \
    3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$number_file"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
done
[ -s "$number_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(head -n 1 "$number_file")"

export DISPLAY="$display"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The window manager is ready once it has claimed the screen; on a loaded machine that can take a
# while.
for _ in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "the window manager did not start on $display" >&2; exit 1; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$@"
