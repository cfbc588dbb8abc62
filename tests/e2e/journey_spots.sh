#!/usr/bin/env bash
# Hovering the filter spot lights its ring and opens its popup where the filter panel was laid
# out; leaving closes it, moving into it holds it, clicking the spot pins it, Done closes it.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
POPUP='^Manual Filter Selection$'
e2e_start "$E2E_BINARY"
help=$(e2e_wait_window '^Instructions for Settings utility$' 10) || e2e_die "no Help window"
# Hide the Help window through its close box (its Start button would open the popup pinned).
xdotool windowunmap --sync "$help" 2>/dev/null || true
sleep 0.5
e2e_find_board || e2e_die "the photograph is not on screen"
away_x=$((BOARD_X + 560))
away_y=$((BOARD_Y + 520))
spot_x=$((BOARD_X + 368))
spot_y=$((BOARD_Y + 326))
e2e_move "$away_x" "$away_y"

ring_is_yellow() {
    # On the ring's band the yellow blend raises red and green and lowers blue.
    local -a screen photo
    screen=($(e2e_pixel $((BOARD_X + 368)) $((BOARD_Y + 338))))
    photo=($(e2e_photo_pixel 368 338))
    [ "${screen[0]}" -gt $((photo[0] + 15)) ] && [ "${screen[1]}" -gt $((photo[1] + 15)) ] &&
        [ "${screen[2]}" -le "${photo[2]}" ]
}
e2e_check "the filter spot shows a yellow ring over the photograph" ring_is_yellow

e2e_move "$spot_x" "$spot_y" 0.8
popup=$(e2e_wait_window "$POPUP" 5)
e2e_check "hovering the spot opens the popup" test -n "$popup"
if [ -n "$popup" ]; then
    read -r px py < <(e2e_frame_corner "$popup")
    e2e_check "the popup stands at the board's Left + 314, Top + 4 ($px,$py)" \
        test "$px" = $((BOARD_LEFT + 314)) -a "$py" = $((BOARD_TOP + 4))
fi
e2e_move "$away_x" "$away_y" 0.8
e2e_check "moving elsewhere closes it" e2e_wait_no_window "$POPUP" 5

e2e_move "$spot_x" "$spot_y" 0.8
first_popup=$popup
popup=$(e2e_wait_window "$POPUP" 5)
# Closing only hid it: shown again, it is the same X window, not one built anew.
e2e_check "hovering again shows the same popup window ($first_popup, $popup)" \
    test -n "$popup" -a "$popup" = "$first_popup"
read -r qx qy qw qh < <(e2e_geometry "$popup")
# Straight up from the spot into the popup's lower part, then out of it to the right.
e2e_move "$spot_x" $((qy + qh - 30)) 0.2
e2e_move $((qx + 40)) $((qy + qh - 70)) 0.8
e2e_check "moving from the spot into the popup keeps it open" e2e_window_visible "$POPUP"
e2e_move $((qx + qw + 60)) $((qy + 40)) 0.8
e2e_check "leaving the held popup closes it" e2e_wait_no_window "$POPUP" 5

e2e_click "$spot_x" "$spot_y" 0.8
e2e_move "$away_x" "$away_y" 0.8
popup=$(e2e_wait_window "$POPUP" 3)
e2e_check "clicking the spot pins the popup" test -n "$popup"
if [ -n "$popup" ]; then
    read -r qx qy qw qh < <(e2e_geometry "$popup")
    e2e_click_in "$popup" $((qw - 64 + 29)) $((qh - 44 + 12)) 0.8
    e2e_check "Done closes it" e2e_wait_no_window "$POPUP" 5
fi
e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
