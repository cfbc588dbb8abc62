#!/usr/bin/env bash
# The utility opens maximised as "Setup" with the photograph centred on the window's outer size,
# and File, Exit (Alt+F, E) ends it with status 0 even while other windows are open.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start "$E2E_BINARY"

for _ in $(seq 1 50); do
    e2e_window_state "$E2E_MAIN" | grep -q MAXIMIZED_HORZ && break
    sleep 0.1
done
e2e_check "the Setup window is maximised" \
    bash -c "xprop -id $E2E_MAIN _NET_WM_STATE | grep -q MAXIMIZED_VERT"

read -r cx cy cw ch < <(e2e_geometry "$E2E_MAIN")
read -r fl fr ft fb < <(xprop -id "$E2E_MAIN" _NET_FRAME_EXTENTS | sed -E 's/.*= //; s/,//g')
outer_w=$((cw + fl + fr))
outer_h=$((ch + ft + fb))
board_x=$((cx + (outer_w - 600) / 2))

sleep 1
shot=$(mktemp --suffix=.png)
import -window root "$shot"
# The board's top lies below the menu bar, whose height only the program knows: find the row at
# which a column of the photograph matches, then check the photograph there pixel by pixel.
column=$(convert "$shot" -crop "1x400+$((board_x + 300))+$cy" -depth 8 txt:- | tail -n +2 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
photo_column=$(convert "$E2E_SOURCE/resources/board.jpg" -crop "1x40+300+0" -depth 8 txt:- |
    tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
board_y=$(awk -v photo="$photo_column" 'BEGIN { n = split(photo, p, "\n") }
    { row[NR - 1] = $0 }
    END {
        for (start = 0; start + n <= NR; start++) {
            ok = 1
            for (i = 1; i <= n && ok; i++) {
                split(row[start + i - 1], a, " "); split(p[i], b, " ")
                for (c = 1; c <= 3; c++) { d = a[c] - b[c]; if (d < -3 || d > 3) ok = 0 }
            }
            if (ok) { print start; exit }
        }
    }' <<<"$column")
e2e_check "the photograph was found on screen" test -n "$board_y"
board_y=$((cy + ${board_y:-0}))
menu_h=$((board_y - cy - (outer_h - 553) / 2))
e2e_check "the board is centred on the outer size below a menu bar (menu bar $menu_h px)" \
    test "$menu_h" -ge 10 -a "$menu_h" -le 60

photo_matches() {
    local x y
    for point in "20 20" "590 540" "10 150" "100 500" "350 450" "580 300"; do
        read -r x y <<<"$point"
        e2e_near "$(convert "$shot" -crop "1x1+$((board_x + x))+$((board_y + y))" -depth 8 txt:- |
            sed -n 2p | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')" \
            "$(e2e_photo_pixel "$x" "$y")" 6 || { echo "  pixel $x,$y differs: screen $(convert "$shot" -crop "1x1+$((board_x + x))+$((board_y + y))" -depth 8 txt:- | sed -n 2p) photo $(e2e_photo_pixel "$x" "$y")"; return 1; }
    done
}
e2e_check "screen pixels match the decoded photograph at the centred offset" photo_matches
rm -f "$shot"

e2e_exit_by_menu
e2e_check "Alt+F, E ends the program with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
