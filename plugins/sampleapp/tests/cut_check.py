# Checks a cut DXF: audit-clean, every entity's box inside the window, the expected model-space
# content by type, Layout2 empty and Sheet1 gone. Prints one line per fault; exit 1 on any.
import sys
import ezdxf
from ezdxf import bbox

path, x0, y0, x1, y1 = sys.argv[1], *map(float, sys.argv[2:6])
doc = ezdxf.readfile(path)
faults = []
auditor = doc.audit()
if auditor.has_errors:
    faults.append('audit: %d errors' % len(auditor.errors))
msp = doc.modelspace()
eps = 1e-9
for e in msp:
    box = bbox.extents([e])
    if not box.has_data:
        continue
    if box.extmin.x < x0 - eps or box.extmin.y < y0 - eps or box.extmax.x > x1 + eps \
            or box.extmax.y > y1 + eps:
        faults.append('outside: %s %s %s' % (e.dxftype(), box.extmin, box.extmax))
types = sorted(e.dxftype() for e in msp)
want = sorted(sys.argv[6].split(',')) if len(sys.argv) > 6 and sys.argv[6] else []
if types != want:
    faults.append('types: %s' % types)
for e in msp.query('LINE'):
    for p in (e.dxf.start, e.dxf.end):
        on = min(abs(p.x - x0), abs(p.x - x1), abs(p.y - y0), abs(p.y - y1))
        inside = x0 < p.x < x1 and y0 < p.y < y1
        if not inside and on > eps:
            faults.append('end off the border: %s' % (p,))
names = [l.name for l in doc.layouts]
if 'Sheet1' in names:
    faults.append('Sheet1 kept')
# Layout2 keeps only the paper viewport of the layout itself, as the cut leaves it on purpose.
if 'Layout2' in names and any(e.dxftype() != 'VIEWPORT' for e in doc.layouts.get('Layout2')):
    faults.append("Layout2 holds %s" % [e.dxftype() for e in doc.layouts.get("Layout2")])
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
