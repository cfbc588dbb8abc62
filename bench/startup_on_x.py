#!/usr/bin/python3
"""Start-up and popups on a real X server, timed where the user sees them: when the image reaches
the server.

Runs on an X server with a window manager (tests/e2e/with-x-server.sh provides both) and watches,
through the X RECORD extension, every image the measured program sends (core PutImage and MIT-SHM
ShmPutImage) and every pointer motion that xdotool fakes (XTEST FakeInput). Prints figures; it is a
benchmark, not a test.

Start-up: from just before the process is started to the first image that covers the whole
maximised window, for the utility (bin/Settings, the real program) and the bare window
(bin/baseline_viewer), started alternately in one run, each start on an X server and window
manager of its own. Times are the server's: RECORD stamps each request with the server's clock
when it is processed, and Xvfb's clock is CLOCK_MONOTONIC in whole milliseconds, the clock this
script reads just before starting the program.

Popup: in each utility round, from the faked motion that brings the pointer onto the filter spot to
the popup's first image on screen, the first time (the popup is built) and then again several times
(the popup is only shown again), on the server's clock from the motion to the image. An image sent
before the window is viewable is not seen, so the one counted is the first after the popup's first
Expose. The time is split where the program hands over to the window manager and back: the
program's MapWindow request and the Expose that the server then delivers to it.

The popup's yardstick is the bare popup (bin/baseline_popup): the same photograph in a bare
maximised window that, when the pointer enters the filter spot's rectangle, shows a stay-on-top
tool window of the popup's client size with what the popup holds, drawn by Qt alone. It takes its
turn in the same rounds and its popup is timed the same way; the ratios of the utility's popup to
it, the first time and again, are the figures to compare. Its sibling, the activated bare popup
(bin/baseline_popup_activated), also activates its window when showing it, as the utility's popup
must: it measures the same work the utility's popup has to do, and the utility's popup is compared
with both.

Instructions per hover (--instructions): each of the utility and the bare popups runs once under
callgrind on an X server of its own; the counts are zeroed with the pointer away from the spot and
dumped once the popup has shown and the program has gone quiet, the first time and again.

Usage: startup_on_x.py BUILD_DIR SOURCE_DIR [ROUNDS [OTHER_SETTINGS]]
(OTHER_SETTINGS: another build of the utility, measured in the same rounds)
       startup_on_x.py --instructions BUILD_DIR SOURCE_DIR [OTHER_SETTINGS]
(or, inside an X session, startup_on_x.py --once PROGRAM SOURCE_DIR [--popups [--bare]] for one
start, or --callgrind PROGRAM SOURCE_DIR [--bare] for one count)
"""

import glob
import json
import os
import re
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from Xlib import display as xdisplay
from Xlib.ext import record

MAP_WINDOW = 8  # core request
PUT_IMAGE = 72  # core request
WARP_POINTER = 41  # core request
SHM_PUT_IMAGE = 3  # MIT-SHM minor request
XTEST_FAKE_INPUT = 2  # XTEST minor request
MOTION_NOTIFY = 6
EXPOSE = 12

POPUP_TITLE = "^Manual Filter Selection$"
HELP_TITLE = "^Instructions for Settings utility$"
SHOW_AGAIN_PER_ROUND = 5
CALLGRIND_SHOW_AGAIN = 3
# The bare popups the utility's popup is compared with: as it is only shown, and as it is shown
# and activated.
YARDSTICKS = [("bare popup", "baseline_popup"), ("activated bare popup", "baseline_popup_activated")]


class Element:
    """One recorded request or event: an image sent to a drawable, a window mapped by the
    program, an Expose delivered to it, or a faked pointer motion."""

    def __init__(self, server_ms, client, kind, drawable=0, width=0, height=0, x=0, y=0):
        self.server_ms = server_ms
        self.client = client
        self.kind = kind
        self.drawable = drawable
        self.width = width
        self.height = height
        self.x = x
        self.y = y


