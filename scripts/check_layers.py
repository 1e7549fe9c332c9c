#!/usr/bin/env python3
"""Checks that every dependency of the tree points down.

Reads the allowed edges from scripts/layers.txt and fails when
- a source file includes a header of a folder its own folder may not use,
- a target links (or takes objects of) a target of a folder its own folder may not use,
- a target ends up with both families (the desktop stand-in and the server one),
- the table itself has a cycle or a source folder is missing from it,
- a nested folder of the table is a layer above a folder that holds it,
- a layer of the table has no row in the layout table of README.md,
- a top-level folder interleaves with another: a layer outside it lies above one of its layers
  and below another (so that each top-level folder is one band of the layers).

Usage: check_layers.py SOURCE_ROOT [BUILD_DIR] [--symbols] [--known=FILE] [--tests-own-folder]
With BUILD_DIR, the link edges are read from CMake's file API reply in that folder (the
test script asks for it before configuring).

--symbols (needs BUILD_DIR, built): also checks the symbols the objects use. A library of
    the tree is linked whole, so a function defined in a higher folder links from a lower one
    although no include or link edge shows it. The objects and their sources are read from
    compile_commands.json in BUILD_DIR and every object is read with nm. A symbol is defined
    in a folder when an object of that folder defines it strongly (code, data, bss, read-only
    data; the weak copies of inline functions and templates that every user emits do not
    count). A reference from an object of folder F fails when the symbol has strong
    definitions in the tree and none of them lies in F or in a folder F may use. Symbols
    defined nowhere in the tree (the C and C++ libraries, the system) are left alone. The
    families are built from the same sources and so define the same names: an object built
    with KV_SERVER_FAMILY looks for definitions among the server objects first, then among
    the others (the family-neutral libraries); any other object only among the objects that
    are not of the server family. A program's own operator new and delete replace the C++
    library's and are left alone too. Each upward use is printed once per user folder,
    defining folder and symbol in each family, then the count per family; any fails the check.
--known=FILE (with --symbols): upward uses that are known and still to be mended, one a line
    as "family | user folder | defining folder | symbol" (the symbol as printed); '#' starts
    a comment. A known use is printed but does not fail the check; a known line that no
    longer happens fails it, so that the list only shrinks.
--tests-own-folder: a file in a tests/ folder belongs to the folder that holds that tests/
    folder (its longest listed prefix), and may use what that folder may use and the test
    support, for includes, links and symbols alike. Without it a tests/ folder belongs to the
    shortest listed prefix that holds it: its tests may use what the whole library may use.
A file that a test compiles from another folder belongs to the folder where the file lies.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".inl")
SKIP_DIRS = {".git", ".ci", "cmake", "scripts", "docs"}
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# Families are told apart by the stand-in they reach: each family's copy of it is linked by
# every library of that family.
FAMILY_ROOTS = {"platwin": "desktop", "platwin6": "server"}
TEST_SUPPORT = "platform/testing"


def read_table(path):
    """Returns ({folder: [direct lower folders]}, [(test-only folder)])."""
    table = {}
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if ":" not in line:
            sys.exit(f"{path}:{number}: expected 'folder: lower folders'")
        folder, deps = line.split(":", 1)
        folder = folder.strip()
        if folder in table:
            sys.exit(f"{path}:{number}: {folder} listed twice")
        table[folder] = deps.split()
    for folder, deps in table.items():
        for dep in deps:
            if dep != "*" and dep not in table:
                sys.exit(f"{path}: {folder} names {dep}, which has no line of its own")
    return table


def closure(table):
    """Every folder a folder may use, directly or through lower folders; fails on a cycle."""
    done, active, result = set(), [], {}

    def visit(folder):
        if folder in done:
            return
        if folder in active:
            cycle = active[active.index(folder):] + [folder]
            sys.exit("layer table has a cycle: " + " -> ".join(cycle))
        active.append(folder)
        reach = set()
        for dep in table[folder]:
            if dep == "*":
                reach.add("*")
                continue
            visit(dep)
            reach.add(dep)
            reach |= result[dep]
        active.pop()
        done.add(folder)
        result[folder] = reach

    for folder in table:
        visit(folder)
    return result


# Whether a tests/ folder belongs to the folder that holds it (--tests-own-folder) rather than
# to the shortest listed prefix.
TESTS_OWN_FOLDER = False


def owner(path, table):
    """The table folder that holds a path: its longest listed prefix, or None. A test may use
    whatever the whole library it tests may use, so tests/ folders belong to the shortest
    (unless TESTS_OWN_FOLDER)."""
    parts = path.split("/")
    shortest = "tests" in parts and not TESTS_OWN_FOLDER
    order = range(1, len(parts) + 1) if shortest else range(len(parts), 0, -1)
    for n in order:
        candidate = "/".join(parts[:n])
        if candidate in table:
            return candidate
    return None


def may_use(src, dst, reach):
    return src == dst or dst in reach[src] or "*" in reach[src]


def source_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        top = rel.split("/")[0]
        if rel != "." and (top in SKIP_DIRS or top.startswith("build") or top.startswith(".")):
            dirs[:] = []
            continue
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel, name))


def test_folder(path):
    """Whether a path lies in a tests/ folder (tests may also use the test support)."""
    return "tests" in path.split("/")


def check_includes(root, table, reach, errors):
    for rel in source_files(root):
        src = owner(os.path.dirname(rel), table)
        if src is None:
            errors.append(f"{rel}: its folder has no line in the layer table")
            continue
        text = open(os.path.join(root, rel), encoding="utf-8", errors="replace").read()
        for included in INCLUDE_RE.findall(text):
            local = os.path.normpath(os.path.join(os.path.dirname(rel), included))
            if os.path.exists(os.path.join(root, included)):
                target = os.path.normpath(included)
            elif os.path.exists(os.path.join(root, local)):
                target = local
            else:
                continue  # generated or system header
            dst = owner(os.path.dirname(target), table)
            if dst == TEST_SUPPORT and test_folder(rel):
                continue
            if dst is not None and not may_use(src, dst, reach):
                errors.append(f"{rel}: includes {included} ({src} may not use {dst})")


def read_codemodel(build):
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    if not os.path.isdir(reply):
        sys.exit(f"no CMake file API reply in {reply}: configure with the codemodel query")
    index = sorted(f for f in os.listdir(reply) if f.startswith("index-"))[-1]
    index = json.load(open(os.path.join(reply, index)))
    model = index["reply"]["codemodel-v2"]["jsonFile"]
    model = json.load(open(os.path.join(reply, model)))
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        data = json.load(open(os.path.join(reply, entry["jsonFile"])))
        targets[data["id"]] = data
    return targets


def check_links(root, build, table, reach, errors):
    targets = read_codemodel(build)
    by_id = {tid: t for tid, t in targets.items()}
    for tid, t in targets.items():
        if t["type"] == "UTILITY":
            continue
        src = owner(t["paths"]["source"], table)
        if src is None:
            errors.append(f"target {t['name']}: folder {t['paths']['source']} has no line in the layer table")
            continue
        for dep in t.get("dependencies", []):
            d = by_id.get(dep["id"])
            if d is None or d["type"] == "UTILITY":
                continue
            dst = owner(d["paths"]["source"], table)
            if dst == TEST_SUPPORT and test_folder(t["paths"]["source"]):
                continue
            if dst is not None and not may_use(src, dst, reach):
                errors.append(f"target {t['name']} uses {d['name']} ({src} may not use {dst})")

    # Families: the transitive dependencies of a target reach at most one family's stand-in.
    deps = {tid: [d["id"] for d in t.get("dependencies", [])] for tid, t in targets.items()}
    memo = {}

    def families(tid):
        if tid in memo:
            return memo[tid]
        memo[tid] = set()
        found = set()
        name = targets[tid]["name"]
        if name in FAMILY_ROOTS:
            found.add(FAMILY_ROOTS[name])
        for d in deps[tid]:
            if d in targets:
                found |= families(d)
        memo[tid] = found
        return found

    for tid, t in targets.items():
        fam = families(tid)
        # A utility target (the thread sanitizer build's list of programs) builds programs of
        # both families without linking any of them.
        if len(fam) > 1 and t["type"] != "UTILITY":
            errors.append(f"target {t['name']} links both families")
        defines = set()
        for group in t.get("compileGroups", []):
            for d in group.get("defines", []):
                defines.add(d["define"].split("=")[0])
        if "KV_SERVER_FAMILY" in defines and "desktop" in fam:
            errors.append(f"target {t['name']} is built for the server family but links the desktop one")
        if fam == {"server"} and t["type"] != "UTILITY" and "KV_SERVER_FAMILY" not in defines \
                and t.get("compileGroups"):
            errors.append(f"target {t['name']} links the server family but is not built for it")


# nm's letters for a strong definition: code, data, bss, read-only data (G and S: small data),
# common symbols and indirect functions. W, V (weak) and u (unique global: the static locals
# of inline functions) are emitted by every user and say nothing of where the code lies.
STRONG_TYPES = set("TDBRGSCi")
# The global allocation and deallocation functions (operator new, new[], delete, delete[] in
# every form): a program may replace the C++ library's, as a test that makes allocations fail
# does; a replacement is no definition that a folder takes from another.
REPLACEABLE = ("_Znw", "_Zna", "_Zdl", "_Zda")
NM_BATCH = 40


def read_objects(root, build, table):
    """[(object path, source relative to root, owner folder, server family?)] of every object
    the build compiles from a source of the tree."""
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        sys.exit(f"no {path}: configure with CMAKE_EXPORT_COMPILE_COMMANDS")
    objects = []
    for entry in json.load(open(path)):
        source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        rel = os.path.relpath(source, root)
        if rel.startswith("..") or os.path.commonpath([source, build]) == build:
            continue  # not a source of the tree
        args = entry.get("arguments") or shlex.split(entry["command"])
        output = entry.get("output")
        if output is None:
            output = next((args[i + 1] for i, a in enumerate(args[:-1]) if a == "-o"), None)
        if output is None:
            continue
        server = any(a in ("-DKV_SERVER_FAMILY=1", "-DKV_SERVER_FAMILY") for a in args)
        objects.append((os.path.normpath(os.path.join(entry["directory"], output)), rel,
                        owner(os.path.dirname(rel), table), server))
    return objects


def read_symbols(paths):
    """{object: (set of strong definitions, set of undefined references)} for a few objects,
    read with one nm."""
    run = subprocess.run(["nm", "-P", "--no-sort"] + paths, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"nm failed: {run.stderr.strip()}")
    result = {p: (set(), set()) for p in paths}
    current = result[paths[0]] if len(paths) == 1 else None
    for line in run.stdout.splitlines():
        fields = line.split()
        if len(fields) == 1 and fields[0].endswith(":") and fields[0][:-1] in result:
            current = result[fields[0][:-1]]
            continue
        if len(fields) < 2 or current is None:
            continue
        name, kind = fields[0], fields[1]
        if kind in STRONG_TYPES:
            current[0].add(name)
        elif kind == "U":
            current[1].add(name)
    return result


def demangle(names):
    names = sorted(names)
    run = subprocess.run(["c++filt"], input="\n".join(names) + "\n", capture_output=True,
                         text=True)
    out = run.stdout.splitlines() if run.returncode == 0 else []
    return dict(zip(names, out)) if len(out) == len(names) else {n: n for n in names}


def check_symbols(root, build, table, reach):
    """Returns the sorted report lines of upward symbol uses, the count per family and each
    line's (family, user folder, defining folder, symbol)."""
    objects = [o for o in read_objects(root, build, table) if o[2] is not None]
    missing = [o[0] for o in objects if not os.path.exists(o[0])]
    if missing:
        sys.exit(f"layers: {len(missing)} object(s) not built (the first: "
                 f"{os.path.relpath(missing[0], build)}): build the whole tree before --symbols")
    paths = [o[0] for o in objects]
    batches = [paths[i:i + NM_BATCH] for i in range(0, len(paths), NM_BATCH)]
    symbols = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for part in pool.map(read_symbols, batches):
            symbols.update(part)

    # Where each symbol is defined strongly: {symbol: set of folders}, per side.
    defined = {True: {}, False: {}}
    for obj, _, folder, server in objects:
        for name in symbols[obj][0]:
            defined[server].setdefault(name, set()).add(folder)

    uses = {}  # (family, user folder, defining folder, symbol) -> sources
    for obj, rel, folder, server in objects:
        in_test = test_folder(rel)
        for name in symbols[obj][1]:
            if name.startswith(REPLACEABLE):
                continue
            where = (server and defined[True].get(name)) or defined[False].get(name)
            if not where:
                continue
            if any(may_use(folder, d, reach) or (in_test and d == TEST_SUPPORT) for d in where):
                continue
            family = "server" if server else "desktop"
            for d in where:
                uses.setdefault((family, folder, d, name), (set(), where))[0].add(rel)

    names = demangle({key[3] for key in uses})
    lines, counts, keys = [], {"server": 0, "desktop": 0}, []
    for key in sorted(uses, key=lambda k: (k[0], k[1], k[2], names[k[3]])):
        family, user, where, name = key
        files, everywhere = sorted(uses[key][0]), sorted(uses[key][1])
        more = f" and {len(files) - 1} more" if len(files) > 1 else ""
        others = [d for d in everywhere if d != where]
        also = f" (and in {', '.join(others)}, which {user} may not use either)" if others else ""
        lines.append(f"symbol {names[name]} used by {user} ({files[0]}{more}) is defined only "
                     f"in {where}{also}, in the {family} family")
        counts[family] += 1
        keys.append((family, user, where, names[name]))
    return lines, counts, keys


