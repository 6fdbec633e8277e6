#!/usr/bin/env python3
"""Checks that the guide's numbered parts of the main window and the picture's numbers match.

The guide's parts are the numbered list of its section "The main window"; the picture's numbers
are the callouts of the screenshot program (its list `callouts`, one number each, in order); the
results are the layout rows that are a result on paper (`Result(n)` or `BoxedResult(n)`).
    check_guide_parts.py <guide.md> <screenshots.cpp> <main_window_layout.h>
Exits 1, naming a list numbered out of turn, a count of parts the callouts don't match, a result
no callout takes in, and a callout naming a control the layout doesn't have."""
import re
import sys

ROW = re.compile(r'\{\s*"(\w+)",\s*&C::\w+,')
NAME = re.compile(r'"(\w+)"')


def guide_parts(path: str) -> list[int]:
    """The numbers of the guide's list of the window's parts, as written."""
    numbers = []
    in_section = False
    with open(path, encoding="utf-8") as guide:
        for line in guide:
            if line.startswith("## "):
                in_section = line[3:].strip() == "The main window"
                continue
            item = re.match(r"(\d+)\. ", line)
            if in_section and item:
                numbers.append(int(item.group(1)))
    return numbers


def callouts(path: str) -> list[list[str]]:
    """The control names of each callout, in the order the numbers are drawn."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    start = re.search(r"std::vector<Callout> callouts = \{", text)
    if not start:
        return []
    entries, depth, current = [], 1, ""
    for char in text[start.end():]:
        depth += {"{": 1, "}": -1}.get(char, 0)
        if depth == 0:
            break
        if depth >= 2:
            current += char
        elif current:
            entries.append(NAME.findall(current))
            current = ""
    return entries


def layout_rows(path: str) -> tuple[list[str], list[str]]:
    """Every row's layout name, and those of the rows that are a result on paper."""
    with open(path, encoding="utf-8") as header:
        text = header.read()
    starts = list(ROW.finditer(text))
    names, results = [], []
    for i, row in enumerate(starts):
        end = starts[i + 1].start() if i + 1 < len(starts) else text.find("};", row.end())
        names.append(row.group(1))
        if re.search(r"\b(Boxed)?Result\(", text[row.end():end]):
            results.append(row.group(1))
    return names, results


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    guide, screenshots, layout = sys.argv[1:]
    parts = guide_parts(guide)
    numbered = callouts(screenshots)
    names, results = layout_rows(layout)
    faults = []
    if not parts or not numbered or not results:
        faults.append("no parts, callouts or results found")
    if parts != list(range(1, len(parts) + 1)):
        faults.append(f"the guide numbers the window's parts {parts}, not 1 to {len(parts)}")
    if len(parts) != len(numbered):
        faults.append(f"the guide lists {len(parts)} parts of the window, the picture numbers "
                      f"{len(numbered)}")
    shown = {name for callout in numbered for name in callout}
    for result in results:
        if result not in shown:
            faults.append(f"the result {result} is in no callout of the guide's picture")
    for name in sorted(shown - set(names)):
        faults.append(f"a callout names {name}, which the layout has no row for")
    for fault in faults:
        print(f"FAIL: {fault}")
    if faults:
        return 1
    print(f"guide parts: ok ({len(parts)} parts, {len(results)} results)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
