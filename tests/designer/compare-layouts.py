#!/usr/bin/python3
"""Compares two Qt Designer layouts as data and prints every difference, one per line.

Usage: compare-layouts.py BEFORE.ui AFTER.ui

What is compared: the form class; every widget, action and menu entry with its class and name and
its place in the tree; every property (and attribute) value of each; the custom widgets; the tab
stops; the resources; the connections. What is not: whitespace, and the order in which Designer
happens to write the properties of one widget. The exit status is 0 when nothing differs, 1 when
something does.
"""

import sys
import xml.etree.ElementTree as ET


def canonical(element):
    """An element and everything under it as one string, free of layout whitespace."""
    text = (element.text or "").strip()
    attributes = " ".join(f'{key}="{value}"' for key, value in sorted(element.attrib.items()))
    children = "".join(canonical(child) for child in element)
    return f"<{element.tag} {attributes}>{text}{children}</{element.tag}>"


def properties(element):
    """The properties and attributes written directly on a widget, action or layout item."""
    found = {}
    for child in element:
        if child.tag in ("property", "attribute"):
            found[f'{child.tag} {child.get("name")}'] = canonical(child)
    return found


def objects(element, path, found):
    """Every named object of the tree under element, by its path of names."""
    for child in element:
        if child.tag in ("widget", "action", "layout", "spacer"):
            here = f'{path}/{child.get("name")}'
            found[here] = {"class": child.get("class"), "properties": properties(child)}
            objects(child, here, found)
        elif child.tag in ("item",):
            objects(child, path, found)
        elif child.tag in ("addaction",):
            found[f'{path}/+{child.get("name")}'] = {"class": "addaction", "properties": {}}
    return found


def listed(root, tag):
    """A section of the layout that holds a list (tab stops, resources, connections), in the
    order written, since the order of tab stops is their meaning."""
    section = root.find(tag)
    return [] if section is None else [canonical(item) for item in section]


def custom_widgets(root):
    """The custom widgets by class, each with what the layout says of it."""
    section = root.find("customwidgets")
    items = [] if section is None else section
    return {item.findtext("class", "").strip(): canonical(item) for item in items}


def describe(path):
    root = ET.parse(path).getroot()
    return {
        "form class": root.findtext("class", "").strip(),
        "objects": objects(root, "", {}),
        "custom widgets": custom_widgets(root),
        "tab stops": listed(root, "tabstops"),
        "resources": listed(root, "resources"),
        "connections": listed(root, "connections"),
    }


def differences(before, after):
    found = []
    if before["form class"] != after["form class"]:
        found.append(f'form class: {before["form class"]} -> {after["form class"]}')
    for name in sorted(set(before["objects"]) | set(after["objects"])):
        old, new = before["objects"].get(name), after["objects"].get(name)
        if old is None or new is None:
            found.append(f'{name}: {"added" if old is None else "removed"}')
            continue
        if old["class"] != new["class"]:
            found.append(f'{name}: class {old["class"]} -> {new["class"]}')
        for key in sorted(set(old["properties"]) | set(new["properties"])):
            was, now = old["properties"].get(key), new["properties"].get(key)
            if was != now:
                found.append(f"{name}: {key}: {was} -> {now}")
    for name in sorted(set(before["custom widgets"]) | set(after["custom widgets"])):
        was, now = before["custom widgets"].get(name), after["custom widgets"].get(name)
        if was != now:
            found.append(f"custom widget {name}: {was} -> {now}")
    for section in ("tab stops", "resources", "connections"):
        if before[section] != after[section]:
            found.append(f"{section}: {before[section]} -> {after[section]}")
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = differences(describe(sys.argv[1]), describe(sys.argv[2]))
    for line in found:
        print(line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
