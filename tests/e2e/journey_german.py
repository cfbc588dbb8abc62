"""The program as a German desktop starts it (LANG=de_DE.UTF-8), read over the accessibility bus:
the main window, its header and menus, the Help dialog and its text, the filter popup with its
buttons and explanation, hovering, pinning, Weiter and Zurück with the pointer, the Settings menu
and Technical Support, and Datei, Beenden, all in German; the card's silk-screen still reads as
printed. Keys and the pointer are real X events; every wait is for a condition."""

import os
import subprocess
import time

from atspi_journey import (
    Atspi,
    Journey,
    action_name,
    children,
    extents,
    has_state,
    names,
    press,
    text_of,
)

POPUP = "Manuelle Filterauswahl"
R = Atspi.Role
S = Atspi.StateType

journey = Journey()
log = os.path.join(os.environ["E2E_LOCPATH"], "program.log")
runtime = os.path.join(os.environ["E2E_LOCPATH"], "runtime")
os.mkdir(runtime, 0o700)
os.environ["E2E_LOG"] = log
journey.start(
    os.environ["E2E_BINARY"],
    environment={
        "LANG": "de_DE.UTF-8",
        "LANGUAGE": "",
        "LC_ALL": "",
        "LC_MESSAGES": "",
        "LOCPATH": os.environ["E2E_LOCPATH"],
        # A session's private runtime folder, as a desktop gives one; without it Qt says so.
        "XDG_RUNTIME_DIR": runtime,
    },
)

# ---- The main window and its menus ---------------------------------------------------------------
main = journey.wait_find(R.FRAME, "Einrichtung")
journey.check("the main window is captioned 'Einrichtung'", main is not None)
if main is None:
    journey.die("no main window")
header = journey.wait_find(R.LABEL, "Einstellprogramm für die Serie TK-4108")
journey.check("the header reads 'Einstellprogramm für die Serie TK-4108'", header is not None)
bar = journey.find(R.MENU_BAR, None, main)
menus = names(children(bar)) if bar else []
journey.check(
    "the menu bar reads Datei, Einstellungen, Optionen, Hilfe",
    menus == ["Datei", "Einstellungen", "Optionen", "Hilfe"],
    menus,
)

# ---- Help ----------------------------------------------------------------------------------------
help_dialog = journey.wait_find(R.DIALOG, "Anleitung zum Einstellprogramm")
journey.check("the Help window opens as 'Anleitung zum Einstellprogramm'", help_dialog is not None)
if help_dialog is None:
    journey.die("no Help dialog")
help_text = journey.find(R.TEXT, None, help_dialog)
journey.check(
    "its text is named 'So bedienen Sie das Programm'",
    help_text is not None and help_text.get_name() == "So bedienen Sie das Programm",
    help_text and help_text.get_name(),
)
shown = text_of(help_text) if help_text else ""
journey.check(
    "the text begins with its German title",
    shown.startswith("Einstellprogramm für die Serie NORVALE TK-4108"),
    shown[:60],
)
journey.check(
    "and explains the circles in German",
    "Gelbe Kreise informieren über das Einstellen von Jumpern und Schaltern." in shown,
)
journey.check("Start has the focus", journey.wait_focus(R.PUSH_BUTTON, "Start") is not None)

# ---- The filter popup ------------------------------------------------------------------------------
press("Return")
popup = journey.wait_find(R.FRAME, POPUP)
journey.check(f"Start opens the popup '{POPUP}'", popup is not None)
if popup is None:
    journey.die("no filter popup")
journey.check(
    "'Filter 1' has the focus",
    journey.wait_focus(R.CHECK_BOX, "Filter 1") is not None,
    journey.describe_focus(),
)
buttons = [node.get_name() for node in children(popup) if node.get_role() == R.PUSH_BUTTON]
journey.check("its buttons read Zurück, Weiter, Fertig", buttons == ["Zurück", "Weiter", "Fertig"], buttons)
panel = children(popup)[0] if popup.get_child_count() else None
labels = [name for name in names(children(panel)) if name.startswith("FLT")] if panel else []
journey.check("the silk-screen still reads FLT7 and FLT0", labels == ["FLT7", "FLT0"], labels)
memo = next((node for node in children(popup) if node.get_role() == R.TEXT), None)
explanation = text_of(memo) if memo else ""
journey.check(
    "the explanation is German",
    explanation.startswith("Wählen Sie die manuellen Filter")
    and "Eingangssignale über 200 Hz unterdrückt." in explanation,
    explanation[:60],
)

