// Ellipses written without the marker of their own subclass (group 100 after the entity part),
// as some writers leave it out: their groups are read all the same, and each ellipse is what
// ezdxf reads from the same file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbEllipse.h"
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

}  // namespace
