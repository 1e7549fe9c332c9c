"""Application dictionaries for the SDK stand-in's dictionary tests, with python3-ezdxf.

Usage: dictionary_tree.py make OUT.dxf
       dictionary_tree.py compare ORIGINAL WRITTEN [--without CODE]
       dictionary_tree.py resave IN.dxf OUT.dxf
make writes an R2013 drawing whose named objects dictionary holds "KV_APP": dictionaries three
deep (hard-owned and not, merge styles 1 to 3) with an extension record of every group-code
type at each level (the codes a record holds: 1 to 369 without handles; 1000 on are
extended data). compare checks that WRITTEN passes the audit and holds the same tree as
ORIGINAL (keys, classes, hard ownership, merge style, every record's groups, references by
handle; items of CODE in ORIGINAL's records are left out, for a road that does not carry
them). resave reads and saves a drawing unchanged (objects ezdxf does not model included).
"""
import math
import sys

import ezdxf

ROOT = "KV_APP"


def record_tags(doc, level):
    layer = doc.layers.get("0").dxf.handle
    return [
        (1, "text %d" % level),
        (2, "NAME%d" % level),
        (3, "more text"),
        (10, (1.5, 2.5, 3.5 + level)),
        (11, (4.0, 5.0, 6.0)),
        (39, -0.5),
        (40, 1.25 * level),
        (50, 30.0),
        (62, 5),
        (70, -12),
        (90, 70000 + level),
        (160, 1234567890123),
        (210, (0.0, 0.0, 1.0)),
        (280, 7),
        (290, 1),
        (300, "string"),
        (302, "{"),
        (170, 9),
        (271, 4),
        (310, b"\x01\x02\xfe\xff"),
        (330, layer),
        (340, layer),
        (350, layer),
        (360, layer),
    ]


def make(path):
    doc = ezdxf.new("R2013")
    app = doc.rootdict.add_new_dict(ROOT, hard_owned=True)
    app.dxf.cloning = 1
    level1 = app.add_new_dict("LEVEL1")
    level1.dxf.cloning = 2
    level2 = level1.add_new_dict("LEVEL2", hard_owned=True)
    level2.dxf.cloning = 3
    for n, d in enumerate((app, level1, level2)):
        d.add_xrecord("RECORD%d" % n).reset(record_tags(doc, n))
    level2.add_new_dict("EMPTY")
    doc.saveas(path)


problems = []
without = set()


def same(a, b):
    if isinstance(a, (tuple, list)) or hasattr(a, "x"):
        a, b = tuple(a), tuple(b) if isinstance(b, (tuple, list)) or hasattr(b, "x") else b
        return isinstance(b, tuple) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-9)
        except (TypeError, ValueError):
            return False
    return a == b


def check(where, a, b):
    if not same(a, b):
        problems.append("%s: %r != %r" % (where, a, b))


def tree(where, a, b):
    check(where + ".type", a.dxftype(), b.dxftype())
    check(where + ".handle", a.dxf.handle, b.dxf.handle)
    if a.dxftype() != b.dxftype():
        return
    if a.dxftype() == "DICTIONARY":
        check(where + ".hard_owned", a.dxf.get("hard_owned", 0), b.dxf.get("hard_owned", 0))
        check(where + ".cloning", a.dxf.get("cloning", 1), b.dxf.get("cloning", 1))
        check(where + ".keys", sorted(a.keys()), sorted(b.keys()))
        for key in a.keys():
            if key in b:
                tree("%s[%s]" % (where, key), a[key], b[key])
    elif a.dxftype() == "XRECORD":
        ta = [t for t in a.tags if t.code not in without]
        tb = list(b.tags)
        check(where + ".length", len(ta), len(tb))
        for i, (x, y) in enumerate(zip(ta, tb)):
            check("%s[%d]" % (where, i), (x.code, x.value), (y.code, y.value))


def compare(original, written):
    doc_b = ezdxf.readfile(written)
    auditor = doc_b.audit()
    for e in auditor.errors:
        problems.append("audit error: %s" % e.message)
    doc_a = ezdxf.readfile(original)
    if ROOT not in doc_b.rootdict:
        problems.append(ROOT + " missing")
    else:
        tree(ROOT, doc_a.rootdict[ROOT], doc_b.rootdict[ROOT])
    for p in problems[:60]:
        print(p)
    print("%d problems" % len(problems))
    sys.exit(1 if problems else 0)


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "compare":
        if "--without" in sys.argv:
            without.add(int(sys.argv[sys.argv.index("--without") + 1]))
        compare(sys.argv[2], sys.argv[3])
    else:
        ezdxf.readfile(sys.argv[2]).saveas(sys.argv[3])


if __name__ == "__main__":
    main()