def read_known(path):
    """The known upward uses of a --known file: {(family, user, defining folder, symbol)}."""
    known = set()
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        fields = [f.strip() for f in line.split("|")]
        if len(fields) != 4 or fields[0] not in ("server", "desktop"):
            sys.exit(f"{path}:{number}: expected 'family | user folder | defining folder | symbol'")
        known.add(tuple(fields))
    return known


def check_nesting(table, reach, errors):
    """A nested folder is never a layer above its parent: it may not use a folder that holds it."""
    for folder in table:
        parts = folder.split("/")
        for n in range(1, len(parts)):
            parent = "/".join(parts[:n])
            if parent in table and parent in reach[folder]:
                errors.append(f"{folder} lies in {parent} but is a layer above it")


def check_readme(root, table, errors):
    """Every layer has a row in README.md's layout table (the table under "## Layout"). A row
    names its folders in backquotes in its first cell; a layer is covered by a row that names it
    there, or that names a folder holding it there and the rest of its path in backquotes in the
    row's text (the cadapi row's `runtime` covers cadapi/runtime)."""
    rows, in_layout = [], False
    for line in open(os.path.join(root, "README.md"), encoding="utf-8"):
        if line.startswith("## "):
            in_layout = line.strip() == "## Layout"
            continue
        if not in_layout or not line.startswith("|") or line.startswith("|---"):
            continue
        cells = line.strip().strip("|").split("|", 1)
        if len(cells) < 2:
            continue
        folders = {f.strip().rstrip("/") for f in re.findall(r"`([^`]+)`", cells[0])}
        names = {n.strip().rstrip("/") for n in re.findall(r"`([^`]+)`", cells[1])}
        rows.append((folders, names))
    for layer in table:
        covered = any(
            layer in folders
            or any(layer.startswith(f + "/") and layer[len(f) + 1:] in names for f in folders)
            for folders, names in rows)
        if not covered:
            errors.append(f"{layer} has no row in the layout table of README.md")


