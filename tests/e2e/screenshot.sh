#!/usr/bin/env bash
# Starts the utility on the current X display, saves a screenshot once it has settled, ends it.
# The program speaks the desktop's language, so its windows are told by the process that owns
# them rather than by their captions.
# Usage: screenshot.sh SETTINGS_BINARY OUTPUT.png
set -euo pipefail
source "$(dirname "$0")/lib.sh"
"$1" >/dev/null 2>&1 &
E2E_PID=$!
# The main window, then the Help window over it a moment after the first idle moment.
for _ in $(seq 1 200); do
    [ "$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
xdotool search --onlyvisible --pid "$E2E_PID" >/dev/null 2>&1 || e2e_die "the program showed no window"
sleep 1
import -window root "$2"
echo "screenshot saved to $2"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