class Recorder:
    """Records the images and faked motions of clients that connect after it starts.

    Each element carries the server's own clock when it processed the request (CLOCK_MONOTONIC in
    whole milliseconds on Xvfb), which is what the figures use: the server hands recorded data on
    only when it next flushes its output, so the arrival here can be late."""

    def __init__(self):
        self.control = xdisplay.Display()
        self.data = xdisplay.Display()
        self.shm = self.control.query_extension("MIT-SHM")
        self.xtest = self.control.query_extension("XTEST")
        if not self.shm or not self.xtest:
            sys.exit("the X server lacks MIT-SHM or XTEST")
        self.elements = []
        self.lock = threading.Lock()
        self.context = None
        self.context_started = False
        self.thread = None

    def _ranges(self):
        empty = {
            "core_requests": (0, 0), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
            "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
            "client_started": False, "client_died": False,
        }
        core = dict(empty, core_requests=(PUT_IMAGE, PUT_IMAGE))
        shm = dict(empty, ext_requests=(self.shm.major_opcode, self.shm.major_opcode,
                                        SHM_PUT_IMAGE, SHM_PUT_IMAGE))
        xtest = dict(empty, ext_requests=(self.xtest.major_opcode, self.xtest.major_opcode,
                                          XTEST_FAKE_INPUT, XTEST_FAKE_INPUT))
        warp = dict(empty, core_requests=(WARP_POINTER, WARP_POINTER))
        mapping = dict(empty, core_requests=(MAP_WINDOW, MAP_WINDOW))
        expose = dict(empty, delivered_events=(EXPOSE, EXPOSE))
        return [core, warp, shm, xtest, mapping, expose]

    def start(self):
        self.elements = []
        self.context = self.control.record_create_context(
            record.FromClientTime | record.FromServerTime, [record.FutureClients],
            self._ranges())
        self.control.sync()
        self.thread = threading.Thread(
            target=self.data.record_enable_context, args=(self.context, self._received),
            daemon=True)
        self.thread.start()
        # The context is enabled once its start of data has arrived.
        while True:
            with self.lock:
                if self.context_started:
                    break
            time.sleep(0.001)

    def stop(self):
        self.control.record_disable_context(self.context)
        self.control.sync()
        self.thread.join()
        self.control.record_free_context(self.context)
        self.control.sync()
        with self.lock:
            self.context_started = False

    def snapshot(self):
        # The server sends recorded requests on when it flushes its clients' output, which it
        # does only while some client has a reply or event pending: a round trip makes sure.
        self.control.sync()
        with self.lock:
            return list(self.elements)

    def _received(self, reply):
        try:
            self._receive(reply)
        except Exception:  # a parsing fault must not end the recording silently
            traceback.print_exc()

    def _receive(self, reply):
        if reply.category == record.StartOfData:
            with self.lock:
                self.context_started = True
            return
        if reply.category == record.FromServer:
            self._receive_events(reply)
            return
        if reply.category != record.FromClient:
            return
        parsed = []
        data = reply.data
        offset = 0
        while offset + 8 <= len(data):
            (server_ms,) = struct.unpack_from("<I", data, offset)
            offset += 4
            major, minor, length = struct.unpack_from("<BBH", data, offset)
            size = length * 4
            if length == 0:  # BIG-REQUESTS: the length follows
                (size,) = struct.unpack_from("<I", data, offset + 4)
                size *= 4
                request = data[offset:offset + 4] + data[offset + 8:offset + size]
            else:
                request = data[offset:offset + size]
            offset += max(size, 4)
            element = self._parse(server_ms, reply.id_base, major, minor, request)
            if element:
                parsed.append(element)
        with self.lock:
            self.elements.extend(parsed)

    def _receive_events(self, reply):
        # Only Expose is recorded from the server: each is its time and one 32-byte event.
        parsed = []
        data = reply.data
        for offset in range(0, len(data) - 35, 36):
            (server_ms,) = struct.unpack_from("<I", data, offset)
            if data[offset + 4] & 0x7F == EXPOSE:
                (window,) = struct.unpack_from("<I", data, offset + 8)
                parsed.append(Element(server_ms, reply.id_base, "expose", window))
        with self.lock:
            self.elements.extend(parsed)

    def _parse(self, server_ms, client, major, minor, request):
        if major == PUT_IMAGE and len(request) >= 24:
            _, _, _, drawable, _, width, height, x, y = struct.unpack_from("<BBHIIHHhh", request)
            return Element(server_ms, client, "image", drawable, width, height, x, y)
        if major == MAP_WINDOW and len(request) >= 8:
            (window,) = struct.unpack_from("<I", request, 4)
            return Element(server_ms, client, "map", window)
        if major == WARP_POINTER and len(request) >= 24:
            x, y = struct.unpack_from("<hh", request, 20)
            return Element(server_ms, client, "motion", x=x, y=y)
        if major == self.shm.major_opcode and minor == SHM_PUT_IMAGE and len(request) >= 40:
            fields = struct.unpack_from("<BBHIIHHHHHHhh", request)
            drawable, width, height, x, y = fields[3], fields[9], fields[10], fields[11], fields[12]
            return Element(server_ms, client, "image", drawable, width, height, x, y)
        if major == self.xtest.major_opcode and minor == XTEST_FAKE_INPUT and len(request) >= 32:
            kind = request[4]
            if kind != MOTION_NOTIFY:
                return None
            x, y = struct.unpack_from("<hh", request, 28)
            return Element(server_ms, client, "motion", x=x, y=y)
        return None


