#!/usr/bin/env bash
# Window frames on a real desktop, at the screen size E2E_SCREEN gives: the Help window centred
# exactly on the main window's outer size; the popups' outer corners where the layout puts them,
# kept on the screen with their real frames; the untitled popup with an empty title bar; a held
# popup left in small steps across its title bar, its bottom edge and its side closes each time;
# and, on a screen large enough, the main window restored to its designed outer bounds.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
HELP='^Instructions for Settings utility$'
POPUP='^Manual Filter Selection$'
read -r SCREEN_W SCREEN_H < <(e2e_screen_size)
echo "# screen ${SCREEN_W}x${SCREEN_H}"
e2e_start "$E2E_BINARY"
help=$(e2e_wait_window "$HELP" 10) || e2e_die "the Help window did not open by itself"
# The window manager frames the window a moment after it shows.
e2e_frame_extents "$help" >/dev/null
sleep 0.5

e2e_check "the Help window's frame is centred exactly on the main window's" \
    e2e_centred_on_main "$help"

# Esc starts the tour: the filter popup opens pinned.
xdotool windowactivate --sync "$help"
sleep 0.3
e2e_key Escape
popup=$(e2e_wait_window "$POPUP" 10) || e2e_die "the tour did not open the filter popup"
e2e_frame_extents "$popup" >/dev/null
sleep 0.5
# The board's place in the client area: the program centres it on the main window's outer size.
read -r _ _ main_w main_h < <(e2e_outer "$E2E_MAIN")
BOARD_LEFT=$(((main_w - 600) / 2)); BOARD_TOP=$(((main_h - 553) / 2))

# A popup's outer corner takes its panel's designed offset from the board, whose place in the
# client area is taken as a screen position; its outer size is the client size asked for and its
# real frame, at least 194 x 122; then it is kept on the screen.
popup_placed() {
    local name=$1 id=$2 left=$3 top=$4 cw=$5 ch=$6
    local fl fr ft fb ow oh ex ey ox oy aw ah
    read -r fl fr ft fb < <(e2e_frame_extents "$id")
    ow=$((cw + fl + fr)); oh=$((ch + ft + fb))
    [ "$ow" -lt 194 ] && ow=194
    [ "$oh" -lt 122 ] && oh=122
    ex=$(e2e_kept_on_screen "$left" "$ow" "$SCREEN_W")
    ey=$(e2e_kept_on_screen "$top" "$oh" "$SCREEN_H")
    read -r ox oy aw ah < <(e2e_outer "$id")
    echo "  $name: frame at $ox,$oy ${aw}x${ah}, expected $ex,$ey ${ow}x${oh}"
    [ "$ox" = "$ex" ] && [ "$oy" = "$ey" ] && [ "$aw" = "$ow" ] && [ "$ah" = "$oh" ]
}
# FilterPanel was laid out at (448, 38), 329 x 163, with a memo 58 high: client 329 x 272.
e2e_check "the filter popup stands where its panel was laid out" \
    popup_placed filter "$popup" $((BOARD_LEFT + 448 - 134)) $((BOARD_TOP + 38 - 34)) 329 272
read -r _ _ qw qh < <(e2e_geometry "$popup")
e2e_click_in "$popup" $((qw - 64 + 29)) $((qh - 44 + 12)) 0.8
e2e_check "Done closes it" e2e_wait_no_window "$POPUP" 5
e2e_find_board || e2e_die "the photograph is not on screen"

