# Helpers for the end-to-end journeys: they drive the real program with real pointer and keyboard
# events on an X server (with-x-server.sh provides one) and read back windows and pixels.

E2E_PID=""
E2E_FAILURES=0

e2e_start() {
    "$1" >"${E2E_LOG:-/dev/null}" 2>&1 &
    E2E_PID=$!
    E2E_MAIN=$(e2e_wait_window '^Setup$' 20) || e2e_die "the Setup window did not appear"
}

# Prints the id of the first visible window whose title matches the regular expression.
e2e_wait_window() {
    local pattern=$1 seconds=${2:-10} id
    for _ in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

e2e_wait_no_window() {
    local pattern=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

e2e_window_visible() {
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# Prints "X Y WIDTH HEIGHT" of a window's client area in root coordinates.
e2e_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

e2e_window_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null
}

# Prints "R G B" of the screen pixel at root coordinates X Y.
e2e_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# Prints "R G B" of the photograph's pixel at X Y, as libjpeg decodes it.
e2e_photo_pixel() {
    convert "$E2E_SOURCE/resources/board.jpg" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

e2e_move() {
    xdotool mousemove --sync "$1" "$2"
    sleep "${3:-0.3}"
}

e2e_click() {
    xdotool mousemove --sync "$1" "$2" click 1
    sleep "${3:-0.3}"
}

e2e_key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

e2e_check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok - $what"
    else
        echo "FAILED - $what"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_die() {
    echo "FAILED - $*"
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
    exit 1
}

# Colours are equal within a tolerance per channel: "R G B" "R G B" TOLERANCE.
e2e_near() {
    local -a a=($1) b=($2)
    local tolerance=${3:-3} i d
    [ ${#a[@]} -eq 3 ] && [ ${#b[@]} -eq 3 ] || return 1
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        [ ${d#-} -le "$tolerance" ] || return 1
    done
}

# Ends the program through File, Exit (Alt+F, E: "&Exit" marks E); sets E2E_EXIT_STATUS to its
# exit status, or to "still running".
e2e_exit_by_menu() {
    E2E_EXIT_STATUS="still running"
    # A window that shows up at the same moment can take the keys; the user would try again.
    for _attempt in 1 2 3; do
        xdotool windowactivate --sync "$E2E_MAIN" 2>/dev/null || true
        sleep 0.3
        e2e_key alt+f
        e2e_key e
        for _ in $(seq 1 30); do
            if ! kill -0 "$E2E_PID" 2>/dev/null; then
                wait "$E2E_PID" && E2E_EXIT_STATUS=0 || E2E_EXIT_STATUS=$?
                return 0
            fi
            sleep 0.1
        done
        e2e_key Escape
    done
    kill "$E2E_PID" 2>/dev/null
    return 1
}

e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}

# Finds the photograph on screen. Sets BOARD_X, BOARD_Y (screen) and BOARD_LEFT, BOARD_TOP (the
# board's place in the main window's client area, which the program centres on the outer size).
# The client area lies below the menu bar, whose height only the program knows: the row at which
# a column of the photograph matches the screen tells it. Rows from 100 on are matched, which
# stay on screen even where a small screen leaves the top of the photograph above the client area.
e2e_find_board() {
    local cx cy cw ch fl fr ft fb outer_w outer_h shot column photo_column offset
    read -r cx cy cw ch < <(e2e_geometry "$E2E_MAIN")
    read -r fl fr ft fb < <(e2e_frame_extents "$E2E_MAIN")
    outer_w=$((cw + fl + fr))
    outer_h=$((ch + ft + fb))
    BOARD_LEFT=$(((outer_w - 600) / 2))
    BOARD_TOP=$(((outer_h - 553) / 2))
    BOARD_X=$((cx + BOARD_LEFT))
    shot=$(mktemp --suffix=.png)
    import -window root "$shot"
    column=$(convert "$shot" -crop "1x700+$((BOARD_X + 590))+$cy" -depth 8 txt:- | tail -n +2 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
    photo_column=$(convert "$E2E_SOURCE/resources/board.jpg" -crop "1x40+590+100" -depth 8 txt:- |
        tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/')
    rm -f "$shot"
    offset=$(awk -v photo="$photo_column" 'BEGIN { n = split(photo, p, "\n") }
        { row[NR - 1] = $0 }
        END {
            for (start = 0; start + n <= NR; start++) {
                ok = 1
                for (i = 1; i <= n && ok; i++) {
                    split(row[start + i - 1], a, " "); split(p[i], b, " ")
                    for (c = 1; c <= 3; c++) { d = a[c] - b[c]; if (d < -3 || d > 3) ok = 0 }
                }
                if (ok) { print start; exit }
            }
        }' <<<"$column")
    [ -n "$offset" ] || return 1
    offset=$((offset - 100))
    BOARD_Y=$((cy + offset))
    MENU_BAR_HEIGHT=$((offset - BOARD_TOP))
}

# Prints "LEFT TOP" of a window's outer (frame) corner in root coordinates.
e2e_frame_corner() {
    local x y w h fl fr ft fb
    read -r x y w h < <(e2e_geometry "$1")
    read -r fl fr ft fb < <(e2e_frame_extents "$1")
    echo "$((x - fl)) $((y - ft))"
}

# Clicks at a point given in a window's client coordinates.
e2e_click_in() {
    local x y w h
    read -r x y w h < <(e2e_geometry "$1")
    e2e_click $((x + $2)) $((y + $3)) "${4:-0.4}"
}

# Prints "R G B" of a screen pixel given in a window's client coordinates.
e2e_pixel_in() {
    local x y w h
    read -r x y w h < <(e2e_geometry "$1")
    e2e_pixel $((x + $2)) $((y + $3))
}

# Prints "LEFT RIGHT TOP BOTTOM" of a window's frame. The window manager sets them a moment after
# the window is mapped, so this waits for them.
e2e_frame_extents() {
    local extents
    for _ in $(seq 1 50); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -E '= [0-9]' | sed -E 's/.*= //; s/,//g')
        if [ -n "$extents" ]; then
            echo "$extents"
            return 0
        fi
        sleep 0.1
    done
    echo "0 0 0 0"
    return 1
}

# Moves the pointer from X0 Y0 to X1 Y1 in steps of STEP pixels, as a hand moves it: every step
# is a motion the program sees. One xdotool call carries the whole path.
e2e_glide() {
    local x0=$1 y0=$2 x1=$3 y1=$4 step=${5:-2} dx dy n i
    dx=$((x1 - x0)); dy=$((y1 - y0))
    n=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / step))
    [ "$n" -ge 1 ] || n=1
    local -a path=()
    for i in $(seq 1 "$n"); do
        path+=(mousemove $((x0 + dx * i / n)) $((y0 + dy * i / n)) sleep 0.01)
    done
    xdotool "${path[@]}"
    sleep "${6:-0.3}"
}

# Prints the ids of the program's visible windows other than the main window.
e2e_other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
        [ "$id" = "$E2E_MAIN" ] || echo "$id"
    done
}

# Prints the id of the program's visible window with an empty title, waiting for it.
e2e_wait_untitled_window() {
    local seconds=${1:-5} id
    for _ in $(seq 1 $((seconds * 10))); do
        for id in $(e2e_other_windows); do
            if [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

e2e_wait_no_window_id() {
    local id=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    return 1
}

# Restores the maximised main window as a user does, with a double click on its title bar, and
# checks that its outer rectangle, frame included, is then exactly LEFT TOP WIDTH HEIGHT.
e2e_restores_to() {
    local mx my mw mh ft
    read -r _ _ ft _ < <(e2e_frame_extents "$E2E_MAIN")
    read -r mx my mw mh < <(e2e_outer "$E2E_MAIN")
    xdotool mousemove --sync $((mx + mw / 2)) $((my + ft / 2)) click --repeat 2 --delay 80 1
    for _ in $(seq 1 30); do
        e2e_window_state "$E2E_MAIN" | grep -q MAXIMIZED || break
        sleep 0.1
    done
    sleep 1
    read -r mx my mw mh < <(e2e_outer "$E2E_MAIN")
    echo "  restored frame at $mx,$my ${mw}x${mh}"
    [ "$mx $my $mw $mh" = "$1 $2 $3 $4" ]
}

# Prints "LEFT TOP WIDTH HEIGHT" of a window's outer rectangle, frame included.
e2e_outer() {
    local x y w h fl fr ft fb
    read -r x y w h < <(e2e_geometry "$1")
    read -r fl fr ft fb < <(e2e_frame_extents "$1")
    echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
}

# Keeps START of an extent LENGTH within 0..SPAN, as the program keeps a popup on the screen.
e2e_kept_on_screen() {
    local start=$1 length=$2 span=$3
    if [ "$start" -lt 0 ]; then
        echo 0
    elif [ $((start + length)) -gt "$span" ]; then
        echo $((span - length))
    else
        echo "$start"
    fi
}

e2e_screen_size() {
    xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]; exit}'
}

# Whether a window's frame is centred exactly on the main window's outer rectangle, each
# coordinate clamped at 0.
e2e_centred_on_main() {
    local mx my mw mh hx hy hw hh ex ey
    read -r mx my mw mh < <(e2e_outer "$E2E_MAIN")
    read -r hx hy hw hh < <(e2e_outer "$1")
    ex=$((mx + (mw - hw) / 2)); ey=$((my + (mh - hh) / 2))
    [ "$ex" -lt 0 ] && ex=0
    [ "$ey" -lt 0 ] && ey=0
    echo "  frame at $hx,$hy ${hw}x${hh}; centred on ${mw}x${mh} at $mx,$my is $ex,$ey"
    [ "$hx" = "$ex" ] && [ "$hy" = "$ey" ]
}

# Prints "LEFT TOP WIDTH HEIGHT" of each monitor, one a line, in the X server's order (which
# puts the primary one first); the whole screen where the journey did not split it into monitors.
e2e_monitors() {
    if [ -n "${E2E_MONITORS:-}" ] && [ -x "${E2E_MONITOR_TOOL:-}" ]; then
        "$E2E_MONITOR_TOOL" --list |
            sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+).*/\3 \4 \1 \2/'
    else
        echo "0 0 $(e2e_screen_size)"
    fi
}

# Prints "LEFT TOP WIDTH HEIGHT" of the desktop's work area, _NET_WORKAREA of the first desktop,
# the whole screen where the window manager sets none.
e2e_net_work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | grep -E '= [0-9]' | sed -E 's/.*= //; s/,//g' |
        awk '{print $1, $2, $3, $4}')
    [ -n "$area" ] && echo "$area" || echo "0 0 $(e2e_screen_size)"
}

# Prints the struts of the shown windows that reserve space, one a line as the twelve values of
# _NET_WM_STRUT_PARTIAL (left, right, top, bottom, then each edge's first and last pixel): those of
# the window manager's clients and of the docks among the root's children. _NET_WM_STRUT's four
# values span their whole edge.
e2e_struts() {
    local w h id values
    read -r w h < <(e2e_screen_size)
    {
        xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -oE '0x[0-9a-f]+'
        xwininfo -root -children 2>/dev/null | grep -oE '^ +0x[0-9a-f]+' | while read -r id; do
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK &&
                echo "$id"
        done
    } | sort -u | while read -r id; do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        values=$(xprop -id "$id" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -E '= [0-9]' |
            sed -E 's/.*= //; s/,//g')
        if [ "$(wc -w <<<"$values")" != 12 ]; then
            values=$(xprop -id "$id" _NET_WM_STRUT 2>/dev/null | grep -E '= [0-9]' |
                sed -E 's/.*= //; s/,//g')
            [ "$(wc -w <<<"$values")" = 4 ] || continue
            values="$values 0 $((h - 1)) 0 $((h - 1)) 0 $((w - 1)) 0 $((w - 1))"
        fi
        echo "$values"
    done
}

# Starts a panel 40 pixels high along EDGE (top or bottom) of the monitor LEFT TOP that reserves
# its strip (tint2, with a configuration of its own in a folder that goes with the journey), and
# waits until it is shown with its strut and listed by the window manager. Sets E2E_PANEL to its
# window.
e2e_start_panel() {
    local edge=$1 folder id number
    # The panel counts the monitors from the left, and from the top among those as far left.
    number=$(e2e_monitors | awk -v x="$2" -v y="$3" '$1 < x || ($1 == x && $2 <= y) {n++} END {print n}')
    folder=$(mktemp -d)
    cat >"$folder/tint2rc" <<EOF
rounded = 0
border_width = 0
background_color = #2050a0 100
border_color = #000000 0
panel_background_id = 1
panel_items = F
panel_monitor = $number
panel_position = $edge center horizontal
panel_size = 100% 40
panel_margin = 0 0
panel_padding = 0 0 0
panel_dock = 0
panel_layer = top
strut_policy = follow_size
autohide = 0
EOF
    XDG_CONFIG_HOME="$folder" tint2 -c "$folder/tint2rc" >"$folder/tint2.log" 2>&1 &
    E2E_PANEL_PID=$!
    E2E_PANEL_FOLDER=$folder
    trap e2e_stop_panel EXIT
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --class '^tint2$' 2>/dev/null | head -n 1)
        if [ -n "$id" ] && xprop -id "$id" _NET_WM_STRUT_PARTIAL | grep -qE '= [0-9]' &&
            xprop -root _NET_CLIENT_LIST | grep -q "$(printf '0x%x' "$id")"; then
            E2E_PANEL=$id
            return 0
        fi
        sleep 0.1
    done
    cat "$folder/tint2.log"
    return 1
}

# Ends the panel e2e_start_panel started, and waits until its window has gone.
e2e_stop_panel() {
    [ -n "${E2E_PANEL_PID:-}" ] || return 0
    kill "$E2E_PANEL_PID" 2>/dev/null
    wait "$E2E_PANEL_PID" 2>/dev/null
    rm -rf "$E2E_PANEL_FOLDER"
    E2E_PANEL_PID=
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --class '^tint2$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
}

# Whether [A, B) meets [C, D).
e2e_meets() {
    [ "$1" -lt "$4" ] && [ "$3" -lt "$2" ]
}

# Sets AREA_LEFT AREA_TOP AREA_RIGHT AREA_BOTTOM (right and bottom exclusive) to the monitor
# LEFT TOP WIDTH HEIGHT less the bands the struts reserve: each band reaches its width in from the
# screen's edge along its range, and where it overlaps the monitor it is cut from that edge,
# unless that would leave nothing.
e2e_free_area() {
    local ml=$1 mt=$2 mr=$(($1 + $3)) mb=$(($2 + $4)) w h
    local l r t b lsy ley rsy rey tsx tex bsx bex cl ct cr cb
    read -r w h < <(e2e_screen_size)
    AREA_LEFT=$ml; AREA_TOP=$mt; AREA_RIGHT=$mr; AREA_BOTTOM=$mb
    while read -r l r t b lsy ley rsy rey tsx tex bsx bex; do
        [ -n "$bex" ] || continue
        cl=$AREA_LEFT; ct=$AREA_TOP; cr=$AREA_RIGHT; cb=$AREA_BOTTOM
        if e2e_meets 0 "$l" "$ml" "$mr" && e2e_meets "$lsy" $((ley + 1)) "$mt" "$mb"; then
            [ "$l" -gt "$cl" ] && cl=$l
        fi
        if e2e_meets $((w - r)) "$w" "$ml" "$mr" && e2e_meets "$rsy" $((rey + 1)) "$mt" "$mb"; then
            [ $((w - r)) -lt "$cr" ] && cr=$((w - r))
        fi
        if e2e_meets 0 "$t" "$mt" "$mb" && e2e_meets "$tsx" $((tex + 1)) "$ml" "$mr"; then
            [ "$t" -gt "$ct" ] && ct=$t
        fi
        if e2e_meets $((h - b)) "$h" "$mt" "$mb" && e2e_meets "$bsx" $((bex + 1)) "$ml" "$mr"; then
            [ $((h - b)) -lt "$cb" ] && cb=$((h - b))
        fi
        if [ "$cl" -lt "$cr" ] && [ "$ct" -lt "$cb" ]; then
            AREA_LEFT=$cl; AREA_TOP=$ct; AREA_RIGHT=$cr; AREA_BOTTOM=$cb
        fi
    done < <(e2e_struts)
}

# For a rectangle LEFT TOP WIDTH HEIGHT, sets MON_LEFT MON_TOP MON_W MON_H to the monitor that
# shows the largest part of it (the first one listed where two show as much), and AREA_LEFT
# AREA_TOP AREA_RIGHT AREA_BOTTOM (right and bottom exclusive) to that monitor's work area: the
# monitor less what the panels' struts reserve on it (e2e_free_area), and on a screen of one
# monitor within the desktop's work area as well, which the program's toolkit reads only there.
e2e_area_of() {
    local l=$1 t=$2 w=$3 h=$4 best=-1 mx my mw mh iw ih wx wy ww wh
    while read -r mx my mw mh; do
        iw=$(((l + w < mx + mw ? l + w : mx + mw) - (l > mx ? l : mx)))
        ih=$(((t + h < my + mh ? t + h : my + mh) - (t > my ? t : my)))
        [ "$iw" -lt 0 ] && iw=0
        [ "$ih" -lt 0 ] && ih=0
        if [ $((iw * ih)) -gt "$best" ]; then
            best=$((iw * ih))
            MON_LEFT=$mx; MON_TOP=$my; MON_W=$mw; MON_H=$mh
        fi
    done < <(e2e_monitors)
    e2e_free_area "$MON_LEFT" "$MON_TOP" "$MON_W" "$MON_H"
    [ "$(e2e_monitors | wc -l)" = 1 ] || return 0
    read -r wx wy ww wh < <(e2e_net_work_area)
    [ "$wx" -gt "$AREA_LEFT" ] && AREA_LEFT=$wx
    [ "$wy" -gt "$AREA_TOP" ] && AREA_TOP=$wy
    [ $((wx + ww)) -lt "$AREA_RIGHT" ] && AREA_RIGHT=$((wx + ww))
    [ $((wy + wh)) -lt "$AREA_BOTTOM" ] && AREA_BOTTOM=$((wy + wh))
    return 0
}

# Sets the monitor and work area (see e2e_area_of) of the main window's outer rectangle, and
# MAIN_LEFT MAIN_TOP MAIN_W MAIN_H to that rectangle.
e2e_main_area() {
    read -r MAIN_LEFT MAIN_TOP MAIN_W MAIN_H < <(e2e_outer "$E2E_MAIN")
    e2e_area_of "$MAIN_LEFT" "$MAIN_TOP" "$MAIN_W" "$MAIN_H"
}

# Keeps START of an extent LENGTH within LOW..HIGH (exclusive), as the program keeps a window on
# the work area: the low edge when it starts before it, else the high edge when it ends past it.
# An extent longer than the area thus starts before it.
e2e_kept_within() {
    local start=$1 length=$2 low=$3 high=$4
    if [ "$start" -lt "$low" ]; then
        echo "$low"
    elif [ $((start + length)) -gt "$high" ]; then
        echo $((high - length))
    else
        echo "$start"
    fi
}

# Prints "LEFT TOP" of a window of outer size WIDTH HEIGHT whose corner would be LEFT TOP, kept
# on the work area last set by e2e_area_of or e2e_main_area.
e2e_kept_on_area() {
    echo "$(e2e_kept_within "$1" "$3" "$AREA_LEFT" "$AREA_RIGHT")" \
        "$(e2e_kept_within "$2" "$4" "$AREA_TOP" "$AREA_BOTTOM")"
}

# Prints a window's outer rectangle once the window manager has stopped moving it: two readings
# in a row, a fifth of a second apart, agree (or three seconds have passed).
e2e_settled_outer() {
    local last="" now
    e2e_frame_extents "$1" >/dev/null
    for _ in $(seq 1 15); do
        now=$(e2e_outer "$1")
        [ "$now" = "$last" ] && break
        last=$now
        sleep 0.2
    done
    echo "$now"
}

# Waits up to 5 s for the main window to be maximised, as the program shows it at start-up.
e2e_wait_maximised() {
    for _ in $(seq 1 50); do
        e2e_window_state "$E2E_MAIN" | grep -q MAXIMIZED_HORZ && return 0
        sleep 0.1
    done
    return 0
}

# Restores (restore) or maximises (maximise) the main window by a double click on its title bar,
# as a user does, and waits until its frame has settled.
e2e_toggle_maximised() {
    local ft mx my mw
    read -r _ _ ft _ < <(e2e_frame_extents "$E2E_MAIN")
    read -r mx my mw _ < <(e2e_outer "$E2E_MAIN")
    xdotool mousemove --sync $((mx + mw / 2)) $((my + ft / 2)) click --repeat 2 --delay 80 1
    for _ in $(seq 1 30); do
        if [ "$1" = restore ]; then
            e2e_window_state "$E2E_MAIN" | grep -q MAXIMIZED || break
        else
            e2e_window_state "$E2E_MAIN" | grep -q MAXIMIZED_HORZ && break
        fi
        sleep 0.1
    done
    e2e_settled_outer "$E2E_MAIN" >/dev/null
}

# Whether window A stands above window B in the window manager's stacking order.
e2e_stands_above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -E 's/.*# //; s/, /\n/g' |
        while read -r id; do printf '%d\n' "$id"; done)
    local a b
    a=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
    b=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
    echo "  stacking positions (bottom first): $1 at ${a:-none}, $2 at ${b:-none}"
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}

