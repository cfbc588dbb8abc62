#!/usr/bin/env bash
# The whole job with the keyboard alone; the focus is read back over a private accessibility bus.
set -euo pipefail
cd "$(dirname "$0")"
exec dbus-run-session -- /usr/bin/python3 journey_keyboard.py
