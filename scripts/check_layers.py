#!/usr/bin/env python3
"""Checks that every dependency of the tree points down.

Reads the allowed edges from scripts/layers.txt and fails when
- a source file includes a header of a folder its own folder may not use,
- a target links (or takes objects of) a target of a folder its own folder may not use,
- a target ends up with both families (the desktop stand-in and the server one),
- the table itself has a cycle or a source folder is missing from it.

Usage: check_layers.py SOURCE_ROOT [BUILD_DIR]
With BUILD_DIR, the link edges are read from CMake's file API reply in that folder (the
test script asks for it before configuring).
"""
import json
import os
import re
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


def owner(path, table):
    """The table folder that holds a path: its longest listed prefix, or None. A test may use
    whatever the whole library it tests may use, so tests/ folders belong to the shortest."""
    parts = path.split("/")
    order = range(1, len(parts) + 1) if "tests" in parts else range(len(parts), 0, -1)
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
        if len(fam) > 1:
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


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    table = read_table(os.path.join(root, "scripts", "layers.txt"))
    reach = closure(table)
    errors = []
    check_includes(root, table, reach, errors)
    if len(sys.argv) == 3:
        check_links(root, os.path.abspath(sys.argv[2]), table, reach, errors)
    for e in sorted(set(errors)):
        print("layers:", e)
    if errors:
        print(f"layers: {len(set(errors))} edge(s) point the wrong way")
        return 1
    print("layers: every dependency points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
