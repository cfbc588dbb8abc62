#!/usr/bin/env bash
# The installed program's main window, started by its command name as the desktop entry starts
# it, with no icon theme anywhere in reach. Run on an X server with a window manager
# (tests/e2e/with-x-server.sh).
# Usage: check-window.sh ROOT ICON_FOLDER
#   ROOT         an unpacked or installed root (prefix /usr)
#   ICON_FOLDER  the hicolor folder of the source tree, holding <size>x<size>/apps/<id>.png
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"

root=$1
icons=$2
app_id=com.norvale.TK4108Settings
desktop=$root/usr/share/applications/$app_id.desktop
empty=$(mktemp -d)
trap 'rm -rf "$empty"; [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null' EXIT

# No data folder, so no icon theme, can offer the icon: what the window shows comes from the
# program itself, as on a system installed without the package's recommendations.
export XDG_DATA_DIRS=$empty XDG_DATA_HOME=$empty
export PATH=$root/usr/bin:$PATH
e2e_start "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"

window_class=$(xprop -id "$E2E_MAIN" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
e2e_check "StartupWMClass ($startup_class) is the window's class ($window_class)" \
    test -n "$window_class" -a "$startup_class" = "$window_class"

# _NET_WM_ICON: width, height and width * height ARGB pixels (not premultiplied), per icon. xprop
# reads only the first 250 000 bytes of a property unless told otherwise.
icon_property=$(xprop -id "$E2E_MAIN" -notype -len 4194304 32c _NET_WM_ICON |
    sed -n 's/^_NET_WM_ICON = //p' | tr -d ',')

icon_sizes() {
    awk '{ for (i = 1; i < NF; i += 2 + $i * $(i + 1)) printf "%sx%s\n", $i, $(i + 1) }' \
        <<<"$icon_property" | sort -n
}
expected_sizes=$(ls "$icons" | sort -n)
e2e_check "_NET_WM_ICON holds every drawn size ($(icon_sizes | tr '\n' ' '))" \
    test -n "$icon_property" -a "$(icon_sizes)" = "$expected_sizes"

# Each icon of the property against its PNG: the same alpha and, once both are premultiplied the
# way the window system composes them, the same colour, pixel for pixel. (Qt keeps the image
# premultiplied in between, so a half-transparent pixel's unpremultiplied colour may shift.)
icon_matches_png() {
    local size=$1 png
    png=$(ls "$icons/${size}x${size}/apps/"*.png)
    awk -v size="$size" '
        function premultiply(c, a,   t) { t = c * a; return int((t + int(t / 256) + 128) / 256) }
        NR == 1 {
            for (i = 1; i < NF; i += 2 + $i * $(i + 1))
                if ($i == size && $(i + 1) == size) {
                    for (p = 0; p < size * size; p++) icon[p] = $(i + 2 + p)
                    found = 1
                }
            next
        }
        { for (i = 1; i <= NF; i++) png[n++] = $i }
        END {
            if (!found || n != size * size * 4) { print "    no " size " px icon or PNG"; exit 1 }
            for (p = 0; p < size * size; p++) {
                v = icon[p]
                a = int(v / 16777216); r = int(v / 65536) % 256; g = int(v / 256) % 256; b = v % 256
                pr = png[4 * p]; pg = png[4 * p + 1]; pb = png[4 * p + 2]; pa = png[4 * p + 3]
                if (a != pa || premultiply(r, a) != premultiply(pr, pa) ||
                    premultiply(g, a) != premultiply(pg, pa) ||
                    premultiply(b, a) != premultiply(pb, pa)) {
                    printf "    %d px icon, pixel %d,%d: ARGB %d %d %d %d, PNG %d %d %d %d\n",
                        size, p % size, int(p / size), a, r, g, b, pa, pr, pg, pb
                    exit 1
                }
            }
        }' <(echo "$icon_property") <(convert "$png" -depth 8 rgba:- | od -An -v -tu1)
}
for size in $(ls "$icons" | sed 's/x.*//' | sort -n); do
    e2e_check "the ${size} px window icon is the drawn icon, pixel for pixel" \
        icon_matches_png "$size"
done

e2e_exit_by_menu
e2e_check "File, Exit ends the program with status 0 (status $E2E_EXIT_STATUS)" \
    test "$E2E_EXIT_STATUS" = 0
e2e_finish