def server_ms_since(start_ns, element):
    """Milliseconds from a CLOCK_MONOTONIC reading of this process to a request's processing on
    the server, whose clock is the same one counted in whole milliseconds (32 bits)."""
    elapsed = (element.server_ms - start_ns // 1000000) & 0xFFFFFFFF
    return float(elapsed - 0x100000000 if elapsed > 0x7FFFFFFF else elapsed)


def first_image_of_size(elements, size):
    """The first image of the program's client (the first client to send an image) that covers a
    window of the given size."""
    client = None
    for element in elements:
        if element.kind != "image":
            continue
        client = client if client is not None else element.client
        if element.client == client and (element.width, element.height) == size:
            return element
    return None


def window_size(control, drawable):
    geometry = control.create_resource_object("window", drawable).get_geometry()
    return geometry.width, geometry.height


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def wait_window(pattern, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", pattern)
        if found:
            return found.split()[0]
        time.sleep(0.05)
    return None


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure_startup(recorder, program, seconds=30, settle=1):
    """Starts the program (a path, or a command as a list) and waits until it has painted its
    maximised window and gone quiet. Returns the process, the first image covering the whole
    window, the window's size and the time to that image."""
    recorder.start()
    command = program if isinstance(program, list) else [program]
    started = time.monotonic_ns()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    screen = recorder.control.screen()
    large = screen.width_in_pixels * screen.height_in_pixels // 2
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.01)
        if any(e.kind == "image" and e.width * e.height >= large for e in recorder.snapshot()):
            break
    # The window manager maximises the window soon after it is mapped; by now the window has
    # its final size, which is what the first full-window image must cover.
    time.sleep(settle)
    images = [e for e in recorder.snapshot() if e.kind == "image"]
    if not images:
        stop(process)
        sys.exit(f"{command[0]} sent no image")
    largest = max(images, key=lambda e: e.width * e.height)
    size = window_size(recorder.control, largest.drawable)
    full = first_image_of_size(images, size)
    if full is None:
        stop(process)
        sent = ", ".join(f"{e.width} x {e.height}" for e in images)
        sys.exit(f"{command[0]} sent no image of {size[0]} x {size[1]} (sent: {sent})")
    return process, full, size, server_ms_since(started, full)


def board_position(source, main_window):
    """The photograph's top left corner on screen, found as the journeys find it."""
    script = (f'source "{source}/tests/e2e/lib.sh"; E2E_MAIN={main_window}; '
              f'E2E_SOURCE="{source}"; e2e_find_board && echo "$BOARD_X $BOARD_Y"')
    out = subprocess.run(["bash", "-c", script], capture_output=True, text=True).stdout.split()
    return (int(out[0]), int(out[1])) if len(out) == 2 else None


def popup_showing(elements, motion, main_drawable):
    """After a motion: the program's MapWindow of the popup, the first Expose of it and the first
    image sent to it after that Expose, or None while one of them is missing."""
    after = elements[elements.index(motion) + 1:]
    mapped = next((e for e in after if e.kind == "map" and e.drawable != main_drawable), None)
    if mapped is None:
        return None
    after = after[after.index(mapped) + 1:]
    exposed = next((e for e in after if e.kind == "expose" and e.drawable == mapped.drawable), None)
    if exposed is None:
        return None
    after = after[after.index(exposed) + 1:]
    image = next((e for e in after if e.kind == "image" and e.drawable == mapped.drawable), None)
    return (mapped, exposed, image) if image is not None else None


def time_popup(recorder, main_drawable, spot, away, seconds=5):
    """Moves the pointer away, then onto the spot. Returns the popup's window and, in
    milliseconds from the motion, its MapWindow, its first Expose and its first image after it."""
    xdotool("mousemove", "--sync", str(away[0]), str(away[1]))
    # Leaving the spot closes the popup; give it and the ring time to settle.
    time.sleep(0.4)
    before = len(recorder.snapshot())
    xdotool("mousemove", str(spot[0]), str(spot[1]))
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        elements = recorder.snapshot()[before:]
        motion = next((e for e in elements if e.kind == "motion" and (e.x, e.y) == spot), None)
        showing = popup_showing(elements, motion, main_drawable) if motion else None
        if showing:
            since = [float((e.server_ms - motion.server_ms) & 0xFFFFFFFF) for e in showing]
            return showing[0].drawable, since
        time.sleep(0.002)
    return None, None


def spot_and_away(source, bare, help_seconds=10):
    """With the Help window out of the way, the points on screen on the filter spot and on the
    photograph away from every spot, or None when the photograph is not found."""
    help_window = None if bare else wait_window(HELP_TITLE, help_seconds)
    if help_window:
        # Out of the way, as the journeys do (its Start button would open the popup pinned).
        xdotool("windowunmap", "--sync", help_window)
        time.sleep(0.3)
    main_window = wait_window("^Setup$", 5)
    board = board_position(source, main_window) if main_window else None
    if board is None:
        return None
    return (board[0] + 368, board[1] + 326), (board[0] + 560, board[1] + 520)


def measure_popups(recorder, source, full, bare):
    """The popup's first showing (it is built) and its showing again, timed from the motion
    onto the filter spot: each a list of [to MapWindow, to Expose, to the image]."""
    result = {"first": [], "again": []}
    points = spot_and_away(source, bare)
    if points is None:
        result["note"] = "the photograph was not found on screen"
        return result
    spot, away = points
    popup, times = time_popup(recorder, full.drawable, spot, away)
    if popup is None:
        result["note"] = "no popup image"
        return result
    result["first"].append(times)
    for _ in range(SHOW_AGAIN_PER_ROUND):
        # Any window but the main one: a build that rebuilds the popup's window maps a new one.
        shown, times = time_popup(recorder, full.drawable, spot, away)
        if shown is None:
            result["note"] = "the popup shown again sent no image"
        else:
            result["again"].append(times)
    return result


def peak_resident_kib(pid):
    """The process's peak resident set size so far (VmHWM), in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def run_once(program, source, popups, bare):
    """One start of the program on the X server this process runs on; prints its figures as one
    JSON line."""
    recorder = Recorder()
    process, full, size, startup = measure_startup(recorder, program)
    # Read before the popups: the peak of the start-up, shown and quiet.
    result = {"startup": startup, "size": size, "peak_kib": peak_resident_kib(process.pid)}
    if popups:
        result.update(measure_popups(recorder, source, full, bare))
    stop(process)
    recorder.stop()
    print(json.dumps(result), flush=True)


def callgrind_total(path):
    """The instructions a callgrind dump counts."""
    with open(path) as dump:
        for line in dump:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1])
    return None


def callgrind_window(process, folder, spot, away, dumps):
    """Zeroes the counts with the pointer away from the spot, moves it onto the spot, waits for
    the popup and for the program to go quiet, and returns the instructions in between."""
    xdotool("mousemove", "--sync", str(away[0]), str(away[1]))
    # Under callgrind the program is some fifty times slower: ample time to close and settle.
    time.sleep(4)
    subprocess.run(["callgrind_control", "--zero", str(process.pid)], capture_output=True)
    xdotool("mousemove", str(spot[0]), str(spot[1]))
    if not wait_window(POPUP_TITLE, 60):
        return None
    time.sleep(4)
    subprocess.run(["callgrind_control", "--dump", str(process.pid)], capture_output=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = sorted(glob.glob(os.path.join(folder, "callgrind.out.*")))
        fresh = [f for f in found if f not in dumps and re.search(r"\.\d+$", f)]
        if fresh:
            time.sleep(0.5)
            dumps.extend(fresh)
            return callgrind_total(fresh[0])
        time.sleep(0.2)
    return None


def run_callgrind(program, source, bare):
    """One start of the program under callgrind on the X server this process runs on; prints the
    instructions of the popup's first showing and of its showing again as one JSON line."""
    folder = tempfile.mkdtemp(prefix="popup-callgrind-")
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/callgrind.out",
         program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The dumps stay for callgrind_annotate: they show where a hover's instructions go.
    result = {"first": None, "again": [], "dumps": folder}
    try:
        if not wait_window("^Setup$", 180):
            result["note"] = "no main window"
            return
        time.sleep(5)
        points = spot_and_away(source, bare, 120)
        if points is None:
            result["note"] = "the photograph was not found on screen"
            return
        spot, away = points
        dumps = []
        result["first"] = callgrind_window(process, folder, spot, away, dumps)
        for _ in range(CALLGRIND_SHOW_AGAIN):
            result["again"].append(callgrind_window(process, folder, spot, away, dumps))
    finally:
        stop(process)
        print(json.dumps(result), flush=True)


def run_on_fresh_server(source, program, popups, bare=False, mode="--once", script=__file__):
    """Runs one start on an X server and window manager of its own: each start finds a server
    as a user's session does, with nothing left of an earlier run. `script` is the one run
    there with `mode`, this one unless another benchmark reuses it."""
    command = [os.path.join(source, "tests", "e2e", "with-x-server.sh"), sys.executable,
               os.path.abspath(script), mode, program, source]
    if popups:
        command.append("--popups")
    if bare:
        command.append("--bare")
    for _attempt in range(5):
        done = subprocess.run(command, capture_output=True, text=True)
        lines = [line for line in done.stdout.splitlines() if line.startswith("{")]
        if done.returncode == 0 and lines:
            return json.loads(lines[-1])
        # A server or window manager that did not come up on a busy machine: start again.
        if "did not start" not in done.stderr:
            sys.exit(f"{program}: {done.stderr.strip() or done.stdout.strip()}")
    sys.exit(f"{program}: no X server came up")


def describe(values):
    """Median, mean and least: the server counts whole milliseconds, and the mean of many
    differences of such counts resolves finer than one."""
    return (f"median {statistics.median(values):.1f} ms, mean {statistics.fmean(values):.2f}, "
            f"min {min(values):.0f}")


def interquartile_mean(values):
    """The mean of the middle half: steadier than the median on whole milliseconds, and free of
    the stray slow showing that a burst of load elsewhere makes."""
    ordered = sorted(values)
    quarter = len(ordered) // 4
    middle = ordered[quarter:len(ordered) - quarter] or ordered
    return statistics.fmean(middle)


def yardsticks_in(build):
    """The bare popups of the build, by name."""
    return [(name, os.path.join(build, "bin", program)) for name, program in YARDSTICKS]


def measure_instructions(build, source, others):
    """The utility's popup and the bare popups, each counted once under callgrind."""
    programs = [("utility", os.path.join(build, "bin", "Settings"), False)]
    programs += [(f"utility ({other})", other, False) for other in others]
    yardsticks = yardsticks_in(build)
    programs += [(name, program, True) for name, program in yardsticks]
    counts = {}
    for name, program, bare in programs:
        counts[name] = run_on_fresh_server(source, program, False, bare, "--callgrind")
    print("instructions per hover (callgrind), from the pointer away from the filter spot "
          "until the popup has shown and the program is quiet:")
    for name, result in counts.items():
        if "note" in result or not result["first"] or not all(result["again"]):
            print(f"  {name}: no figures ({result.get('note', 'a dump was missing')})")
            continue
        again = statistics.median(result["again"])
        line = (f"  {name:24} first {result['first'] / 1e6:.2f} M, again {again / 1e6:.2f} M "
                f"(median of {', '.join(f'{a / 1e6:.2f}' for a in result['again'])})")
        print(line)
        for yardstick, _ in ([] if name in dict(yardsticks) else yardsticks):
            bare_counts = counts[yardstick]
            if bare_counts.get("first") and all(bare_counts["again"]):
                print(f"    ratio to the {yardstick}: {result['first'] / bare_counts['first']:.3f}"
                      f" / {again / statistics.median(bare_counts['again']):.3f}")
        print(f"    dumps in {result['dumps']}")


def main():
    if sys.argv[1] == "--once":
        run_once(sys.argv[2], sys.argv[3], "--popups" in sys.argv, "--bare" in sys.argv)
        return
    if sys.argv[1] == "--callgrind":
        run_callgrind(sys.argv[2], sys.argv[3], "--bare" in sys.argv)
        return
    if sys.argv[1] == "--instructions":
        measure_instructions(os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]),
                             [os.path.abspath(other) for other in sys.argv[4:]])
        return
    build = os.path.abspath(sys.argv[1])
    source = os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    utility = os.path.join(build, "bin", "Settings")
    bare = os.path.join(build, "bin", "baseline_viewer")
    yardsticks = yardsticks_in(build)
    programs = [("utility", utility), ("bare window", bare)] + yardsticks
    yardstick_programs = [program for _, program in yardsticks]
    # Another build of the utility, measured in the same rounds: before and after a change.
    if len(sys.argv) > 4:
        programs.append(("utility (other build)", os.path.abspath(sys.argv[4])))
    # Untimed: brings the programs and their libraries into the page cache.
    for _, program in programs:
        run_on_fresh_server(source, program, False)
    times = {program: [] for _, program in programs}
    ratios = {program: [] for _, program in programs}
    peaks = {program: [] for _, program in programs}
    # The popups of every build of the utility and of the bare popup, in the same rounds.
    first_popup = {program: [] for _, program in programs if program != bare}
    popup_again = {program: [] for _, program in programs if program != bare}
    sizes = set()
    for round_index in range(rounds):
        # Each round starts with another program, so that a burst of load from elsewhere falls
        # on all alike.
        shift = round_index % len(programs)
        for _, program in programs[shift:] + programs[:shift]:
            result = run_on_fresh_server(source, program, program != bare,
                                         program in yardstick_programs)
            times[program].append(result["startup"])
            peaks[program].append(result["peak_kib"])
            sizes.add(tuple(result["size"]))
            if program != bare:
                first_popup[program] += result.get("first", [])
                popup_again[program] += result.get("again", [])
            if "note" in result:
                print(f"  round {round_index + 1}: {result['note']}")
        for _, program in programs:
            ratios[program].append(times[program][-1] / times[bare][-1])

    load = open("/proc/loadavg").read().split()[:3]
    print(f"start-up to the first full-window image on the X server "
          f"({', '.join(f'{w} x {h}' for w, h in sorted(sizes))}), {rounds} rounds alternating, "
          f"load average {' '.join(load)} at the end:")
    for name, program in programs:
        line = f"  {name:22} {describe(times[program])}"
        if program != bare and program not in yardstick_programs:
            line += (f"; ratio to the bare window {statistics.median(ratios[program]):.3f} "
                     f"(median of the per-round ratios)")
        print(line)
    print("peak resident memory (VmHWM) once the first full-window image is out and the program "
          "is quiet, median:")
    for name, program in programs:
        peak = statistics.median(peaks[program])
        print(f"  {name:22} {peak:.0f} KiB; ratio to the bare window "
              f"{peak / statistics.median(peaks[bare]):.3f}")
    for name, program in programs:
        if program == bare:
            continue
        for label, values in (("popup, first hover (built)", first_popup[program]),
                              ("popup, shown again", popup_again[program])):
            print_popup(f"{name}, {label}", values)
    for name, program in programs:
        if program == bare or program in yardstick_programs:
            continue
        for yardstick_name, yardstick in yardsticks:
            for label, values, against in (
                    ("first hover", first_popup[program], first_popup[yardstick]),
                    ("shown again", popup_again[program], popup_again[yardstick])):
                print_popup_ratio(f"{name}, {label}", values, yardstick_name, against)


