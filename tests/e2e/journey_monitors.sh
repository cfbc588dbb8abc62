#!/usr/bin/env bash
# A desk with two monitors (E2E_MONITORS): every window the program places takes the main
# window's frame as its origin and stays on the work area of the monitor showing most of the main
# window. Opened maximised on the primary monitor: the Help window centred on it, the popups where
# the layout puts them, Technical Support just under the menu bar, the Help window shown again
# where it was. Restored, the main window takes its designed bounds on its monitor. Maximised on
# the other monitor, and restored there (where the user had placed it) and moved to three places,
# the popups follow it. Where a panel reserves a strip of the primary monitor (the arrangements
# "panelbottom" and "paneltop"), the work area is the monitor less that strip, the main window
# maximises into it and every window keeps off the panel.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
HELP='^Instructions for Settings utility$'
FILTER='^Manual Filter Selection$'
TECH='^Technical Support$'
mapfile -t MONITORS < <(e2e_monitors)
[ "${#MONITORS[@]}" -eq 2 ] || e2e_die "two monitors were asked for, the server has ${#MONITORS[@]}"
echo "# monitors (left top width height, primary first): ${MONITORS[0]}; ${MONITORS[1]}"
read -r P_LEFT P_TOP P_W P_H <<<"${MONITORS[0]}"
read -r Q_LEFT Q_TOP Q_W Q_H <<<"${MONITORS[1]}"

