"""The whole job with the keyboard alone, as a new user does it: Start from the Help window, tick
"Filter 3" and see jumper FLT2 drawn closed, read the whole explanation, reach the D-sub note,
open Help and Technical Support, leave with Alt+F, E. Only keys are sent (xdotool); where the focus
stands is read over the accessibility bus, what is drawn from the screen."""

import os

from atspi_journey import Atspi, Journey, extents, has_state, pixel, press, text_of

POPUP = "Manual Filter Selection"
NOTE = "This card uses a 40 pin D-SUB connector."
LAST_LINE = "When Filters are set input signals above 200 HZ are rejected."
GREY = (128, 128, 128)
MAROON = (128, 0, 0)
R = Atspi.Role
S = Atspi.StateType

journey = Journey()
journey.listen("object:state-changed:focused")
journey.start(os.environ["E2E_BINARY"])


def focus_on(role, name, what):
    node = journey.wait_focus(role, name)
    journey.check(what, node is not None, journey.describe_focus())
    return node


def keys_to(role, name, key, what, limit=12):
    """Presses the key until the focus reaches the object; at most limit times."""
    for _ in range(limit):
        press(key)
        node = journey.wait_focus(role, name, timeout=3)
        if node is not None:
            return journey.check(what, True) and node
    journey.check(what, False, journey.describe_focus())
    return None


def jumper_body(jumper):
    # Beside the pins of the 18 x 34 jumper: grey body when open, maroon shunt when closed.
    x, y, _, _ = extents(jumper)
    return pixel(x + 3, y + 17)


def scroll_position(memo):
    """(current, maximum) of the memo's vertical scroll bar, the only one it shows."""
    bar = journey.find(R.SCROLL_BAR, None, memo, showing=True)
    if bar is None:
        return None
    return bar.get_current_value(), bar.get_maximum_value()


def focus_mark_shown(spot):
    # The spot's edge is a checker of black and white while it has the focus.
    x, y, w, h = extents(spot)
    return [pixel(x, y), pixel(x + 1, y), pixel(x + w - 1, y + h - 1)] == [
        (0, 0, 0),
        (255, 255, 255),
        (0, 0, 0) if (w - 1 + h - 1) % 2 == 0 else (255, 255, 255),
    ]


# ---- Start ---------------------------------------------------------------------------------------
focus_on(R.PUSH_BUTTON, "Start", "the Help window opens with Start focused")
press("Return")
focus_on(R.CHECK_BOX, "Filter 1", "Enter presses Start: the filter popup opens with 'Filter 1' focused")
popup = journey.find(R.FRAME, POPUP, showing=True)
if popup is None:
    journey.die("no filter popup")

# ---- Tick Filter 3 -------------------------------------------------------------------------------
jumper2 = journey.find(R.CHECK_BOX, "Jumper FLT2", popup)
journey.check("jumper FLT2 is drawn open", jumper_body(jumper2) == GREY, jumper_body(jumper2))
filter3 = keys_to(R.CHECK_BOX, "Filter 3", "Tab", "Tab reaches 'Filter 3'")
press("space")
journey.check(
    "Space ticks 'Filter 3'",
    filter3 is not None and journey.wait(lambda: has_state(filter3, S.CHECKED)) is not None,
)
journey.check(
    "and jumper FLT2 is drawn closed",
    journey.wait(lambda: jumper_body(jumper2) == MAROON) is not None,
    jumper_body(jumper2),
)

# ---- Read the whole explanation ----------------------------------------------------------------
press("Tab")


def focused_memo():
    node = journey.focused()
    return node if node is not None and node.get_role() == R.TEXT else None


memo = None
for _ in range(8):
    memo = journey.wait(focused_memo, timeout=2)
    if memo is not None:
        break
    press("Tab")
journey.check("Tab reaches the explanation", memo is not None, journey.describe_focus())
if memo is not None:
    journey.check("which ends with its last line", text_of(memo).endswith(LAST_LINE))
    position = scroll_position(memo)
    journey.check(
        "it starts at the top, its last line out of sight",
        position is not None and position[0] == 0 and position[1] > 0,
        position,
    )
    press("ctrl+End")
    journey.check(
        "Ctrl+End takes the caret to its end",
        journey.wait(lambda: memo.get_caret_offset() == memo.get_character_count()) is not None,
    )
    # The text scrolls to keep the caret in sight; how far depends on the font, so the check is
    # that it left the top, and that reading on (Down) finds nothing further.
    journey.check(
        "and scrolls the text with it",
        journey.wait(lambda: scroll_position(memo)[0] > 0) is not None,
        scroll_position(memo),
    )
    end = scroll_position(memo)
    press("Down")
    journey.check(
        "down to its end",
        scroll_position(memo) == end and memo.get_caret_offset() == memo.get_character_count(),
        (end, scroll_position(memo)),
    )

# ---- Done, and back on the spot ------------------------------------------------------------------
keys_to(R.PUSH_BUTTON, "Done", "Tab", "Tab reaches Done")
press("Return")
journey.check(
    "Enter on Done closes the popup",
    journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None) is not None,
)
spot = focus_on(R.PUSH_BUTTON, POPUP, "the focus is back on the filter spot")
if spot is not None:
    journey.check(
        "which shows its focus mark",
        journey.wait(lambda: focus_mark_shown(spot)) is not None,
        [pixel(*extents(spot)[:2])],
    )

# ---- The D-sub note ------------------------------------------------------------------------------
keys_to(R.PUSH_BUTTON, NOTE, "Tab", "Tab reaches the D-sub spot")
press("Return")
memo = journey.wait(focused_memo)
journey.check(
    "Enter opens its popup with the note focused",
    memo is not None and text_of(memo) == NOTE,
    memo and text_of(memo),
)
press("Escape")
focus_on(R.PUSH_BUTTON, NOTE, "Esc closes it and the focus is back on the D-sub spot")

# ---- Help ----------------------------------------------------------------------------------------
journey.choose("alt+h", "How to use this program", "o")
focus_on(R.PUSH_BUTTON, "Start", "Help, How to use this program shows the Help window, Start focused")
keys_to(R.TEXT, "How to use this program", "Tab", "Tab reaches the Help text")
keys_to(R.PUSH_BUTTON, "Start", "shift+Tab", "Shift+Tab goes back to Start")
press("Escape")
focus_on(R.CHECK_BOX, "Filter 1", "Esc presses Start: the tour opens the filter popup")
press("Escape")
focus_on(R.PUSH_BUTTON, POPUP, "Esc closes it and the focus is back on the filter spot")

# ---- Technical Support ---------------------------------------------------------------------------
journey.choose("alt+h", "Technical Support", "t")
focus_on(R.PUSH_BUTTON, "Close", "Help, Technical Support shows its window, Close focused")
keys_to(R.TEXT, "Technical Support", "Tab", "Tab reaches its text")
keys_to(R.PUSH_BUTTON, "Close", "shift+Tab", "Shift+Tab goes back to Close")
press("Return")
journey.check(
    "Enter presses Close",
    journey.wait(lambda: journey.find(R.DIALOG, "Technical Support", showing=True) is None)
    is not None,
)

# ---- Leave ---------------------------------------------------------------------------------------
main = journey.find(R.FRAME, "Setup")
journey.check("the main window is active again", journey.wait(lambda: has_state(main, S.ACTIVE)))
journey.choose("alt+f", "Exit", "e")
status = journey.exit_status()
journey.check(f"Alt+F, E ends the program with status 0 (got {status})", status == 0)
journey.finish()
