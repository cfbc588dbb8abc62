#!/usr/bin/env bash
# The same program under each window manager E2E_WM names, whose frames and habits differ: the
# Help window centred on the main window; each popup exactly where the layout puts it, on its
# first showing and on five showings again; a held popup moved by its title bar and resized by
# its edge stays open, then closes once the pointer leaves it; the path of a hand from a spot
# into its popup holds the popup, a sweep across the board leaves none open; a pinned popup that
# was minimised comes back from its spot; popups offer neither minimising nor maximising.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
HELP='^Instructions for Settings utility$'
FILTER='^Manual Filter Selection$'
echo "# window manager ${E2E_WM:-openbox}"
e2e_start "$E2E_BINARY"
help=$(e2e_wait_window "$HELP" 10) || e2e_die "the Help window did not open by itself"

help_centred() {
    local hx hy hw hh ex ey
    read -r hx hy hw hh < <(e2e_settled_outer "$help")
    e2e_main_area
    read -r ex ey < <(e2e_kept_on_area $((MAIN_LEFT + (MAIN_W - hw) / 2)) \
        $((MAIN_TOP + (MAIN_H - hh) / 2)) "$hw" "$hh")
    echo "  frame $hx,$hy ${hw}x${hh}, expected $ex,$ey on the main window $MAIN_LEFT,$MAIN_TOP" \
        "${MAIN_W}x$MAIN_H"
    [ "$hx $hy" = "$ex $ey" ]
}
e2e_check "the Help window is centred on the main window's frame, kept on the work area" \
    help_centred
xdotool windowunmap --sync "$help" 2>/dev/null || true
sleep 0.5
e2e_find_board || e2e_die "the photograph is not on screen"
away_x=$((BOARD_X + 560)); away_y=$((BOARD_Y + 520))
spot_x=$((BOARD_X + 368)); spot_y=$((BOARD_Y + 326))
dsub_x=$((BOARD_X + 80)); dsub_y=$((BOARD_Y + 260))
e2e_move_to "$away_x" "$away_y"

find_filter() { e2e_wait_window "$FILTER" 5; }
find_dsub() { e2e_wait_untitled_window 5; }

# Hovers a spot from the resting place and prints the popup's id.
hover_open() {
    local x=$1 y=$2 find=$3
    e2e_move_to "$away_x" "$away_y" 0.3
    e2e_move_to "$x" "$y" 0.2
    "$find"
}
# Hovers away from a popup and waits for it to close.
hover_away() {
    e2e_move_to "$away_x" "$away_y" 0.3
    e2e_wait_no_window_id "$1" 5
}

# The layout: FilterPanel at (448, 38) on a board whose client origin is (-134, -34) from the
# popup's, client 329 x 272 with its memo; RadioPanel1 at (8, 472), client 194 x 118.
read -r _ _ main_w main_h < <(e2e_outer "$E2E_MAIN")
BOARD_LEFT=$(((main_w - 600) / 2)); BOARD_TOP=$(((main_h - 553) / 2))
FILTER_PLACE="$((BOARD_LEFT + 314)) $((BOARD_TOP + 4)) 329 272"
DSUB_PLACE="$((BOARD_LEFT - 126)) $((BOARD_TOP + 438)) 194 118"

# The first showing, then five more after hovering away, each at the layout's place.
first_showing() {
    local name=$1 x=$2 y=$3 find=$4 place=$5 id
    id=$(hover_open "$x" "$y" "$find") || { echo "  no popup"; return 1; }
    # shellcheck disable=SC2086
    e2e_popup_placed "$name" "$id" $place
    local placed=$?
    hover_away "$id" || { echo "  it did not close"; return 1; }
    return $placed
}
showings_again() {
    local name=$1 x=$2 y=$3 find=$4 place=$5 id i wrong=0
    for i in 1 2 3 4 5; do
        id=$(hover_open "$x" "$y" "$find") || { echo "  showing $i: no popup"; return 1; }
        # shellcheck disable=SC2086
        e2e_popup_placed "$name, showing $i" "$id" $place || wrong=$((wrong + 1))
        hover_away "$id" || { echo "  showing $i: it did not close"; return 1; }
    done
    [ "$wrong" -eq 0 ]
}
e2e_check "the filter popup's first showing stands exactly where the layout puts it" \
    first_showing filter "$spot_x" "$spot_y" find_filter "$FILTER_PLACE"
e2e_check "each of the filter popup's five showings again stands there too" \
    showings_again filter "$spot_x" "$spot_y" find_filter "$FILTER_PLACE"
