# Outside checks of the path functions, run with Debian's python3 (ezdxf, networkx).
#   grid OUT.dxf MANIFEST N SEED  a grid of N x N points 10 apart joined by lines on the centre
#       line layer, every line end moved by up to 0.6 from its point (so ends join within 2.0
#       and no two ways are equally long), and one line joined to nothing; MANIFEST gets a row
#       "handle i1 j1 i2 j2" a line (the lone line's points are -1).
#   check MANIFEST CASES  each row of CASES is "start end result...": the result must run
#       from the start line to the end line, each line meeting the next at a grid point, and be
#       exactly as long as the shortest way along both lines by networkx's shortest paths. Prints
#       "cases N bad M".
#   stored FILE.dxf  the entries of the root dictionary's path dictionary: "key code:value ...".
import math
import random
import sys

import ezdxf


def grid(out, manifest, n, seed):
    random.seed(seed)
    doc = ezdxf.new('R2010')
    # Above the handles of the reader's default drawing, so that the lines keep theirs.
    doc.entitydb.handles.reset('20000')
    doc.layers.add('中心线层')
    msp = doc.modelspace()
    rows = []

    def end(i, j):
        return (10 * i + random.uniform(-0.6, 0.6), 10 * j + random.uniform(-0.6, 0.6))

    for i in range(n):
        for j in range(n):
            for di, dj in ((1, 0), (0, 1)):
                if i + di < n and j + dj < n:
                    a, b = (i, j), (i + di, j + dj)
                    if random.random() < 0.5:
                        a, b = b, a
                    e = msp.add_line(end(*a), end(*b), dxfattribs={'layer': '中心线层'})
                    rows.append((e.dxf.handle, a, b))
    lone = msp.add_line((500, 500), (510, 500), dxfattribs={'layer': '中心线层'})
    rows.append((lone.dxf.handle, (-1, -1), (-1, -1)))
    doc.saveas(out)
    with open(manifest, 'w') as f:
        for h, a, b in rows:
            f.write('%s %d %d %d %d\n' % (h, a[0], a[1], b[0], b[1]))


def check(manifest, cases_file, dxf):
    import networkx as nx
    doc = ezdxf.readfile(dxf)
    lines = {}
    for row in open(manifest):
        h, i1, j1, i2, j2 = row.split()
        e = doc.entitydb[h]
        lines[h] = ((int(i1), int(j1)), (int(i2), int(j2)),
                    math.dist(e.dxf.start.vec2, e.dxf.end.vec2))
    g = nx.Graph()
    for a, b, length in lines.values():
        if a != (-1, -1):
            g.add_edge(a, b, weight=length)
    cases = bad = 0
    for row in open(cases_file):
        f = row.split()
        start, end, result = f[0], f[1], f[2:]
        cases += 1
        why = ''
        if len(result) < 2 or result[0] != start or result[-1] != end:
            why = 'does not run from the start line to the end line'
        else:
            ends = [set(lines[h][:2]) for h in result]
            joins = [ends[k] & ends[k + 1] for k in range(len(ends) - 1)]
            if any(len(j) != 1 for j in joins):
                why = 'two lines in a row do not meet'
            else:
                # The shortest way along both lines: each line, and between them networkx's
                # shortest path from an end of the one to an end of the other.
                s, e = lines[start], lines[end]
                want = s[2] + e[2] + min(nx.dijkstra_path_length(g, x, y)
                                         for x in s[:2] for y in e[:2])
                got = sum(lines[h][2] for h in result)
                if abs(got - want) > 1e-6:
                    why = 'length %.9f, networkx %.9f' % (got, want)
        if why:
            bad += 1
            print('case', row.strip(), why)
    print('cases', cases, 'bad', bad)


def stored(path):
    doc = ezdxf.readfile(path)
    # Dictionary keys are matched without regard to case by CAD programs, ezdxf keeps them as
    # written: the entry is looked for either way.
    found = [v for k, v in doc.rootdict.items() if k.upper() == 'PIGDICT']
    if not found:
        print('no path dictionary')
        return
    for key, record in found[0].items():
        print(key, ' '.join('%d:%s' % (t.code, t.value) for t in record.tags))


if __name__ == '__main__':
    if sys.argv[1] == 'grid':
        grid(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
    elif sys.argv[1] == 'check':
        check(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        stored(sys.argv[2])
