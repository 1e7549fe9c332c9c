#!/usr/bin/python3
"""Checks the face decomposition against shapely's polygonize(unary_union(...)).

Usage: fragment_check.py PROBE. The probe prints one JSON object per random drawing: the
boundaries sampled into closed rings (arcs finely) and the faces it found (net area, holes).
Both sides must find as many faces, the same sorted face areas within the sampling error, and
the same sorted hole counts.

Where a boundary touches itself in a point, the decomposition keeps one pinched loop while the
polygonizer splits it into rings that touch: a ring touching the shell is part of the outer
boundary, and rings touching each other are one hole. Holes are counted that way.
"""
import json
import subprocess
import sys

from shapely.geometry import LineString
from shapely.ops import polygonize, unary_union


def hole_count(polygon):
    """The holes of the polygon as connected groups of rings that do not touch the shell."""
    rings = [r for r in polygon.interiors if polygon.exterior.distance(r) > 1e-12]
    group = list(range(len(rings)))

    def root(i):
        while group[i] != i:
            i = group[i]
        return i

    for i in range(len(rings)):
        for k in range(i + 1, len(rings)):
            if rings[i].distance(rings[k]) <= 1e-12:
                group[root(i)] = root(k)
    return len({root(i) for i in range(len(rings))})


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    failures = 0
    scenes = 0
    for line in out.splitlines():
        scene = json.loads(line)
        scenes += 1
        seed = scene["seed"]
        if scene["status"] != 0:
            print(f"seed {seed}: status {scene['status']}")
            failures += 1
            continue
        lines = [LineString(ring + [ring[0]]) for ring in scene["rings"]]
        polygons = list(polygonize(unary_union(lines)))
        expected = sorted(p.area for p in polygons)
        expected_holes = sorted(hole_count(p) for p in polygons)
        got = sorted(face[0] for face in scene["faces"])
        got_holes = sorted(face[1] for face in scene["faces"])
        if len(got) != len(expected):
            print(f"seed {seed}: {len(got)} faces, polygonize {len(expected)}")
            failures += 1
            continue
        # Chords of 2 pi / 16384 stay within r (2 pi / 16384)^2 / 8 < 1e-6 of the arcs; where a
        # line meets an arc at a small angle the crossing moves more, so some slack is left.
        bad = [(a, b) for a, b in zip(got, expected) if abs(a - b) > 1e-4 + 1e-5 * b]
        if bad:
            print(f"seed {seed}: areas differ {bad}")
            failures += 1
        if got_holes != expected_holes:
            print(f"seed {seed}: holes {got_holes}, polygonize {expected_holes}")
            failures += 1
    if scenes == 0:
        print("the probe printed nothing")
        return 1
    print(f"{scenes} drawings, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
