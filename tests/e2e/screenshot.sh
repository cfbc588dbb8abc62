#!/usr/bin/env bash
# Starts the utility on the current X display, saves a screenshot once it has settled, ends it.
# Usage: screenshot.sh SETTINGS_BINARY OUTPUT.png
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_wait_window '^Instructions for Settings utility$' 10 >/dev/null || true
sleep 1
import -window root "$2"
echo "screenshot saved to $2"
e2e_exit_by_menu; echo "exit status $E2E_EXIT_STATUS"
