"""What the page draws for a drawing, and what ezdxf draws for it, as plain geometry in the
drawing's own coordinates, so that a check can compare the two.

The page's side: the drawing is converted, served by kvwebhost, opened and shown over a
python3-websockets client, and its packets are taken apart as the page takes them: segment and
triangle batches, placed at the placements that lead to their block (clipped by a placement's
clip in the block's coordinates: a rectangle, or a polygon, keeping what lies inside or, inverted,
outside; and coloured, where the block's geometry takes its colour from the reference, by the
placement's reference), carried back from the view by the display range's matrix; batches and
placements on a layer the layer list marks off are left out, as the page hides them. ezdxf's
side: its drawing front end with a back end that only records what it is told to draw, every
curve flattened to segments.

page_drawing(program, dxf, work[, stored]) -> Drawing, with what the conversion printed
                                    (stored False: drawn from the background, the WebGL file
                                    removed before serving)
ezdxf_drawing(dxf)               -> Drawing
covered(a, b, tolerance)         -> the share of a's stroke length that lies within the
                                    tolerance of b's strokes
ends_near(a, b, tolerance)       -> the share of a's stroke end points that lie within the
                                    tolerance of b's strokes
"""
import asyncio
import json
import math
import os
import re
import struct
import subprocess
import warnings
import zlib

import ezdxf
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.backend import Backend
from ezdxf.tools.fonts import FontMeasurements


class Drawing:
    """segments: (x1, y1, x2, y2, colour); triangles: ((x, y) * 3, colour); texts (ezdxf only):
    (text, 4x4 matrix rows, cap height); fills (ezdxf only): the points of each filled outline.
    Colours are (r, g, b) bytes."""

    def __init__(self):
        self.segments = []
        self.triangles = []
        self.texts = []
        self.fills = []
        self.messages = []
        self.range = None
        self.conversion = ""  # what the conversion printed (the page's side)

    def box(self):
        xs = [v for s in self.segments for v in (s[0], s[2])]
        ys = [v for s in self.segments for v in (s[1], s[3])]
        for t in self.triangles:
            xs += [p[0] for p in t[0]]
            ys += [p[1] for p in t[0]]
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None

    def length(self):
        return sum(math.hypot(s[2] - s[0], s[3] - s[1]) for s in self.segments)


# ---- the page's side --------------------------------------------------------------------------


def words(packet, count, at=0):
    return struct.unpack_from("<%dI" % count, packet, at)


def matrix(floats):
    """A 4x4 matrix, rows of columns, from 16 values written column by column."""
    return [[floats[c * 4 + r] for c in range(4)] for r in range(4)]


