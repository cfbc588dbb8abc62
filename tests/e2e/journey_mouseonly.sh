#!/usr/bin/env bash
# A user who works with the mouse alone sees no keyboard focus marks: the filter spot looks the
# same after it was clicked to pin its popup and the popup was closed with Done; the filter
# panel looks the same when its popup opens as after a click in its memo took the focus away.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
HELP='^Instructions for Settings utility$'
FILTER='^Manual Filter Selection$'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
e2e_start "$E2E_BINARY"
help=$(e2e_wait_window "$HELP" 10) || e2e_die "the Help window did not open by itself"

# The Help window stands over the spot: its close box, at the right end of openbox's title bar,
# closes it.
read -r hx hy hw _ < <(e2e_settled_outer "$help")
e2e_click $((hx + hw - 12)) $((hy + 10)) 0.5
e2e_wait_no_window "$HELP" 5 || e2e_die "the Help window's close box did not close it"
e2e_find_board || e2e_die "the photograph is not on screen"
away_x=$((BOARD_X + 560)); away_y=$((BOARD_Y + 520))
spot_x=$((BOARD_X + 368)); spot_y=$((BOARD_Y + 326))
e2e_move_to "$away_x" "$away_y" 0.5

# The filter spot, laid out at (320, 312) 97 x 29 on the board, and 2 pixels around it.
spot_crop() {
    e2e_crop 101 33 $((BOARD_X + 318)) $((BOARD_Y + 310)) "$1"
}
spot_crop "$work/spot-before.png"
e2e_move_to "$spot_x" "$spot_y" 0.8
e2e_click_at "$spot_x" "$spot_y" 0.8
popup=$(e2e_wait_window "$FILTER" 5) || e2e_die "clicking the filter spot did not open its popup"
read -r _ _ qw qh < <(e2e_geometry "$popup")
e2e_click_in "$popup" $((qw - 64 + 29)) $((qh - 44 + 12)) 0.8
e2e_wait_no_window "$FILTER" 5 || e2e_die "Done did not close the filter popup"
e2e_move_to "$away_x" "$away_y" 0.8
spot_crop "$work/spot-after.png"
spot_differs=$(e2e_differing_pixels "$work/spot-before.png" "$work/spot-after.png")
e2e_check "the filter spot looks as before it was clicked, pinned and closed ($spot_differs pixels differ)" \
    test "$spot_differs" = 0

# The panel, the popup's top 329 x 163, when hovering opens the popup and after a click in the
# memo below it.
e2e_move_to "$spot_x" "$spot_y" 0.8
popup=$(e2e_wait_window "$FILTER" 5) || e2e_die "hovering the filter spot did not open its popup"
e2e_settled_outer "$popup" >/dev/null
read -r qx qy _ _ < <(e2e_geometry "$popup")
e2e_crop 329 163 "$qx" "$qy" "$work/panel-open.png"
# Straight into the memo, which holds the popup, and a click there.
e2e_move_to $((qx + 26)) $((qy + 184)) 0.5
e2e_window_visible "$FILTER" || e2e_die "the pointer moved into the popup did not hold it"
e2e_click_at $((qx + 26)) $((qy + 184)) 0.8
e2e_crop 329 163 "$qx" "$qy" "$work/panel-after.png"
panel_differs=$(e2e_differing_pixels "$work/panel-open.png" "$work/panel-after.png")
e2e_check "the panel looks the same on opening as after a click in the memo ($panel_differs pixels differ)" \
    test "$panel_differs" = 0

e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
