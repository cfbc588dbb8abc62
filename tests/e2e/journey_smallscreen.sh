#!/usr/bin/env bash
# On a 640 x 480 screen the photograph, centred on the main window, reaches above the client
# area's top, where the bold header label lies: the photograph covers the label there.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
e2e_start "$E2E_BINARY"
help=$(e2e_wait_window '^Instructions for Settings utility$' 10) || e2e_die "no Help window"
xdotool windowunmap --sync "$help" 2>/dev/null || true
sleep 0.5
e2e_find_board || e2e_die "the photograph is not on screen"
echo "# board at $BOARD_LEFT,$BOARD_TOP in the client area, menu bar $MENU_BAR_HEIGHT high"

read -r cx cy cw ch < <(e2e_geometry "$E2E_MAIN")
client_top=$((cy + MENU_BAR_HEIGHT))
photograph_over_header() {
    local shot y row mismatches=0 screen photo a b
    shot=$(mktemp --suffix=.png)
    import -window root "$shot"
    # The header's rows across the middle, where its centred bold text would stand.
    for y in $(seq "$client_top" 2 $((client_top + 24))); do
        row=$((y - BOARD_Y))
        screen=$(convert "$shot" -crop "200x1+$((cx + cw / 2 - 100))+$y" -depth 8 txt:- |
            tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
        photo=$(convert "$E2E_SOURCE/resources/board.jpg" \
            -crop "200x1+$((cx + cw / 2 - 100 - BOARD_X))+$row" -depth 8 txt:- |
            tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
        while read -r a && read -r b <&3; do
            e2e_near "$a" "$b" 3 || mismatches=$((mismatches + 1))
        done <<<"$screen" 3<<<"$photo"
    done
    rm -f "$shot"
    echo "  $mismatches pixel(s) of the header's rows differ from the photograph"
    [ "$mismatches" -eq 0 ]
}
e2e_check "the photograph reaches above the client area ($BOARD_TOP)" test "$BOARD_TOP" -lt 0
e2e_check "the photograph covers the header label where they overlap" photograph_over_header
e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
