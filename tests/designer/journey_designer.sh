#!/usr/bin/env bash
# Qt Designer with the setup controls' plugin, opened on the card's template by `make designer`:
# the photograph shows with the filter spot's ring blended exactly as the program blends it, and a
# pointer moving over the spot opens no popup window there.
set -uo pipefail
source "$E2E_SOURCE/tests/e2e/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A settings folder of its own: no first-run dialogs and nothing of a user's Designer set-up.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Started as the README tells a template engineer: `make designer`, on this build. In a session of
# its own, so that ending it ends Designer too.
setsid make -C "$E2E_SOURCE" --no-print-directory designer BUILD="$E2E_BUILD" \
    >"$work/designer.log" 2>&1 &
E2E_PID=$!
main=$(e2e_wait_window 'Qt Designer' 60) || e2e_die "Qt Designer did not open"
# Room for the whole form next to Designer's own panes.
xdotool windowsize "$main" 100% 100%
# Designer asks for a new form when it has none open; the template is open, so no such dialog
# may stay in the way.
if e2e_window_visible '^New Form'; then
    xdotool key --window "$(e2e_wait_window '^New Form' 1)" Escape
fi

# The filter spot of the layout: its place on the photograph, its type htSettings.
find_ring() {
    import -window root "$work/shot.png" 2>/dev/null &&
        QT_QPA_PLATFORM=offscreen "$E2E_FIND_RING" "$E2E_SOURCE/resources/board.jpg" \
            "$work/shot.png" 320 312 97 29 1 >"$work/found.txt"
}
ring_found=false
for _ in $(seq 1 40); do
    if find_ring; then
        ring_found=true
        break
    fi
    sleep 0.5
done
cat "$work/found.txt"
e2e_check "the photograph with the filter spot's ring, blended as the program blends it" \
    $ring_found
$ring_found || { kill -- -"$E2E_PID"; e2e_die "no ring to move over"; }
read -r _ ring_x ring_y <"$work/found.txt"
e2e_check "the connector spot's blue ring at its place too" \
    bash -c "QT_QPA_PLATFORM=offscreen '$E2E_FIND_RING' '$E2E_SOURCE/resources/board.jpg' \
        '$work/shot.png' 32 144 97 233 0 | grep -qx 'ring $((ring_x - 288)) $((ring_y - 168))'"

# A hand moving onto the spot and across it: in a form being edited that opens no popup, and
# the ring keeps its idle look.
xdotool mousemove $((ring_x - 30)) $((ring_y + 14))
for step in $(seq 0 6 120); do
    xdotool mousemove $((ring_x - 30 + step)) $((ring_y + 14))
    sleep 0.02
done
sleep 1
e2e_check "no popup window opens over the form" \
    bash -c "! xdotool search --onlyvisible --name '^Manual Filter Selection$' >/dev/null 2>&1"
xdotool mousemove 5 5
sleep 0.5
e2e_check "the ring still shows idle at the same place" \
    bash -c "find_ring() { import -window root '$work/shot.png' 2>/dev/null &&
        QT_QPA_PLATFORM=offscreen '$E2E_FIND_RING' '$E2E_SOURCE/resources/board.jpg' \
            '$work/shot.png' 320 312 97 29 1; }; find_ring | grep -qx 'ring $ring_x $ring_y'"

kill -- -"$E2E_PID" 2>/dev/null
wait "$E2E_PID" 2>/dev/null
if grep -qi 'plugin' "$work/designer.log"; then
    echo "Designer said:"
    grep -i 'plugin' "$work/designer.log"
fi
e2e_check "Designer loaded the plugin without complaint" \
    bash -c "! grep -qi 'plugin.*\(fail\|error\|cannot\)' '$work/designer.log'"
e2e_finish
