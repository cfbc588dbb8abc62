#!/usr/bin/env bash
# Large fonts (QT_FONT_DPI=144): the Help window grows with its text, read over a private
# accessibility bus, and its coloured words read on what they stand on.
set -euo pipefail
cd "$(dirname "$0")"
exec dbus-run-session -- /usr/bin/python3 journey_largefonts.py