def product(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def apply(m, x, y):
    return (m[0][0] * x + m[0][1] * y + m[0][3], m[1][0] * x + m[1][1] * y + m[1][3])


def inverse2d(m):
    """The inverse of the matrix's action on the XY plane, as a 4x4 matrix."""
    a, b, c, d = m[0][0], m[0][1], m[1][0], m[1][1]
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    tx, ty = m[0][3], m[1][3]
    return [[ia, ib, 0, -(ia * tx + ib * ty)], [ic, id_, 0, -(ic * tx + id_ * ty)],
            [0, 0, 1, 0], [0, 0, 0, 1]]


def colour(word):
    return (word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF)


CLIP_POLYGON = 0x40000000
CLIP_INVERTED = 0x80000000
BY_LAYER, BY_BLOCK = 1, 2


class Clip:
    """A placement's clip other than a plain rectangle: the boundary's points, and whether it
    keeps what lies outside them."""

    def __init__(self, points, inverted):
        self.points = points
        self.inverted = inverted


def placements(messages):
    """(owner block word, layer word, block word, matrix, clip, colour word) of every record of
    the order 10 packets; the clip is None, a rectangle (x1, y1, x2, y2) or a Clip."""
    found = []
    for kind, order, packet in messages:
        if kind != "p" or order != 10:
            continue
        at = 80
        for _ in range(words(packet, 4)[3]):
            owner, layer, block, word = struct.unpack_from("<4I", packet, at)
            flags = struct.unpack_from("<I", packet, at + 80)[0]
            entries = flags & 0xFFFF if flags & (CLIP_POLYGON | CLIP_INVERTED) else flags
            values = struct.unpack_from("<%df" % (4 * entries), packet, at + 84)
            clip = None
            if entries and flags & CLIP_POLYGON:
                clip = Clip(list(zip(values[0::2], values[1::2])), bool(flags & CLIP_INVERTED))
            elif entries and flags & CLIP_INVERTED:
                x1, y1, x2, y2 = values[:4]
                clip = Clip([(x1, y1), (x2, y1), (x2, y2), (x1, y2)], True)
            elif entries:
                clip = values[:4]
            found.append((owner, layer, block, matrix(struct.unpack_from("<16f", packet, at + 16)),
                          clip, word))
            at += 84 + 16 * entries
    return found


def drawing_layers(messages):
    """The layer objects of the drawing's layer list (not the sketch's)."""
    return [layer for kind, order, text in messages
            if kind == "t" and order == 13 and not json.loads(text).get("isSketch")
            for layer in json.loads(text).get("list", [])]


def layer_colours(messages):
    """{layer word: (r, g, b)} of the drawing's layer list (not the sketch's), and the word of its
    layer 0."""
    found, zero = {}, None
    for layer in drawing_layers(messages):
        found[layer["id"]] = rgb(layer["color"])
        if layer.get("zerolayer"):
            zero = layer["id"]
    return found, zero


def layers_off(messages):
    """The words of the drawing's layers that are off."""
    return {layer["id"] for layer in drawing_layers(messages) if layer.get("off")}


def batches(messages):
    """{block word: ([segments], [triangles])} of the orders 12 and 13 packets, in view
    coordinates; each segment and triangle ends with its batch's layer word."""
    found = {}
    for kind, order, packet in messages:
        if kind != "p" or order not in (12, 13):
            continue
        size = 20 if order == 12 else 28
        at = words(packet, 7)[6]
        for _ in range(words(packet, 6)[5]):
            head = words(packet, 6, at)
            at += 24
            lists = found.setdefault(head[5], ([], []))
            for _ in range(head[3]):
                if order == 12:
                    x1, y1, x2, y2 = struct.unpack_from("<4f", packet, at)
                    w = words(packet, 1, at + 16)[0]
                    lists[0].append((x1, y1, x2, y2, colour(w), w >> 24, head[4]))
                else:
                    p = struct.unpack_from("<6f", packet, at)
                    w = words(packet, 1, at + 24)[0]
                    lists[1].append(((p[0:2], p[2:4], p[4:6]), colour(w), w >> 24, head[4]))
                at += size
    return found


def clip_segment(s, clip):
    """The part of the segment inside the rectangle (Liang-Barsky), or None."""
    if clip is None:
        return s
    x1, y1, x2, y2 = s[:4]
    dx, dy = x2 - x1, y2 - y1
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x1 - clip[0]), (dx, clip[2] - x1), (-dy, y1 - clip[1]), (dy, clip[3] - y1)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 > t1:
        return None
    return (x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy) + tuple(s[4:])


def clip_by_polygon(s, clip):
    """The parts of the segment inside the clip's polygon (outside it, inverted). Uses shapely."""
    from shapely.geometry import LineString, Polygon

    line, area = LineString([(s[0], s[1]), (s[2], s[3])]), Polygon(clip.points).buffer(0)
    kept = line.difference(area) if clip.inverted else line.intersection(area)
    parts = getattr(kept, "geoms", [kept])
    return [(p.coords[0][0], p.coords[0][1], p.coords[-1][0], p.coords[-1][1]) + tuple(s[4:])
            for p in parts if p.geom_type == "LineString" and not p.is_empty]


