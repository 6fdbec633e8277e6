#!/usr/bin/env python3
"""Checks that every link of the given Markdown files resolves: a relative link names a file or
folder that exists, relative to the page; a link to a heading (#name, or page.md#name) names a
heading of that page, in the form a repository's web view gives its headings. Links inside code
are not links. Links to the web are listed but not fetched (the tests run without a network).
    check_links.py <file.md or folder>...
Folders are searched for *.md files. Exits 1, naming every link that does not resolve."""
import os
import re
import sys

INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
FENCE = re.compile(r"^ {0,3}(```|~~~)")


def without_code(text: str) -> list[str]:
    """The page's lines with fenced and indented code blocks emptied and code spans removed."""
    lines = []
    fenced = False
    previous_blank = True
    in_indented = False
    for line in text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
            lines.append("")
            continue
        if fenced:
            lines.append("")
            continue
        blank = not line.strip()
        indented = line.startswith("    ") or line.startswith("\t")
        in_indented = indented and (previous_blank or in_indented) and not blank
        if in_indented and not re.match(r"^\s*([-*+]|\d+[.)])\s", line):
            lines.append("")
        else:
            lines.append(re.sub(r"(`+)(?:(?!\1).)+?\1", "", line))
        previous_blank = blank
    return lines


def slug(heading: str) -> str:
    """A heading's anchor as repository web views make it: lower case, code marks and
    punctuation dropped, spaces turned into hyphens."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path: str) -> set[str]:
    found: set[str] = set()
    counts: dict[str, int] = {}
    with open(path, encoding="utf-8") as page:
        for line in without_code(page.read()):
            heading = re.match(r"^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$", line)
            if not heading:
                continue
            name = slug(heading.group(1))
            n = counts.get(name, 0)
            counts[name] = n + 1
            found.add(name if n == 0 else f"{name}-{n}")
    return found


def links(path: str) -> list[tuple[int, str]]:
    with open(path, encoding="utf-8") as page:
        lines = without_code(page.read())
    found = []
    for number, line in enumerate(lines, 1):
        found += [(number, m.group(1)) for m in INLINE.finditer(line)]
        reference = REFERENCE.match(line)
        if reference:
            found.append((number, reference.group(1)))
    return found


def check(path: str) -> list[str]:
    faults = []
    for number, target in links(path):
        where = f"{path}:{number}: {target!r}"
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
            if not target.lower().startswith(("http:", "https:", "mailto:")):
                faults.append(f"{where} is neither relative nor a web address")
            continue
        if not target:
            faults.append(f"{where} is empty")
            continue
        file_part, _, anchor = target.partition("#")
        page = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part \
            else path
        if not os.path.exists(page):
            faults.append(f"{where} names no file")
            continue
        if anchor:
            if not page.endswith(".md") or not os.path.isfile(page):
                faults.append(f"{where} names a heading of a page that has none")
            elif anchor not in anchors(page):
                faults.append(f"{where} names no heading of {page}")
    return faults


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    pages = []
    for argument in sys.argv[1:]:
        if os.path.isdir(argument):
            for folder, _, files in sorted(os.walk(argument)):
                pages += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".md")]
        else:
            pages.append(argument)
    faults = []
    count = 0
    for page in pages:
        count += len(links(page))
        faults += check(page)
    for fault in faults:
        print(f"FAIL: {fault}")
    if faults:
        return 1
    print(f"links: ok ({count} links in {len(pages)} pages)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
