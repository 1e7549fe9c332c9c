// Where an item's icon comes from: resource tables of the resource folder (each named once per
// file), "local:" paths confined below the base folder, "web:" pictures of a file from the web,
// and the mask colour; also module names with the build word and the hosts files may come from.
#include <gtest/gtest.h>

#include <string>

#include "drawcore/ui/KvBarBitmapSource.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarWebHosts.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "drawcore/ui/tests/BarTestSupport.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiResources.h"

using bartest::Utf8;
using bartest::Wide;

namespace {

TEST(BarPathsTest, ModuleNamesTakeTheBuildWordBeforeTheirLastDot) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"res.dll", "RES52(2017)x64.DLL"},
      {L"res", "RES52(2017)x64."},
      {L"my.icons.Dll", "MY.ICONS52(2017)x64.DLL"},
  };
  for (const auto& [name, completed] : cases)
    EXPECT_EQ(Utf8(KvBarPaths::VersionedModuleName(name)), completed);
}

TEST(BarPathsTest, RelativePathsStayBelowTheirFolder) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"icons\\a.bmp", "/r\\icons\\a.bmp"},
      {L"a..b.bmp", "/r\\a..b.bmp"},
      {L"..\\a.bmp", ""},
      {L"icons/../../a.bmp", ""},
      {L"icons\\ .. \\a.bmp", ""},
      {L"/etc/passwd", ""},
      {L"\\share\\a.bmp", ""},
      {L"c:\\a.bmp", ""},
      {L"", ""},
  };
  for (const auto& [relative, joined] : cases)
    EXPECT_EQ(Utf8(KvBarPaths::Below(L"/r", relative)), joined) << Utf8(relative);
}

TEST(BarWebHostsTest, OnlyListedHostsGiveFiles) {
  const std::pair<const wchar_t*, const char*> hosts[] = {
      {L"http://127.0.0.1:8080/bars/a.kvt", "127.0.0.1"},
      {L"HTTPS://User:pw@Example.COM/a.mnu", "example.com"},
      {L"http://127.0.0.1@evil.test/a.kvt", "evil.test"},
      {L"ftp://[::1]:21/a.kvt", "::1"},
      {L"http://host?x=/y", "host"},
      {L"file:///etc/a.kvt", ""},
      {L"/local/a.kvt", ""},
  };
  for (const auto& [address, host] : hosts)
    EXPECT_EQ(Utf8(KvBarWebHosts::HostOf(address)), host) << Utf8(address);
  EXPECT_FALSE(KvBarWebHosts::IsAllowed(L"http://127.0.0.1/a.kvt", L""));
  EXPECT_TRUE(KvBarWebHosts::IsAllowed(L"http://127.0.0.1:9/a.kvt", L"example.com, 127.0.0.1"));
  EXPECT_FALSE(KvBarWebHosts::IsAllowed(L"http://127.0.0.1.evil.test/a.kvt", L"127.0.0.1"));
  EXPECT_FALSE(KvBarWebHosts::IsAllowed(L"http://127.0.0.1@evil.test/a.kvt", L"127.0.0.1"));
}

// A resource folder with a header table (RES) and an item table (ITEMS), pictures beside them.
class BarBitmapTest : public testing::Test {
 protected:
  BarBitmapTest() : m_scope(m_folder.Path()) {
    bartest::WriteBmp(m_folder, "p101.bmp", 16, 16, 0x00FF0000);
    bartest::WriteBmp(m_folder, "open.bmp", 16, 16, 0x0000FF00);
    bartest::WriteBmp(m_folder, "wide.bmp", 32, 16, 0x00808080);
    bartest::WriteBmp(m_folder, "mask.bmp", 16, 16, 0x000000FF);
    m_folder.MakeFolder("icons");
    bartest::WriteBmp(m_folder, "icons/p.bmp", 16, 16, 0x00123456);
    m_folder.Write("RES52(2017)x64.DLL",
                   "\"KvDrawResourceModule\"\n(101, \"p101.bmp\")\n(\"Open\", \"open.bmp\")\n"
                   "(65638, \"wide.bmp\")\n(\"outside\", \"../p101.bmp\")\n");
    m_folder.Write("items52(2017)x64.dll", "\"KvDrawResourceModule\"\n(5, \"mask.bmp\")\n");
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
  }

  // The alpha of the image's first pixel.
  int Alpha(int index) {
    HICON icon = m_images.ExtractIcon(index);
    const UiImage* picture = UiIconImage(icon);
    const int alpha = picture ? static_cast<int>(picture->At(0, 0) >> 24) : -1;
    DestroyIcon(icon);
    return alpha;
  }

  kvtest::TempFolder m_folder{"barbitmaps"};
  bartest::ResourceFolderScope m_scope;
  CImageList m_images;
};

