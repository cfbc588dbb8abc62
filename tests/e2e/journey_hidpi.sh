#!/usr/bin/env bash
# At two device pixels per layout pixel the photograph on screen is the large picture itself,
# device pixel for device pixel, not the small one enlarged. Runs on a 2560 x 2048 screen.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
export QT_SCALE_FACTOR=2
LARGE="$E2E_SOURCE/resources/board@2x.jpg"
SMALL="$E2E_SOURCE/resources/board.jpg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

e2e_start "$E2E_BINARY"
help=$(e2e_wait_window '^Instructions for Settings utility$' 10) || e2e_die "no Help window"
xdotool windowunmap --sync "$help" 2>/dev/null || true
e2e_wait_maximised
sleep 1
import -window root "$work/shot.png"

# Where the board should be, in device pixels: centred on the window's outer size in layout
# pixels, below a menu bar whose height only the program knows. A patch of the large picture is
# looked for around there; the frame's margins round to whole layout pixels, hence the slack.
read -r cx cy cw ch < <(e2e_geometry "$E2E_MAIN")
read -r fl fr ft fb < <(e2e_frame_extents "$E2E_MAIN")
left=$((((cw + fl + fr) / 2 - 600) / 2))
top=$((((ch + ft + fb) / 2 - 553) / 2))
patch_x=700
patch_y=100
convert "$LARGE" -crop "64x64+$patch_x+$patch_y" +repage "$work/patch.png"
search_x=$((cx + 2 * left + patch_x - 16))
search_y=$((cy + 2 * top + patch_y - 16))
convert "$work/shot.png" -crop "96x$((64 + 32 + 2 * 80))+$search_x+$search_y" +repage "$work/around.png"
found=$(compare -metric AE -subimage-search "$work/around.png" "$work/patch.png" null: 2>&1 |
    sed -nE 's/^0 @ ([0-9]+),([0-9]+).*/\1 \2/p')
[ -n "$found" ] || e2e_die "the large picture is not on screen device pixel for device pixel"
read -r fx fy <<<"$found"
board_x=$((search_x + fx - patch_x))
board_y=$((search_y + fy - patch_y))
echo "  board at $board_x,$board_y on screen (client area at $cx,$cy)"
e2e_check "the board stands at twice its layout place, on whole device pixels" \
    test $((board_x - cx)) = $((2 * left))

# A wide area away from the two spots, whose rings would differ from the bare picture.
area_w=880
area_h=560
area_x=300
area_y=20
differing() {
    compare -metric AE "$1" "$2" null: 2>&1 | sed -E 's/ .*//'
}
convert "$work/shot.png" -crop "${area_w}x$area_h+$((board_x + area_x))+$((board_y + area_y))" \
    +repage "$work/shown.png"
convert "$LARGE" -crop "${area_w}x$area_h+$area_x+$area_y" +repage "$work/large.png"
convert "$SMALL" -filter point -resize 200% -crop "${area_w}x$area_h+$area_x+$area_y" +repage \
    "$work/doubled.png"
convert "$SMALL" -resize 200% -crop "${area_w}x$area_h+$area_x+$area_y" +repage "$work/smoothed.png"
shown_vs_large=$(differing "$work/shown.png" "$work/large.png")
e2e_check "every one of the area's $((area_w * area_h)) device pixels is the large picture's ($shown_vs_large differ)" \
    test "$shown_vs_large" = 0
for enlargement in doubled smoothed; do
    d=$(differing "$work/shown.png" "$work/$enlargement.png")
    e2e_check "the small picture enlarged ($enlargement) would differ ($d pixels differ)" \
        test "$d" -gt $((area_w * area_h / 2))
done

# The filter spot, laid out at (320, 312) 97 x 29 on the board: its ring image was captured from
# what the board shows there, so its corners outside the ellipse are the large picture's own
# pixels, while inside the ring tints them.
spot_x=$((2 * 320))
spot_y=$((2 * 312))
corners_match() {
    local corner
    for corner in "0 0" "186 0" "0 54" "186 54"; do
        read -r dx dy <<<"$corner"
        convert "$work/shot.png" -crop "8x4+$((board_x + spot_x + dx))+$((board_y + spot_y + dy))" \
            +repage "$work/corner-shown.png"
        convert "$LARGE" -crop "8x4+$((spot_x + dx))+$((spot_y + dy))" +repage "$work/corner-large.png"
        [ "$(differing "$work/corner-shown.png" "$work/corner-large.png")" = 0 ] ||
            { echo "  corner $dx,$dy differs"; return 1; }
    done
}
e2e_check "the filter spot's corners outside its ring are the large picture's pixels" corners_match
convert "$work/shot.png" -crop "40x20+$((board_x + spot_x + 77))+$((board_y + spot_y + 19))" +repage \
    "$work/inside-shown.png"
convert "$LARGE" -crop "40x20+$((spot_x + 77))+$((spot_y + 19))" +repage "$work/inside-large.png"
tinted=$(differing "$work/inside-shown.png" "$work/inside-large.png")
e2e_check "inside the ring the picture is tinted ($tinted of 800 pixels differ)" test "$tinted" -gt 700

# Technical Support's outer corner stands at the client area's left edge to the pixel, though its
# frame's one-pixel border is half a layout pixel. (Its top stands below a menu bar whose height
# only the program knows.)
tech_at_client_left() {
    local id x
    xdotool windowactivate --sync "$E2E_MAIN"
    sleep 0.3
    e2e_key alt+h
    e2e_key t
    id=$(e2e_wait_window '^Technical Support$' 5) || { echo "  no Technical Support window"; return 1; }
    read -r x _ _ _ < <(e2e_settled_outer "$id")
    echo "  frame's left edge at $x; the client area's at $cx"
    [ "$x" = "$cx" ]
}
e2e_check "Technical Support stands at the client area's left edge" tech_at_client_left

e2e_exit_by_menu
e2e_check "Alt+F, E ends the program with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
e2e_finish