e2e_check "the D-sub popup's first showing stands exactly where the layout puts it" \
    first_showing D-sub "$dsub_x" "$dsub_y" find_dsub "$DSUB_PLACE"
e2e_check "each of the D-sub popup's five showings again stands there too" \
    showings_again D-sub "$dsub_x" "$dsub_y" find_dsub "$DSUB_PLACE"

# The path of a hand: into the popup in 4-px steps every 10 ms, straight from the spot.
hand_holds() {
    local x=$1 y=$2 find=$3 where=$4 id px py pw ph tx ty
    id=$(hover_open "$x" "$y" "$find") || { echo "  no popup"; return 1; }
    read -r px py pw ph < <(e2e_geometry "$id")
    case $where in
        lower) tx=$((px + pw / 2)); ty=$((py + ph - 30)) ;;
        middle) tx=$((px + pw / 2)); ty=$((py + ph / 2)) ;;
    esac
    e2e_glide "$x" "$y" "$tx" "$ty" 4 1
    local held=0
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && held=1
    echo "  from $x,$y to $tx,$ty in the popup's client $px,$py ${pw}x$ph:" \
        "$([ "$held" = 1 ] && echo held || echo closed)"
    hover_away "$id" >/dev/null
    [ "$held" = 1 ]
}
e2e_check "a hand's path from the filter spot up into its popup holds it" \
    hand_holds "$spot_x" "$spot_y" find_filter lower
e2e_check "a hand's path from the D-sub spot down into its popup holds it" \
    hand_holds "$dsub_x" "$dsub_y" find_dsub middle
sweep_leaves_none() {
    local y=$1 left
    e2e_move_to $((BOARD_X - 30)) "$y" 0.3
    e2e_glide $((BOARD_X - 30)) "$y" $((BOARD_X + 630)) "$y" 4 1
    left=$(e2e_other_windows | tr '\n' ' ')
    echo "  open 1 s after the sweep: ${left:-none}"
    [ -z "$left" ]
}
e2e_check "a sweep across the board through the filter spot leaves no popup open" \
    sweep_leaves_none "$spot_y"
e2e_check "a sweep across the board through the D-sub spot leaves no popup open" \
    sweep_leaves_none "$dsub_y"

# Held: the pointer comes to the spot and jumps into the popup.
open_held_filter() {
    e2e_move_to "$away_x" "$away_y" 0.3
    e2e_glide "$away_x" "$away_y" "$spot_x" "$spot_y" 4 0.8
    popup=$(find_filter) || { echo "  no popup"; return 1; }
    read -r X Y W H < <(e2e_geometry "$popup")
    read -r FL FR FT FB < <(e2e_frame_extents "$popup")
    e2e_move_to $((X + W / 2)) $((Y + 100)) 0.5
    e2e_window_visible "$FILTER" || { echo "  not held"; return 1; }
}
moved_by_title_bar() {
    open_held_filter || return 1
    local x0 y0 x1 y1 ox oy ow oh nx ny
    read -r ox oy ow oh < <(e2e_outer "$popup")
    # A third of the way along the title bar, clear of its buttons and its middle.
    x0=$((X + W / 3)); y0=$((Y - FT / 2))
    e2e_glide $((X + W / 2)) $((Y + 100)) "$x0" "$y0" 2 0.4
    e2e_window_visible "$FILTER" || { echo "  closed on its title bar"; return 1; }
    x1=$((x0 - 100)); y1=$((y0 + 60))
    xdotool mousedown 1
    sleep 0.2
    e2e_glide "$x0" "$y0" "$x1" "$y1" 2 0.4
    local during=open
    e2e_window_visible "$FILTER" || during=closed
    xdotool mouseup 1
    sleep 0.5
    e2e_window_visible "$FILTER" || { echo "  $during during the drag, closed after it"; return 1; }
    read -r nx ny _ _ < <(e2e_settled_outer "$popup")
    echo "  frame moved from $ox,$oy to $nx,$ny; dragged by -100,60; $during during the drag"
    [ "$during" = open ] && [ "$nx $ny" = "$((ox - 100)) $((oy + 60))" ]
}
e2e_check "a held popup dragged by its title bar stays open and ends where it was dragged" \
    moved_by_title_bar
