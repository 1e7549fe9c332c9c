// Raster images: defaults, whether the picture file is found, extents, grips, snaps,
// transformation and filing.
#include "cadapi/picture/QyDbRasterImage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

class RasterImage : public ::testing::Test {
 protected:
  void SetUp() override { Kv::InitArx(0, nullptr); }
};

// A private scratch folder, removed with its files.
struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvrasterXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string Write(const std::string& name) const {
    const std::string file = path + "/" + name;
    std::ofstream(file) << "not really a picture";
    return file;
  }
};

QyGePoint3d P(double x, double y) { return QyGePoint3d(x, y, 0); }
QyGeVector3d V(double x, double y) { return QyGeVector3d(x, y, 0); }

void ExpectNear(const QyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// A database holding a definition of the file under the named objects.
struct Drawing {
  QyDbDatabase db;
  QyDbObjectId definitionId;
  explicit Drawing(const std::string& file) {
    QyDbDictionary* named = nullptr;
    EXPECT_EQ(db.getNamedObjectsDictionary(named, QyDb::kForWrite), Qycore::eOk);
    auto* definition = new QyDbRasterImageDef();
    definition->setSourceFileName(CString(file.c_str()));
    EXPECT_EQ(named->setAt(_T("PLAN"), definition, definitionId), Qycore::eOk);
    definition->close();
    named->close();
  }
};

TEST_F(RasterImage, ANewImageHasTheDefaultsAndNoExtents) {
  QyDbRasterImage image;
  EXPECT_TRUE(image.isSetDisplayOpt(QyDbRasterImage::kShow));
  EXPECT_EQ(image.brightness(), 50);
  EXPECT_EQ(image.contrast(), 50);
  EXPECT_EQ(image.fade(), 0);
  EXPECT_FALSE(image.isClipped());
  QyDbExtents extents;
  EXPECT_EQ(image.getGeomExtents(extents), Qycore::eInvalidInput);
#ifndef KV_SERVER_FAMILY
  EXPECT_FALSE(image.isHaveImage());
  EXPECT_EQ(CString(QyDbRasterImage::desc()->GetParent()->name()), CString(_T("QyDbImage")));
#endif
}

#ifndef KV_SERVER_FAMILY
// A definition that cannot be opened names no picture: the image has none, and no extents.
TEST_F(RasterImage, AFoundFileGivesExtentsAndAnErasedDefinitionNone) {
  Scratch folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string file = folder.Write("plan.png");
  Drawing drawing(file);
  QyDbRasterImage image;
  image.setImageDefId(drawing.definitionId);
  image.setOrientation(P(1, 1), V(4, 0), V(0, 3));
  EXPECT_TRUE(image.isHaveImage());
  QyDbExtents extents;
  ASSERT_EQ(image.getGeomExtents(extents), Qycore::eOk);
  ExpectNear(extents.minPoint(), 1, 1);
  ExpectNear(extents.maxPoint(), 5, 4);
  {
    QyDbObjectPointer<QyDbRasterImageDef> definition(drawing.definitionId, QyDb::kForWrite);
    ASSERT_EQ(definition.openStatus(), Qycore::eOk);
    definition->erase();
  }
  EXPECT_FALSE(image.isHaveImage());
  EXPECT_EQ(image.getGeomExtents(extents), Qycore::eInvalidInput);

  Drawing missing(folder.path + "/gone.png");
  image.setImageDefId(missing.definitionId);
  EXPECT_FALSE(image.isHaveImage());
  Drawing web("https://example.com/plan.png");
  image.setImageDefId(web.definitionId);
  EXPECT_FALSE(image.isHaveImage());
}
#endif

TEST_F(RasterImage, GripsComeInCornerOrderAndMoveAsTheirKind) {
  QyDbRasterImage image;
  // Turned by 90 degrees: u points up, v to the left.
  image.setOrientation(P(10, 10), V(0, 4), V(-2, 0));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(image.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 4);
  ExpectNear(grips[0], 10, 10);
  ExpectNear(grips[1], 10, 14);
  ExpectNear(grips[2], 8, 14);
  ExpectNear(grips[3], 8, 10);

  const struct {
    int grip;
    QyGeVector3d offset;
    QyGePoint3d origin;
    QyGeVector3d u, v;
  } rows[] = {
      {0, V(1, 2), P(11, 12), V(0, 4), V(-2, 0)},
      // Along u only counts: u keeps its direction.
      {1, V(5, 2), P(10, 10), V(0, 6), V(-2, 0)},
      // Twice as far: both vectors double.
      {2, V(-2, 4), P(10, 10), V(0, 8), V(-4, 0)},
      // v follows the grip at right angles to u.
      {3, V(-1, 3), P(10, 10), V(0, 4), V(-3, 0)},
      {4, V(9, 9), P(10, 10), V(0, 4), V(-2, 0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.grip);
    image.setOrientation(P(10, 10), V(0, 4), V(-2, 0));
    QyArray<int> which;
    which.append(row.grip);
    ASSERT_EQ(image.moveGripPointsAt(which, row.offset), Qycore::eOk);
    QyGePoint3d origin;
    QyGeVector3d u, v;
    image.getOrientation(origin, u, v);
    ExpectNear(origin, row.origin.x, row.origin.y);
    EXPECT_NEAR(u.x, row.u.x, 1e-9);
    EXPECT_NEAR(u.y, row.u.y, 1e-9);
    EXPECT_NEAR(v.x, row.v.x, 1e-9);
    EXPECT_NEAR(v.y, row.v.y, 1e-9);
  }
}

TEST_F(RasterImage, InsertionSnapsGiveTheOriginAndTransformsMoveEverything) {
  QyDbRasterImage image;
  image.setOrientation(P(1, 2), V(3, 0), V(0, 2));
  QyArray<QyGePoint3d> snaps;
  QyArray<int> ids;
  image.getOsnapPoints(QyDb::kOsModeIns, 0, P(0, 0), P(0, 0), QyGeMatrix3d(), snaps, ids);
  ASSERT_EQ(snaps.length(), 1);
  ExpectNear(snaps[0], 1, 2);
  snaps.setLogicalLength(0);
  image.getOsnapPoints(static_cast<QyDb::OsnapMode>(1), 0, P(0, 0), P(0, 0), QyGeMatrix3d(), snaps,
                       ids);
  EXPECT_TRUE(snaps.isEmpty());

  QyArray<QyGePoint2d> clip;
  clip.append(QyGePoint2d(1, 1));
  image.setClipBoundary(QyDbRasterImage::kPoly, clip);
  QyArray<QyGePoint3d> vertices;
  vertices.append(P(2, 2));
  image.setVertices(vertices);
  ASSERT_EQ(image.transformBy(QyGeMatrix3d::scaling(2)), Qycore::eOk);
  QyGePoint3d origin;
  QyGeVector3d u, v;
  image.getOrientation(origin, u, v);
  ExpectNear(origin, 2, 4);
  EXPECT_NEAR(u.x, 6, 1e-9);
  EXPECT_NEAR(v.y, 4, 1e-9);
  EXPECT_NEAR(image.clipBoundary()[0].x, 2, 1e-9);
  ExpectNear(image.getVertices()[0], 4, 4);
  EXPECT_TRUE(image.isClipped());
}

TEST_F(RasterImage, FilingKeepsEveryFieldAndRefusesCountsBeyondTheData) {
  QyDbRasterImage image;
  image.setOrientation(P(1, 2), V(3, 0), V(0, 2));
  QyArray<QyGePoint2d> clip;
  clip.append(QyGePoint2d(1, 1));
  clip.append(QyGePoint2d(2, 1));
  image.setClipBoundary(QyDbRasterImage::kRect, clip);
  QyArray<QyGePoint3d> vertices;
  vertices.append(P(5, 6));
  image.setVertices(vertices);
  image.setDisplayOpt(QyDbRasterImage::kTransparent, true);
  image.setDisplayOpt(QyDbRasterImage::kShow, false);
  image.setBrightness(70);
  image.setContrast(-3);
  image.setFade(101);
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(image.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  QyDbRasterImage back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  QyGePoint3d origin;
  QyGeVector3d u, v;
  back.getOrientation(origin, u, v);
  ExpectNear(origin, 1, 2);
  EXPECT_EQ(back.clipBoundaryType(), QyDbRasterImage::kRect);
  ASSERT_EQ(back.clipBoundary().length(), 2);
  ASSERT_EQ(back.getVertices().length(), 1);
  ExpectNear(back.getVertices()[0], 5, 6);
  EXPECT_TRUE(back.isSetDisplayOpt(QyDbRasterImage::kTransparent));
  EXPECT_FALSE(back.isSetDisplayOpt(QyDbRasterImage::kShow));
  EXPECT_EQ(back.brightness(), 70);
  EXPECT_EQ(back.contrast(), -3);
  EXPECT_EQ(back.fade(), 101);

  QyDbDwgFiler bad(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  QyDbRasterImage blank;
  blank.QyDbEntity::dwgOutFields(&bad);
  bad.writePoint3d(P(0, 0));
  bad.writeVector3d(V(1, 0));
  bad.writeVector3d(V(0, 1));
  bad.writeHardPointerId(QyDbObjectId());
  bad.writeInt(0);
  bad.writeInt(30000);
  bad.Rewind();
  QyDbRasterImage refused;
  EXPECT_EQ(refused.dwgInFields(&bad), Qycore::eInvalidInput);
}

}  // namespace