def expand(messages, to_drawing):
    """The segments and triangles the page draws, in drawing coordinates: the drawing's own
    batches, then every block's batches under the product of the placements that lead to it,
    the block's geometry coloured by block or by layer on layer 0 taking the placement's
    reference's colour or its layer's."""
    records = placements(messages)
    found = batches(messages)
    layers, zero = layer_colours(messages)
    off = layers_off(messages)
    drawing = Drawing()

    def coloured(c, method, colours):
        if colours is not None and method == BY_BLOCK:
            return colours[0]
        if colours is not None and method == BY_LAYER:
            return colours[1]
        return c

    def put(m, block, clips, colours=None):
        segments, triangles = found.get(block, ([], []))
        for s in (s for s in segments if s[6] not in off):
            pieces = [s]
            for c in clips[-1:]:
                if isinstance(c, Clip):
                    pieces = [q for p in pieces for q in clip_by_polygon(p, c)]
                else:
                    pieces = [q for q in (clip_segment(p, c) for p in pieces) if q is not None]
            for p in pieces:
                drawing.segments.append(apply(m, p[0], p[1]) + apply(m, p[2], p[3]) +
                                        (coloured(p[4], p[5], colours),))
        for t in (t for t in triangles if t[3] not in off):
            drawing.triangles.append((tuple(apply(m, *p) for p in t[0]),
                                      coloured(t[1], t[2], colours)))

    def handed_down(layer, word, outer):
        own = coloured(colour(word), word >> 24, outer)
        return (own, outer[1] if layer == zero else layers.get(layer, own))

    def place(m, block, depth, clips, colours):
        put(m, block, clips, colours)
        for owner, layer, inner, n, clip, word in records:
            if owner == block and depth < 16 and layer not in off:
                place(product(m, n), inner, depth + 1, clips + ([clip] if clip else []),
                      handed_down(layer, word, colours))

    placed = {r[2] for r in records}
    for block in found:
        if block not in placed:
            put(to_drawing, block, [])
    top = ((255, 255, 255), layers.get(zero, (255, 255, 255)))
    for owner, layer, block, m, clip, word in records:
        if owner == 0 and layer not in off:
            place(product(to_drawing, m), block, 0, [clip] if clip else [],
                  handed_down(layer, word, top))
    return drawing


class Viewer:
    def __init__(self, ws):
        self.ws = ws

    async def ask(self, text, until):
        await self.ws.send(text)
        got = []
        while True:
            message = await asyncio.wait_for(self.ws.recv(), 60)
            if isinstance(message, str):
                got.append(("t", int(message[4:12]), message[12:]))
                if message[12:] == until:
                    return got
            else:
                packet = zlib.decompress(message, 31)
                got.append(("p", words(packet, 1)[0], packet))


async def show(port, name):
    # Only the page's side needs the client: ezdxf's side works without it.
    import websockets

    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None) as ws:
        viewer = Viewer(ws)
        await viewer.ask("20,%s" % name, until="End of file opening")
        return await viewer.ask("21,", until="End of file Showing")


