#!/usr/bin/env bash
# The example template on an X server with a window manager (tests/e2e/with-x-server.sh): its
# photograph is on screen pixel for pixel, every spot's ring is blended in exactly where the
# layout puts it, and a real pointer hovering a spot opens that spot's popup; on a German desktop
# the library's own windows are German.
# Environment: E2E_PROGRAM (the built example), E2E_PHOTOGRAPH (its board.jpg), E2E_FIND_RING.
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null' EXIT
# A session's private runtime folder, as a desktop gives one; without it Qt says so on stderr.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

"$E2E_PROGRAM" >"$work/program.log" 2>&1 &
E2E_PID=$!
E2E_MAIN=$(e2e_wait_window '^TK-2216 Setup$' 20) || e2e_die "the TK-2216 Setup window did not appear"
help=$(e2e_wait_window '^Instructions for Settings utility$' 10) || e2e_die "no Help window"
# Out of the way through its close box; its Start button would open the first spot pinned.
xdotool windowunmap --sync "$help" 2>/dev/null || true
sleep 0.5

# The spots of the layout: name, place on the photograph, kind (0 options, 1 settings,
# 2 calibration) and the title of its popup.
spots=(
    "AddressHighlight 290 80 100 50 1 Base Address"
    "ConnectorHighlight 2 104 58 172 0 Field Connector"
    "LedHighlight 404 24 33 33 0 Power Light"
    "OffsetHighlight 388 172 72 72 2 Input Offset"
)

# A place on the photograph that no spot covers, where the pointer rests between hovers. Its
# screen place is known only once the board is found, so the pointer starts at the screen's corner.
e2e_move 1 1
import -window root "$work/shot.png"

# Each spot's ring is found exactly once, blended as the library blends it, and the photograph
# around it nowhere without it. All of them agree on where the board lies.
board=""
for spot in "${spots[@]}"; do
    read -r name x y w h kind _ <<<"$spot"
    found=$("$E2E_FIND_RING" "$E2E_PHOTOGRAPH" "$work/shot.png" "$x" "$y" "$w" "$h" "$kind")
    status=$?
    printf '    %s\n' "${found//$'\n'/$'\n'    }"
    e2e_check "$name's ring is on screen exactly once, and the bare photograph there nowhere" \
        test "$status" = 0
    read -r _ sx sy <<<"$found"
    [ "$status" = 0 ] && board+="$((sx - x)) $((sy - y))"$'\n'
done
e2e_check "every ring puts the board at the same place ($(sort -u <<<"$board" | tr '\n' ' '))" \
    test "$(sort -u <<<"$board" | grep -c .)" = 1 -a "$(grep -c . <<<"$board")" = "${#spots[@]}"
read -r BOARD_X BOARD_Y <<<"$(head -n 1 <<<"$board")"
[ -n "$BOARD_X" ] || e2e_die "the photograph is not on screen"

