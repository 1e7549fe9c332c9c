// The kit's raster images and wipeouts: filed with their orientation, options and clip
// boundary at both versions; a boundary count beyond the data refused; the vertices in the
// drawing; the masked area of a wipeout, refused when it cannot span an area; and ezdxf finds
// the wipeout's boundary where the kit put it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbRasterImage.h"
#include "platform/testing/TempFolder.h"

namespace {

using namespace OdDbRasterImageEnums;
constexpr double kTol = 1e-9;

class SdkRasterImage : public ::testing::Test {
 protected:
  // The services object comes before db because members are initialised in order and db is made by
  // it; on teardown db goes first.
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();

  void append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(true))->appendOdDbEntity(entity);
  }
  // Writes db as DXF into memory and returns the raw bytes, so that a test can pass them straight
  // to read() without a file on disk.
  std::string text(int version) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDxf, version);
    return std::string(stream->data().begin(), stream->data().end());
  }
  OdDbDatabasePtr read(const std::string& dxf) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(dxf.data(), dxf.size());
    return back;
  }
  // Opens the first entity of the model space, or gives a null pointer when the space is empty.
  // The tests append one entity each, so the first is the one they filed.
  static OdDbEntityPtr first(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr space(database->getModelSpaceId().safeOpenObject());
    return space->entityIds().empty() ? OdDbEntityPtr()
                                      : OdDbEntityPtr(space->entityIds()[0].safeOpenObject());
  }
};

void ExpectPoint(const OdGePoint3d& a, const OdGePoint3d& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
  EXPECT_NEAR(a.z, b.z, kTol) << what;
}

TEST_F(SdkRasterImage, AnImageIsFiledWithItsOrientationOptionsAndClipBoundary) {
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setImageSizePoint(OdGePoint2d(640, 480));
  // The two vectors span the whole image, not one pixel: 64 units over 640 pixels and 48 over 480
  // both come to 0.1 unit a pixel.
  image->setOrientation(OdGePoint3d(1, 2, 0), OdGeVector3d(64, 0, 0), OdGeVector3d(0, 48, 0));
  image->setDisplayOpt(kClip, true);
  image->setDisplayOpt(kTransparent, true);
  image->setClipped(true);
  image->setBrightness(70);
  image->setContrast(40);
  image->setFade(10);
  // The last point repeats the first, so this closed triangle counts as four points, and four are
  // expected back.
  image->setClipBoundary(kPoly, {{0, 0}, {639, 0}, {320, 479}, {0, 0}});
  append(image.get());
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE(version);
    OdDbDatabasePtr back = read(text(version));
    // The smart pointer from first() is gone after this statement, so got is a plain pointer that
    // relies on back staying alive to the end of the loop body.
    auto* got = OdDbRasterImage::cast(first(back.get()).get());
    ASSERT_NE(got, nullptr);
    // The cast would also accept a derived class; comparing isA() pins the exact class.
    ASSERT_EQ(got->isA(), OdDbRasterImage::desc());
    OdGePoint3d origin;
    OdGeVector3d u, v;
    got->getOrientation(origin, u, v);
    ExpectPoint(origin, OdGePoint3d(1, 2, 0), "origin");
    EXPECT_NEAR(u.x, 64.0, kTol);
    EXPECT_NEAR(v.y, 48.0, kTol);
    EXPECT_NEAR(got->uPixel().x, 0.1, kTol);
    // Only kClip and kTransparent were set above, so this also checks that a new image starts with
    // kShow and kShowUnAligned.
    EXPECT_EQ(got->displayOptions(), kShow | kShowUnAligned | kClip | kTransparent);
    EXPECT_TRUE(got->isClipped());
    EXPECT_EQ(got->brightness(), 70);
    EXPECT_EQ(got->contrast(), 40);
    EXPECT_EQ(got->fade(), 10);
    EXPECT_EQ(got->clipBoundaryType(), kPoly);
    ASSERT_EQ(got->clipBoundary().size(), 4u);
    EXPECT_DOUBLE_EQ(got->clipBoundary()[2].x, 320.0);
    EXPECT_DOUBLE_EQ(got->clipBoundary()[2].y, 479.0);
  }
  // The pixel at the boundary's top right corner lies at the image's right edge, half a pixel
  // in from the top.
  OdGePoint3dArray vertices;
  image->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 4u);
  // Pixel (639, 0) is taken at its centre: x is 639.5 * 0.1 = 63.95 from the origin, and y is 48 -
  // 0.5 * 0.1 = 47.95, as pixel rows count down from the top.
  ExpectPoint(vertices[1], OdGePoint3d(1 + 63.95, 2 + 47.95, 0), "second vertex");
  // Without a clip boundary the vertices are the corners, closed.
  OdDbRasterImagePtr plain = OdDbRasterImage::createObject();
  plain->setImageSizePoint(OdGePoint2d(2, 1));
  // No orientation was set, so the expected corners also fix the default: origin at zero and one
  // unit a pixel, which makes the image 2 by 1.
  plain->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 5u);
  ExpectPoint(vertices[0], OdGePoint3d(0, 1, 0), "top left");
  ExpectPoint(vertices[2], OdGePoint3d(2, 0, 0), "bottom right");
}

