// Entities written without the marker of a subclass of theirs (group 100), as some writers leave
// it out: their groups are read all the same. Ellipses are what ezdxf reads from the same file,
// and each kind ezdxf reads without a marker reads as it does with the marker.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbGroupList.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// Ellipses of ratios 0.2, 0.5 and 1, whole and as arcs, on a layer and in a colour of their
// own, their marker taken out of the file; then what ezdxf reads back from it, one ellipse a
// line.
constexpr const char* kScript = R"(
import sys, ezdxf
path = sys.argv[1]
doc = ezdxf.new("R2010")
msp = doc.modelspace()
for i, ratio in enumerate([0.2, 0.5, 1.0]):
    attributes = {"layer": "OUTLINE", "color": 3}
    msp.add_ellipse((i * 300, 0), major_axis=(100, 0), ratio=ratio, dxfattribs=attributes)
    msp.add_ellipse((i * 300, 300, 0), major_axis=(60, 80), ratio=ratio, start_param=0.3,
                    end_param=4.0, dxfattribs=attributes)
doc.saveas(path)
text = open(path).read()
assert "100\nAcDbEllipse\n" in text
text = text.replace("100\nAcDbEllipse\n", "")
open(path, "w").write(text)
for e in ezdxf.readfile(path).modelspace():
    d = e.dxf
    print("%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g" % (d.center.x, d.center.y,
          d.major_axis.x, d.major_axis.y, d.ratio, d.start_param, d.end_param, d.extrusion.z))
)";

OdDbDatabasePtr Read(ExHostAppServices& services, const std::string& text) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(text.data(), text.size());
  stream->seek(0);
  return services.readFile(stream.get());
}

std::vector<double> Numbers(std::istringstream& line) {
  std::vector<double> values;
  double v = 0;
  while (line >> v) values.push_back(v);
  return values;
}

TEST(OdSdkSubclassMarker, EllipsesWithoutTheirOwnMarkerReadAsEzdxfReadsThem) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  kvtest::TempFolder folder("odsdk-marker");
  const std::string path = folder.File("unmarked.dxf");
  const std::string theirs = kvtest::CommandOutput(
      "/usr/bin/python3 '" + folder.Write("make.py", kScript) + "' '" + path + "'");
  ASSERT_FALSE(theirs.empty());
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, kvtest::ReadFile(path));
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  OdDbObjectIteratorPtr it = space->newIterator();
  std::istringstream lines(theirs);
  std::string text;
  int ellipses = 0;
  while (std::getline(lines, text)) {
    SCOPED_TRACE(text);
    ASSERT_FALSE(it->done());
    OdDbEntityPtr entity = it->entity();
    it->step();
    std::istringstream line(text);
    const std::vector<double> v = Numbers(line);
    const OdDbEllipse* e = OdDbEllipse::cast(entity.get());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(v.size(), 8u);
    ++ellipses;
    EXPECT_NEAR(e->center().x, v[0], 1e-9);
    EXPECT_NEAR(e->center().y, v[1], 1e-9);
    EXPECT_NEAR(e->majorAxis().x, v[2], 1e-9);
    EXPECT_NEAR(e->majorAxis().y, v[3], 1e-9);
    EXPECT_NEAR(e->radiusRatio(), v[4], 1e-12);
    EXPECT_NEAR(e->startParam(), v[5], 1e-12);
    EXPECT_NEAR(e->endParam(), v[6], 1e-12);
    EXPECT_NEAR(e->normal().z, v[7], 1e-12);
    // The entity part before the ellipse's groups is read as ever.
    EXPECT_EQ(e->layer().utf8(), "OUTLINE");
    EXPECT_EQ(e->colorIndex(), 3);
  }
  EXPECT_TRUE(it->done());
  EXPECT_EQ(ellipses, 6);
}

