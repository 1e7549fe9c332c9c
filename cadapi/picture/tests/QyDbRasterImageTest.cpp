// Raster images: defaults, whether the picture file is found, extents, grips, snaps,
// transformation, filing and drawing, with pictures fetched from a server on 127.0.0.1 and
// found beside the drawing when the fetch fails.
#include "cadapi/picture/QyDbRasterImage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/picture/tests/PictureTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "geometry/api/QyGeMatrix3d.h"
#include <utility>
#include <vector>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/ui/CDC.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {

class RasterImage : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Picture(); }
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

// A path as the family holds it: UTF-8 bytes in a narrow string, the same characters in a wide
// one.
CString PathText(const std::string& utf8) {
  if constexpr (sizeof(TCHAR) == 1)
    return CString(reinterpret_cast<LPCTSTR>(utf8.c_str()));
  else
    return CString(reinterpret_cast<LPCTSTR>(WinMultiByteToWide(utf8, CP_UTF8).c_str()));
}

// A database holding a definition of the file under the named objects.
struct Drawing {
  QyDbDatabase db;
  QyDbObjectId definitionId;
  explicit Drawing(const std::string& file) {
    QyDbDictionary* named = nullptr;
    EXPECT_EQ(db.getNamedObjectsDictionary(named, QyDb::kForWrite), Qycore::eOk);
    auto* definition = new QyDbRasterImageDef();
    definition->setSourceFileName(PathText(file));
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

// A definition that cannot be opened names no picture: the image has none, and no extents.
TEST_F(RasterImage, AFoundFileGivesExtentsAndAnErasedDefinitionNone) {
  Scratch folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string file = folder.Write("plan.png");
  Drawing drawing(file);
  QyDbRasterImage image;
  image.setImageDefId(drawing.definitionId);
  image.setOrientation(P(1, 1), V(4, 0), V(0, 3));
#ifndef KV_SERVER_FAMILY
  EXPECT_TRUE(image.isHaveImage());
#endif
  QyDbExtents extents;
  ASSERT_EQ(image.getGeomExtents(extents), Qycore::eOk);
  ExpectNear(extents.minPoint(), 1, 1);
  ExpectNear(extents.maxPoint(), 5, 4);
  {
    QyDbObjectPointer<QyDbRasterImageDef> definition(drawing.definitionId, QyDb::kForWrite);
    ASSERT_EQ(definition.openStatus(), Qycore::eOk);
    definition->erase();
  }
#ifndef KV_SERVER_FAMILY
  EXPECT_FALSE(image.isHaveImage());
#endif
  EXPECT_EQ(image.getGeomExtents(extents), Qycore::eInvalidInput);

  Drawing missing(folder.path + "/gone.png");
  image.setImageDefId(missing.definitionId);
  EXPECT_EQ(image.getGeomExtents(extents), Qycore::eInvalidInput);
#ifndef KV_SERVER_FAMILY
  EXPECT_FALSE(image.isHaveImage());
#endif
  Drawing web("https://example.com/plan.png");
  image.setImageDefId(web.definitionId);
  EXPECT_EQ(image.getGeomExtents(extents), Qycore::eInvalidInput);
#ifndef KV_SERVER_FAMILY
  EXPECT_FALSE(image.isHaveImage());
#endif
}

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

// Keeps what a raster image hands to the kernel geometry.
class PictureRecorder : public QyGiWorldGeometryImp {
 public:
  PictureRecorder() : QyGiWorldGeometryImp(nullptr) {}
  bool DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                 const QyGePoint2d& p3, Gdiplus::Image* image,
                 const std::vector<QyGePoint2d>& clip) override {
    pictures.push_back({{p0, p1, p2, p3}, image->GetWidth(), image->GetHeight(), clip});
    delete image;
    return true;
  }
  bool SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) override {
    selectLines.push_back({p1, p2});
    return true;
  }
  bool line(const QyGePoint2d& p1, const QyGePoint2d& p2) override {
    lines.push_back({p1, p2});
    return true;
  }
  struct Picture {
    std::vector<QyGePoint2d> corners;
    UINT width, height;
    std::vector<QyGePoint2d> clip;
  };
  std::vector<Picture> pictures;
  std::vector<std::pair<QyGePoint2d, QyGePoint2d>> selectLines;
  std::vector<std::pair<QyGePoint2d, QyGePoint2d>> lines;
};

