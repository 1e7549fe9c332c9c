# Writes the proxy graphics of the proxy benchmark and times ezdxf on the same bytes.
# Usage: make_proxies.py OUT COUNT. OUT gets COUNT streams, each after its 32-bit length; each
# stream holds 50 primitives (ten each of circles, arcs, polylines, polygons and texts, the
# numbers moved per stream). Prints the seconds ezdxf's ProxyGraphic(...).virtual_entities()
# takes for all the streams, and the entities it made.
import struct
import sys
import time

from ezdxf.proxygraphic import ProxyGraphic


def prim(kind, body):
    return struct.pack("<2L", 8 + len(body), kind) + body


def d(*v):
    return struct.pack("<%dd" % len(v), *v)


def text(t):
    b = t.encode("utf8") + b"\0"
    return b + b"\0" * (-len(b) % 4)


def stream(n):
    prims = []
    for k in range(10):
        x = n + k
        prims.append(prim(2, d(x, 1, 0, 2 + k, 0, 0, 1)))
        prims.append(prim(4, d(x, 2, 0, 3, 0, 0, 1, 1, 0, 0, 1.5) + struct.pack("<L", 0)))
        prims.append(prim(6, struct.pack("<L", 4) + d(x, 0, 0, x + 1, 0, 0, x + 1, 1, 0, x, 2, 0)))
        prims.append(prim(7, struct.pack("<L", 4) + d(x, 0, 0, x + 4, 0, 0, x + 4, 4, 0, x, 4, 0)))
        prims.append(prim(10, d(x, 5, 0, 0, 0, 1, 1, 0, 0, 2.5, 1, 0) + text("Text %d" % k)))
    body = b"".join(prims)
    return struct.pack("<2L", 8 + len(body), len(prims)) + body


count = int(sys.argv[2])
streams = [stream(n) for n in range(count)]
with open(sys.argv[1], "wb") as out:
    for s in streams:
        out.write(struct.pack("<L", len(s)) + s)
start = time.perf_counter()
made = 0
for s in streams:
    made += len(list(ProxyGraphic(s).virtual_entities()))
print("%.6f %d" % (time.perf_counter() - start, made))
