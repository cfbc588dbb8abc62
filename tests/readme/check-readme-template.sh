#!/usr/bin/env bash
# The README's minimal template on an X server with a window manager (tests/e2e/with-x-server.sh):
# its window opens, the Help window greets the user with no code of the template for it, the
# references of the layout resolve without a word, and a calibration run started from the offset
# popup writes its readings and stops again from the same button.
# Environment: E2E_PROGRAM (the built template).
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

"$E2E_PROGRAM" >"$work/program.log" 2>&1 &
E2E_PID=$!
E2E_MAIN=$(e2e_wait_window '^TK-2216 Setup$' 20) || e2e_die "the TK-2216 Setup window did not appear"
help=$(e2e_wait_window '^Instructions for Settings utility$' 10)
e2e_check "the Help window greets the user" test -n "$help"

# Esc presses the Help window's Start: the walk opens the board's First spot, pinned.
e2e_key Escape
e2e_check "Start on the Help window opens the First spot's popup" \
    e2e_wait_window '^Base Address$' 5
e2e_key Escape

# The offset popup through its Calibration menu item, then a run from its button: every
# channel's reading lands in the display, and the same button, Stop by then, ends the run.
e2e_key alt+c
e2e_key Return
offset=$(e2e_wait_window '^Input Offset$' 5) || e2e_die "the Input Offset popup did not open"
read -r ox oy _ < <(e2e_geometry "$offset")
e2e_crop 150 74 $((ox + 8)) $((oy + 8)) "$work/display-before.png"
e2e_crop 58 25 $((ox + 166)) $((oy + 8)) "$work/button-before.png"
e2e_click $((ox + 195)) $((oy + 20)) 1
e2e_crop 150 74 $((ox + 8)) $((oy + 8)) "$work/display-running.png"
e2e_crop 58 25 $((ox + 166)) $((oy + 8)) "$work/button-running.png"
e2e_check "the run writes the channels' readings into the display" \
    test "$(e2e_differing_pixels "$work/display-before.png" "$work/display-running.png")" -gt 0
e2e_check "while it runs, the button reads otherwise (Stop)" \
    test "$(e2e_differing_pixels "$work/button-before.png" "$work/button-running.png")" -gt 0
e2e_click $((ox + 195)) $((oy + 20)) 0.5
e2e_key Escape
e2e_check "Esc closes the Input Offset popup" e2e_wait_no_window '^Input Offset$' 5

e2e_exit_by_menu
e2e_check "File, Exit ends the program with status 0 (status $E2E_EXIT_STATUS)" \
    test "$E2E_EXIT_STATUS" = 0
e2e_check "the program printed nothing: every reference resolved ($(tr '\n' ' ' <"$work/program.log"))" \
    test ! -s "$work/program.log"
e2e_finish