def print_popup_ratio(label, values, yardstick_name, yardstick):
    """The program's popup against a bare popup's, to the first image on screen."""
    if not values or not yardstick:
        print(f"{label}: no ratio to the {yardstick_name}")
        return
    ours = [v[2] for v in values]
    bare = [v[2] for v in yardstick]
    print(f"{label}, ratio to the {yardstick_name}: median {statistics.median(ours):.1f} / "
          f"{statistics.median(bare):.1f} ms = {statistics.median(ours) / statistics.median(bare):.3f}, "
          f"interquartile mean {interquartile_mean(ours):.2f} / {interquartile_mean(bare):.2f} ms = "
          f"{interquartile_mean(ours) / interquartile_mean(bare):.3f}")


def print_popup(label, values):
    if not values:
        print(f"{label}: no figures")
        return
    print(f"{label}, {len(values)} times, from the motion onto the spot:")
    to_map, to_expose, to_image = ([v[i] for v in values] for i in range(3))
    print(f"  to the popup's first image on screen: {describe(to_image)}")
    print(f"  of which the program, to its MapWindow: {describe(to_map)}")
    print(f"  the window manager and server, MapWindow to Expose: "
          f"{describe([e - m for m, e in zip(to_map, to_expose)])}")
    print(f"  the program, Expose to the image: "
          f"{describe([i - e for e, i in zip(to_expose, to_image)])}")


if __name__ == "__main__":
    main()
