// Drawings python3-ezdxf writes at R2000 and R2018 with dimensions it renders, wipeouts and a
// paper viewport, carried into the CAD API by the whole conversion and written back: ezdxf
// audits the written drawing clean and finds every dimension with its block and points, every
// wipeout with its boundary and the viewport with its view, to 1e-9.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

// "make PATH VERSION FAMILY" writes the drawing (the server family's CAD API has no wipeouts:
// its drawing has none); "dump PATH" prints the audit's errors, then one line
// per dimension, wipeout and paper viewport, rounded to 1e-9.
const char* const kScript = R"(import sys
import ezdxf

def r(v):
    return round(float(v), 9) + 0.0

def p(v):
    return tuple(r(c) for c in v)

def make(path, version, server):
    doc = ezdxf.new(version, setup=True)
    msp = doc.modelspace()
    msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(3, 0)).render()
    msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1).render()
    msp.add_linear_dim(base=(5, 8), p1=(4, 4), p2=(6, 6), angle=30).render()
    msp.add_radius_dim(center=(10, 10), radius=3, angle=45).render()
    msp.add_diameter_dim(center=(20, 10), radius=2, angle=30).render()
    msp.add_angular_dim_3p(base=(5, 25), center=(0, 20), p1=(5, 20), p2=(0, 25)).render()
    msp.add_angular_dim_2l(base=(35, 25), line1=((30, 20), (35, 20)),
                           line2=((30, 20), (30, 25))).render()
    if not server:
        msp.add_wipeout([(0, 0), (4, 0), (4, 2), (1, 3)])
    layout = doc.layouts.get("Layout1")
    layout.add_viewport(center=(100, 80), size=(120, 90), view_center_point=(10, 20),
                        view_height=45)
    doc.saveas(path)

def dump(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit", len(auditor.errors), [str(f.message) for f in auditor.fixes])
    for e in doc.modelspace():
        d = e.dxf
        if e.dxftype() == "DIMENSION":
            block = doc.blocks.get(d.geometry)
            print("DIMENSION", e.dimtype, block is not None and len(block) > 0, p(d.defpoint),
                  p(d.defpoint2), p(d.defpoint3), p(d.defpoint4), p(d.defpoint5),
                  p(d.text_midpoint), r(d.get("angle", 0)), d.dimstyle)
        elif e.dxftype() == "WIPEOUT":
            print("WIPEOUT", [p(v) for v in e.boundary_path_wcs()])
    for layout in doc.layouts:
        if layout.name == "Model":
            continue
        for v in layout.query("VIEWPORT"):
            if v.dxf.id == 1:
                continue
            print("VIEWPORT", layout.name, p(v.dxf.center), r(v.dxf.width), r(v.dxf.height),
                  p(v.dxf.view_center_point), r(v.dxf.view_height))

if sys.argv[1] == "make":
    make(sys.argv[2], sys.argv[3], sys.argv[4] == "server")
else:
    dump(sys.argv[2])
)";

class DimensionPictureRoundTrip : public BridgeTest {};

TEST_F(DimensionPictureRoundTrip, EzdxfDrawingsComeBackWithDimensionsWipeoutsAndViewports) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
#ifdef KV_SERVER_FAMILY
  const std::string family = "server";
#else
  const std::string family = "desktop";
#endif
  kvtest::TempFolder folder("dimpics");
  const std::string script = folder.Write("drawing.py", kScript);
  for (const char* version : {"R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string in = folder.File(std::string("in") + version + ".dxf");
    const std::string out = folder.File(std::string("out") + version + ".dxf");
    ASSERT_TRUE(bridgetest::RunPythonFile(script, {"make", in, version, family}).empty());
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
    auto drawing = std::make_unique<QyDbDatabase>();
    {
      KvOptDatabase reader(read.get(), drawing.get());
      KvOptDatabase::VisitedDrawings visited;
      ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
    }
    OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
    {
      KvOptDatabase writer(written.get(), drawing.get());
      ASSERT_TRUE(writer.Qy2Od());
    }
    written->writeFile(OdString(out), OdDb::kDxf, 27);
    const std::string before = bridgetest::RunPythonFile(script, {"dump", in});
    const std::string after = bridgetest::RunPythonFile(script, {"dump", out});
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after, before);
  }
}

}  // namespace
