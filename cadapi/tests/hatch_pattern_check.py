#!/usr/bin/python3
"""Random hatches with islands (fixed seeds): every pattern line's drawn length must equal its
intersection with the loops' even-odd region as shapely computes it, within 1e-9 of the box.

Usage: hatch_pattern_check.py <probe>
"""
import functools
import math
import random
import subprocess
import sys

from shapely.geometry import LineString, Polygon


def star(rng, cx, cy, radius, count):
    """A simple polygon: vertices at jittered, increasing angles (gaps below pi) with random
    radii, so that it is star-shaped about its centre."""
    angles = [2 * math.pi * (i + 0.8 * rng.random()) / count for i in range(count)]
    radii = [radius * rng.uniform(0.3, 1.0) for _ in angles]
    return [(cx + r * math.cos(a), cy + r * math.sin(a)) for a, r in zip(angles, radii)]


def run_case(probe, seed):
    rng = random.Random(seed)
    loops = [star(rng, 0, 0, 100, rng.randint(5, 60))]
    for _ in range(rng.randint(0, 6)):
        r = rng.uniform(5, 40)
        loops.append(star(rng, rng.uniform(-70, 70), rng.uniform(-70, 70), r,
                          rng.randint(4, 25)))
    xs = [x for loop in loops for x, _ in loop]
    ys = [y for loop in loops for _, y in loop]
    box = (min(xs), min(ys), max(xs), max(ys))
    size = max(box[2] - box[0], box[3] - box[1])
    families = []
    for _ in range(rng.randint(1, 3)):
        angle = rng.uniform(0, 2 * math.pi)
        spacing = rng.uniform(0.01, 0.08) * size
        across = rng.uniform(-3, 3)  # an offset with a part along the lines as well
        normal = (-math.sin(angle), math.cos(angle))
        direction = (math.cos(angle), math.sin(angle))
        offset = (spacing * normal[0] + across * direction[0],
                  spacing * normal[1] + across * direction[1])
        base = (rng.uniform(-50, 50), rng.uniform(-50, 50))
        families.append((angle, base, offset))

    lines = ["box %r %r %r %r" % box]
    for angle, base, offset in families:
        lines.append("def %r %r %r %r %r 0" % (angle, base[0], base[1], offset[0], offset[1]))
    for loop in loops:
        closed = loop + [loop[0]]
        lines.append("loop %d %s" % (len(closed),
                                     " ".join("%r %r" % p for p in closed)))
    out = subprocess.run([probe], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout.split("\n")
    if out[0] != "result 1":
        return ["seed %d: generation failed" % seed]
    segments = [tuple(map(float, row.split())) for row in out[1:] if row]

    region = functools.reduce(lambda a, b: a.symmetric_difference(b),
                              [Polygon(loop) for loop in loops])
    failures = []
    drawn_total = 0.0
    for angle, base, offset in families:
        direction = (math.cos(angle), math.sin(angle))
        normal = (-direction[1], direction[0])
        spacing = normal[0] * offset[0] + normal[1] * offset[1]
        if spacing < 0:
            spacing, normal = -spacing, (-normal[0], -normal[1])
        level = normal[0] * base[0] + normal[1] * base[1]
        drawn = {}
        for x1, y1, x2, y2 in segments:
            if abs((x2 - x1) * normal[0] + (y2 - y1) * normal[1]) > 1e-9 * size:
                continue  # another family's direction
            mid = ((x1 + x2) / 2, (y1 + y2) / 2)
            k = (normal[0] * mid[0] + normal[1] * mid[1] - level) / spacing
            if abs(k - round(k)) > 1e-6:
                continue
            drawn[round(k)] = drawn.get(round(k), 0.0) + math.hypot(x2 - x1, y2 - y1)
        corners = [normal[0] * x + normal[1] * y for x in (box[0], box[2]) for y in (box[1], box[3])]
        first = math.ceil((min(corners) - level) / spacing)
        last = math.floor((max(corners) - level) / spacing)
        reach = 4 * size + math.hypot(base[0], base[1]) + abs(last) * math.hypot(*offset)
        for k in range(first, last + 1):
            origin = (base[0] + k * offset[0], base[1] + k * offset[1])
            line = LineString([(origin[0] - reach * direction[0], origin[1] - reach * direction[1]),
                               (origin[0] + reach * direction[0], origin[1] + reach * direction[1])])
            expected = line.intersection(region).length
            got = drawn.pop(k, 0.0)
            drawn_total += got
            if abs(got - expected) > 1e-9 * size:
                failures.append("seed %d angle %.6f line %d: drawn %.12g, region %.12g"
                                % (seed, angle, k, got, expected))
        if drawn:
            failures.append("seed %d: segments on lines outside the box: %r" % (seed, sorted(drawn)))
    if drawn_total == 0.0:
        failures.append("seed %d: nothing drawn" % seed)
    return failures


def main():
    probe = sys.argv[1]
    failures = []
    for seed in range(40):
        failures += run_case(probe, seed)
    for line in failures[:30]:
        print(line)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
