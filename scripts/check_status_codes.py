#!/usr/bin/env python3
"""Refuses a result code written as a number in the CAD API's product code.

The calls of the CAD API that answer a status as an int use the codes of the enumeration
KvRb::Status (cadapi/runtime/KvResbufNode.h): 5100, -5001, -5002, -5003 and -5005. Code says
them by name; a number in its place fails this check. Comments and string literals may quote
the numbers (they document what a caller receives), the enumeration itself defines them, and
the tests/ folders compare against them as they please.

Usage: check_status_codes.py SOURCE_ROOT
Prints every use as FILE:LINE: TEXT and exits 1 when there is any.
"""
import os
import re
import sys

CODES = re.compile(r"(?<![\w.])(5100|-\s*500[1235])(?![\w.])")
DEFINED_IN = os.path.join("cadapi", "runtime", "KvResbufNode.h")
SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp")


def code_only(text):
    """The text with comments and string and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text[i] in "\"'":
            # A raw string literal runs to its own closing delimiter.
            raw = re.match(r'R"([^(\s]*)\(', text[i - 1 : i + 20]) if i > 0 and text[i - 1] == "R" else None
            if raw:
                end = text.find(")" + raw.group(1) + '"', i)
                j = n if end < 0 else end + len(raw.group(1)) + 2
            else:
                quote, j = text[i], i + 1
                while j < n and text[j] != quote and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j += 1
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    root = sys.argv[1]
    found = 0
    for folder, dirs, files in os.walk(os.path.join(root, "cadapi")):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for name in sorted(files):
            if not name.endswith(SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            if relative == DEFINED_IN:
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            original = text.split("\n")
            for number, line in enumerate(code_only(text).split("\n"), 1):
                if CODES.search(line):
                    found += 1
                    print("%s:%d: %s" % (relative, number, original[number - 1].strip()))
    if found:
        print("status codes: %d written as numbers; use the names of KvRb::Status" % found)
        return 1
    print("status codes: every one by name")
    return 0


if __name__ == "__main__":
    sys.exit(main())
