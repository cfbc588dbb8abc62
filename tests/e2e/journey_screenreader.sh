#!/usr/bin/env bash
# A screen reader's view of the program, read over a private accessibility bus.
set -euo pipefail
cd "$(dirname "$0")"
exec dbus-run-session -- /usr/bin/python3 journey_screenreader.py
