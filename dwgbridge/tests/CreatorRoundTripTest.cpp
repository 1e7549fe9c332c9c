// A drawing python3-ezdxf writes, every model-space entity carried into the CAD API by its
// creator and written back into a new drawing, which ezdxf reads and audits: the geometry
// matches entity by entity, the polyface mesh coming back as the flat polyline it is read as.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwgbridge/tests/CreatorTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::CreatorTest;

// "make PATH FAMILY" writes the drawing; "dump PATH FAMILY" prints one line per entity with
// its geometry rounded, then the number of audit errors. The server family's CAD API has no
// construction lines, rays or 3d polylines, and keeps no vertex z: those are left out of its
// drawing, and a 2d polyline comes back there as a lightweight one.
const char* const kScript = R"(import sys
import ezdxf

def r(v):
    return round(float(v), 6) + 0.0

def p(v):
    return tuple(r(c) for c in v)

def make(path, server):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_line((1, 2, 0), (4, -5, 0), dxfattribs={"thickness": 2})
    msp.add_circle((5, 6), 2.25)
    msp.add_arc((1, 1), 3, 30, 300)
    msp.add_ellipse((0, 0), major_axis=(3, 1), ratio=0.4, start_param=0.5, end_param=2.5)
    msp.add_ellipse((9, 9), major_axis=(0, 2), ratio=0.5)
    msp.add_spline_control_frame([(0, 0), (1, 2), (3, 2), (4, 0), (6, 1)])
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 1, 1, 0), (5, 5, 0, 0, -1)], format="xyseb",
                       close=True, dxfattribs={"const_width": 0})
    msp.add_lwpolyline([(0, 0), (3, 4)], dxfattribs={"const_width": 1.5})
    msp.add_polyline2d([(0, 0), (2, 0), (2, 2)], close=True)
    msp.add_point((7, 8, 9))
    msp.add_solid([(0, 0), (4, 0), (0, 3), (4, 3)])
    msp.add_trace([(1, 0), (5, 0), (1, 1), (5, 2)])
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 1), (2, 0, 2), (2, 3, 3)])
    if not server:
        msp.add_polyline3d([(0, 0, 1), (1, 2, -4), (3, 3, 9)])
        msp.add_xline((1, 2), (0.6, 0.8, 0))
        msp.add_ray((-1, -2), (0, -1, 0))
    doc.saveas(path)

def flat(points, closed):
    return "LWPOLYLINE %s %s" % (closed, [p(v) for v in points])

def describe(e, server):
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return "LINE %s %s %s" % (p(d.start), p(d.end), r(d.thickness))
    if t == "CIRCLE":
        return "CIRCLE %s %s" % (p(d.center), r(d.radius))
    if t == "ARC":
        return "ARC %s %s %s %s" % (p(d.center), r(d.radius), r(d.start_angle), r(d.end_angle))
    if t == "ELLIPSE":
        return "ELLIPSE %s %s %s %s %s" % (p(d.center), p(d.major_axis), r(d.ratio),
                                           r(d.start_param), r(d.end_param))
    if t == "SPLINE":
        return "SPLINE %s %s %s" % (d.degree, [p(v) for v in e.control_points],
                                    [r(k) for k in e.knots])
    if t == "LWPOLYLINE":
        # The widths as drawn: a vertex without widths of its own takes the constant width.
        cw = d.get("const_width", 0)
        return flat([(x, y, s, w, b) if s or w else (x, y, cw, cw, b)
                     for x, y, s, w, b in e.get_points("xyseb")], e.closed)
    if t == "POLYLINE":
        if e.is_poly_face_mesh:
            pts = [(v.dxf.location[0], v.dxf.location[1], 0, 0, 0) for v in e.vertices
                   if v.is_poly_face_mesh_vertex]
            return flat(pts, True)
        if e.is_3d_polyline:
            return "POLYLINE3D %s %s" % (e.is_closed, [p(v.dxf.location) for v in e.vertices])
        pts = [(v.dxf.location[0], v.dxf.location[1], v.dxf.start_width, v.dxf.end_width,
                v.dxf.bulge) for v in e.vertices]
        if server:
            return flat(pts, e.is_closed)
        return "POLYLINE2D %s %s" % (e.is_closed, [p(v) for v in pts])
    if t == "POINT":
        return "POINT %s" % (p(d.location),)
    if t in ("SOLID", "TRACE"):
        return "%s %s" % (t, [p(d.get("vtx%d" % i)) for i in range(4)])
    if t in ("XLINE", "RAY"):
        return "%s %s %s" % (t, p(d.start), p(d.unit_vector))
    return "OTHER " + t

