#!/usr/bin/env bash
# The utility opens maximised as "Setup" with the photograph centred on the window's outer size,
# and File, Exit (Alt+F, E) ends it with status 0 even while other windows are open.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start "$E2E_BINARY"

e2e_wait_maximised
e2e_check "the Setup window is maximised" \
    bash -c "xprop -id $E2E_MAIN _NET_WM_STATE | grep -q MAXIMIZED_VERT"
sleep 1
e2e_find_board
e2e_check "the photograph is centred on the outer size, below a menu bar ($MENU_BAR_HEIGHT px)" \
    test "${MENU_BAR_HEIGHT:-0}" -ge 10 -a "${MENU_BAR_HEIGHT:-0}" -le 60

photo_matches() {
    local x y
    # Points away from the Help window that opens by itself and from the spots' rings.
    for point in "20 20" "590 540" "10 150" "100 500" "350 450" "580 300"; do
        read -r x y <<<"$point"
        e2e_near "$(e2e_pixel $((BOARD_X + x)) $((BOARD_Y + y)))" "$(e2e_photo_pixel "$x" "$y")" 6 ||
            { echo "  pixel $x,$y differs"; return 1; }
    done
}
e2e_check "screen pixels match the decoded photograph at the centred offset" photo_matches

e2e_wait_window '^Instructions for Settings utility$' 10 >/dev/null
e2e_exit_by_menu
e2e_check "Alt+F, E ends the program with status 0 while the Help window is open (got $E2E_EXIT_STATUS)" \
    test "$E2E_EXIT_STATUS" = 0
e2e_finish
