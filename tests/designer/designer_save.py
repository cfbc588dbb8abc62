"""Qt Designer, driven as a template engineer drives it: opens a layout with the setup controls'
plugin, saves it under a new name through File > Save As, then moves the filter spot by editing
its geometry's X in the Property Editor and saves that under another name.

Usage (inside dbus-run-session, on the X server of with-x-server.sh):
    designer_save.py DESIGNER LAYOUT SAVED MOVED NEW_X

Designer's widgets are found through the accessibility bus; every key and click is a real X event
(xdotool). Prints one line per check, as the other journeys do.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.environ["E2E_SOURCE"], "tests", "e2e"))
from atspi_journey import Atspi, Journey, extents, has_state, press  # noqa: E402


def click(node, double=False):
    """A real click at the middle of an object on the screen."""
    x, y, width, height = extents(node)
    repeat = ["--repeat", "2", "--delay", "80"] if double else []
    subprocess.run(
        ["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click"]
        + repeat
        + ["1"],
        check=True,
    )


def menu_of(item):
    """The menu bar's entry that opens the menu holding the item."""
    node = item.get_parent()
    while node is not None and node.get_role() != Atspi.Role.MENU_ITEM:
        node = node.get_parent()
    return node


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def file_written(path, timeout=20):
    """Waits until Designer has written the file and left it alone for a moment."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        if os.path.exists(path):
            now = os.stat(path).st_mtime_ns, os.path.getsize(path)
            if now == last:
                return True
            last = now
        time.sleep(0.3)
    return False


class DesignerJourney(Journey):
    def frame(self, title):
        return self.wait_find(Atspi.Role.FRAME, title)

    def save_as(self, path):
        """File > Save As..., the new name typed into Designer's file dialog, Enter."""
        for _attempt in range(3):
            # The form being edited has a File menu of its own; Designer's is the one that holds
            # Save As.
            item = self.wait_find(Atspi.Role.MENU_ITEM, "Save As...", showing=None)
            if item is None:
                return False
            click(menu_of(item))
            if self.wait(lambda: has_state(item, Atspi.StateType.SHOWING), timeout=5) is None:
                press("Escape")
                continue
            click(item)
            dialog = self.wait(lambda: self.dialog("Save Form As"), timeout=10)
            if dialog is None:
                continue
            # The file name field opens with the current name selected: typing replaces it.
            press("ctrl+a")
            type_text(path)
            press("Return")
            return file_written(path)
        return False

    def dialog(self, title):
        return self.find(Atspi.Role.DIALOG, title, showing=True) or self.find(
            Atspi.Role.FILE_CHOOSER, title, showing=True
        )

    def property_cells(self):
        editor = self.frame("Property Editor")
        tree = self.find(Atspi.Role.TREE, root=editor) if editor else None
        return tree

    def row_value(self, tree, name):
        """The value cell beside the Property Editor's cell of that name."""
        label = self.find(Atspi.Role.TABLE_CELL, name, root=tree, showing=True)
        if label is None:
            return None
        _, y, _, _ = extents(label)
        count = tree.get_child_count()
        for index in range(count):
            cell = tree.get_child_at_index(index)
            if cell.get_role() != Atspi.Role.TABLE_CELL or cell == label:
                continue
            cx, cy, _, _ = extents(cell)
            if cy == y and cx > extents(label)[0]:
                return cell
        return None

    def value_text(self, name):
        tree = self.property_cells()
        cell = self.row_value(tree, name) if tree else None
        return cell.get_name() if cell else None

    def move_spot(self, spot, new_x):
        """Selects the spot in the Object Inspector and types its new X into the Property
        Editor's geometry."""
        inspector = self.frame("Object Inspector")
        cell = self.find(Atspi.Role.TABLE_CELL, spot, root=inspector, showing=True)
        if not self.check(f"the Object Inspector lists {spot}", cell is not None):
            return False
        click(cell)
        shown = self.wait(lambda: self.value_text("objectName") == spot)
        if not self.check(f"the Property Editor shows {spot}", shown):
            return False
        editor = self.frame("Property Editor")
        search = self.find(Atspi.Role.TEXT, root=editor, showing=True)
        click(search)
        type_text("geometry")
        tree = self.property_cells()
        geometry = self.wait(
            lambda: self.find(Atspi.Role.TABLE_CELL, "geometry", root=tree, showing=True)
        )
        if not self.check("the Property Editor's filter finds geometry", geometry is not None):
            return False
        # Selected, the row opens with the Right key as any tree row does.
        click(geometry)
        press("Right")
        x_label = self.wait(lambda: self.find(Atspi.Role.TABLE_CELL, "X", root=tree, showing=True))
        if not self.check("geometry opens on its X", x_label is not None):
            return False
        click(self.row_value(tree, "X"), double=True)
        time.sleep(0.5)
        press("ctrl+a")
        type_text(str(new_x))
        press("Return")
        return self.wait(lambda: self.value_text("X") == str(new_x)) is not None


def main():
    designer, layout, saved, moved, new_x = sys.argv[1:6]
    journey = DesignerJourney()
    journey.start(designer, layout)
    journey.check("Designer opens the layout", journey.frame("Object Inspector") is not None)
    journey.check(
        "the plugin's spot shows in the form",
        journey.wait_find(Atspi.Role.TABLE_CELL, "FilterHighlight") is not None,
    )
    journey.check(f"File > Save As writes {os.path.basename(saved)}", journey.save_as(saved))
    if journey.check("the filter spot's X is edited", journey.move_spot("FilterHighlight", new_x)):
        journey.check(f"File > Save As writes {os.path.basename(moved)}", journey.save_as(moved))
    journey.finish()


if __name__ == "__main__":
    main()
