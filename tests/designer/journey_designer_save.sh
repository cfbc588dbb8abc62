#!/usr/bin/env bash
# A template engineer's round trip through Qt Designer with the setup controls' plugin: the card's
# layout saved under a new name through File > Save As, unchanged and then with the filter spot
# moved in the Property Editor. Each saved layout is compared with the stored one as data, and the
# program is built from it and started: unchanged it restores to its designed bounds, moved it
# shows the spot at the new place.
set -uo pipefail
source "$E2E_SOURCE/tests/e2e/lib.sh"

designer=${E2E_DESIGNER:-/usr/lib/qt6/bin/designer}
[ -x "$designer" ] || designer=/usr/lib/qt6/bin/designer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/layout"
chmod 700 "$XDG_RUNTIME_DIR"
# A copy beside its resources, as an engineer's template folder is: Designer writes the
# resources' place relative to the saved file, and the stored layout is never saved over.
cp "$E2E_SOURCE"/resources/{template.ui,resources.qrc,board.jpg,board@2x.jpg} "$work/layout/"
stored=$work/layout/template.ui
saved=$work/layout/saved.ui
moved=$work/layout/moved.ui
NEW_X=300

E2E_LOG=$work/designer.log QT_PLUGIN_PATH=$E2E_PLUGINS \
    dbus-run-session -- /usr/bin/python3 "$E2E_SOURCE/tests/designer/designer_save.py" \
    "$designer" "$stored" "$saved" "$moved" "$NEW_X" 2>>"$work/bus.log" ||
    E2E_FAILURES=$((E2E_FAILURES + 1))

compare() {
    "$E2E_SOURCE/tests/designer/compare-layouts.py" "$stored" "$1" >"$work/differences.txt"
    cat "$work/differences.txt"
}
e2e_check "saved unchanged, the layout is the stored one as data" \
    bash -c "'$E2E_SOURCE/tests/designer/compare-layouts.py' '$stored' '$saved'"
e2e_check "saved unchanged, the layout is the stored one byte for byte" cmp "$stored" "$saved"
compare "$moved"
expected="/MainForm/ClientArea/BoardImage1/FilterHighlight: property geometry: \
<property name=\"geometry\"><rect ><x >320</x><y >312</y><width >97</width><height >29</height>\
</rect></property> -> <property name=\"geometry\"><rect ><x >$NEW_X</x><y >312</y><width >97</width>\
<height >29</height></rect></property>"
e2e_check "with the spot moved, the layout differs in that spot's X alone" \
    test "$(cat "$work/differences.txt")" = "$expected"

# The program built from a saved layout: the build's own journey target, fed the layout.
build_from() {
    cp "$1" "$E2E_BUILD/layout/template.ui"
    cmake --build "$E2E_BUILD" --target SettingsFromLayout >"$work/build.log" 2>&1 ||
        { tail -n 30 "$work/build.log"; return 1; }
}

# Where the filter spot's idle ring shows on screen, looked for at the spot's place on the
# photograph; prints "ring X Y" once it is found.
ring_at() {
    local left=$1
    for _ in $(seq 1 40); do
        import -window root "$work/shot.png" 2>/dev/null &&
            QT_QPA_PLATFORM=offscreen "$E2E_FIND_RING" "$E2E_SOURCE/resources/board.jpg" \
                "$work/shot.png" "$left" 312 97 29 1 && return 0
        sleep 0.5
    done
    return 1
}

# Starts the program, waits for the board, and checks the spot's ring where the layout put it.
start_and_find_spot() {
    local left=$1
    xdotool mousemove 5 5
    e2e_start "$E2E_BUILD/bin/SettingsFromLayout"
    # The Help window opens over the board at start-up; hidden, the board shows whole.
    local help
    help=$(e2e_wait_window '^Instructions for Settings utility$' 20) ||
        { echo "  no Help window"; return 1; }
    xdotool windowunmap --sync "$help" 2>/dev/null || true
    sleep 0.5
    e2e_find_board || { echo "  the photograph is not on screen"; return 1; }
    local found
    found=$(ring_at "$left") || { echo "  no ring for a spot at $left,312"; return 1; }
    echo "  $found, the board at $BOARD_X,$BOARD_Y"
    test "$found" = "ring $((BOARD_X + left)) $((BOARD_Y + 312))"
}

if e2e_check "the program builds from the layout saved unchanged" build_from "$saved"; then
    e2e_check "it shows the filter spot at its designed place" start_and_find_spot 320
    e2e_check "restored, it takes its designed outer bounds 216,123 831x645" \
        e2e_restores_to 216 123 831 645
    e2e_exit_by_menu
    e2e_check "it ends with status 0 (got $E2E_EXIT_STATUS)" test "$E2E_EXIT_STATUS" = 0
fi
if e2e_check "the program builds from the layout with the spot moved" build_from "$moved"; then
    e2e_check "it shows the filter spot at its new place, x $NEW_X" start_and_find_spot "$NEW_X"
    e2e_exit_by_menu
fi
# The build's journey layout goes back to the stored one.
cp "$stored" "$E2E_BUILD/layout/template.ui"
e2e_finish
