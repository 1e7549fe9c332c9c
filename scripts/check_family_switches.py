#!/usr/bin/env python3
"""Keeps the CAD API's switches on the family from growing.

Where the families differ, the CAD API should differ by file (a folder's DESKTOP_SOURCES and
SERVER_SOURCES) or by a compile-time constant, not by preprocessor switches spread through
shared code. This counts the switch lines and compares the count with a budget that may only
shrink.

A switch line is a preprocessor conditional, #if, #ifdef, #ifndef, #elif, #elifdef or
#elifndef (spaces allowed after the '#', a directive continued over backslash-ended lines
counts as its first line), whose condition names the identifier KV_SERVER_FAMILY. #else and
#endif are not counted, nor a mention in a comment or a string. The files counted are the C
and C++ sources and headers under cadapi/ outside every tests/ folder.

Usage: check_family_switches.py SOURCE_ROOT BUDGET_FILE
The budget file holds the count (lines starting with '#' are comments). Fails when the count is
over the budget, and when it is under it, so that the budget is lowered with the code.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_status_codes import SUFFIXES, code_only  # noqa: E402

AREA = "cadapi"
DIRECTIVE = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)$")
NAME = re.compile(r"\bKV_SERVER_FAMILY\b")


def switch_lines(path):
    """The numbers of the switch lines of one file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = code_only(f.read()).split("\n")
    found = []
    i = 0
    while i < len(lines):
        first = i
        text = lines[i]
        while text.endswith("\\") and i + 1 < len(lines):
            i += 1
            text = text[:-1] + " " + lines[i]
        match = DIRECTIVE.match(text)
        if match and NAME.search(match.group(2)):
            found.append(first + 1)
        i += 1
    return found


def count(root):
    """Every switch line of the area as (relative path, line number)."""
    result = []
    for folder, dirs, files in os.walk(os.path.join(root, AREA)):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for name in sorted(files):
            if name.endswith(SUFFIXES):
                path = os.path.join(folder, name)
                result += [(os.path.relpath(path, root), n) for n in switch_lines(path)]
    return result


def read_budget(path):
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#"):
            return int(line)
    sys.exit(f"{path}: no count")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, budget_file = sys.argv[1], sys.argv[2]
    switches = count(root)
    budget = read_budget(budget_file)
    if len(switches) > budget:
        for path, number in switches:
            print(f"{path}:{number}: switches on KV_SERVER_FAMILY")
        print(f"family switches: {len(switches)} lines in {AREA}/ switch on the family, over the "
              f"budget of {budget} ({budget_file}): give the families files of their own instead")
        return 1
    if len(switches) < budget:
        print(f"family switches: {len(switches)} lines in {AREA}/ switch on the family, under the "
              f"budget of {budget}: lower the budget in {budget_file} to {len(switches)}")
        return 1
    print(f"family switches: {len(switches)} lines in {AREA}/, as budgeted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