# The photograph away from the spots: its circuit board and corners, both chips, the silk-screen
# and the gold fingers, each exactly as libjpeg decodes the file.
photo_pixel() {
    convert "$E2E_PHOTOGRAPH" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n '2p' |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
for place in "200 260" "250 310" "185 195" "180 95" "150 100" "470 310" "0 0" "479 319"; do
    read -r px py <<<"$place"
    expected=$(photo_pixel "$px" "$py")
    shown=$(e2e_pixel $((BOARD_X + px)) $((BOARD_Y + py)))
    e2e_check "photograph pixel ($px,$py) is on screen as in the file ($shown, file $expected)" \
        test -n "$expected" -a "$shown" = "$expected"
done

# A hand on the mouse: from the rest place over the photograph into each spot, then away again.
rest_x=$((BOARD_X + 200))
rest_y=$((BOARD_Y + 260))
e2e_glide 1 1 "$rest_x" "$rest_y" 8
for spot in "${spots[@]}"; do
    read -r name x y w h _ title <<<"$spot"
    cx=$((BOARD_X + x + w / 2))
    cy=$((BOARD_Y + y + h / 2))
    e2e_glide "$rest_x" "$rest_y" "$cx" "$cy" 4 0.8
    popup=$(e2e_wait_window "^$title\$" 5)
    e2e_check "hovering $name opens the popup titled \"$title\"" test -n "$popup"
    others=$(for id in $(e2e_other_windows); do xdotool getwindowname "$id"; done | sort | tr '\n' '|')
    e2e_check "it is the only other window on screen ($others)" test "$others" = "$title|"
    # Back to the rest place, away from the popup beside the photograph: it closes at once.
    e2e_glide "$cx" "$cy" "$rest_x" "$rest_y" 4 0.8
    e2e_check "leaving $name closes its popup" e2e_wait_no_window "^$title\$" 5
done

# The power light's jumper and check box mirror each other through the layout's own connections
# (check box toggled to the jumper's setClosed, the jumper's ClosedChanged to the check box's
# setChecked): the template has no handler for them. A click on the spot pins its popup.
read -r _ x y w h _ <<<"${spots[2]}"
e2e_glide "$rest_x" "$rest_y" $((BOARD_X + x + w / 2)) $((BOARD_Y + y + h / 2)) 4 0.8
e2e_click $((BOARD_X + x + w / 2)) $((BOARD_Y + y + h / 2))
light=$(e2e_wait_window '^Power Light$' 5) || e2e_die "the Power Light popup did not open"
# In the popup's client area the panel stands at its origin: the jumper at 16,8 (18 x 34), the
# check box's square near the left end of its 170 x 20 at 50,15.
shot_mirror() {
    local px py pw ph
    read -r px py pw ph < <(e2e_geometry "$light")
    e2e_crop 18 34 $((px + 16)) $((py + 8)) "$work/$1-jumper.png"
    e2e_crop 18 18 $((px + 50)) $((py + 16)) "$work/$1-check.png"
}
shot_mirror open
e2e_click_in "$light" 58 25
shot_mirror ticked
e2e_check "ticking the check box closes the jumper (its drawing changed)" \
    test "$(e2e_differing_pixels "$work/open-jumper.png" "$work/ticked-jumper.png")" -gt 0
e2e_check "the ticked check box shows its tick" \
    test "$(e2e_differing_pixels "$work/open-check.png" "$work/ticked-check.png")" -gt 0
e2e_click_in "$light" 25 25
shot_mirror clicked
e2e_check "clicking the closed jumper opens it again, drawn as before" \
    test "$(e2e_differing_pixels "$work/open-jumper.png" "$work/clicked-jumper.png")" = 0
e2e_check "and the check box follows it, unticked as before" \
    test "$(e2e_differing_pixels "$work/open-check.png" "$work/clicked-check.png")" = 0
e2e_key Escape
e2e_check "Esc closes the Power Light popup" e2e_wait_no_window '^Power Light$' 5

import -window root "${E2E_SCREENSHOT:-$work/last.png}"
e2e_exit_by_menu
e2e_check "File, Exit ends the program with status 0 (status $E2E_EXIT_STATUS)" \
    test "$E2E_EXIT_STATUS" = 0
e2e_check "the program printed nothing ($(tr '\n' ' ' <"$work/program.log"))" \
    test ! -s "$work/program.log"

# On a German desktop the template's own texts, which have no German, stay as written, while the
# windows the library builds speak German: its catalogue came with the installed library.
german_help() { e2e_wait_window '^Anleitung zum Einstellprogramm$' 10 >/dev/null; }
LANGUAGE=de "$E2E_PROGRAM" >"$work/german.log" 2>&1 &
E2E_PID=$!
e2e_wait_window '^TK-2216 Setup$' 20 >/dev/null || e2e_die "in German, the TK-2216 Setup window did not appear"
e2e_check "in German, the library's Help window is 'Anleitung zum Einstellprogramm'" german_help
kill "$E2E_PID" 2>/dev/null
wait "$E2E_PID" 2>/dev/null
E2E_PID=""
e2e_finish