away_x=$((BOARD_X + 560)); away_y=$((BOARD_Y + 520))
[ "$away_y" -ge "$SCREEN_H" ] && away_y=$((SCREEN_H - 5))
dsub_x=$((BOARD_X + 80)); dsub_y=$((BOARD_Y + 260))
e2e_move "$away_x" "$away_y"
e2e_glide "$away_x" "$away_y" "$dsub_x" "$dsub_y" 4 0.8
dsub=$(e2e_wait_untitled_window 5)
e2e_check "hovering the D-sub connector opens its popup" test -n "$dsub"
if [ -n "$dsub" ]; then
    e2e_frame_extents "$dsub" >/dev/null
    sleep 0.5
    # RadioPanel1 was laid out at (8, 472), 194 x 9, with a memo 58 high: client 194 x 118.
    e2e_check "which stands where its panel was laid out, kept on the screen" \
        popup_placed D-sub "$dsub" $((BOARD_LEFT + 8 - 134)) $((BOARD_TOP + 472 - 34)) 194 118
    # Qt would name it after the program; both names are there, and empty.
    name=$(xprop -id "$dsub" _NET_WM_NAME WM_NAME 2>/dev/null | tr '\n' '|')
    e2e_check "and has an empty title ($name)" \
        test "$name" = '_NET_WM_NAME(UTF8_STRING) = |WM_NAME(STRING) = |'
    e2e_glide "$dsub_x" "$dsub_y" "$away_x" "$away_y" 4 0.8
    e2e_check "moving away closes it" e2e_wait_no_window_id "$dsub" 5
fi

# Held: the pointer leaves the spot straight into the popup, as a quick hand does, and is then
# taken out across the frame in small steps.
spot_x=$((BOARD_X + 368)); spot_y=$((BOARD_Y + 326))
open_held_popup() {
    e2e_glide "$away_x" "$away_y" "$spot_x" "$spot_y" 4 0.8
    popup=$(e2e_wait_window "$POPUP" 5) || { echo "  no popup"; return 1; }
    read -r X Y W H < <(e2e_geometry "$popup")
    read -r FL FR FT FB < <(e2e_frame_extents "$popup")
    e2e_move $((X + W / 2)) $((Y + 100)) 0.5
    e2e_window_visible "$POPUP" || { echo "  not held"; return 1; }
}
leave_held_popup() {
    local edge=$1 step=$2
    open_held_popup || return 1
    local inside_x=$((X + W / 2)) inside_y=$((Y + 100))
    case $edge in
        title)
            e2e_glide "$inside_x" "$inside_y" "$inside_x" $((Y - FT - 30)) "$step" 0.2
            e2e_glide "$inside_x" $((Y - FT - 30)) "$away_x" "$away_y" 8 0
            ;;
        bottom)
            e2e_move "$inside_x" $((Y + H - 50)) 0.3
            e2e_glide "$inside_x" $((Y + H - 50)) "$inside_x" $((Y + H + FB + 30)) "$step" 0.2
            ;;
        side)
            e2e_move $((X + W - 40)) "$inside_y" 0.3
            e2e_glide $((X + W - 40)) "$inside_y" $((X + W + FR + 30)) "$inside_y" "$step" 0.2
            ;;
    esac
    e2e_wait_no_window "$POPUP" 3
}
e2e_check "a held popup left upward through its title bar in 2-px steps closes" \
    leave_held_popup title 2
e2e_check "a held popup left across its bottom edge in 2-px steps closes" \
    leave_held_popup bottom 2
e2e_check "a held popup left across its side in 1-px steps closes" leave_held_popup side 1

# On the title bar the held popup stays, as the user may take it there to move it.
stays_on_title_bar() {
    open_held_popup || return 1
    local x=$((X + W / 2))
    e2e_glide "$x" $((Y + 100)) "$x" $((Y - FT / 2)) 2 0.6
    e2e_window_visible "$POPUP" || { echo "  closed on the title bar"; return 1; }
    e2e_glide "$x" $((Y - FT / 2)) "$x" $((Y + 60)) 2 0.3
    e2e_window_visible "$POPUP" || { echo "  closed coming back in"; return 1; }
    e2e_glide "$x" $((Y + 60)) $((X + W + FR + 30)) $((Y + 60)) 3 0.2
    e2e_wait_no_window "$POPUP" 3
}
e2e_check "a held popup stays while the pointer rests on its title bar, closes when it leaves" \
    stays_on_title_bar

if [ "$SCREEN_W" -ge 1280 ] && [ "$SCREEN_H" -ge 1024 ]; then
    e2e_check "restored, the main window takes its designed outer bounds 216,123 831x645" \
        e2e_restores_to 216 123 831 645
fi

e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
