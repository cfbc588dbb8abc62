#!/usr/bin/env bash
# The Help window greets the user centred on the main window; Esc starts the tour with the filter
# popup pinned; ticking "Filter 3" closes the drawn jumper; the Settings menu opens and closes the
# popup; the Help menu brings back the Help and Technical Support windows.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
HELP='^Instructions for Settings utility$'
POPUP='^Manual Filter Selection$'
TECH='^Technical Support$'
e2e_start "$E2E_BINARY"
help=$(e2e_wait_window "$HELP" 10) || e2e_die "the Help window did not open by itself"
# The window manager frames the window a moment after it shows.
e2e_frame_extents "$help" >/dev/null
sleep 0.5

e2e_check "the Help window is centred on the main window" e2e_centred_on_main "$help"

# While it shows, the Help window follows the main window: restored, moved, maximised again.
settled_centred() {
    e2e_settled_outer "$help" >/dev/null
    e2e_centred_on_main "$help"
}
e2e_toggle_maximised restore
e2e_check "the main window restored, the Help window is centred on it again" settled_centred
read -r mx my _ _ < <(e2e_outer "$E2E_MAIN")
timeout 10 xdotool windowmove --sync "$E2E_MAIN" $((mx + 60)) $((my + 40))
e2e_settled_outer "$E2E_MAIN" >/dev/null
e2e_check "moved, the Help window comes along" settled_centred
e2e_toggle_maximised maximise
e2e_check "maximised again, the Help window is centred on it" settled_centred

# The windows that stay carry every drawn size of the program's icon; a popup only the small ones.
ALL_ICONS="16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256"
SMALL_ICONS="16x16 22x22 24x24 32x32"
icons_are() {
    local got
    got=$(e2e_icon_sizes "$1")
    [ "$got" = "$2" ] || { echo "    the window carries: ${got:-no icon}"; return 1; }
}
e2e_check "the main window carries every size of the icon" icons_are "$E2E_MAIN" "$ALL_ICONS"
e2e_check "the Help window carries every size of the icon" icons_are "$help" "$ALL_ICONS"
read -r help_x help_y < <(e2e_frame_corner "$help")

xdotool windowactivate --sync "$help"
sleep 0.3
e2e_key Escape
sleep 0.5
e2e_check "Esc hides the Help window" e2e_wait_no_window "$HELP" 5
popup=$(e2e_wait_window "$POPUP" 10)
e2e_check "and opens the filter popup" test -n "$popup"
e2e_check "the popup carries only the small sizes of the icon" icons_are "$popup" "$SMALL_ICONS"
e2e_move 5 900
e2e_check "which is pinned: it stays when the mouse is elsewhere" e2e_window_visible "$POPUP"
xdotool windowactivate --sync "$E2E_MAIN"
sleep 0.3
e2e_check "the main window active, the popup stays above it" e2e_stands_above "$popup" "$E2E_MAIN"

jumper_colour() {
    # The body of jumper2 (third from the right), beside its pins.
    e2e_pixel_in "$popup" $((208 + 3)) $((64 + 17))
}
e2e_check "jumper2 is drawn open (grey body)" e2e_near "$(jumper_colour)" "128 128 128" 2
e2e_click_in "$popup" 50 57 0.8
e2e_check "ticking Filter 3 closes jumper2 on screen (maroon shunt)" \
    e2e_near "$(jumper_colour)" "128 0 0" 2
e2e_click_in "$popup" $((208 + 3)) $((64 + 17)) 0.8
e2e_check "clicking the drawn jumper opens it again" e2e_near "$(jumper_colour)" "128 128 128" 2

read -r _ _ qw qh < <(e2e_geometry "$popup")
e2e_click_in "$popup" $((qw - 64 + 29)) $((qh - 44 + 12)) 0.8
e2e_check "Done closes the popup" e2e_wait_no_window "$POPUP" 5

xdotool windowactivate --sync "$E2E_MAIN"; sleep 0.3
e2e_key alt+s
e2e_key Return
e2e_check "Settings, Manual Filter Selection opens the popup" e2e_wait_window "$POPUP" 5
xdotool windowactivate --sync "$E2E_MAIN"; sleep 0.3
e2e_key alt+s
e2e_key Return
e2e_check "choosing the item again closes it" e2e_wait_no_window "$POPUP" 5

xdotool windowactivate --sync "$E2E_MAIN"; sleep 0.3
e2e_key alt+h
e2e_key o
help=$(e2e_wait_window "$HELP" 5)
e2e_check "Help, How to use this program shows the Help window again" test -n "$help"
if [ -n "$help" ]; then
    read -r x y < <(e2e_frame_corner "$help")
    e2e_check "where it was ($x,$y)" test "$x" = "$help_x" -a "$y" = "$help_y"
fi

xdotool windowactivate --sync "$E2E_MAIN"; sleep 0.3
e2e_key alt+h
e2e_key t
tech=$(e2e_wait_window "$TECH" 5)
e2e_check "Help, Technical Support shows its window" test -n "$tech"
e2e_check "the Technical Support window carries every size of the icon" \
    icons_are "$tech" "$ALL_ICONS"
if [ -n "$tech" ]; then
    xdotool windowactivate --sync "$tech"
    sleep 0.3
    e2e_key Escape
fi
e2e_check "Esc hides it" e2e_wait_no_window "$TECH" 5

e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
