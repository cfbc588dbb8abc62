#!/usr/bin/python3
"""Start-up, instructions and memory of a card template with many spots, against a bare window
showing the same photograph, on a real X server. Prints figures; it is a benchmark, not a test.

The card is bin/manyspots_card (bench/manyspots_card.cpp): a maximised main window whose board
carries N spots of 16 x 15 pixels in a grid over a generated photograph, every other one linked
by name to an option panel of 8 jumpers. The bare window is bin/manyspots_bare: the same photograph in a label
of a maximised main window under a one-menu menu bar. Both take N from BENCH_SPOTS.

For each N, measured as bench/startup_on_x.py measures the utility (its machinery, reused here):
- start-up: from just before the process starts to the first image covering the whole window, on
  the X server's clock (X RECORD), the card and the bare window alternating in each round, each
  start on an X server and window manager of its own; the ratio is the median of the per-round
  ratios;
- peak resident memory (VmHWM) once that image is out and the program is quiet;
- instructions to the first full-window image: one start of each under callgrind, dumping the
  counts before every image the program hands to the server (xcb_shm_put_image) and summing the
  dumps up to the one before the full-window image.

Usage: manyspots_on_x.py BUILD_DIR SOURCE_DIR [ROUNDS [COUNTS...]] [--other BUILD_DIR]...
(COUNTS: the numbers of spots, 2 64 256 1024 unless given; --other: another build's card,
measured in the same rounds, before and after a change)
       manyspots_on_x.py --callgrind PROGRAM SOURCE_DIR   (inside an X session: one count)
"""

import glob
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup_on_x as x  # noqa: E402

DEFAULT_COUNTS = [2, 64, 256, 1024]


def dump_number(path):
    found = re.search(r"\.(\d+)$", path)
    return int(found.group(1)) if found else None


def callgrind_to_first_frame(program):
    """One start under callgrind on the X server this process runs on; prints the instructions
    up to the first full-window image as one JSON line."""
    folder = tempfile.mkdtemp(prefix="manyspots-callgrind-")
    command = ["valgrind", "--tool=callgrind", "--dump-before=xcb_shm_put_image",
               "--dump-before=xcb_put_image", f"--callgrind-out-file={folder}/callgrind.out",
               program]
    recorder = x.Recorder()
    # Under callgrind the program runs some fifty times slower, the window manager does not.
    process, full, _size, _startup = x.measure_startup(recorder, command, seconds=600, settle=3)
    images = [e for e in recorder.snapshot() if e.kind == "image" and e.client == full.client]
    index = images.index(full) + 1
    x.stop(process)
    recorder.stop()
    # Dump k was written before the program's k-th image: the sum up to k is everything before
    # the full-window image.
    deadline = time.monotonic() + 60
    dumps = {}
    while time.monotonic() < deadline:
        dumps = {dump_number(p): p for p in glob.glob(os.path.join(folder, "callgrind.out.*"))}
        if all(k in dumps for k in range(1, index + 1)):
            break
        time.sleep(0.5)
    counts = [x.callgrind_total(dumps[k]) for k in range(1, index + 1) if k in dumps]
    result = {"instructions": sum(counts) if len(counts) == index else None, "image": index,
              "images": len(images), "dumps": folder}
    print(json.dumps(result), flush=True)


def with_spots(count):
    os.environ["BENCH_SPOTS"] = str(count)


def measure(source, programs, count, rounds):
    """Start-up and memory of the programs with `count` spots, in alternating rounds."""
    with_spots(count)
    for _, program in programs:  # untimed: the page cache
        x.run_on_fresh_server(source, program, False)
    times = {p: [] for _, p in programs}
    peaks = {p: [] for _, p in programs}
    for round_index in range(rounds):
        shift = round_index % len(programs)
        for _, program in programs[shift:] + programs[:shift]:
            result = x.run_on_fresh_server(source, program, False)
            times[program].append(result["startup"])
            peaks[program].append(result["peak_kib"])
    return times, peaks


def instructions(source, program, count):
    with_spots(count)
    result = x.run_on_fresh_server(source, program, False, mode="--callgrind", script=__file__)
    return result


def main():
    if sys.argv[1] == "--callgrind":
        callgrind_to_first_frame(sys.argv[2])
        return
    arguments = sys.argv[1:]
    others = []
    while "--other" in arguments:
        at = arguments.index("--other")
        others.append(os.path.abspath(arguments[at + 1]))
        del arguments[at:at + 2]
    build = os.path.abspath(arguments[0])
    source = os.path.abspath(arguments[1])
    rounds = int(arguments[2]) if len(arguments) > 2 else 9
    counts = [int(c) for c in arguments[3:]] or DEFAULT_COUNTS
    bare = os.path.join(build, "bin", "manyspots_bare")
    cards = [("card", os.path.join(build, "bin", "manyspots_card"))]
    cards += [(f"card ({other})", os.path.join(other, "bin", "manyspots_card")) for other in others]
    programs = cards + [("bare window", bare)]
    for count in counts:
        times, peaks = measure(source, programs, count, rounds)
        load = open("/proc/loadavg").read().split()[:3]
        print(f"{count} spots: start-up to the first full-window image, {rounds} rounds "
              f"alternating, load average {' '.join(load)} at the end:")
        for name, program in programs:
            ratios = [t / b for t, b in zip(times[program], times[bare])]
            peak = statistics.median(peaks[program])
            print(f"  {name:24} {x.describe(times[program])}; ratio "
                  f"{statistics.median(ratios):.3f}; peak memory {peak:.0f} KiB, ratio "
                  f"{peak / statistics.median(peaks[bare]):.3f}")
        counted = {name: instructions(source, program, count) for name, program in programs}
        print(f"{count} spots: instructions to the first full-window image (callgrind):")
        for name, result in counted.items():
            figure = result["instructions"]
            bare_figure = counted["bare window"]["instructions"]
            if figure is None:
                print(f"  {name:24} no figure (dumps in {result['dumps']})")
                continue
            ratio = f"; ratio {figure / bare_figure:.3f}" if bare_figure else ""
            print(f"  {name:24} {figure / 1e6:.1f} M (image {result['image']} of "
                  f"{result['images']}){ratio}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
