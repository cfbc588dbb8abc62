#!/usr/bin/env python3
"""Usage: check-exports.py PACKAGE_BUILD_DIR SOURCE_DIR

The dynamic symbols the shipped libraries export (nm -D --defined-only, demangled), as the build
that ships compiles them, against the headers: no symbol may belong to a class, function or
namespace that a header the package does not install declares (the libraries' internals, the
driver binding), and every symbol of the project's own must belong to a name an installed header
declares. Both lists are read from the headers themselves: the installed ones are those the build
folder's include/SetupCtrls forwards to (made from the lists the install uses), the internal ones
every other header of the libraries' sources. A header added to either side is covered without
naming it here.
"""
import pathlib
import re
import subprocess
import sys

build = pathlib.Path(sys.argv[1]).resolve()
source = pathlib.Path(sys.argv[2]).resolve()
LIBRARIES = ("setupctrls", "setupsupport")
# The folders whose code the two libraries are compiled from.
SOURCE_FOLDERS = ("setupctrls", "setupsupport", "platform", "driver")

CLASS = re.compile(r"^(?:class|struct)\s+(?:[A-Z_]+_EXPORT\s+)?(\w+)\s*(?:final\s*)?[:{]", re.M)
NAMESPACE = re.compile(r"^namespace\s+(\w+)\s*\{", re.M)
# A declaration at the start of a line whose name is followed by its parameter list: a function.
FUNCTION = re.compile(r"^(?!(?:using|return|class|struct|namespace|template|typedef|Q_|#))"
                      r"(?:[A-Z_]+_EXPORT\s+)?[\w:<>,\s*&]*?[\s*&](\w+)\(", re.M)
# What the compiler makes of a class beside its members.
DECORATIONS = re.compile(r"^(?:vtable for |typeinfo for |typeinfo name for |VTT for |"
                         r"construction vtable for |non-virtual thunk to |virtual thunk to |"
                         r"guard variable for )+")
# Instantiations of the standard library's and Qt's templates that the libraries' code makes;
# they belong to neither side.
THIRD_PARTY = re.compile(r"^(?:std|__gnu_cxx|Q[A-Za-z0-9_]*|qt_[A-Za-z0-9_]*|operator\W.*)$")


def names_in(header):
    text = header.read_text(encoding="utf-8")
    # Declarations inside a class body are indented; only the top level counts.
    return set(CLASS.findall(text)) | set(NAMESPACE.findall(text)) | set(FUNCTION.findall(text))


def outermost(symbol):
    """The first name of a demangled symbol: its class, namespace or function."""
    symbol = DECORATIONS.sub("", symbol)
    depth = 0
    for index, char in enumerate(symbol):
        if char == "<":
            depth += 1
        elif char == ">":
            depth -= 1
        elif depth == 0 and (char == "(" or symbol.startswith("::", index) or char == " "):
            return symbol[:index]
    return symbol


installed = set()
for forward in (build / "include" / "SetupCtrls").glob("*.h"):
    included = re.search(r'#include "(/[^"]+)"', forward.read_text(encoding="utf-8"))
    if included:
        installed.add(pathlib.Path(included.group(1)).resolve())
if not installed:
    sys.exit(f"FAILED - no installed headers are named in {build}/include/SetupCtrls")
internal = {header.resolve() for folder in SOURCE_FOLDERS
            for header in (source / folder).rglob("*.h")} - installed

public_names = set().union(*(names_in(header) for header in installed))
internal_names = set().union(*(names_in(header) for header in internal)) - public_names
print(f"{len(installed)} installed headers declare {len(public_names)} names; "
      f"{len(internal)} others declare {len(internal_names)}")
# The scan must see what is known to be there, or it proves nothing.
for name, side in (("TBoardHighlight", public_names), ("TApplication", public_names),
                   ("TFrameWatch", internal_names), ("LLQUELDRV", internal_names),
                   ("DecodeJpeg", internal_names)):
    if name not in side:
        sys.exit(f"FAILED - the header scan missed {name}")

failures = 0
for library in LIBRARIES:
    shared = next((build / library).glob(f"lib{library}.so.*.*.*"))
    symbols = subprocess.run(["nm", "-D", "--defined-only", "-C", "--format=posix", str(shared)],
                             check=True, capture_output=True, text=True).stdout.splitlines()
    # posix format: NAME TYPE VALUE SIZE; the demangled name may hold spaces.
    exported = [re.sub(r" [A-Za-z] [0-9a-f]+(?: [0-9a-f]+)?$", "", line) for line in symbols]
    exported = [symbol for symbol in exported if symbol and not symbol.startswith("_")]
    hidden = [s for s in exported if outermost(s) in internal_names]
    unknown = [s for s in exported if outermost(s) not in internal_names
               and outermost(s) not in public_names and not THIRD_PARTY.match(outermost(s))]
    for what, found in (("of a header that is not installed", hidden),
                        ("of no installed header", unknown)):
        if found:
            failures += 1
            print(f"FAILED - {shared.name} exports {len(found)} symbol(s) {what}:")
            for symbol in sorted(found):
                print(f"    {symbol}")
        else:
            print(f"ok - {shared.name} exports no symbol {what} ({len(exported)} exported)")
    driver = [s for s in exported if s.startswith("LLQUELDRV::")]
    if driver:
        failures += 1
        print(f"FAILED - {shared.name} exports the driver binding: {', '.join(driver)}")
    else:
        print(f"ok - {shared.name} exports nothing of the driver binding")

if failures:
    sys.exit(f"{failures} check(s) failed")
print("all checks passed")
