"""The viewport table for the round trip test of the viewport table.

Usage: viewports.py make OUT.dxf VERSION   "*Active" with a twist and a second record, each
                                           property off its default
       viewports.py compare ORIGINAL WRITTEN
The written drawing must pass ezdxf's audit without an error and hold each record of the
original with the properties the bridge carries both ways. Prints each difference and exits 1
when there is one, else prints "same".
"""
import math
import sys

import ezdxf

PROPERTIES = ("center snap_base snap_spacing grid_spacing direction target height aspect_ratio "
              "focal_length front_clipping back_clipping snap_rotation view_twist ucs_icon "
              "snap_on grid_on major_grid_lines snap_isopair brightness contrast elevation "
              "ucs_origin ucs_xaxis ucs_yaxis").split()


def make(path, version):
    doc = ezdxf.new(version)
    active = doc.viewports.get("*Active")[0]
    records = [(active, 30.0), (doc.viewports.new("Detail"), -45.0)]
    for i, (vp, twist) in enumerate(records):
        vp.dxf.center = (30.0 + i, 40.0)
        vp.dxf.snap_base = (1.0, 2.0)
        vp.dxf.snap_spacing = (0.25, 0.5)
        vp.dxf.grid_spacing = (2.0, 3.0)
        vp.dxf.direction = (0.0, -1.0, 1.0)
        vp.dxf.target = (5.0, 6.0, 7.0)
        vp.dxf.height = 80.0
        vp.dxf.aspect_ratio = 1.5
        vp.dxf.focal_length = 35.0
        vp.dxf.front_clipping = 2.0
        vp.dxf.back_clipping = -3.0
        vp.dxf.snap_rotation = 15.0
        vp.dxf.view_twist = twist
        vp.dxf.ucs_icon = 1
        vp.dxf.snap_on = 1
        vp.dxf.grid_on = 1
        vp.dxf.major_grid_lines = 4
        vp.dxf.snap_isopair = 2
        vp.dxf.brightness = 0.5
        vp.dxf.contrast = 0.25
        vp.dxf.elevation = 1.5
        vp.dxf.ucs_origin = (1.0, 1.0, 0.0)
        vp.dxf.ucs_xaxis = (0.0, 1.0, 0.0)
        vp.dxf.ucs_yaxis = (-1.0, 0.0, 0.0)
    doc.saveas(path)


def close(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) <= 1e-9 * max(1.0, abs(a))
    return all(abs(x - y) <= 1e-9 * max(1.0, abs(x)) for x, y in zip(a, b))


def compare(original, written):
    a = ezdxf.readfile(original)
    b = ezdxf.readfile(written)
    problems = ["audit: %s" % e.message for e in b.audit().errors]
    for vp in a.viewports:
        name = vp.dxf.name
        try:
            other = b.viewports.get(name)[0]
        except Exception:
            problems.append("%s missing" % name)
            continue
        for prop in PROPERTIES:
            want, got = vp.dxf.get(prop), other.dxf.get(prop)
            if want is None:
                continue
            if got is None or not close(want, got):
                problems.append("%s %s: %r, written %r" % (name, prop, want, got))
    if problems:
        print("\n".join(problems))
        return 1
    print("same")
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3])
    else:
        sys.exit(compare(sys.argv[2], sys.argv[3]))
