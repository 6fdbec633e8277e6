#!/usr/bin/env python3
"""Checks that the officer's guide explains exactly the messages the program can show.

The program's messages are the string constants of its fixed-text headers that stand under a
doc comment beginning "The message" (up to the next blank line or doc comment). The guide's
messages are the headings of its "Messages" section that hold nothing but one code span; each
must be followed by some explanation before the next heading.
    check_guide_messages.py <guide.md> <fixed-text header>...
Exits 1, naming every message the guide lacks, every one it explains that the program no
longer shows, and every one it lists without a word on it."""
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(text: str) -> str:
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def header_messages(path: str) -> list[str]:
    """The messages of one header: each constant's adjacent literals joined, as C++ joins them."""
    messages = []
    in_block = False
    statement = ""
    with open(path, encoding="utf-8") as header:
        for line in header:
            stripped = line.strip()
            if stripped.startswith("///"):
                in_block = stripped[3:].strip().startswith("The message")
                continue
            if not stripped:
                in_block = False
                continue
            if not in_block:
                continue
            statement += " " + stripped
            if statement.rstrip().endswith(";"):
                literals = LITERAL.findall(statement.split("=", 1)[-1])
                if literals:
                    messages.append(unescape("".join(literals)))
                statement = ""
    return messages


def guide_messages(path: str) -> tuple[list[str], list[str]]:
    """The guide's messages, and those of them with no explanation under their heading."""
    messages, unexplained = [], []
    in_section = False
    current = None
    explained = False

    def close() -> None:
        if current is not None and not explained:
            unexplained.append(current)

    with open(path, encoding="utf-8") as guide:
        for line in guide:
            line = line.rstrip("\n")
            if line.startswith("## "):
                close()
                current = None
                in_section = line[3:].strip() == "Messages"
                continue
            if not in_section:
                continue
            heading = re.fullmatch(r"### +`([^`]+)` *", line)
            if heading:
                close()
                current, explained = heading.group(1), False
                messages.append(current)
            elif line.startswith("#"):
                close()
                current = None
            elif line.strip() and current is not None:
                explained = True
    close()
    return messages, unexplained


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    guide, headers = sys.argv[1], sys.argv[2:]
    shown = []
    for header in headers:
        shown += header_messages(header)
    listed, unexplained = guide_messages(guide)
    faults = []
    if not shown:
        faults.append("no message found in the headers")
    for message in shown:
        if message not in listed:
            faults.append(f"the guide does not explain the message {message!r}")
    for message in listed:
        if message not in shown:
            faults.append(f"the guide explains {message!r}, which the program does not show")
        if listed.count(message) > 1:
            faults.append(f"the guide lists {message!r} {listed.count(message)} times")
    for message in unexplained:
        faults.append(f"the guide lists {message!r} without explaining it")
    for fault in dict.fromkeys(faults):
        print(f"FAIL: {fault}")
    if faults:
        return 1
    print(f"guide messages: ok ({len(shown)} messages)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