// Draws the image once, as a drag (traits flag off) or as a drawing does (on).
bool DrawInto(QyDbRasterImage& image, PictureRecorder& geometry, bool traitsFlag = true) {
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  traits.setFlagByte(traitsFlag);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
  return image.worldDraw(&draw);
}

// A PNG file of the size, drawn through a device context.
std::string WritePng(const std::string& path, int width, int height) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, width, height);
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, width, height, RGB(10, 200, 30));
  EXPECT_TRUE(bitmap.WritePng(path.c_str()));
  return path;
}

std::string PngBytes(int width, int height) {
  Scratch folder;
  std::ifstream in(WritePng(folder.path + "/p.png", width, height), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A drawing of the picture at the path and an image of it at (1, 2) with sides (8, 0) and (0, 3).
struct PlacedPicture {
  Drawing drawing;
  QyDbRasterImage image;
  explicit PlacedPicture(const std::string& file) : drawing(file) {
    image.setImageDefId(drawing.definitionId);
    image.setOrientation(P(1, 2), V(8, 0), V(0, 3));
  }
};

void ExpectAt(const QyGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// The picture goes to the kernel on the corners P0 (origin), P1 (+ v), P2 (+ u + v) and P3
// (+ u), with two diagonals and twenty lines each way to pick it by.
TEST_F(RasterImage, DrawingHandsThePictureOverOnItsCorners) {
  Scratch folder;
  PlacedPicture placed(WritePng(folder.path + "/plan.png", 24, 9));
  QyDbRasterImage& image = placed.image;
  PictureRecorder geometry;
  EXPECT_TRUE(DrawInto(image, geometry));
  ASSERT_EQ(geometry.pictures.size(), 1u);
  const auto& picture = geometry.pictures[0];
  EXPECT_EQ(picture.width, 24u);
  EXPECT_EQ(picture.height, 9u);
  ExpectAt(picture.corners[0], 1, 2);
  ExpectAt(picture.corners[1], 1, 5);
  ExpectAt(picture.corners[2], 9, 5);
  ExpectAt(picture.corners[3], 9, 2);
  EXPECT_TRUE(picture.clip.empty());
  ASSERT_EQ(geometry.selectLines.size(), 42u);
  ExpectAt(geometry.selectLines[0].first, 1, 2);
  ExpectAt(geometry.selectLines[0].second, 9, 5);
  ExpectAt(geometry.selectLines[1].first, 1, 5);
  ExpectAt(geometry.selectLines[1].second, 9, 2);
  // The lines of step 19: across at 19/20 of the height, up at 19/20 of the width.
  ExpectAt(geometry.selectLines[40].first, 1, 2 + 3 * 0.95);
  ExpectAt(geometry.selectLines[40].second, 9, 2 + 3 * 0.95);
  ExpectAt(geometry.selectLines[41].first, 1 + 8 * 0.95, 2);
  ExpectAt(geometry.selectLines[41].second, 1 + 8 * 0.95, 5);
  EXPECT_TRUE(geometry.lines.empty());
  // A sink without a writer cannot keep the picture.
  QyGiWorldGeometryImp plain(nullptr);
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  traits.setFlagByte(true);
  QyGiWorldDrawImp draw(&plain, &traits, false, kQyGiStandardDisplay);
  EXPECT_FALSE(image.worldDraw(&draw));
}

// A picture under a German, Chinese or blank-holding name is found and drawn in both families:
// its path reaches the picture decoder as the file system holds it.
TEST_F(RasterImage, APictureNamedInTheUsersLanguageIsDrawn) {
  Scratch folder;
  for (const std::string name : {"\xC3\x9C"
                                 "bersicht.png",
                                 "\xE5\x9B\xBE\xE7\xBA\xB8 \xE4\xB8\x80.png", "a plan.png"}) {
    SCOPED_TRACE(name);
    PlacedPicture placed(WritePng(folder.path + "/" + name, 24, 9));
    PictureRecorder geometry;
    EXPECT_TRUE(DrawInto(placed.image, geometry));
    ASSERT_EQ(geometry.pictures.size(), 1u);
    EXPECT_EQ(geometry.pictures[0].width, 24u);
  }
}

TEST_F(RasterImage, OnlyAClipOfMoreThanTwoVerticesClips) {
  Scratch folder;
  Drawing drawing(WritePng(folder.path + "/plan.png", 4, 4));
  struct Row {
    QyDbRasterImage::ClipBoundaryType type;
    int vertices;
    size_t clipped;
  };
  const Row rows[] = {{QyDbRasterImage::kRect, 3, 3},
                      {QyDbRasterImage::kPoly, 5, 5},
                      {QyDbRasterImage::kRect, 2, 0},
                      {QyDbRasterImage::kInvalid, 4, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vertices);
    QyDbRasterImage image;
    image.setImageDefId(drawing.definitionId);
    image.setOrientation(P(0, 0), V(4, 0), V(0, 4));
    QyArray<QyGePoint3d> vertices;
    for (int i = 0; i < row.vertices; ++i) vertices.append(QyGePoint3d(i, i * i, 7));
    image.setVertices(vertices);
    image.setClipBoundaryType(row.type);
    PictureRecorder geometry;
    DrawInto(image, geometry);
    ASSERT_EQ(geometry.pictures.size(), 1u);
    ASSERT_EQ(geometry.pictures[0].clip.size(), row.clipped);
    for (size_t i = 0; i < row.clipped; ++i) ExpectAt(geometry.pictures[0].clip[i], i, i * i);
  }
}

// A loose copy dragged with the traits' flag off shows its outline instead of the picture;
// missing pictures and ".tif" files are never shown and are named in the debugger output.
TEST_F(RasterImage, OutlinesAndMissingPictures) {
  Scratch folder;
  const std::string png = WritePng(folder.path + "/plan.png", 5, 5);
  const std::string tif = folder.path + "/scan.TIF";
  std::filesystem::copy_file(png, tif);
  struct Row {
    std::string file;
    bool flag;
    size_t pictures, lines;
    bool named;
  };
  const Row rows[] = {{png, false, 0, 4, false},
                      {png, true, 1, 0, false},
                      {tif, true, 0, 0, true},
                      {folder.path + "/gone.png", true, 0, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file + (row.flag ? " flag" : ""));
    Drawing drawing(row.file);
    QyDbRasterImage image;
    image.setImageDefId(drawing.definitionId);
    image.setOrientation(P(0, 0), V(2, 0), V(0, 1));
    PictureRecorder geometry;
    WinDebugCapture debug;
    EXPECT_TRUE(DrawInto(image, geometry, row.flag));
    EXPECT_EQ(geometry.pictures.size(), row.pictures);
    EXPECT_EQ(geometry.lines.size(), row.lines);
    EXPECT_EQ(debug.Contains("光栅文件:" + row.file + ",不存在，加载失败!"), row.named)
        << debug.Text();
  }
  // Without a definition nothing is drawn and nothing said.
  QyDbRasterImage none;
  PictureRecorder geometry;
  WinDebugCapture debug;
  EXPECT_TRUE(DrawInto(none, geometry));
  EXPECT_TRUE(geometry.pictures.empty());
  EXPECT_EQ(debug.Text(), "");
}

// A web picture is fetched once, logged without its user part or query, and deleted with the
// last entity that refers to it: a copy of the implementation or a clone shares it.
TEST_F(RasterImage, AWebPictureIsFetchedOnceAndDeletedWithItsLastOwner) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/pics/plan.png", PngBytes(6, 3));
  const std::string address = "http://reader:pass123@127.0.0.1:" + std::to_string(server.Port()) +
                              "/pics/plan.png?token=SECRET";
  Drawing drawing(address);
  auto image = std::make_unique<QyDbRasterImage>();
  image->setImageDefId(drawing.definitionId);
  image->setOrientation(P(0, 0), V(6, 0), V(0, 3));
  WinDebugCapture debug;
  PictureRecorder geometry;
  DrawInto(*image, geometry);
  DrawInto(*image, geometry);
  EXPECT_EQ(server.Requests("/pics/plan.png"), 1);
  ASSERT_EQ(geometry.pictures.size(), 2u);
  EXPECT_EQ(geometry.pictures[1].width, 6u);
  EXPECT_TRUE(debug.Contains(server.Url("/pics/plan.png"))) << debug.Text();
  EXPECT_EQ(debug.Text().find("SECRET"), std::string::npos);
  EXPECT_EQ(debug.Text().find("pass123"), std::string::npos);
  const CString local = image->rasterImageImp()->m_localCopy;
  const std::string localPath = WinNativePath(local.GetString());
  ASSERT_TRUE(std::filesystem::exists(localPath));
  // The address names no file here, so there are no extents all the same.
#ifndef KV_SERVER_FAMILY
  EXPECT_FALSE(image->isHaveImage());
#endif
  QyDbExtents extents;
  EXPECT_EQ(image->getGeomExtents(extents), Qycore::eInvalidInput);

  delete new QyDbRasterImageImp(*image->rasterImageImp());
  {
    QyDbRasterImageImp assigned;
    assigned = *image->rasterImageImp();
  }
  std::unique_ptr<QyRxObject> clone(image->clone());
  ASSERT_NE(clone, nullptr);
  clone.reset();
  EXPECT_TRUE(std::filesystem::exists(localPath));
  auto* shared = new QyDbRasterImageImp(*image->rasterImageImp());
  image.reset();
  EXPECT_TRUE(std::filesystem::exists(localPath));
  delete shared;
  EXPECT_FALSE(std::filesystem::exists(localPath));
}

// A failed fetch stands in a path of the address's bare file name, which the message names;
// it is not tried again until the definition is set anew. Other schemes are never fetched.
TEST_F(RasterImage, AFailedFetchFallsBackToTheBareFileName) {
  kvtest::LoopbackHttpServer server;
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
  struct Row {
    std::string address;
    std::string local;
    int requests;
  };
  const Row rows[] = {
      {base + "/pics/missing.png?t=..%2F..%2Fetc", "C:\\DownloadErrormissing.png", 2},
      {base + "/pics/../..?x=/etc/passwd", "C:\\DownloadError", 2},
      {"ftp://user:pw@127.0.0.1:" + std::to_string(server.Port()) + "/pics/a.png?k=SECRET", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    Drawing drawing(row.address);
    QyDbRasterImage image;
    image.setImageDefId(drawing.definitionId);
    image.setOrientation(P(0, 0), V(6, 0), V(0, 3));
    PictureRecorder geometry;
    WinDebugCapture debug;
    DrawInto(image, geometry);
    DrawInto(image, geometry);
    EXPECT_TRUE(geometry.pictures.empty());
    EXPECT_EQ(image.rasterImageImp()->m_localCopy, CString(row.local.c_str()));
    if (!row.local.empty()) {
      EXPECT_TRUE(debug.Contains("光栅文件:" + row.local + ",不存在，加载失败!")) << debug.Text();
    }
    EXPECT_EQ(debug.Text().find("SECRET"), std::string::npos) << debug.Text();
    EXPECT_EQ(debug.Text().find("pw@"), std::string::npos) << debug.Text();
    image.setImageDefId(drawing.definitionId);
    DrawInto(image, geometry);
  }
  EXPECT_EQ(server.Requests("/pics/missing.png"), 2);
  EXPECT_EQ(server.Requests("/pics/a.png"), 0);
}

// The file name of the one document these tests show, read through the database's procedure.
std::string g_documentFileName;
class DocumentFileNames : public KvDocumentNameService {
 public:
  CString FileName(QyApDocument*) override { return CString(g_documentFileName.c_str()); }
};

// Shows a drawing's database in a document of the given file name. Documents live in the
// layers above; here only the document's address is handed round, never used as an object.
class DocumentOfDrawing {
 public:
  DocumentOfDrawing(QyDbDatabase& db, const std::string& fileName) : m_db(db) {
    g_documentFileName = fileName;
    m_db.imp()->SetDocument(reinterpret_cast<QyApDocument*>(&m_token));
  }
  ~DocumentOfDrawing() { m_db.imp()->SetDocument(nullptr); }

 private:
  QyDbDatabase& m_db;
  DocumentFileNames m_names;
  KvScopedService<KvDocumentNameService> m_installed{&m_names};
  int m_token = 0;
};

// A failed fetch takes the file of the address's bare name from the folder of the document
// showing the drawing; without such a folder, or for an address without a usable name, it
// falls back to a path that names no file.
TEST_F(RasterImage, AFailedFetchTakesTheFileOfThatNameBesideTheDrawing) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  Scratch folder;
  ASSERT_FALSE(folder.path.empty());
  WritePng(folder.path + "/missing.png", 7, 2);
  const std::string base = "http://user:pw@127.0.0.1:" + std::to_string(server.Port());
  struct Row {
    std::string address;
    std::string document;  // "" for a drawing no document shows
    std::string local;
    size_t pictures;
  };
  const Row rows[] = {
      {base + "/pics/missing.png?t=SECRET", folder.path + "/plan.dwg", folder.path + "/missing.png",
       1},
      {base + "/pics/missing.png", "plan.dwg", "C:\\DownloadErrormissing.png", 0},
      {base + "/pics/missing.png", "", "C:\\DownloadErrormissing.png", 0},
      {base + "/pics/..?x=/missing.png", folder.path + "/plan.dwg", "C:\\DownloadError", 0},
      {base + "/pics/a\\..\\missing.png", folder.path + "/plan.dwg", "C:\\DownloadError", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address + " in " + row.document);
    Drawing drawing(row.address);
    std::unique_ptr<DocumentOfDrawing> shown;
    if (!row.document.empty())
      shown = std::make_unique<DocumentOfDrawing>(drawing.db, row.document);
    auto* image = new QyDbRasterImage();
    image->setImageDefId(drawing.definitionId);
    image->setOrientation(P(0, 0), V(7, 0), V(0, 2));
    {
      QyDbObjectPointer<QyDbBlockTableRecord> model(drawing.db.modelSpace(), QyDb::kForWrite);
      QyDbObjectId id;
      ASSERT_EQ(model->appendAcDbEntity(id, image), Qycore::eOk);
    }
    PictureRecorder geometry;
    WinDebugCapture debug;
    DrawInto(*image, geometry);
    EXPECT_EQ(geometry.pictures.size(), row.pictures);
    if (row.pictures == 1) {
      EXPECT_EQ(geometry.pictures[0].width, 7u);
    }
    EXPECT_EQ(image->rasterImageImp()->m_localCopy, CString(row.local.c_str()));
    EXPECT_EQ(debug.Text().find("SECRET"), std::string::npos) << debug.Text();
    EXPECT_EQ(debug.Text().find("pw@"), std::string::npos) << debug.Text();
    image->close();
  }
  // The file beside the drawing is the user's own: it is never deleted with the image.
  EXPECT_TRUE(std::filesystem::exists(folder.path + "/missing.png"));
}

#ifndef KV_SERVER_FAMILY
// A definition whose file was moved is looked for under the web current path the drawing was
// read with: a folder holding a file of that name, or a web address, whose picture is fetched.
TEST_F(RasterImage, AMovedFileIsTakenFromTheWebPathOfTheRead) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/base/plan.png", PngBytes(3, 2));
  Scratch folder;
  ASSERT_FALSE(folder.path.empty());
  WritePng(folder.path + "/plan.png", 7, 5);
  struct Row {
    std::string webPath;
    UINT width;
    int requests;
  };
  const Row rows[] = {{folder.path, 7, 0}, {server.Url("/base"), 3, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.webPath);
    QyDbDatabase db;
    // The read fails (there is no such drawing) but keeps the path it was given.
    const std::wstring webPath = WinWidePath(row.webPath);
    db.imp()->readDwgFile(L"/nowhere/plan.dwg", 0x40, false, nullptr, true, Qycore::kReadAll,
                          nullptr, 0, webPath.c_str(), false, nullptr);
    ASSERT_EQ(db.imp()->GetWebCurPath(), CString(webPath.c_str()));
    QyDbObjectId definitionId;
    {
      QyDbDictionary* named = nullptr;
      ASSERT_EQ(db.getNamedObjectsDictionary(named, QyDb::kForWrite), Qycore::eOk);
      auto* definition = new QyDbRasterImageDef();
      definition->setSourceFileName(_T("/moved/away/plan.png"));
      EXPECT_EQ(named->setAt(_T("PLAN"), definition, definitionId), Qycore::eOk);
      definition->close();
      named->close();
    }
    auto* image = new QyDbRasterImage();
    image->setImageDefId(definitionId);
    image->setOrientation(P(0, 0), V(7, 0), V(0, 5));
    {
      QyDbObjectPointer<QyDbBlockTableRecord> model(db.modelSpace(), QyDb::kForWrite);
      QyDbObjectId id;
      ASSERT_EQ(model->appendAcDbEntity(id, image), Qycore::eOk);
    }
    PictureRecorder geometry;
    DrawInto(*image, geometry);
    ASSERT_EQ(geometry.pictures.size(), 1u);
    EXPECT_EQ(geometry.pictures[0].width, row.width);
    EXPECT_EQ(server.Requests("/base/plan.png"), row.requests);
    EXPECT_EQ(image->isHaveImage(), row.requests == 0);
    image->close();
  }
}
#endif

}  // namespace
