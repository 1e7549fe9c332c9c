// Raster images inserted from local files and from web addresses: the definition shared by one
// name, the picture's size in drawing units, and the user's cache named by SHA-256.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/network/KvWebImage.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

class WebImageTest : public ::testing::Test {
 protected:
  // Before the fixture's database is made.
  static void SetUpTestSuite() { Kv::InitArx(0, nullptr); }
  void SetUp() override {
    // GTEST_SKIP in SetUp leaves the function and skips the case's body too, so nothing below runs
    // without Pillow.
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    ASSERT_NE(server.Port(), 0);
    // A 40 x 20 picture made by Pillow.
    picture = scratch.File("plan.png");
    kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "Image.new('RGB', (40, 20), (200, 10, 10)).save(sys.argv[1])\" '" +
        picture + "' && echo made");
    // The existence of the file is the test of the command, whose output is not looked at.
    ASSERT_TRUE(std::filesystem::exists(picture));
    server.Serve("/img/plan.png", kvtest::ReadFile(picture));
    server.Serve("/img/Plan.PNG", kvtest::ReadFile(picture));
    // The server answers this address normally, so the download succeeds and the failure comes
    // only when the file is opened as a picture.
    server.Serve("/img/broken.png", "not a picture");
  }

  // The images of the dictionary, and the origin and edges of an image.
  int Definitions() {
    // Counts through the named objects dictionary. In a database that never had an image the
    // lookup leaves the id null, opening it fails and the count is 0, which the failure case
    // relies on.
    QyDbDictionary* named = nullptr;
    EXPECT_EQ(db.getNamedObjectsDictionary(named, QyDb::kForRead), Qycore::eOk);
    QyDbObjectId imagesId;
    named->getAt(QyDbRasterImageDef::kImageDictionaryName, imagesId);
    named->close();
    QyDbObjectPointer<QyDbDictionary> images(imagesId);
    return images.openStatus() == Qycore::eOk ? static_cast<int>(images->getSize()) : 0;
  }
  // The ASSERT leaves only this helper. After a failed open the caller goes on with the values it
  // passed in, and its own checks then fail as well.
  void Orientation(const QyDbObjectId& id, QyGePoint3d& origin, QyGeVector3d& u, QyGeVector3d& v) {
    QyDbObjectPointer<QyDbRasterImage> image(id);
    ASSERT_EQ(image.openStatus(), Qycore::eOk);
    image->getOrientation(origin, u, v);
  }

  // Declared before the cache setting, whose initializer makes a folder inside it. Members go in
  // reverse order, so the environment variable is restored before the folder is deleted.
  kvtest::TempFolder scratch{"kvwebimage"};
  kvtest::EnvironmentScope cache{"XDG_CACHE_HOME", scratch.MakeFolder("cache")};
  kvtest::LoopbackHttpServer server;
  QyDbDatabase db;
  std::string picture;
};

TEST_F(WebImageTest, OneAddressTwiceMakesOneDefinitionAndTwoImagesFromTheUsersCache) {
  const CString address = Text(server.Url("/img/plan.png?v=1"));
  // Position (1, 2), scale 0.5 and a turn of 90 degrees; the second insertion differs in all of
  // these but shares the address, and with it the definition.
  const QyDbObjectId first = AddRasterImageEntity(&db, 1, 2, 0.5, 90, address, db.modelSpace());
  const QyDbObjectId second = AddRasterImageEntity(&db, 5, 5, 1, 0, address, db.modelSpace());
  ASSERT_FALSE(first.isNull()) << Kv::ErrObj().Get().GetString();
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(Definitions(), 1);
  // Each insertion asks the server again; a file already in the cache does not save the request.
  EXPECT_EQ(server.Requests("/img/plan.png"), 2);
  // The query does not count for the extension; the name is the address's SHA-256.
  const CString cached = KvWebImageCachePath(address);
  EXPECT_EQ(cached.Right(4), CString(_T(".png")));
  // rfind with position 0 tests only the start of the string, so 0 means that the path begins with
  // the cache folder.
  EXPECT_EQ(WinNativePath(cached.GetString()).rfind(scratch.File("cache/kvdraw/webimages/"), 0),
            0u);
  // SHA-256 has 32 bytes, written as 64 hexadecimal digits, and ".png" adds 4 characters.
  EXPECT_EQ(CString(cached.Mid(cached.ReverseFind(_T('/')) + 1)).GetLength(), 64 + 4);
  EXPECT_TRUE(std::filesystem::exists(WinNativePath(cached.GetString())));
  // The query does count for the hash: another version of the drawing gets a cache file of its
  // own.
  EXPECT_NE(KvWebImageCachePath(Text(server.Url("/img/plan.png?v=2"))), cached);

  QyGePoint3d origin;
  QyGeVector3d u, v;
  Orientation(first, origin, u, v);
  EXPECT_NEAR(origin.x, 1, 1e-9);
  EXPECT_NEAR(origin.y, 2, 1e-9);
  // 40 x 20 pixels at half a unit each, turned a quarter.
  EXPECT_NEAR(u.x, 0, 1e-9);
  // The width is 40 x 0.5 = 20 and the height 20 x 0.5 = 10. A quarter turn takes (20, 0) to (0,
  // 20) and (0, 10) to (-10, 0).
  EXPECT_NEAR(u.y, 20, 1e-9);
  EXPECT_NEAR(v.x, -10, 1e-9);
  EXPECT_NEAR(v.y, 0, 1e-9);
}

