"""Helpers for the journeys that read the program through the desktop's accessibility bus.

The program runs on the X server that with-x-server.sh provides, inside a private session bus
(dbus-run-session), with Qt's bridge switched on. What a screen reader would hear is read with the
desktop's own client library (Atspi); keys and clicks are real X events sent with xdotool. Every
wait is for a condition, never a fixed time, so a loaded machine only makes the journey slower.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "20"))


class Journey:
    """Counts the checks of one journey and reports them as the shell journeys do."""

    def __init__(self):
        self.failures = 0
        self.program = None
        self.app = None
        self.events = []
        self.listener = None
        Atspi.init()

    # ---- Reporting ---------------------------------------------------------------------------

    def check(self, what, ok, detail=""):
        if ok:
            print(f"ok - {what}", flush=True)
        else:
            print(f"FAILED - {what}" + (f" ({detail})" if detail else ""), flush=True)
            self.failures += 1
        return ok

    def die(self, what):
        print(f"FAILED - {what}", flush=True)
        self.stop()
        sys.exit(1)

    def finish(self):
        self.stop()
        if self.failures:
            print(f"{self.failures} check(s) failed")
            sys.exit(1)
        print("all checks passed")

    # ---- Events and waiting ------------------------------------------------------------------

    def listen(self, *kinds):
        """Records every event of the given kinds; registered before the program starts, so its
        bridge sends them from the first moment."""
        self.listener = Atspi.EventListener.new(self._record)
        for kind in kinds:
            self.listener.register(kind)

    def _record(self, event):
        try:
            name = event.source.get_name() if event.source else ""
            role = event.source.get_role() if event.source else None
        except GLib.GError:
            name, role = "", None
        self.events.append((event.type, name, role, event.detail1, event.source))

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait(self, condition, timeout=TIMEOUT):
        """Returns the condition's first true value, or None once the time is up."""
        end = time.monotonic() + timeout
        while True:
            self.pump()
            try:
                value = condition()
            except GLib.GError:
                value = None
            if value:
                return value
            if time.monotonic() > end:
                return None
            time.sleep(0.05)

    # ---- The program -------------------------------------------------------------------------

    def start(self, binary, *arguments, environment=None):
        """Starts the program with its arguments; environment adds to or replaces the journey's
        own variables."""
        env = dict(os.environ)
        env.update(environment or {})
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        log = open(os.environ.get("E2E_LOG", os.devnull), "w")
        self.program = subprocess.Popen([binary, *arguments], env=env, stdout=log, stderr=log)
        self.app = self.wait(self._find_app)
        if not self.app:
            self.die("the program did not appear on the accessibility bus")
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def exit_status(self, timeout=TIMEOUT):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return "still running"

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    # ---- Reading the tree --------------------------------------------------------------------

    def _first(self, root, matches):
        """The first object, depth first from root, that matches; an object that goes away while
        it is read is passed over with its children."""
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                if matches(node):
                    return node
                count = node.get_child_count()
                stack.extend(node.get_child_at_index(i) for i in reversed(range(count)))
            except GLib.GError:
                continue
        return None

    def find(self, role=None, name=None, root=None, showing=None):
        """The first object, depth first, with the role and name given."""
        return self._first(
            root or self.app,
            lambda node: (role is None or node.get_role() == role)
            and (name is None or node.get_name() == name)
            and (showing is None or has_state(node, Atspi.StateType.SHOWING) == showing),
        )

    def wait_find(self, role=None, name=None, root=None, showing=True, timeout=TIMEOUT):
        return self.wait(lambda: self.find(role, name, root, showing), timeout)

    def focused(self):
        """The object that holds the keyboard focus, as the tree reports it."""
        return self._first(
            self.app,
            lambda node: has_state(node, Atspi.StateType.FOCUSED)
            and has_state(node, Atspi.StateType.SHOWING),
        )

    def wait_focus(self, role, name, timeout=TIMEOUT):
        """Waits until the focused object has the role and name; returns it, or None."""

        def matches():
            node = self.focused()
            if node is not None and node.get_role() == role and node.get_name() == name:
                return node
            return None

        return self.wait(matches, timeout)

    def choose(self, menu_key, item, item_key):
        """Opens a menu by its key and, once its item shows, presses the item's key."""
        press(menu_key)
        shown = self.wait_find(Atspi.Role.MENU_ITEM, item, showing=True, timeout=5)
        press(item_key)
        return shown is not None

    def describe_focus(self):
        node = self.focused()
        if node is None:
            return "nothing focused"
        return f"focus on {node.get_role_name()} '{node.get_name()}'"


def has_state(node, state):
    return node.get_state_set().contains(state)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def names(nodes):
    return [node.get_name() for node in nodes]


def relation_targets(node, relation_type):
    targets = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == relation_type:
            targets.extend(relation.get_target(i) for i in range(relation.get_n_targets()))
    return targets


def action_name(node, index):
    # The library marks this name deprecated, yet it is the only one that is not translated.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return node.get_action_name(index)


def extents(node):
    """(x, y, width, height) of the object on the screen."""
    rect = node.get_extents(Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


def text_of(node):
    return node.get_text(0, node.get_character_count())


def press(*keys):
    """Real key presses on whatever window has the X focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def pixel(x, y):
    """(R, G, B) of the screen pixel at root coordinates x, y."""
    out = subprocess.run(
        ["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    line = out.splitlines()[1]
    values = line[line.index("(") + 1 : line.index(")")].split(",")
    return tuple(int(float(v)) for v in values[:3])