def dump(path, server):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace():
        print(describe(e, server))
    print(len(doc.audit().errors))

server = sys.argv[3] == "server"
if sys.argv[1] == "make":
    make(sys.argv[2], server)
    print("ok")
else:
    dump(sys.argv[2], server)
)";

class CreatorRoundTrip : public CreatorTest {
 protected:
  // Every model-space entity of the DXF file at in read into the CAD API by its creator, written
  // back into the fixture's kit database, which is then saved as DXF at out; converted counts
  // the entities.
  void CopyEachEntity(const std::string& in, const std::string& out, int& converted) {
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
    OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : space->entityIds()) {
      OdDbEntityPtr entity = id.safeOpenObject();
      std::unique_ptr<QyDbEntity> qy = Read(entity.get());
      ASSERT_NE(qy, nullptr) << entity->isA()->name();
      OdSmartPtr<OdDbEntity> written = Write(qy.get());
      ASSERT_FALSE(written.isNull()) << entity->isA()->name();
      OdDbBlockTableRecordPtr target = odDb->getModelSpaceId().safeOpenObject(true);
      target->appendOdDbEntity(written.get());
      ++converted;
    }
    odDb->writeFile(OdString(out), OdDb::kDxf, 31);
  }
};

TEST_F(CreatorRoundTrip, EzdxfDrawingComesBackEntityByEntity) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
#ifdef KV_SERVER_FAMILY
  const std::string family = "server";
#else
  const std::string family = "desktop";
#endif
  kvtest::TempFolder folder("creators");
  const std::string script = folder.Write("drawing.py", kScript);
  const std::string in = folder.File("in.dxf"), out = folder.File("out.dxf");
  ASSERT_EQ(bridgetest::RunPythonFile(script, {"make", in, family}), "ok\n");

  int converted = 0;
  ASSERT_NO_FATAL_FAILURE(CopyEachEntity(in, out, converted));
  EXPECT_EQ(converted, family == "server" ? 13 : 16);

  const std::string before = bridgetest::RunPythonFile(script, {"dump", in, family});
  const std::string after = bridgetest::RunPythonFile(script, {"dump", out, family});
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.substr(after.size() - 2), "0\n");  // the audit found no error
}

// Single-line texts of 32767 and 32768 bytes and multi-line texts of 40000 and 100000
// characters ("make PATH"), each its length in letters; "dump PATH" prints each text's kind and
// length, and whether it is the text made, then the number of audit errors.
const char* const kLongTextScript = R"(import sys
import ezdxf

def text(n):
    return "".join(chr(ord("a") + i % 26) for i in range(n))

if sys.argv[1] == "make":
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for n in (32767, 32768):
        msp.add_text(text(n), dxfattribs={"height": 1})
    for n in (40000, 100000):
        msp.add_mtext(text(n), dxfattribs={"char_height": 1, "width": 100})
    doc.saveas(sys.argv[2])
    print("ok")
else:
    doc = ezdxf.readfile(sys.argv[2])
    for e in doc.modelspace():
        t = e.text if e.dxftype() == "MTEXT" else e.dxf.text
        print(e.dxftype(), len(t), t == text(len(t)))
    print(len(doc.audit().errors))
)";

// Long texts cross into the CAD API and back whole, in both families.
TEST_F(CreatorRoundTrip, LongTextsComeBackWhole) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("creators");
  const std::string script = folder.Write("long.py", kLongTextScript);
  const std::string in = folder.File("in.dxf"), out = folder.File("out.dxf");
  ASSERT_EQ(bridgetest::RunPythonFile(script, {"make", in}), "ok\n");
  int converted = 0;
  ASSERT_NO_FATAL_FAILURE(CopyEachEntity(in, out, converted));
  EXPECT_EQ(converted, 4);
  const std::string expected =
      "TEXT 32767 True\nTEXT 32768 True\nMTEXT 40000 True\nMTEXT 100000 True\n0\n";
  EXPECT_EQ(bridgetest::RunPythonFile(script, {"dump", in}), expected);
  EXPECT_EQ(bridgetest::RunPythonFile(script, {"dump", out}), expected);
}

}  // namespace