TEST_F(WebImageTest, AScaleOfZeroIsOnePixelPerUnitAndCornersSpanTheImage) {
  // Scale 0 is taken as 1, so the 40 x 20 picture measures 40 by 20 units. The last argument names
  // the definition.
  const QyDbObjectId scaled =
      AddRasterImageEntity(&db, 0, 0, 0, 0, Text(picture), db.modelSpace(), _T("P1"));
  // The edges come from three of the corners: (7,1) - (1,1) gives the width 6 and (1,4) - (1,1)
  // the height 3. The third point, (9,9), is deliberately off the rectangle, whose corner would be
  // (7,4); had it been used, the edges would differ.
  const QyDbObjectId spanned = AddRasterImageEntity2(
      &db, QyGePoint3d(1, 1, 0), QyGePoint3d(1, 4, 0), QyGePoint3d(9, 9, 0), QyGePoint3d(7, 1, 0),
      Text(server.Url("/img/Plan.PNG")), db.modelSpace());
  ASSERT_FALSE(scaled.isNull());
  ASSERT_FALSE(spanned.isNull()) << Kv::ErrObj().Get().GetString();
  QyGePoint3d origin;
  QyGeVector3d u, v;
  Orientation(scaled, origin, u, v);
  EXPECT_NEAR(u.x, 40, 1e-9);
  EXPECT_NEAR(v.y, 20, 1e-9);
  Orientation(spanned, origin, u, v);
  EXPECT_NEAR(origin.x, 1, 1e-9);
  EXPECT_NEAR(u.x, 6, 1e-9);
  EXPECT_NEAR(v.y, 3, 1e-9);
  // The local picture and the web address have different names, so they do not share a definition
  // even though their pixels are the same.
  EXPECT_EQ(Definitions(), 2);
  // The extension is put in lower case for the cache, whatever the address has.
  EXPECT_EQ(KvWebImageCachePath(Text(server.Url("/img/Plan.PNG"))).Right(4), CString(_T(".png")));
}

TEST_F(WebImageTest, FailuresGiveTheNullIdAndTheirTexts) {
  struct Case {
    CString path;
    CString error;
  };
  const CString missing = Text(server.Url("/img/none.png"));
  const CString broken = Text(server.Url("/img/broken.png"));
  CString missingText, brokenText;
  missingText.Format(_T("从网址:%s读取文件失败"), missing.GetString());
  // The text names the cached file and not the address, because by then the download is over and
  // opening the local copy is what failed.
  brokenText.Format(_T("打开文件%s失败"), KvWebImageCachePath(broken).GetString());
  const Case cases[] = {
      {CString(), _T("路径名为空")}, {missing, missingText}, {broken, brokenText}};
  for (const Case& c : cases) {
    // The error object is shared, so it is emptied first; otherwise a text from the previous round
    // could pass for this one.
    Kv::ErrObj().Clear();
    EXPECT_TRUE(AddRasterImageEntity(&db, 0, 0, 1, 0, c.path, db.modelSpace()).isNull());
    EXPECT_EQ(Kv::ErrObj().Get(), c.error);
  }
  // None of the three failures leaves a definition behind in the database.
  EXPECT_EQ(Definitions(), 0);
}

}  // namespace