// One drawing of the kinds whose marker ezdxf does without when it reads (as files of other
// writers need), then a copy for each row with that one marker taken out of that kind's
// entity: the kind, the marker and the copy's path, one row a line.
constexpr const char* kKindsScript = R"(
import sys, ezdxf
folder = sys.argv[1]
doc = ezdxf.new("R2010")
doc.blocks.new("B")
msp = doc.modelspace()
msp.add_line((1, 2), (3, 4))
msp.add_circle((1, 2), 3)
msp.add_arc((1, 2), 3, 10, 80)
msp.add_text("hi", dxfattribs={"insert": (1, 2), "height": 2, "rotation": 30})
msp.add_point((1, 2))
msp.add_solid([(0, 0), (1, 0), (1, 1)])
msp.add_blockref("B", (1, 2), dxfattribs={"xscale": 2, "rotation": 45})
msp.add_polyline2d([(0, 0), (1, 1)], dxfattribs={"elevation": (0, 0, 5)})
msp.add_ellipse((1, 2), major_axis=(3, 4), ratio=0.5, start_param=0.5, end_param=2)
path = folder + "/all.dxf"
doc.saveas(path)
text = open(path).read()
head, _, body = text.partition("ENTITIES\n")
rows = [("LINE", "AcDbLine"), ("CIRCLE", "AcDbCircle"), ("ARC", "AcDbCircle"),
        ("ARC", "AcDbArc"), ("TEXT", "AcDbText"), ("POINT", "AcDbPoint"),
        ("SOLID", "AcDbTrace"), ("INSERT", "AcDbBlockReference"),
        ("POLYLINE", "AcDb2dPolyline"), ("ELLIPSE", "AcDbEllipse")]
print(path)
for i, (kind, marker) in enumerate(rows):
    at = body.index("  0\n%s\n" % kind)
    end = body.index("  0\n", at + 4)
    entity = body[at:end]
    assert ("100\n%s\n" % marker) in entity
    copy = "%s/%d.dxf" % (folder, i)
    open(copy, "w").write(head + "ENTITIES\n" + body[:at] +
                          entity.replace("100\n%s\n" % marker, "", 1) + body[end:])
    ezdxf.readfile(copy)  # ezdxf reads it
    print(kind, marker, copy)
)";

// The entity's groups as text, references left out (they name objects of each database).
std::string Groups(const OdDbObject* object) {
  std::string text;
  for (OdResBufPtr rb = oddbEntGet(object); !rb.isNull(); rb = rb->next()) {
    char item[160];
    switch (OdDxfCode::_getType(rb->restype())) {
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
        std::snprintf(item, sizeof item, "%d=%.12g ", rb->restype(), rb->getDouble());
        break;
      case OdDxfCode::Point:
        std::snprintf(item, sizeof item, "%d=%.12g,%.12g,%.12g ", rb->restype(), rb->getPoint3d().x,
                      rb->getPoint3d().y, rb->getPoint3d().z);
        break;
      case OdDxfCode::Bool:
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
        std::snprintf(item, sizeof item, "%d=%d ", rb->restype(), rb->getInt32());
        break;
      case OdDxfCode::Name:
      case OdDxfCode::String:
      case OdDxfCode::LayerName:
        std::snprintf(item, sizeof item, "%d=%s ", rb->restype(), rb->getString().utf8().c_str());
        break;
      default:
        item[0] = 0;
        break;
    }
    text += item;
  }
  return text;
}

OdDbEntityPtr FirstOfKind(OdDbDatabase* db, const std::string& kind) {
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (it->entity()->dxfName() == kind) return it->entity();
  return OdDbEntityPtr();
}

TEST(OdSdkSubclassMarker, EachKindReadsTheSameWithoutItsMarkerAsWithIt) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  kvtest::TempFolder folder("odsdk-markers");
  std::istringstream rows(kvtest::CommandOutput(
      "/usr/bin/python3 '" + folder.Write("make.py", kKindsScript) + "' '" + folder.Path() + "'"));
  std::string all;
  ASSERT_TRUE(std::getline(rows, all));
  ExHostAppServices services;
  OdDbDatabasePtr whole = Read(services, kvtest::ReadFile(all));
  int read = 0;
  std::string kind, marker, path;
  while (rows >> kind >> marker >> path) {
    SCOPED_TRACE(kind + " without " + marker);
    OdDbDatabasePtr unmarked = Read(services, kvtest::ReadFile(path));
    OdDbEntityPtr expected = FirstOfKind(whole.get(), kind);
    OdDbEntityPtr got = FirstOfKind(unmarked.get(), kind);
    ASSERT_FALSE(expected.isNull());
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(Groups(got.get()), Groups(expected.get()));
    ++read;
  }
  EXPECT_EQ(read, 10);
}

}  // namespace