resized_by_edge() {
    # Still held from the drag: the pointer crosses the client to the frame's right edge.
    read -r X Y W H < <(e2e_geometry "$popup")
    read -r FL FR FT FB < <(e2e_frame_extents "$popup")
    local ex ey ow nw
    read -r _ _ ow _ < <(e2e_outer "$popup")
    # The outermost column of the frame. Metacity reports no side borders: its resize border is
    # invisible, outside the frame it reports, and the pointer takes it a couple of pixels out.
    ex=$((FR > 0 ? X + W + FR - 1 : X + W + 2)); ey=$((Y + H / 2))
    e2e_glide $((X + W / 3)) $((Y + H / 2)) "$ex" "$ey" 2 0.4
    e2e_window_visible "$FILTER" || { echo "  closed on reaching its edge"; return 1; }
    xdotool mousedown 1
    sleep 0.2
    e2e_glide "$ex" "$ey" $((ex + 60)) "$ey" 2 0.4
    local during=open
    e2e_window_visible "$FILTER" || during=closed
    xdotool mouseup 1
    sleep 0.5
    e2e_window_visible "$FILTER" || { echo "  $during during the resize, closed after it"; return 1; }
    read -r _ _ nw _ < <(e2e_settled_outer "$popup")
    echo "  frame ${ow} wide, then $nw; $during during the resize"
    [ "$during" = open ] && [ "$nw" = $((ow + 60)) ]
}
# Metacity's resize border is invisible and lies outside the frame it reports: a pointer on it
# has left the popup before any button is pressed, and a held popup closes there as it should.
if [ "${E2E_WM:-openbox}" = metacity ]; then
    echo "ok - # SKIP metacity's resize border lies outside the popup's frame"
else
    e2e_check "resized by its right edge it stays open and ends as wide as it was dragged" \
        resized_by_edge
fi
leaves_after() {
    local x y w h py
    e2e_window_visible "$FILTER" || { echo "  it had closed before"; return 1; }
    read -r x y w h < <(e2e_outer "$popup")
    py=$(xdotool getmouselocation | sed -E 's/.*y:([0-9]+).*/\1/')
    e2e_glide $((x + w - 2)) "$py" $((x + w + 40)) "$py" 2 0.2
    e2e_wait_no_window "$FILTER" 3
}
e2e_check "and moving the pointer out of its new rectangle closes it" leaves_after

# Pinned by a click on its spot, minimised, and asked for again by the same click. Whether the
# window manager keeps it minimised until then, or the program brings it back at once, the click
# leaves it on screen. IceWM minimises a window that belongs to another only together with its
# owner: there the popup cannot be minimised alone.
# The D-sub popup: the filter popup now lies over its own spot, where the drag above left it.
e2e_move_to "$away_x" "$away_y" 0.3
e2e_click "$dsub_x" "$dsub_y" 0.8
e2e_move_to "$away_x" "$away_y" 0.5
popup=$(find_dsub) || e2e_die "clicking the D-sub spot did not pin its popup"
minimised_comes_back() {
    local seen=shown viewable=no state
    xdotool windowminimize "$popup"
    for _ in $(seq 1 10); do
        xwininfo -id "$popup" | grep -q IsViewable || seen="off the screen"
        sleep 0.1
    done
    # Openbox minimises the whole family, the main window with its popup: the user brings the
    # main window back first, from the taskbar.
    if ! xwininfo -id "$E2E_MAIN" | grep -q IsViewable; then
        seen="$seen, with the main window"
        xdotool windowactivate --sync "$E2E_MAIN" 2>/dev/null || xdotool windowmap --sync "$E2E_MAIN"
        sleep 0.5
    fi
    e2e_click_at "$dsub_x" "$dsub_y" 0.8
    e2e_move_to "$away_x" "$away_y" 0.5
    xwininfo -id "$popup" | grep -q IsViewable && viewable=yes
    state=$(e2e_window_state "$popup")
    echo "  in the second after minimising: $seen; after the click: viewable $viewable; $state"
    [ "$viewable" = yes ] && ! grep -q _NET_WM_STATE_HIDDEN <<<"$state"
}
if [ "${E2E_WM:-openbox}" = icewm ]; then
    echo "ok - # SKIP icewm does not minimise a popup without its owner"
else
    e2e_check "a pinned popup that was minimised is on screen after its spot is clicked" \
        minimised_comes_back
fi
actions_offered() {
    local actions
    actions=$(xprop -id "$popup" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    echo "  $actions"
    grep -q '_NET_WM_ACTION_CLOSE\b' <<<"$actions" &&
        grep -q '_NET_WM_ACTION_RESIZE\b' <<<"$actions" &&
        ! grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)\b' <<<"$actions"
}
# Openbox lets no program's hints take away its minimise and maximise buttons; a popup that
# openbox minimises counts as closed (above).
if [ "${E2E_WM:-openbox}" = openbox ]; then
    echo "ok - # SKIP openbox keeps minimising and maximising on every window"
else
    e2e_check "popups offer closing and resizing, neither minimising nor maximising" actions_offered
fi

e2e_exit_by_menu
e2e_check "the program ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
