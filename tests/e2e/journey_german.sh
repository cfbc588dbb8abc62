#!/usr/bin/env bash
# The program on a German desktop (LANG=de_DE.UTF-8), read over a private accessibility bus.
set -euo pipefail
cd "$(dirname "$0")"
# The German locale, generated for this journey alone from the sources of Debian's locales
# package: the system's locales stay as they are, and no root is needed.
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
[ -f /usr/share/i18n/locales/de_DE ] ||
    { echo "FAILED - the German locale's sources are missing (Debian package locales)"; exit 1; }
localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" ||
    { echo "FAILED - the German locale could not be generated"; exit 1; }

# A desktop that puts English before German reads the texts as they are written.
source ./lib.sh
LANG=de_DE.UTF-8 LANGUAGE=en_GB:de LOCPATH=$locales e2e_start "$E2E_BINARY"
echo "ok - with LANGUAGE=en_GB:de the main window is captioned 'Setup'"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=""

E2E_LOCPATH=$locales dbus-run-session -- /usr/bin/python3 journey_german.py