# Whether a popup's outer rectangle is where the layout puts it: its outer corner at the main
# window's outer corner plus DX DY, its outer size the client size CW x CH and its real frame (at
# least 194 x 122), kept on the work area of the main window's monitor. NAME names it in the
# message.
e2e_popup_placed() {
    local name=$1 id=$2 dx=$3 dy=$4 cw=$5 ch=$6 fl fr ft fb ow oh ex ey actual
    read -r fl fr ft fb < <(e2e_frame_extents "$id")
    ow=$((cw + fl + fr)); oh=$((ch + ft + fb))
    [ "$ow" -lt 194 ] && ow=194
    [ "$oh" -lt 122 ] && oh=122
    e2e_main_area
    read -r ex ey < <(e2e_kept_on_area $((MAIN_LEFT + dx)) $((MAIN_TOP + dy)) "$ow" "$oh")
    actual=$(e2e_settled_outer "$id")
    echo "  $name: frame $actual, expected $ex $ey $ow $oh (main window at $MAIN_LEFT,$MAIN_TOP;" \
        "work area $AREA_LEFT,$AREA_TOP to $AREA_RIGHT,$AREA_BOTTOM)"
    [ "$actual" = "$ex $ey $ow $oh" ]
}

# Takes a screen rectangle WIDTH HEIGHT LEFT TOP to a PNG file.
e2e_crop() {
    import -window root -crop "$1x$2+$3+$4" +repage "$5"
}

