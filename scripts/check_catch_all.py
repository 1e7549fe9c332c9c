#!/usr/bin/env python3
"""Refuses a handler that catches every exception in product code outside the places listed.

A `catch (...)` swallows what nobody there can mend (std::bad_alloc above all) and hides the
kit's refusals behind a generic failure. Code catches the exceptions that can arrive: the kit's
OdError (through OdResultOf, geometry/kit/OdResultOf.h), std::exception where a library throws.
A handler of every exception stands only where nothing may pass: the outermost message loop and
the callbacks that a C library calls, through whose frames no exception may unwind. Those are
listed below with how many each file holds; the tests/ folders, bench/ and fuzz/ are not product
code. Comments and string literals do not count.

Usage: check_catch_all.py SOURCE_ROOT
Prints every handler outside the list as FILE:LINE: TEXT and exits 1 when there is any.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_status_codes import SUFFIXES, code_only  # noqa: E402

CATCH_ALL = re.compile(r"\bcatch\s*\(\s*\.\.\.\s*\)")
SKIPPED_DIRS = {"tests", ".git"}
SKIPPED_TOP = {"bench", "fuzz"}
# File: how many handlers of every exception it may hold, and why.
ALLOWED = {
    # The modal loop, the outermost loop of a dialog's messages.
    os.path.join("platform", "ui", "CDialog.cpp"): 1,
    # The GLU tessellator's callbacks (a C library).
    os.path.join("platform", "server", "KvGluTessellation.cpp"): 3,
    # Cairo's write callback (a C library).
    os.path.join("dwgbridge", "sdk", "OdPdfExport.cpp"): 1,
}


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    root = sys.argv[1]
    found = 0
    for folder, dirs, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root)
        if relative_folder == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOP and not d.startswith("build")]
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        for name in sorted(files):
            if not name.endswith(SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            original = text.split("\n")
            hits = [
                number
                for number, line in enumerate(code_only(text).split("\n"), 1)
                if CATCH_ALL.search(line)
            ]
            if len(hits) <= ALLOWED.get(relative, 0):
                continue
            for number in hits:
                found += 1
                print("%s:%d: %s" % (relative, number, original[number - 1].strip()))
    if found:
        print("catch-all handlers: %d outside the places listed in %s; catch what can arrive"
              % (found, os.path.basename(__file__)))
        return 1
    print("catch-all handlers: only where nothing may pass")
    return 0


if __name__ == "__main__":
    sys.exit(main())
