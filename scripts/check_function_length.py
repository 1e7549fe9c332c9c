#!/usr/bin/env python3
"""Refuses a product function longer than 150 lines.

A function's length runs from the line that names it to the line of its closing brace. Product
code is every C and C++ source under the root except the tests/, bench/ and fuzz/ folders and
third-party code. A function too long that is still to be split is listed in the allow-list
(FILE:NAME a line, # starts a comment): it is printed but does not fail the check; a listed
function that no longer exists or no longer runs long fails it, so that the list only shrinks.

The scanner matches braces over the text with comments, string and character literals (raw
ones too) and preprocessor lines blanked; of an #if chain it keeps the first branch only, so
that alternative signatures do not open a body twice.

Usage: check_function_length.py SOURCE_ROOT [--allow=FILE] [--limit=N]
Prints every function over the limit as FILE:LINE: NAME (N lines) and exits 1 when one is not
allowed.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_status_codes import code_only  # noqa: E402

LIMIT = 150
SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inl")
SKIPPED_FOLDERS = {"tests", "bench", "fuzz", "third_party", "thirdparty", "3rdparty", "vendor",
                   "external", ".git"}
SCOPE_KEYWORDS = re.compile(r"\b(namespace|class|struct|union|enum|extern)\b")
ACCESS_LABEL = re.compile(r"\b(public|protected|private)\s*:(?!:)")
# What may stand between a parameter list's ")" and the body's "{".
QUALIFIERS = re.compile(
    r"\)\s*(?:(?:const|volatile|noexcept|override|final|mutable|&&|&|throw\s*\(\s*\)|"
    r"noexcept\s*\([^()]*\))\s*)*(?:->\s*[\w:<>,\s*&]+)?\s*$")
NAME = re.compile(r"(operator\s*(?:\(\s*\)|[^\s(]+)|~?[A-Za-z_]\w*(?:\s*<[^()]*>)?)\s*$")
QUALIFIED = re.compile(r"((?:[A-Za-z_]\w*(?:<[^()]*>)?\s*::\s*)*)$")


def drop_preprocessor(text):
    """The text with directive lines blanked and every #elif/#else branch blanked, lines kept."""
    lines = text.split("\n")
    out = []
    depth = 0
    skip_from = None  # the #if depth whose later branch is being blanked
    continued = False
    for line in lines:
        stripped = line.strip()
        directive = continued or stripped.startswith("#")
        continued = directive and line.endswith("\\")
        if directive and stripped.startswith("#"):
            word = re.match(r"#\s*(\w*)", stripped).group(1)
            if word in ("if", "ifdef", "ifndef"):
                depth += 1
            elif word in ("elif", "else") and skip_from is None:
                skip_from = depth
            elif word == "endif":
                if skip_from == depth:
                    skip_from = None
                depth -= 1
        out.append("" if directive or skip_from is not None else line)
    return "\n".join(out)


def matching_brace(text, start):
    """The index of the "}" that closes the "{" at start (len(text) when none does)."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def parameter_open(head, close):
    """The index of the "(" matching the ")" at close in head, or -1."""
    depth = 0
    for i in range(close, -1, -1):
        if head[i] == ")":
            depth += 1
        elif head[i] == "(":
            depth -= 1
            if depth == 0:
                return i
    return -1


def constructor_colon(head):
    """Whether head holds a constructor's member initialisers: ") :" at paren depth 0."""
    depth = 0
    for i, c in enumerate(head):
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif c == ":" and depth == 0:
            if head[i - 1 : i] == ":" or head[i + 1 : i + 2] == ":":
                continue
            before = head[:i].rstrip()
            if before.endswith(")") or re.search(r"\)\s*noexcept$", before):
                return before
    return None


def without_trailing_return(head):
    """head up to a trailing return type's "->" at paren depth 0."""
    depth = 0
    for i, c in enumerate(head):
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif head.startswith("->", i) and depth == 0:
            return head[:i]
    return head


def function_name(signature):
    """The qualified name before a signature's parameter list."""
    close = signature.rstrip().rfind(")")
    open_ = parameter_open(signature, close)
    if open_ < 0:
        return "?"
    before = signature[:open_]
    if before.rstrip().endswith("]"):
        return "lambda"
    found = NAME.search(before)
    if not found:
        return "?"
    scope = QUALIFIED.search(before[: found.start()])
    return re.sub(r"\s+", "", (scope.group(1) if scope else "") + found.group(1))


def long_functions(text, limit):
    """[(line, name, length)] of the functions in the code text longer than limit lines."""
    found = []
    head_start = 0
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in ";}":
            head_start = i + 1
        elif c == "{":
            head = ACCESS_LABEL.sub(lambda m: " " * len(m.group(0)), text[head_start:i])
            signature = None
            ctor = constructor_colon(head)
            if ctor is not None:
                if re.search(r"[\w>]\s*$", head):
                    # A member initialiser in braces: the body is still to come.
                    i = matching_brace(text, i) + 1
                    continue
                signature = ctor
            elif QUALIFIERS.search(head):
                signature = without_trailing_return(head)
            if signature is not None:
                end = matching_brace(text, i)
                close = signature.rstrip().rfind(")")
                open_ = parameter_open(signature, close)
                named_at = head_start + (open_ if open_ >= 0 else 0)
                first = text.count("\n", 0, named_at) + 1
                last = text.count("\n", 0, end) + 1
                if last - first + 1 > limit:
                    found.append((first, function_name(signature), last - first + 1))
                i = end + 1
                head_start = i
                continue
            stripped = head.rstrip()
            if SCOPE_KEYWORDS.search(head) and not stripped.endswith(("=", ",")):
                head_start = i + 1  # a namespace or class body: its members are scanned in turn
            else:
                i = matching_brace(text, i) + 1  # an initialiser
                continue
        i += 1
    return found


def product_sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs
                         if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SUFFIXES):
                yield os.path.join(folder, name)


def read_allowed(path):
    allowed = set()
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.add(line)
    return allowed


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = dict(o[2:].split("=", 1) for o in sys.argv[1:] if o.startswith("--") and "=" in o)
    if len(args) != 1 or set(options) - {"allow", "limit"}:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    root = args[0]
    limit = int(options.get("limit", LIMIT))
    allowed = read_allowed(options["allow"]) if "allow" in options else set()
    seen = set()
    refused = 0
    for path in product_sources(root):
        relative = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as source:
            text = drop_preprocessor(code_only(source.read()))
        for line, name, length in long_functions(text, limit):
            key = "%s:%s" % (relative, name)
            known = key in allowed
            seen.add(key)
            refused += 0 if known else 1
            print("%s%s:%d: %s (%d lines)" % ("allowed: " if known else "", relative, line, name,
                                              length))
    gone = sorted(allowed - seen)
    for key in gone:
        print("function length: %s is listed but no longer over %d lines; take it off the list"
              % (key, limit))
    if refused or gone:
        print("function length: %d function(s) over %d lines" % (refused, limit))
        return 1
    print("function length: none over %d lines but the %d listed" % (limit, len(allowed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