# Prints how many pixels of two same-sized images differ.
e2e_differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 | sed -E 's/ .*//'
}

# Moves the pointer to X Y and pauses, as e2e_move does; where the pointer already is there, only
# pauses: a synchronous move to the same place waits for a motion that never comes.
e2e_move_to() {
    local here
    here=$(xdotool getmouselocation 2>/dev/null | sed -E 's/^x:([0-9]+) y:([0-9]+).*/\1 \2/')
    if [ "$here" = "$1 $2" ]; then
        sleep "${3:-0.3}"
    else
        e2e_move "$@"
    fi
}

# Clicks at X Y, moving the pointer there first as e2e_move_to does, and pauses.
e2e_click_at() {
    e2e_move_to "$1" "$2" 0
    xdotool click 1
    sleep "${3:-0.3}"
}

# Prints the sizes of the icons a window carries in _NET_WM_ICON as "WxH WxH ...", smallest
# first (xprop reads only the first 250 000 bytes of a property unless told otherwise).
e2e_icon_sizes() {
    xprop -id "$1" -notype -len 4194304 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p' |
        tr -d ',' | awk '{ for (i = 1; i < NF; i += 2 + $i * $(i + 1)) printf "%sx%s\n", $i, $(i + 1) }' |
        sort -n | tr '\n' ' ' | sed 's/ $//'
}

