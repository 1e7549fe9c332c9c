// Paths and file types of the drawing library: both separators in, "/" out.
#include <gtest/gtest.h>

#include <string>

#include "kernel/core/KvKernel.h"
#include "platform/testing/TempFolder.h"
#include "server/drawcore/KvDraw.h"

namespace {

TEST(KvDrawPath, FileTypeIsTheTextAfterTheLastDotOfTheWholePath) {
  const struct {
    const char* path;
    Kv::FileType type;
  } cases[] = {
      {"C:\\a\\B.DWG", Kv::kFileDwg}, {"x.Kvb", Kv::kFileKvb},        {"a.b/c", Kv::kFileUnknown},
      {"a.b\\c", Kv::kFileUnknown},   {"drawing.", Kv::kFileUnknown}, {"noext", Kv::kFileUnknown},
      {"d/x.dxf", Kv::kFileDxf},      {"x.WVZ", Kv::kFileM3d},        {"x.$TMP", Kv::kFileTmp},
      {"x.kvbuf", Kv::kFileKvbuf},    {"x.kvs", Kv::kFileKvs},        {"x.png", Kv::kFilePng},
      {"x.stl", Kv::kFileUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(KvDraw::GetFileType(KvStringA(c.path)), c.type);
  }
}

TEST(KvDrawPath, SplitFileNameTakesBothSeparatorsInBothForms) {
  const struct {
    const char* path;
    bool withExtension;
    const char* name;
  } cases[] = {
      {"C:\\dir\\file.tar.gz", false, "file.tar"},
      {"C:\\dir\\file.tar.gz", true, "file.tar.gz"},
      {"dir/", false, ""},
      {"dir\\", true, ""},
      {".hidden", false, ""},
      {".hidden", true, ".hidden"},
      {"a/b\\c.dwg", false, "c"},
      {"a\\b/c.dwg", true, "c.dwg"},
      {"plain", false, "plain"},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.withExtension ? " with" : " without"));
    EXPECT_EQ(KvDraw::SplitFileName(KvStringA(c.path), c.withExtension), KvStringA(c.name));
    EXPECT_EQ(KvDraw::SplitFileName(std::string(c.path), c.withExtension), std::string(c.name));
  }
}

TEST(KvDrawPath, SplitPathFillsOnlyThePartsThePathHas) {
  const struct {
    const char* path;
    bool result;
    const char* folder;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\a\\b.c.d", true, "C:/a", "b.c", "d"},  {"file.txt", true, "(kept)", "file", "txt"},
      {"dir/file", true, "dir", "file", "(kept)"}, {"a\\b/c\\d.e", true, "a/b/c", "d", "e"},
      {"/root.dwg", true, "", "root", "dwg"},      {"", false, "(kept)", "(kept)", "(kept)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    KvStringA folder("(kept)"), name("(kept)"), extension("(kept)");
    EXPECT_EQ(KvDraw::SplitPath(KvStringA(c.path), folder, name, extension), c.result);
    EXPECT_EQ(folder, KvStringA(c.folder));
    EXPECT_EQ(name, KvStringA(c.name));
    EXPECT_EQ(extension, KvStringA(c.extension));
  }
}

TEST(KvDrawPath, AdjustFilePathFallsBackToTheWorkFolderThenTheBareName) {
  kvtest::TempFolder work("drawcore-work");
  ASSERT_FALSE(work.Path().empty());
  const std::string existing = work.Write("y.dwg", "x");
  Kv::InitWorkDir(work.Path());

  // An existing path, in either separator, is kept as a "/" path.
  std::string backslashed = existing;
  for (char& ch : backslashed)
    if (ch == '/') ch = '\\';
  EXPECT_EQ(KvDraw::AdjustFilePath(KvStringA(backslashed)), KvStringA(existing));
  EXPECT_EQ(KvDraw::AdjustFilePath(KvStringA(existing)), KvStringA(existing));
  // A missing path whose name is in the work folder.
  EXPECT_EQ(KvDraw::AdjustFilePath(KvStringA("C:\\x\\y.dwg")), KvStringA(existing));
  EXPECT_EQ(KvDraw::AdjustFilePath(KvStringA("C:/x/y.dwg")), KvStringA(existing));
  // Neither exists: the bare name.
  EXPECT_EQ(KvDraw::AdjustFilePath(KvStringA("C:\\x\\z.dwg")), KvStringA("z.dwg"));

  EXPECT_TRUE(KvDraw::IsFileExist(KvStringA(existing)));
  EXPECT_TRUE(KvDraw::IsFileExist(KvStringA(backslashed)));
  EXPECT_TRUE(KvDraw::IsFileExist(KvStringA(work.Path())));
  EXPECT_FALSE(KvDraw::IsFileExist(KvStringA(work.File("missing.dwg"))));
  EXPECT_FALSE(KvDraw::IsFileExist(KvStringA("")));
  Kv::InitWorkDir("");
}

}  // namespace