# A panel that reserves 40 pixels at the bottom or the top of the primary monitor: every window
# keeps off it, where the work area its strut leaves (as xprop reads it) says.
case ${E2E_ARRANGEMENT:-} in
    panel*)
        EDGE=${E2E_ARRANGEMENT#panel}
        e2e_start_panel "$EDGE" "$P_LEFT" "$P_TOP" || e2e_die "the panel did not start with its strut"
        echo "# the panel's strut: $(e2e_struts)"
        panel_reserves_its_strip() {
            local expected
            e2e_area_of "$P_LEFT" "$P_TOP" "$P_W" "$P_H"
            if [ "$EDGE" = top ]; then
                expected="$P_LEFT $((P_TOP + 40)) $((P_LEFT + P_W)) $((P_TOP + P_H))"
            else
                expected="$P_LEFT $P_TOP $((P_LEFT + P_W)) $((P_TOP + P_H - 40))"
            fi
            echo "  work area $AREA_LEFT $AREA_TOP $AREA_RIGHT $AREA_BOTTOM, expected $expected;" \
                "panel $(e2e_outer "$E2E_PANEL")"
            [ "$AREA_LEFT $AREA_TOP $AREA_RIGHT $AREA_BOTTOM" = "$expected" ]
        }
        e2e_check "the panel's strut reserves its 40 pixels of the primary monitor" \
            panel_reserves_its_strip
        ;;
esac

e2e_start "$E2E_BINARY"
e2e_wait_maximised
help=$(e2e_wait_window "$HELP" 10) || e2e_die "the Help window did not open by itself"
e2e_settled_outer "$E2E_MAIN" >/dev/null

# Maximised, the main window fills the work area of the monitor.
fills_monitor() {
    local area now
    e2e_area_of "$@"
    area="$AREA_LEFT $AREA_TOP $((AREA_RIGHT - AREA_LEFT)) $((AREA_BOTTOM - AREA_TOP))"
    now=$(e2e_settled_outer "$E2E_MAIN")
    echo "  main window's frame $now; the monitor $*, its work area $area"
    [ "$now" = "$area" ]
}
e2e_check "the main window opens maximised on the primary monitor" fills_monitor $P_LEFT $P_TOP $P_W $P_H

# WIDTH x HEIGHT of a window's frame, whose corner should be LEFT TOP kept on the work area.
placed_at() {
    local id=$1 left=$2 top=$3 actual ex ey w h
    actual=$(e2e_settled_outer "$id")
    read -r _ _ w h <<<"$actual"
    read -r ex ey < <(e2e_kept_on_area "$left" "$top" "$w" "$h")
    echo "  frame $actual, expected $ex $ey $w $h (main window at $MAIN_LEFT,$MAIN_TOP" \
        "${MAIN_W}x$MAIN_H; work area $AREA_LEFT,$AREA_TOP to $AREA_RIGHT,$AREA_BOTTOM)"
    [ "$actual" = "$ex $ey $w $h" ]
}
help_centred() {
    local hw hh
    read -r _ _ hw hh < <(e2e_settled_outer "$help")
    e2e_main_area
    placed_at "$help" $((MAIN_LEFT + (MAIN_W - hw) / 2)) $((MAIN_TOP + (MAIN_H - hh) / 2))
}
e2e_check "the Help window is centred on the main window's frame" help_centred
read -r help_left help_top _ _ < <(e2e_outer "$help")

# The layout's offsets from the main window's frame, on the board centred on its outer size:
# FilterPanel at (448, 38) on a board whose client origin is (-134, -34) from the popup's, client
# 329 x 272 with its memo; RadioPanel1 at (8, 472), client 194 x 118.
filter_place() {
    e2e_main_area
    echo "$(((MAIN_W - 600) / 2 + 314)) $(((MAIN_H - 553) / 2 + 4)) 329 272"
}
dsub_place() {
    e2e_main_area
    echo "$(((MAIN_W - 600) / 2 - 126)) $(((MAIN_H - 553) / 2 + 438)) 194 118"
}

# Esc in the Help window starts the tour, which opens the filter popup pinned.
xdotool windowactivate --sync "$help"
sleep 0.3
e2e_key Escape
popup=$(e2e_wait_window "$FILTER" 10) || e2e_die "the tour did not open the filter popup"
# shellcheck disable=SC2046
e2e_check "the tour's filter popup stands at the main window's frame plus the layout's offset" \
    e2e_popup_placed filter "$popup" $(filter_place)
read -r _ _ qw qh < <(e2e_geometry "$popup")
e2e_click_in "$popup" $((qw - 64 + 29)) $((qh - 44 + 12)) 0.8
e2e_wait_no_window "$FILTER" 5 || e2e_die "Done did not close the filter popup"

# Whether the photograph stands centred on the main window's frame, below the menu bar of the
# height measured at start. Where it does not, BOARD_X and BOARD_Y are still set to where it
# should be, whose spots are large enough to be hovered all the same.
board_in_place() {
    local cx cy
    if e2e_find_board && [ "$MENU_BAR_HEIGHT" = "$MENU_BAR" ]; then
        return 0
    fi
    read -r cx cy _ _ < <(e2e_geometry "$E2E_MAIN")
    e2e_main_area
    BOARD_X=$((cx + (MAIN_W - 600) / 2)); BOARD_Y=$((cy + MENU_BAR + (MAIN_H - 553) / 2))
    echo "  the photograph is not at $BOARD_X,$BOARD_Y"
    return 1
}
e2e_find_board || e2e_die "the photograph is not on screen"
MENU_BAR=$MENU_BAR_HEIGHT

# Hovers both spots of the board where the main window now stands, each from a place beside the
# board, and checks each popup's place.
popups_follow() {
    local where=$1 id
    e2e_check "$where: the photograph stands centred on the main window's frame" board_in_place
    # Away on the menu bar's left end: kept on a work area, a popup may cover any place of the
    # photograph, but it never reaches over the window's top-left corner.
    local away_x away_y
    read -r away_x away_y _ _ < <(e2e_geometry "$E2E_MAIN")
    away_x=$((away_x + 3)); away_y=$((away_y + 3))
    e2e_move_to "$away_x" "$away_y" 0.3
    e2e_move_to $((BOARD_X + 368)) $((BOARD_Y + 326)) 0.8
    id=$(e2e_wait_window "$FILTER" 5)
    if [ -n "$id" ]; then
        # shellcheck disable=SC2046
        e2e_check "$where: the filter popup stands at the main window's frame plus its offset" \
            e2e_popup_placed filter "$id" $(filter_place)
        e2e_move_to "$away_x" "$away_y" 0.3
        e2e_wait_no_window_id "$id" 5 || e2e_die "the filter popup did not close ($where)"
    else
        e2e_check "$where: hovering the filter spot opens its popup" false
    fi
    e2e_move_to $((BOARD_X + 80)) $((BOARD_Y + 260)) 0.8
    id=$(e2e_wait_untitled_window 5)
    if [ -n "$id" ]; then
        # shellcheck disable=SC2046
        e2e_check "$where: the D-sub popup stands at the main window's frame plus its offset" \
            e2e_popup_placed D-sub "$id" $(dsub_place)
        e2e_move_to "$away_x" "$away_y" 0.3
        e2e_wait_no_window_id "$id" 5 || e2e_die "the D-sub popup did not close ($where)"
    else
        e2e_check "$where: hovering the D-sub spot opens its popup" false
    fi
}
popups_follow "maximised on the primary monitor"

# Technical Support stands at the client area's corner, just under the menu bar.
tech_under_menu_bar() {
    local id cx cy
    xdotool windowactivate --sync "$E2E_MAIN"
    sleep 0.3
    e2e_key alt+h
    e2e_key t
    id=$(e2e_wait_window "$TECH" 5) || { echo "  no Technical Support window"; return 1; }
    read -r cx cy _ _ < <(e2e_geometry "$E2E_MAIN")
    e2e_main_area
    placed_at "$id" "$cx" $((cy + MENU_BAR))
    local placed=$?
    xdotool windowactivate --sync "$id"
    sleep 0.3
    e2e_key Escape
    e2e_wait_no_window "$TECH" 5 || { echo "  Esc did not hide it"; return 1; }
    return $placed
}
e2e_check "Technical Support stands just under the menu bar" tech_under_menu_bar

help_again() {
    local id x y
    xdotool windowactivate --sync "$E2E_MAIN"
    sleep 0.3
    e2e_key alt+h
    e2e_key o
    id=$(e2e_wait_window "$HELP" 5) || { echo "  no Help window"; return 1; }
    read -r x y _ _ < <(e2e_settled_outer "$id")
    echo "  frame at $x,$y; it was at $help_left,$help_top"
    xdotool windowunmap --sync "$id" 2>/dev/null
    sleep 0.3
    [ "$x $y" = "$help_left $help_top" ]
}
e2e_check "the Help window shown again stands where it was" help_again

# Restored by a double click on its title bar; maximised again the same way.
restored_on_monitor() {
    local left=$1 top=$2 now ex ey
    e2e_toggle_maximised restore
    now=$(e2e_settled_outer "$E2E_MAIN")
    # The designed bounds on the monitor, kept on its work area: the monitor it was maximised on.
    e2e_area_of "$left" "$top" 831 645
    read -r ex ey < <(e2e_kept_on_area $((left + 216)) $((top + 123)) 831 645)
    echo "  restored frame $now, expected $ex $ey 831 645"
    [ "$now" = "$ex $ey 831 645" ]
}
e2e_check "restored, the main window takes its designed bounds on the primary monitor" \
    restored_on_monitor $P_LEFT $P_TOP

# To the other monitor, and maximised there.
timeout 10 xdotool windowmove --sync "$E2E_MAIN" $((Q_LEFT + 100)) $((Q_TOP + 100))
sleep 0.5
before_maximised=$(e2e_settled_outer "$E2E_MAIN")
e2e_toggle_maximised maximise
e2e_check "moved to the other monitor and maximised, it fills that monitor" \
    fills_monitor $Q_LEFT $Q_TOP $Q_W $Q_H
popups_follow "maximised on the other monitor"
e2e_check "Technical Support stands just under the menu bar there too" tech_under_menu_bar
# The designed bounds are where the window first goes when restored; once the user has placed the
# restored window, restoring it again brings it back where the user had it.
restored_where_it_was() {
    local now
    e2e_toggle_maximised restore
    now=$(e2e_settled_outer "$E2E_MAIN")
    echo "  restored frame $now, before it was maximised $before_maximised"
    [ "$now" = "$before_maximised" ]
}
e2e_check "restored there, it goes back where the user had placed it" restored_where_it_was

# Three places the user moves the restored window to; the last one on the other monitor, reaching
# over the edge it shares with the primary one by less than half, so that it stays the monitor
# showing most of the window and the popups meet that edge.
if [ "$Q_LEFT" -ge $((P_LEFT + P_W)) ]; then
    third="$Q_LEFT $((Q_TOP + 400))"
elif [ $((Q_LEFT + Q_W)) -le "$P_LEFT" ]; then
    third="$((Q_LEFT + Q_W - 831 + 100)) $((Q_TOP + 400))"
else
    third="420 $((Q_TOP + Q_H - 300))"
fi
for place in "420 330" "10 40" "$third"; do
    read -r x y <<<"$place"
    timeout 10 xdotool windowmove --sync "$E2E_MAIN" "$x" "$y"
    e2e_settled_outer "$E2E_MAIN" >/dev/null
    popups_follow "moved to $x,$y"
done

# The panel moves to the primary monitor's other edge: the windows keep off it there at once, and
# the strip it left is theirs again. The main window stands where the D-sub popup's bottom edge
# would reach 20 pixels into the bottom strip.
case ${E2E_ARRANGEMENT:-} in
    panel*)
        e2e_stop_panel
        [ "$EDGE" = top ] && EDGE=bottom || EDGE=top
        e2e_start_panel "$EDGE" "$P_LEFT" "$P_TOP" || e2e_die "the panel did not start again"
        e2e_check "moved to the $EDGE edge, the panel reserves its 40 pixels there" \
            panel_reserves_its_strip
        read -r fl _ ft _ < <(e2e_frame_extents "$E2E_MAIN")
        timeout 10 xdotool windowmove --sync "$E2E_MAIN" $((P_LEFT + 100 + fl)) \
            $((P_TOP + P_H - 20 - 484 - 143 + ft))
        e2e_settled_outer "$E2E_MAIN" >/dev/null
        popups_follow "the panel moved to the $EDGE edge"
        ;;
esac

e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