def page_drawing(program, dxf, work, stored=True):
    """Converts the DXF into a folder under work, serves it and returns what the page draws:
    replayed from the WebGL file the conversion wrote, or (stored False) drawn from the
    background once that file is removed."""
    folder = os.path.join(work, "served")
    converted = subprocess.run([program, "convert", dxf, folder], capture_output=True, text=True)
    if converted.returncode != 0:
        raise RuntimeError("conversion failed: %s %s" % (converted.stdout, converted.stderr))
    name = os.path.splitext(os.path.basename(dxf))[0] + ".dwg"
    if not stored and os.path.exists(os.path.join(folder, name + ".kvb.wg")):
        os.remove(os.path.join(folder, name + ".kvb.wg"))
    host = subprocess.Popen([program, "--web", folder], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    try:
        m = re.search(r"listening http://127\.0\.0\.1:(\d+)/", host.stdout.readline())
        if not m:
            raise RuntimeError("the host did not listen")
        messages = asyncio.run(show(int(m.group(1)), name))
    finally:
        host.terminate()
        host.wait(timeout=20)
    span = [json.loads(m[2]) for m in messages if m[:2] == ("t", 11)]
    if not span:
        raise RuntimeError("no display range was sent")
    drawing = expand(messages, inverse2d(matrix(span[0]["DToWMat"])))
    drawing.messages = messages
    drawing.range = span[0]
    drawing.conversion = converted.stdout + converted.stderr
    return drawing


# ---- ezdxf's side -----------------------------------------------------------------------------


def rgb(text):
    text = (text or "#ffffff").lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Recorder(Backend):
    """Records what ezdxf's front end draws; texts keep their matrix and cap height, and are
    measured as if every glyph were a cap height wide."""

    def __init__(self, drawing, flattening):
        super().__init__()
        self.drawing = drawing
        self.flattening = flattening

    def add_points(self, points, properties):
        c = rgb(properties.color)
        for a, b in zip(points, points[1:]):
            self.drawing.segments.append((a.x, a.y, b.x, b.y, c))

    def draw_point(self, pos, properties):
        pass

    def draw_line(self, start, end, properties):
        self.add_points([start, end], properties)

    def draw_path(self, path, properties):
        for sub in path.sub_paths() if hasattr(path, "sub_paths") else [path]:
            self.add_points(list(sub.flattening(self.flattening)), properties)

    def draw_filled_polygon(self, points, properties):
        points = list(points)
        c = rgb(properties.color)
        for i in range(1, len(points) - 1):
            self.drawing.triangles.append(
                (((points[0].x, points[0].y), (points[i].x, points[i].y),
                  (points[i + 1].x, points[i + 1].y)), c))

    def draw_filled_paths(self, paths, holes, properties):
        """Fills are kept as their outlines' points: a page fills with triangles, not strokes."""
        for p in list(paths) + list(holes):
            self.drawing.fills.append([(v.x, v.y) for v in p.flattening(self.flattening)])

    def draw_text(self, text, transform, properties, cap_height):
        rows = [[transform[r, c] for c in range(4)] for r in range(4)]
        self.drawing.texts.append((text, rows, cap_height))

    def get_font_measurements(self, cap_height, font=None):
        return FontMeasurements(baseline=0, cap_height=cap_height, x_height=cap_height * 0.6,
                                descender_height=cap_height * 0.2)

    def get_text_line_width(self, text, cap_height, font=None):
        return len(text) * cap_height

    def set_background(self, color):
        pass

    def clear(self):
        pass

    def finalize(self):
        pass


def ezdxf_drawing(dxf, flattening=1e-4):
    doc = ezdxf.readfile(dxf)
    drawing = Drawing()
    Frontend(RenderContext(doc), Recorder(drawing, flattening)).draw_layout(doc.modelspace(),
                                                                          finalize=True)
    return drawing


# ---- comparing --------------------------------------------------------------------------------


def covered(a, b, tolerance):
    """The share of a's segment length that lies within the tolerance of b's segments (1 when a
    draws nothing). Uses shapely."""
    from shapely.geometry import LineString, MultiLineString
    from shapely.ops import unary_union

    total = a.length()
    if total == 0:
        return 1.0
    near = unary_union([LineString([(s[0], s[1]), (s[2], s[3])]).buffer(tolerance)
                        for s in b.segments if (s[0], s[1]) != (s[2], s[3])])
    lines = MultiLineString([[(s[0], s[1]), (s[2], s[3])] for s in a.segments])
    return lines.intersection(near).length / total


def ends_near(a, b, tolerance):
    """The share of a's segment end points that lie within the tolerance of b's segments (1 when
    a draws nothing): where a's points are, whatever the chords between them. Uses shapely."""
    from shapely.geometry import LineString, Point
    from shapely.strtree import STRtree

    ends = [(s[0], s[1]) for s in a.segments] + [(s[2], s[3]) for s in a.segments]
    if not ends:
        return 1.0
    lines = [LineString([(s[0], s[1]), (s[2], s[3])]) for s in b.segments
             if (s[0], s[1]) != (s[2], s[3])]
    if not lines:
        return 0.0
    with warnings.catch_warnings():
        # shapely 1.8 warns that the tree's answers change form in 2.0; both are taken below.
        warnings.simplefilter("ignore")
        tree = STRtree(lines)
    near = 0
    for x, y in ends:
        point = Point(x, y)
        found = tree.query(point.buffer(tolerance))
        candidates = [lines[i] if not hasattr(i, "geom_type") else i for i in found]
        if any(line.distance(point) <= tolerance for line in candidates):
            near += 1
    return near / len(ends)