def top_folder(layer):
    return layer.split("/", 1)[0]


def above(upper, lower, reach):
    """Whether a layer lies above another: it reaches it through the uses of the table. A layer
    that may use every folder ('*') lies above every layer but those that may too."""
    if "*" in reach[upper]:
        return "*" not in reach[lower]
    return lower in reach[upper]


def check_interleaving(table, reach, errors):
    """No top-level folder interleaves: for a top-level folder T there is no layer X outside T
    and layers A and B inside T with A below X and X below B. A helper layer that only layers of
    its own top-level folder use (dwgbridge/sdk) is reached from outside only through those
    users, so it adds no case of its own however low it lies."""
    for top in sorted({top_folder(layer) for layer in table}):
        inside = sorted(layer for layer in table if top_folder(layer) == top)
        for x in sorted(layer for layer in table if top_folder(layer) != top):
            lower = next((a for a in inside if above(x, a, reach)), None)
            upper = next((b for b in inside if above(b, x, reach)), None)
            if lower is not None and upper is not None:
                errors.append(f"{top}/ interleaves with {x}: {x} lies above {lower} and below "
                              f"{upper}")


def main():
    global TESTS_OWN_FOLDER
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = [a for a in sys.argv[1:] if a.startswith("--")]
    known_file = next((o.split("=", 1)[1] for o in options if o.startswith("--known=")), None)
    unknown = [o for o in options
               if o not in ("--symbols", "--tests-own-folder") and not o.startswith("--known=")]
    if len(args) not in (1, 2) or unknown or ("--symbols" in options and len(args) != 2):
        sys.exit(__doc__)
    TESTS_OWN_FOLDER = "--tests-own-folder" in options
    root = os.path.abspath(args[0])
    table = read_table(os.path.join(root, "scripts", "layers.txt"))
    reach = closure(table)
    errors = []
    check_nesting(table, reach, errors)
    check_readme(root, table, errors)
    check_interleaving(table, reach, errors)
    check_includes(root, table, reach, errors)
    if len(args) == 2:
        check_links(root, os.path.abspath(args[1]), table, reach, errors)
    for e in sorted(set(errors)):
        print("layers:", e)
    failed = bool(errors)
    if errors:
        print(f"layers: {len(set(errors))} layering error(s)")
    if "--symbols" in options:
        lines, counts, keys = check_symbols(root, os.path.abspath(args[1]), table, reach)
        known = read_known(known_file) if known_file else set()
        for line, key in zip(lines, keys):
            print("layers:", ("known: " if key in known else "") + line)
            if key in known:
                counts[key[0]] -= 1
        for family, count in counts.items():
            print(f"layers: {count} upward symbol use(s) in the {family} family")
        for gone in sorted(known - set(keys)):
            print(f"layers: {known_file} lists an upward use that no longer happens: "
                  f"{' | '.join(gone)}")
        failed = failed or any(counts.values()) or bool(known - set(keys))
    if failed:
        return 1
    print("layers: every dependency points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
