/*
 * Pins down how a path becomes a file type, how a type becomes an extension name, and how a path
 * is cut into extension and file name. A table of cases covers the first direction, a loop over
 * the type numbers the second, and a round trip ties them together. The splitting tests fix the
 * exact result for odd input such as a trailing dot or a dot in a folder name.
 */
#include <gtest/gtest.h>

#include "base/server/KvFileType.h"

TEST(ServerFileType, TypeComesFromTheLastExtensionInAnyCase) {
  struct Case {
    const char* path;
    Kv::FileType type;
  } cases[] = {
      {"D:/maps/Plan.DWG", Kv::kFileDwg},
      {"C:\\a\\B.DWG", Kv::kFileDwg},
      {"a.dxf", Kv::kFileDxf},
      {"a.DwF", Kv::kFileDwf},
      {"a.bmp", Kv::kFileBmp},
      {"a.JPG", Kv::kFileJpg},
      {"a.png", Kv::kFilePng},
      {"a.KVBUF", Kv::kFileKvbuf},
      {"a.kvb", Kv::kFileKvb},
      {"x.Kvb", Kv::kFileKvb},
      {"a.kvs", Kv::kFileKvs},
      {"scene.WvZ", Kv::kFileM3d},
      {"x.$TMP", Kv::kFileTmp},
      {"a.stl", Kv::kFileUnknown},
      {"a.igs", Kv::kFileUnknown},
      {"a.brep", Kv::kFileUnknown},
      {"a.m3d", Kv::kFileUnknown},
      {"plan", Kv::kFileUnknown},
      {"plan.", Kv::kFileUnknown},
      {"C:/rev1.2/file", Kv::kFileUnknown},
      {"a.b/c", Kv::kFileUnknown},
      {"", Kv::kFileUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(KvT::GetFileType(c.path), c.type) << c.path;
}

TEST(ServerFileType, ExtensionNamesComeFromTheSameTable) {
  // The index is the type's number, so the order must follow the enum. Types 4 to 6 have names
  // here although GetFileType reports those extensions as unknown, so the round trip below leaves
  // them out.
  const char* names[] = {"",    "dwg", "dxf",   "dwf", "stl", "igs", "brep", "bmp",
                         "jpg", "png", "kvbuf", "kvb", "kvs", "wvz", ""};
  for (int t = 0; t <= 14; ++t) EXPECT_EQ(KvT::GetExName(Kv::FileType(t)), names[t]) << t;
  EXPECT_EQ(KvT::GetExName(Kv::FileType(15)), "");
  EXPECT_EQ(KvT::GetExName(Kv::FileType(-1)), "");
  // Every type the table names and recognises comes back from its own extension.
  for (int t : {1, 2, 3, 7, 8, 9, 10, 11, 12, 13})
    EXPECT_EQ(KvT::GetFileType("dir/file." + KvT::GetExName(Kv::FileType(t))), t);
}

TEST(ServerFileType, ExtensionIsTheTextAfterTheLastDot) {
  EXPECT_EQ(KvT::AnalyzeFileExtName("a.tar.gz"), "gz");
  // The search for the last dot does not stop at a slash, so the result here runs on into the file
  // name.
  EXPECT_EQ(KvT::AnalyzeFileExtName("C:/dir.old/file"), "old/file");
  EXPECT_EQ(KvT::AnalyzeFileExtName("file"), "");
  EXPECT_EQ(KvT::AnalyzeFileExtName("file."), "");
}

TEST(ServerFileType, FileNameOfAPath) {
  EXPECT_EQ(KvT::AnalyzeFileName("C:\\data\\plan.dwg", false), "plan");
  EXPECT_EQ(KvT::AnalyzeFileName("C:\\data\\plan.dwg", true), "plan.dwg");
  EXPECT_EQ(KvT::AnalyzeFileName("/srv/a/plan.tar.gz", false), "plan.tar");
  // Without a folder separator the extension stays even when false is passed, unlike the first
  // case.
  EXPECT_EQ(KvT::AnalyzeFileName("plan.dwg", false), "plan.dwg");
  EXPECT_EQ(KvT::AnalyzeFileName("plan.dwg", true), "plan.dwg");
  EXPECT_EQ(KvT::AnalyzeFileName("C:/dir/", true), "");
  // The last dot opens the name, so cutting there leaves nothing.
  EXPECT_EQ(KvT::AnalyzeFileName("dir/.hidden", false), "");
  EXPECT_EQ(KvT::AnalyzeFileName("dir/noext", false), "noext");
}
