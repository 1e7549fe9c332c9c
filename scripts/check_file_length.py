#!/usr/bin/env python3
"""Refuses a product file longer than 1,000 lines.

A product file is a source this system's developers write and ship: a C or C++ source or header
(.c .cc .cpp .cxx .h .hh .hpp .inl) or a page, script or style sheet of the web viewer (.html
.js .css), anywhere under the root except the tests/, bench/ and fuzz/ folders, third-party
code, .git and the build folders (every folder whose name starts with "build"). Generated files
are not product files: the build writes them into its build folder, which is skipped, and the
tree keeps none. Data files (fuzz corpora, test fixtures, fonts, images, pattern tables) carry
none of those suffixes. A file's length is its number of lines, as wc -l counts them plus a last
line without a newline.

A file too long that is still to be split is listed in the allow-list (its path relative to the
root a line, # starts a comment): it is printed but does not fail the check; a listed file that
no longer exists or no longer runs long fails it, so that the list only shrinks.

Usage: check_file_length.py SOURCE_ROOT [--allow=FILE] [--limit=N]
Prints every file over the limit as FILE: N lines and exits 1 when one is not allowed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_function_length import SKIPPED_FOLDERS, read_allowed  # noqa: E402
from check_function_length import SUFFIXES as CODE_SUFFIXES  # noqa: E402

LIMIT = 1000
SUFFIXES = CODE_SUFFIXES + (".html", ".js", ".css")


def product_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs
                         if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SUFFIXES):
                yield os.path.join(folder, name)


def line_count(path):
    with open(path, "rb") as source:
        data = source.read()
    return data.count(b"\n") + (1 if data and not data.endswith(b"\n") else 0)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = dict(o[2:].split("=", 1) for o in sys.argv[1:] if o.startswith("--") and "=" in o)
    if len(args) != 1 or set(options) - {"allow", "limit"}:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    root = args[0]
    limit = int(options.get("limit", LIMIT))
    allowed = read_allowed(options["allow"]) if "allow" in options else set()
    seen = set()
    refused = 0
    for path in product_files(root):
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        length = line_count(path)
        if length <= limit:
            continue
        known = relative in allowed
        seen.add(relative)
        refused += 0 if known else 1
        print("%s%s: %d lines" % ("allowed: " if known else "", relative, length))
    gone = sorted(allowed - seen)
    for relative in gone:
        print("file length: %s is listed but no longer over %d lines; take it off the list"
              % (relative, limit))
    if refused or gone:
        print("file length: %d file(s) over %d lines" % (refused, limit))
        return 1
    print("file length: none over %d lines but the %d listed" % (limit, len(allowed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
