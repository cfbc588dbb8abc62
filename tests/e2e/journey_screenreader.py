"""What a screen reader meets, read over the accessibility bus: the Help and Technical Support
dialogs and their named texts, the spots in reading order as focusable buttons, the filter panel
in reading order with each check box related to the jumper it sets, the pinned state of a spot
heard on every pin and close, and the focus back on the spot after each way a popup closes."""

import os

from atspi_journey import (
    Atspi,
    Journey,
    action_name,
    children,
    has_state,
    names,
    press,
    relation_targets,
    text_of,
)

POPUP = "Manual Filter Selection"
NOTE = "This card uses a 40 pin D-SUB connector."
R = Atspi.Role
S = Atspi.StateType

journey = Journey()
journey.listen("object:state-changed:checked", "object:state-changed:focused")
journey.start(os.environ["E2E_BINARY"])


def spot_events(name, since):
    """The checked changes a spot sent since the given point: a list of 1 (pinned) and 0."""
    return [
        detail
        for kind, source, role, detail, _ in journey.events[since:]
        if kind == "object:state-changed:checked" and role == R.PUSH_BUTTON and source == name
    ]


def action(node, wanted):
    for index in range(node.get_n_actions()):
        if action_name(node, index) == wanted:
            return node.do_action(index)
    raise AssertionError(f"{node.get_name()} has no action {wanted}")


# ---- Help ----------------------------------------------------------------------------------------
help_dialog = journey.wait_find(R.DIALOG, "Instructions for Settings utility")
journey.check("the Help window is a dialog named after its caption", help_dialog is not None)
if help_dialog is None:
    journey.die("no Help dialog")
help_text = journey.find(R.TEXT, None, help_dialog)
journey.check(
    "its text is named 'How to use this program'",
    help_text is not None and help_text.get_name() == "How to use this program",
    help_text and help_text.get_name(),
)
labels = names(relation_targets(help_text, Atspi.RelationType.LABELLED_BY)) if help_text else []
journey.check("and labelled by the label above it", labels == ["How to use this program"], labels)
journey.check(
    "the Start button has the focus",
    journey.wait_focus(R.PUSH_BUTTON, "Start") is not None,
    journey.describe_focus(),
)

# Esc presses Start, and the tour pins the filter popup.
mark = len(journey.events)
press("Escape")
popup = journey.wait_find(R.FRAME, POPUP)
journey.check("Esc presses Start: the filter popup opens", popup is not None)
if popup is None:
    journey.die("no filter popup")
journey.check(
    "its first control 'Filter 1' has the focus",
    journey.wait_focus(R.CHECK_BOX, "Filter 1") is not None,
    journey.describe_focus(),
)
journey.check(
    "the spot told that it is pinned",
    journey.wait(lambda: spot_events(POPUP, mark) == [1]) is not None,
    spot_events(POPUP, mark),
)

# ---- The filter panel, in reading order --------------------------------------------------------
panel = children(popup)[0] if popup.get_child_count() else None
expected = [f"Filter {k}" for k in range(1, 9)]
expected += ["FLT7"] + [f"Jumper FLT{k}" for k in range(7, -1, -1)] + ["FLT0"]
got = names(children(panel)) if panel else []
journey.check("the panel reads column by column, left to right", got == expected, got)

filter3 = journey.find(R.CHECK_BOX, "Filter 3", popup)
jumper2 = journey.find(R.CHECK_BOX, "Jumper FLT2", popup)
controls = names(relation_targets(filter3, Atspi.RelationType.CONTROLLER_FOR)) if filter3 else []
journey.check("'Filter 3' is the controller for 'Jumper FLT2'", controls == ["Jumper FLT2"], controls)
drivers = names(relation_targets(jumper2, Atspi.RelationType.CONTROLLED_BY)) if jumper2 else []
journey.check("'Jumper FLT2' is controlled by 'Filter 3'", drivers == ["Filter 3"], drivers)
if filter3 and jumper2:
    action(filter3, "Toggle")
    journey.check(
        "toggling 'Filter 3' checks 'Jumper FLT2'",
        journey.wait(lambda: has_state(jumper2, S.CHECKED)) is not None,
    )
    action(filter3, "Toggle")
    journey.check(
        "and toggling it again clears it",
        journey.wait(lambda: not has_state(jumper2, S.CHECKED)) is not None,
    )

# ---- Spots ---------------------------------------------------------------------------------------
main = journey.find(R.FRAME, "Setup")
spots = []
if main:
    spots = [node for node in children(journey.find(R.PUSH_BUTTON, POPUP).get_parent())]
