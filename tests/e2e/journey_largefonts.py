"""The program with fonts at 144 dpi, as a desktop's large-text setting gives them: at start-up
the Help window shows its title and its whole first paragraph, as it does at 96 dpi, and stays on
the screen. The text's yellow words, which name the yellow rings, are yellow on a backing they read
on at 4.5:1 or better, measured on the screen's own pixels."""

import os
import subprocess
import tempfile
from collections import Counter

from atspi_journey import Atspi, Journey, extents, text_of

R = Atspi.Role
FONT_DPI = 144
# Qt 6.4 takes a font resolution as a scale of the whole program, and its accessibility bridge
# reports places in the program's layout pixels: the screen's pixels are these many times as many.
SCALE = FONT_DPI / 96
FIRST_PARAGRAPH_END = "using this program."
YELLOW = (255, 255, 64)


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(one, other):
    a, b = sorted((luminance(one), luminance(other)), reverse=True)
    return (a + 0.05) / (b + 0.05)


def character_box(text, offset):
    rect = text.get_character_extents(offset, Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


def inside(box, area):
    x, y, w, h = box
    ax, ay, aw, ah = area
    return w > 0 and h > 0 and ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def colours_in(box):
    """Counts of the screen's colours inside box (x, y, width, height) in layout pixels."""
    x, y, w, h = (round(v * SCALE) for v in box)
    with tempfile.NamedTemporaryFile(suffix=".rgb") as raw:
        subprocess.run(
            ["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8",
             f"rgb:{raw.name}"],
            check=True,
        )
        data = open(raw.name, "rb").read()
    return Counter(tuple(data[i : i + 3]) for i in range(0, len(data) - 2, 3))


journey = Journey()
journey.start(os.environ["E2E_BINARY"], environment={"QT_FONT_DPI": str(FONT_DPI)})

help_dialog = journey.wait_find(R.DIALOG, "Instructions for Settings utility")
if help_dialog is None:
    journey.die("no Help window at start-up")
text = journey.find(R.TEXT, None, help_dialog)
if text is None:
    journey.die("no Help text")
shown = text_of(text)
end = shown.find(FIRST_PARAGRAPH_END)
if end < 0:
    journey.die("the Help text has no first paragraph")
end += len(FIRST_PARAGRAPH_END) - 1

# The text's own area on the screen, its frame and scroll bar included: a character drawn inside it
# shows, one below its bottom is scrolled out of view.
area = extents(text)
screen = tuple(int(v) / SCALE for v in os.environ["E2E_SCREEN"].split("x")[:2])
window = extents(help_dialog)
journey.check(
    "the Help window stays on the screen",
    window[0] >= 0 and window[1] >= 0 and window[0] + window[2] <= screen[0]
    and window[1] + window[3] <= screen[1],
    window,
)
for what, offset in (("the title's first letter", 0), ("the first paragraph's last letter", end)):
    box = character_box(text, offset)
    journey.check(f"{what} shows ({box} within {area})", inside(box, area), (box, area))

# The yellow word, scrolled into view if the window shows less.
word = "Yellow circles"
start = shown.find(word)
if start < 0:
    journey.die(f"the Help text has no '{word}'")
# The caret is the screen reader's way through the text; the text keeps it in view.
text.set_caret_offset(start + len(word))
first = journey.wait(lambda: inside(character_box(text, start), area) and character_box(text, start))
last = character_box(text, start + len(word) - 1)
if not first or not inside(last, area):
    journey.die(f"'{word}' cannot be brought into view")
box = (first[0], first[1], last[0] + last[2] - first[0], max(first[3], last[3]))
# Drawn once the text has scrolled.
colours = journey.wait(lambda: (lambda counts: counts[YELLOW] and counts)(colours_in(box)))
colours = colours or colours_in(box)
backing, _ = colours.most_common(1)[0]
journey.check(f"'{word}' is drawn in yellow {YELLOW}", colours[YELLOW] > 0, colours.most_common(4))
ratio = contrast(YELLOW, backing)
journey.check(
    f"on a backing {backing} it reads on at 4.5:1 or better ({ratio:.2f}:1)", ratio >= 4.5
)
journey.finish()