TEST_F(BarBitmapTest, ItemsTakeTheirModuleOrTheHeaderModule) {
  const CString base = Wide(m_folder.Path());
  KvBarBitmapSource source(&m_images, RGB(0, 0, 255), base, CString(), L"res.dll");
  EXPECT_EQ(source.ImageFor(L"101", CString()), 0);
  EXPECT_EQ(source.ImageFor(L"OPEN", L"RES.DLL"), 1);
  // Resource ids keep their low 16 bits; a wide bitmap adds two images, the first is the item's.
  EXPECT_EQ(source.ImageFor(L"102", CString()), 2);
  EXPECT_EQ(m_images.GetImageCount(), 4);
  EXPECT_EQ(source.ImageFor(L"5", L"items.dll"), 4);
  EXPECT_EQ(source.ImageFor(L"5", L"Items.Dll"), 5);
  // A module that is not there: the header module's resource of that id.
  EXPECT_EQ(source.ImageFor(L"101", L"missing.dll"), 6);
  EXPECT_EQ(source.ImageFor(L"101", L"MISSING.DLL"), 7);
  // The header, the item table and the missing one: each looked for once.
  EXPECT_EQ(source.ModuleAttempts(), 3);
  // The header has no picture that lies outside its folder, nor an unknown name.
  EXPECT_EQ(source.ImageFor(L"outside", CString()), -1);
  EXPECT_EQ(source.ImageFor(L"nothing", CString()), -1);
  // The mask colour of the file makes the item table's blue picture transparent.
  EXPECT_EQ(Alpha(4), 0);
  EXPECT_EQ(Alpha(0), 255);
}

TEST_F(BarBitmapTest, LocalAndWebSourcesWithoutAWebFolder) {
  KvBarBitmapSource source(&m_images, RGB(0, 0, 255), Wide(m_folder.Path()), CString(), CString());
  // "local:" paths are used lower-cased, below the base folder only.
  EXPECT_EQ(source.ImageFor(CString(), L"local:ICONS\\P.BMP"), 0);
  EXPECT_EQ(source.ImageFor(CString(), L"local:icons/../../p101.bmp"), -1);
  EXPECT_EQ(source.ImageFor(CString(), L"local:/etc/passwd"), -1);
  // A "web:" picture needs a file from the web.
  EXPECT_EQ(source.ImageFor(CString(), L"web:icons/p.bmp"), -1);
  EXPECT_EQ(source.ModuleAttempts(), 0);
  // The bare prefixes are module names.
  EXPECT_EQ(source.ImageFor(L"1", L"web:"), -1);
  EXPECT_EQ(source.ImageFor(L"1", L"local:"), -1);
  EXPECT_EQ(source.ModuleAttempts(), 2);
}

TEST_F(BarBitmapTest, FilesFromTheWebNameNoModulesButFetchTheirPictures) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/bars/Icons/Open.bmp", kvtest::ReadFile(m_folder / "open.bmp"));
  const CString webFolder = Wide(server.Url("/bars"));
  {
    KvBarBitmapSource source(&m_images, RGB(0, 0, 255), Wide(m_folder.Path()), webFolder,
                             L"res.dll");
    EXPECT_EQ(source.ImageFor(L"101", CString()), -1);
    EXPECT_EQ(source.ImageFor(L"5", L"items.dll"), -1);
    EXPECT_EQ(source.ModuleAttempts(), 0);
    // The "web:" path keeps its letter case.
    EXPECT_EQ(source.ImageFor(CString(), L"web:Icons/Open.bmp"), 0);
    EXPECT_EQ(source.ImageFor(CString(), L"web:icons/open.bmp"), -1);
  }
  EXPECT_EQ(server.Requests("/bars/Icons/Open.bmp"), 1);
}

TEST_F(BarBitmapTest, AToolBarFileGivesItsItemsTheirImages) {
  const std::string path =
      bartest::WriteGbk(m_folder, "draw.kvt",
                        "\"KvDrawToolBarFile\",\"res.dll\",\"0,0,255\"\n"
                        "\"A\",\"\",\"_A\",101\n"
                        "\"SEPARATOR\"\n"
                        "\"B\",\"\",\"_B\",5,\"\",\"items.dll\"\n"
                        "\"C\",\"\",\"_C\",\"\",\"\",\"local:icons\\\\p.bmp\"\n"
                        "\"D\",\"\",\"_D\"\n");
  const auto info =
      KvToolBarFileReader::Read(Wide(path), &m_images, CString(), KvBarRowRules({}, false, false));
  ASSERT_TRUE(info);
  ASSERT_EQ(info->items.size(), 5u);
  std::vector<int> indexes;
  for (const auto& item : info->items) indexes.push_back(item->imageIndex);
  EXPECT_EQ(indexes, (std::vector<int>{0, -1, 1, 2, -1}));
}

}  // namespace