# Esc is Fertig: the popup closes.
press("Escape")
journey.check(
    "Esc closes the popup",
    journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None) is not None,
)

# ---- The pointer: hovering, pinning, Weiter and Zurück ---------------------------------------------
def move(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)


def glide(x0, y0, x1, y1, steps=8):
    """From one place to another in small steps, as a hand moves the pointer."""
    for step in range(steps + 1):
        move(x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps)
        time.sleep(0.05)


def press_button(name):
    button = journey.find(R.PUSH_BUTTON, name, journey.find(R.FRAME, POPUP, showing=True))
    if button is None:
        return False
    for index in range(button.get_n_actions()):
        if action_name(button, index) == "Press":
            return button.do_action(index)
    return False


spot = journey.find(R.PUSH_BUTTON, POPUP)
journey.check(f"the filter spot is named '{POPUP}'", spot is not None)
if spot is not None:
    x, y, width, height = extents(spot)
    beside, middle = (x - 40, y + height // 2), (x + width // 2, y + height // 2)
    move(*beside)
    glide(*beside, *middle)
    journey.check(
        "hovering the spot opens its popup", journey.wait_find(R.FRAME, POPUP) is not None
    )
    subprocess.run(["xdotool", "click", "1"], check=True)
    journey.check(
        "a click pins it", journey.wait(lambda: has_state(spot, S.CHECKED)) is not None
    )
    for name in ("Weiter", "Zurück"):
        journey.check(f"'{name}' can be pressed", press_button(name))
        # The only item of its menu: the popup closes and opens again, pinned.
        journey.check(
            f"after '{name}' the popup is open and pinned again",
            journey.wait(
                lambda: journey.find(R.FRAME, POPUP, showing=True) is not None
                and has_state(spot, S.CHECKED)
            )
            is not None,
        )
    journey.check("'Fertig' can be pressed", press_button("Fertig"))
    journey.check(
        "Fertig closes the popup",
        journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None) is not None,
    )
    glide(*middle, *beside, 4)

# ---- The Settings menu opens it again ------------------------------------------------------------
journey.wait(lambda: has_state(main, S.ACTIVE))
journey.check(
    "Alt+E opens Einstellungen with its item 'Manuelle Filterauswahl'",
    journey.choose("alt+e", POPUP, "f"),
)
journey.check(
    "F opens the popup again",
    journey.wait_find(R.FRAME, POPUP) is not None and journey.wait_focus(R.CHECK_BOX, "Filter 1"),
    journey.describe_focus(),
)
press("Escape")
journey.wait(lambda: journey.find(R.FRAME, POPUP, showing=True) is None)

# ---- Technical Support ---------------------------------------------------------------------------
journey.wait(lambda: has_state(main, S.ACTIVE))
journey.check(
    "Alt+H offers 'Technischer Support'", journey.choose("alt+h", "Technischer Support", "t")
)
tech = journey.wait_find(R.DIALOG, "Technischer Support")
journey.check("the Technical Support window is 'Technischer Support'", tech is not None)
if tech is not None:
    memo = journey.find(R.TEXT, None, tech)
    text = text_of(memo) if memo else ""
    journey.check(
        "it tells when to call, in German",
        "Sie erreichen uns montags bis freitags von 8:00 bis 17:00 Uhr (US-Zentralzeit) unter "
        "(800) 555-0142 mit allen Fragen zu Ihrem Produkt." in text,
        text[:80],
    )
    journey.check(
        "Schließen has the focus", journey.wait_focus(R.PUSH_BUTTON, "Schließen") is not None
    )
    press("Escape")
    journey.wait(lambda: journey.find(R.DIALOG, "Technischer Support", showing=True) is None)

# ---- Datei, Beenden ------------------------------------------------------------------------------
journey.wait(lambda: has_state(main, S.ACTIVE))
journey.check("Alt+D offers 'Beenden'", journey.choose("alt+d", "Beenden", "b"))
status = journey.exit_status()
journey.check(f"Alt+D, B ends the program with status 0 (got {status})", status == 0)
with open(log, encoding="utf-8", errors="replace") as printed:
    output = printed.read()
journey.check("the program printed nothing", output == "", output[:200])
journey.finish()