TEST_F(SdkRasterImage, BadOrientationsBoundariesAndCountsAreRefused) {
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  // NaN compares false with every number, so a plain range check can let it through; it needs a
  // case of its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each call is wrapped in a function so that it runs, and throws, inside the try block of the
  // loop below rather than while the table is built.
  struct Case {
    const char* what;
    std::function<void()> call;
  } refused[] = {
      {"zero u",
       [&] { image->setOrientation(OdGePoint3d(), OdGeVector3d(), OdGeVector3d(0, 1, 0)); }},
      {"NaN origin",
       [&] {
         // Both vectors are valid here, so the origin alone can be the reason for the refusal.
         image->setOrientation(OdGePoint3d(nan, 0, 0), OdGeVector3d(1, 0, 0),
                               OdGeVector3d(0, 1, 0));
       }},
      {"rectangle of three",
       [&] {
         image->setClipBoundary(kRect, {{0, 0}, {1, 1}, {2, 2}});
       }},
      {"polygon of two",
       [&] {
         image->setClipBoundary(kPoly, {{0, 0}, {1, 1}});
       }},
      {"no type",
       [&] {
         image->setClipBoundary(kInvalid, {{0, 0}, {1, 1}});
       }},
      {"wipeout of two points",
       [&] {
         OdDbWipeout::createObject()->setBoundary({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)});
       }},
      {"wipeout on a line",
       [&] {
         // Three points are enough in number, but all have y = 0, so the area they span has no
         // height.
         OdDbWipeout::createObject()->setBoundary(
             {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0)});
       }},
  };
  for (const Case& c : refused) {
    try {
      c.call();
      // Reached only when the call returned without throwing, which means the bad input was
      // accepted.
      ADD_FAILURE() << c.what << " taken";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput) << c.what;
    }
  }
  // A file whose boundary count exceeds the groups left is refused before anything is
  // reserved for it.
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n0\nIMAGE\n8\n0\n100\nAcDbRasterImage\n10\n0\n20\n0\n30\n0\n"
      "71\n2\n91\n999999999\n14\n0\n24\n0\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr back = services.createDatabase(false);
  // Group 91 announces 999999999 vertices while a single 14/24 pair follows.
  EXPECT_THROW(back->readDxf(dxf.data(), dxf.size()), OdError);
}

TEST_F(SdkRasterImage, AWipeoutMasksItsBoundaryAndEzdxfFindsItThere) {
  // The outline is deliberately no rectangle: its bounding box runs from (1, 1) to (5, 4), so
  // returning the box instead of the boundary would fail.
  const OdGePoint3dArray area = {OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0), OdGePoint3d(5, 3, 0),
                                 OdGePoint3d(2, 4, 0)};
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setBoundary(area);
  append(wipeout.get());
  OdGePoint3dArray vertices;
  wipeout->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 5u) << "closed";
  for (std::size_t i = 0; i < area.size(); ++i) ExpectPoint(vertices[i], area[i], "vertex");
  OdDbDatabasePtr back = read(text(OdDb::kDHL_1027));
  auto* got = OdDbWipeout::cast(first(back.get()).get());
  ASSERT_NE(got, nullptr);
  // The array still holds five points from the call above; getting five again shows that
  // getVertices replaces the contents instead of appending.
  got->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 5u);
  ExpectPoint(vertices[3], area[3], "fourth vertex read back");

  // The probe stands after the checks that need only the kit, so those have run even where ezdxf
  // is absent.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  kvtest::TempFolder folder("odsdk-wipeout");
  const std::string path = folder.File("wipeout.dxf");
  db->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  // The shell sees the script inside double quotes, so the Python text uses single quotes
  // throughout. Errors are sent to the same pipe, so a failed assertion or a traceback shows up in
  // the compared output.
  const std::string command =
      "/usr/bin/python3 -c \"import ezdxf\n"
      "doc = ezdxf.readfile('" +
      path +
      "')\n"
      "a = doc.audit()\n"
      "assert not a.has_errors and not a.fixes, [e.message for e in a.errors + a.fixes]\n"
      "w = doc.modelspace().query('WIPEOUT')[0]\n"
      "print(' '.join('%g,%g' % (p.x, p.y) for p in w.boundary_path_wcs()))\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  // Four corners and the first one again: ezdxf must see the path closed.
  EXPECT_EQ(output, "1,1 5,1 5,3 2,4 1,1\n");
}

}  // namespace
