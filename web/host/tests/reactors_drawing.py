"""Writes an ezdxf drawing whose objects have several reactors each: hatches associated with the
curves that bound them, images of one image definition, dimensions of four kinds, and on top of
their own reactors four more on each of them, on a layer and a dimension style (table entries),
the model space's block record and the root dictionary. It prints, per kind, how many objects
hold two reactors or more.

usage: reactors_drawing.py <drawing.dxf> <picture.png>
"""
import struct, sys, zlib
import ezdxf

def png(path, width, height):
    raw = b"".join(b"\x00" + bytes([200, 40, 40]) * width for _ in range(height))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

out, picture = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2018", setup=True)
msp = doc.modelspace()
walls = doc.layers.add("WALLS", color=1)
# Hatches bound by the curves they are associated with: each boundary curve names its hatch.
hatches = []
for i in range(3):
    x = i * 30
    points = [(x, 0), (x + 20, 0), (x + 20, 20), (x, 20)]
    boundary = msp.add_lwpolyline(points, close=True)
    circle = msp.add_circle((x + 10, 10), 4)
    hatch = msp.add_hatch(color=i + 1)
    outer = hatch.paths.add_polyline_path(points, is_closed=True)
    inner = hatch.paths.add_edge_path()
    inner.add_arc((x + 10, 10), 4, 0, 360)
    hatch.associate(outer, [boundary])
    hatch.associate(inner, [circle])
    hatches.append((hatch, boundary, circle))
# Images: the definition names its images and the reactor object between them.
png(picture, 4, 3)
image_def = doc.add_image_def(filename=picture, size_in_pixel=(4, 3))
images = [msp.add_image(image_def, insert=(i * 10, 40), size_in_units=(8, 6)) for i in range(3)]
# Dimensions of each kind ezdxf renders.
dims = [
    msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(20, 0)),
    msp.add_aligned_dim(p1=(30, 0), p2=(50, 20), distance=5),
    msp.add_radius_dim(center=(70, 10), radius=4, angle=45),
    msp.add_diameter_dim(center=(10, 10), radius=4, angle=30),
]
for d in dims:
    d.render()
dims = [d.dimension for d in dims]
# Several reactors on objects of every kind: entities, table entries, dictionaries.
watchers = [msp.add_point((i, -30)) for i in range(4)]
handles = [w.dxf.handle for w in watchers]
for obj in [h for h, _, _ in hatches] + images + dims + [image_def, walls,
            doc.dimstyles.get("Standard"), doc.block_records.get("*Model_Space"),
            doc.rootdict]:
    obj.set_reactors(list(obj.get_reactors()) + handles)
doc.saveas(out)
counts = {}
for e in list(msp) + list(doc.objects):
    n = len(e.get_reactors())
    if n >= 2:
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
print(" ".join("%s:%d" % kv for kv in sorted(counts.items())))
