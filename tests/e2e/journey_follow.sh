#!/usr/bin/env bash
# Windows that stay with the main window on a desk of two monitors (E2E_MONITORS), and popups that
# close however the pointer left them.
# - The Help window, shown since start-up, stays centred on the main window as it changes monitor.
# - A popup reached from its spot only as far as its frame closes once the pointer is off both.
# - A pinned popup comes along with its spot as the main window is restored and dragged away and
#   back; dragged by the user, it keeps its new offset from the spot, also when it opens again
#   after Done.
# - Maximised on the other monitor, with a pinned popup and Help open, that monitor goes away: the
#   window manager takes the main window to the one left, and both come along onto it.
# - The window manager replaced by another with other frames, the pinned popup stays beside its
#   spot.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
HELP='^Instructions for Settings utility$'
FILTER='^Manual Filter Selection$'
mapfile -t MONITORS < <(e2e_monitors)
[ "${#MONITORS[@]}" -eq 2 ] || e2e_die "two monitors were asked for, the server has ${#MONITORS[@]}"
read -r P_LEFT P_TOP P_W P_H <<<"${MONITORS[0]}"
read -r Q_LEFT Q_TOP Q_W Q_H <<<"${MONITORS[1]}"
scratch=$(mktemp -d)
monitor_pid=""
wm_pid=""
cleanup() {
    [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

e2e_start "$E2E_BINARY"
e2e_wait_maximised
help=$(e2e_wait_window "$HELP" 10) || e2e_die "the Help window did not open by itself"
e2e_settled_outer "$E2E_MAIN" >/dev/null

# Shown since start-up, the Help window stays centred on the main window to the pixel as the main
# window is restored, taken to the other monitor, brought back and maximised again.
help_centred_now() {
    e2e_settled_outer "$help" >/dev/null
    e2e_centred_on_main "$help"
}
e2e_toggle_maximised restore
timeout 10 xdotool windowmove --sync "$E2E_MAIN" $((Q_LEFT + 100)) $((Q_TOP + 100))
e2e_settled_outer "$E2E_MAIN" >/dev/null
e2e_check "the main window on the other monitor, the Help window is centred on it" help_centred_now
timeout 10 xdotool windowmove --sync "$E2E_MAIN" $((P_LEFT + 100)) $((P_TOP + 100))
e2e_settled_outer "$E2E_MAIN" >/dev/null
e2e_toggle_maximised maximise
e2e_check "back and maximised, the Help window is centred on it to the pixel" help_centred_now

# The photograph is centred on the main window's outer size: REF_X REF_Y is its corner as the
# program places it, from which the filter spot's popup keeps its offset.
main_ref() {
    e2e_main_area
    REF_X=$((MAIN_LEFT + (MAIN_W - 600) / 2))
    REF_Y=$((MAIN_TOP + (MAIN_H - 553) / 2))
}
# The filter spot, on the photograph where the main window now stands, and a place away from both
# it and its popup: the main window's top-left corner.
spot_and_away() {
    e2e_find_board || e2e_die "the photograph is not on screen"
    SPOT_X=$((BOARD_X + 368)); SPOT_Y=$((BOARD_Y + 326))
    read -r AWAY_X AWAY_Y _ _ < <(e2e_geometry "$E2E_MAIN")
    AWAY_X=$((AWAY_X + 3)); AWAY_Y=$((AWAY_Y + 3))
}
# Prints the popup's id; run in a subshell, so the spot is found beforehand (spot_and_away).
open_popup() {
    e2e_move_to "$AWAY_X" "$AWAY_Y" 0.3
    e2e_move_to "$SPOT_X" "$SPOT_Y" 0.8
    e2e_wait_window "$FILTER" 5
}
note_offset() {
    local x y
    main_ref
    read -r x y _ _ < <(e2e_geometry "$1")
    OFF_X=$((x - REF_X)); OFF_Y=$((y - REF_Y))
}
# Whether the popup's client area stands at its noted offset from the photograph, its frame kept on
# the work area of the main window's monitor.
beside_spot() {
    local id=$1 fl fr ft fb w h ex ey actual
    e2e_settled_outer "$E2E_MAIN" >/dev/null
    read -r fl fr ft fb < <(e2e_frame_extents "$id")
    read -r _ _ w h < <(e2e_geometry "$id")
    main_ref
    read -r ex ey < <(e2e_kept_on_area $((REF_X + OFF_X - fl)) $((REF_Y + OFF_Y - ft)) \
        $((w + fl + fr)) $((h + ft + fb)))
    actual=$(e2e_settled_outer "$id")
    echo "  popup frame $actual, expected $ex $ey $((w + fl + fr)) $((h + ft + fb)) (main window" \
        "at $MAIN_LEFT,$MAIN_TOP ${MAIN_W}x$MAIN_H, offset $OFF_X,$OFF_Y from $REF_X,$REF_Y)"
    [ "$actual" = "$ex $ey $((w + fl + fr)) $((h + ft + fb))" ]
}
done_button() {
    local w h
    read -r _ _ w h < <(e2e_geometry "$1")
    e2e_click_in "$1" $((w - 64 + 29)) $((h - 44 + 12)) 0.8
    e2e_wait_no_window_id "$1" 5
}
double_click_title() {
    local ft mx my mw
    read -r _ _ ft _ < <(e2e_frame_extents "$E2E_MAIN")
    read -r mx my mw _ < <(e2e_outer "$E2E_MAIN")
    xdotool mousemove --sync $((mx + mw / 2)) $((my + ft / 2)) click --repeat 2 --delay 80 1
    sleep 0.5
    e2e_settled_outer "$E2E_MAIN" >/dev/null
}
# Drags the main window by its title bar by DX DY, as a hand does.
drag_main() {
    local ft mx my mw x y
    read -r _ _ ft _ < <(e2e_frame_extents "$E2E_MAIN")
    read -r mx my mw _ < <(e2e_outer "$E2E_MAIN")
    x=$((mx + mw / 2)); y=$((my + ft / 2))
    e2e_move_to "$x" "$y" 0.2
    xdotool mousedown 1
    e2e_glide "$x" "$y" $((x + $1)) $((y + $2)) 5 0.2
    xdotool mouseup 1
    sleep 0.5
    e2e_settled_outer "$E2E_MAIN" >/dev/null
}

# The tour opens the filter popup pinned; Done closes it. The popup has been entered and left.
xdotool windowactivate --sync "$help"
sleep 0.3
e2e_key Escape
popup=$(e2e_wait_window "$FILTER" 10) || e2e_die "the tour did not open the filter popup"
done_button "$popup" || e2e_die "Done did not close the filter popup"

# From the spot straight onto the popup's bottom border, then away: the popup is held from its
# frame, and the window system tells its client area nothing of either move.
frame_only_closes() {
    local id ox oy ow oh
    spot_and_away
    id=$(open_popup) || { echo "  hovering the spot opened no popup"; return 1; }
    read -r ox oy ow oh < <(e2e_settled_outer "$id")
    e2e_move "$SPOT_X" $((oy + oh - 1)) 0.6
    e2e_window_visible "$FILTER" || { echo "  the popup closed with the pointer on its frame"; return 1; }
    e2e_move "$AWAY_X" "$AWAY_Y" 0.1
    e2e_wait_no_window_id "$id" 3 || { echo "  still open with the pointer away"; return 1; }
}
e2e_check "a popup reached only as far as its frame closes once the pointer is away" \
    frame_only_closes

# Pinned by a click on its spot; the pointer leaves it alone.
pin_popup() {
    local id
    id=$(open_popup) || return 1
    e2e_click_at "$SPOT_X" "$SPOT_Y" 0.5
    e2e_move_to "$AWAY_X" "$AWAY_Y" 0.3
    e2e_window_visible "$FILTER" || return 1
    echo "$id"
}
spot_and_away
popup=$(pin_popup) || e2e_die "the filter popup did not stay pinned"
note_offset "$popup"
double_click_title
e2e_check "restored, the pinned popup comes along with its spot" beside_spot "$popup"
drag_main -100 100
e2e_check "dragged by (-100,+100), the pinned popup comes along" beside_spot "$popup"
drag_main 100 -100
e2e_check "dragged back, the pinned popup comes back with it" beside_spot "$popup"
# Dragged by its title bar, the popup keeps its new offset from the spot.
read -r px py pw _ < <(e2e_outer "$popup")
read -r _ _ pt _ < <(e2e_frame_extents "$popup")
e2e_move_to $((px + pw / 2)) $((py + pt / 2)) 0.2
xdotool mousedown 1
e2e_glide $((px + pw / 2)) $((py + pt / 2)) $((px + pw / 2 + 60)) $((py + pt / 2 + 80)) 5 0.2
xdotool mouseup 1
sleep 0.5
note_offset "$popup"
drag_main 120 40
e2e_check "moved by the user, the pinned popup keeps its new offset as the main window moves" \
    beside_spot "$popup"
done_button "$popup" || e2e_die "Done did not close the pinned popup"
spot_and_away
reopened=$(open_popup) || e2e_die "hovering the spot after Done opened no popup"
e2e_check "after Done, hovering the spot opens the popup at the user's offset from it" \
    beside_spot "$reopened"
e2e_move_to "$AWAY_X" "$AWAY_Y" 0.3
e2e_wait_no_window_id "$reopened" 5 || e2e_die "the filter popup did not close"

# Maximised on the other monitor, the filter popup pinned and Help open, placed by the user.
timeout 10 xdotool windowmove --sync "$E2E_MAIN" $((Q_LEFT + 100)) $((Q_TOP + 100))
sleep 0.5
double_click_title
e2e_main_area
[ "$MAIN_LEFT $MAIN_TOP $MAIN_W $MAIN_H" = "$Q_LEFT $Q_TOP $Q_W $Q_H" ] ||
    e2e_die "the main window was not maximised on the other monitor"
spot_and_away
popup=$(pin_popup) || e2e_die "the filter popup did not stay pinned on the other monitor"
note_offset "$popup"
xdotool windowactivate --sync "$E2E_MAIN"
sleep 0.3
e2e_key alt+h
e2e_key o
help=$(e2e_wait_window "$HELP" 5) || e2e_die "the Help window did not open again"
read -r hx hy hw hh < <(e2e_settled_outer "$help")
# Reaching over the monitor's right edge as far as its frame lets it.
timeout 10 xdotool windowmove --sync "$help" $((Q_LEFT + Q_W - hw / 2)) $((hy + 100))
read -r hx hy hw hh < <(e2e_settled_outer "$help")
echo "# before: main window $(e2e_outer "$E2E_MAIN"), popup $(e2e_outer "$popup"), Help $hx $hy $hw $hh"

# The other monitor goes away: the remaining one is defined again on its own.
"$E2E_MONITOR_TOOL" "${P_W}x${P_H}+${P_LEFT}+${P_TOP}*" >"$scratch/monitor.log" 2>&1 &
monitor_pid=$!
for _ in $(seq 1 50); do
    grep -q '^monitors ready$' "$scratch/monitor.log" && break
    sleep 0.1
done
[ "$(e2e_monitors | wc -l)" = 1 ] || e2e_die "the other monitor did not go away"
for _ in $(seq 1 50); do
    e2e_main_area
    [ "$MAIN_LEFT" -lt $((P_LEFT + P_W)) ] && break
    sleep 0.1
done
e2e_settled_outer "$E2E_MAIN" >/dev/null
echo "# after: main window $(e2e_outer "$E2E_MAIN")"
e2e_check "the monitor gone, the pinned popup stands beside its spot on the one left" \
    beside_spot "$popup"
help_brought_back() {
    local now ex ey
    e2e_area_of "$P_LEFT" "$P_TOP" "$P_W" "$P_H"
    read -r ex ey < <(e2e_kept_on_area "$hx" "$hy" "$hw" "$hh")
    now=$(e2e_settled_outer "$help")
    echo "  Help frame $now, expected $ex $ey $hw $hh"
    [ "$now" = "$ex $ey $hw $hh" ]
}
e2e_check "the monitor gone, the Help window is brought back onto the one left" help_brought_back
xdotool windowunmap --sync "$help" 2>/dev/null

# Another window manager with other frames takes over.
note_offset "$popup"
frame_before=$(e2e_frame_extents "$E2E_MAIN")
mkdir -p "$scratch/config" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
env XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    XDG_RUNTIME_DIR="$scratch/runtime" NO_AT_BRIDGE=1 \
    metacity --replace --sm-disable >"$scratch/metacity.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 50); do
    [ "$(e2e_frame_extents "$E2E_MAIN")" != "$frame_before" ] && break
    sleep 0.1
done
sleep 0.5
echo "# frames: openbox $frame_before, metacity $(e2e_frame_extents "$E2E_MAIN")"
e2e_check "the window manager replaced, the pinned popup stays beside its spot" \
    beside_spot "$popup"
done_button "$popup" || e2e_die "Done did not close the pinned popup under the new window manager"
spot_and_away
reopened=$(open_popup) || e2e_die "hovering the spot opened no popup under the new window manager"
e2e_check "shown again under the new window manager, the popup opens beside its spot" \
    beside_spot "$reopened"
e2e_move_to "$AWAY_X" "$AWAY_Y" 0.3

e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