journey.check(
    "the board presents its spots in reading order", names(spots) == [NOTE, POPUP], names(spots)
)
for spot in spots:
    # Checkable is not passed on by the bridge; checked is, and is checked below.
    states = spot.get_state_set()
    journey.check(
        f"spot '{spot.get_name()}' is a focusable push button",
        spot.get_role() == R.PUSH_BUTTON and states.contains(S.FOCUSABLE),
        [state.value_nick for state in states.get_states()],
    )
filter_spot = journey.find(R.PUSH_BUTTON, POPUP)
note_spot = journey.find(R.PUSH_BUTTON, NOTE)
journey.check("the pinned filter spot is checked", has_state(filter_spot, S.CHECKED))

# ---- Pin and close, ten times, every way of closing ----------------------------------------------
mark = len(journey.events)
press("Escape")
journey.check(
    "Esc closes the popup",
    journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None) is not None,
)
journey.check(
    "the focus is back on the spot",
    journey.wait_focus(R.PUSH_BUTTON, POPUP) is not None,
    journey.describe_focus(),
)
journey.check("which is no longer checked", not has_state(filter_spot, S.CHECKED))
journey.check(
    "the spot told that it is no longer pinned",
    journey.wait(lambda: spot_events(POPUP, mark) == [0]) is not None,
    spot_events(POPUP, mark),
)


def close_by(way):
    if way == "Esc":
        press("Escape")
    elif way == "Enter on Done":
        # Backwards from the first control wraps round to the last button.
        press("shift+Tab")
        if journey.wait_focus(R.PUSH_BUTTON, "Done", timeout=5) is None:
            return False
        press("Return")
    else:
        # The frame's close, through the window manager; on a busy machine it may not yet count
        # the popup as its focused window, and the user presses again.
        for _ in range(3):
            press("alt+F4")
            if journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None, 5):
                return True
        return False
    return journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None) is not None


mark = len(journey.events)
ways = ["Esc", "Enter on Done", "the frame's close"]
all_back = True
for cycle in range(10):
    action(filter_spot, "Press")
    if not journey.wait_focus(R.CHECK_BOX, "Filter 1"):
        journey.check(f"cycle {cycle + 1}: the popup opens focused", False, journey.describe_focus())
        all_back = False
        break
    way = ways[cycle % 3]
    closed = close_by(way)
    back = journey.wait_focus(R.PUSH_BUTTON, POPUP) is not None
    if not (closed and back):
        journey.check(
            f"cycle {cycle + 1}: {way} closes the popup and the focus returns to the spot",
            False,
            journey.describe_focus(),
        )
        all_back = False
        break
journey.check("after each way of closing the focus returns to the spot", all_back)
journey.wait(lambda: len(spot_events(POPUP, mark)) >= 20, timeout=5)
heard = spot_events(POPUP, mark)
journey.check(
    "a listener heard ten pins and ten closes from the spot", heard == [1, 0] * 10, heard
)
journey.check("and nothing from the other spot", spot_events(NOTE, mark) == [], spot_events(NOTE, mark))

# ---- The untitled D-sub spot ---------------------------------------------------------------------
press("Tab")
journey.check(
    "Tab moves on to the D-sub spot",
    journey.wait_focus(R.PUSH_BUTTON, NOTE) is not None,
    journey.describe_focus(),
)
press("space")


def focused_text():
    node = journey.focused()
    return node if node is not None and node.get_role() == R.TEXT else None


memo = journey.wait(focused_text)
journey.check(
    "Space opens its popup with the note focused",
    memo is not None and text_of(memo) == NOTE,
    memo and text_of(memo) or journey.describe_focus(),
)
press("Escape")
journey.check(
    "Esc returns the focus to the D-sub spot",
    journey.wait_focus(R.PUSH_BUTTON, NOTE) is not None,
    journey.describe_focus(),
)

# ---- Technical Support -------------------------------------------------------------------------
journey.choose("alt+h", "Technical Support", "t")
tech = journey.wait_find(R.DIALOG, "Technical Support")
journey.check("the Technical Support window is a dialog", tech is not None)
if tech is not None:
    memo = journey.find(R.TEXT, None, tech)
    journey.check(
        "its text is named after the window's caption",
        memo is not None and memo.get_name() == "Technical Support",
        memo and memo.get_name(),
    )
    journey.check(
        "Close has the focus", journey.wait_focus(R.PUSH_BUTTON, "Close") is not None
    )
    press("Return")
    journey.check(
        "Enter presses Close",
        journey.wait(lambda: journey.find(R.DIALOG, "Technical Support", showing=True) is None)
        is not None,
    )

journey.wait(lambda: has_state(main, S.ACTIVE))
journey.choose("alt+f", "Exit", "e")
status = journey.exit_status()
journey.check(f"Alt+F, E ends the program with status 0 (got {status})", status == 0)
journey.finish()
