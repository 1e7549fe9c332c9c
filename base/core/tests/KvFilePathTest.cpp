/*
 * Checks the path, folder, file, MD5 and GUID helpers, and the conversion of files to hexadecimal
 * text and back. The path tests compare fixed inputs with fixed results and touch no files. The
 * others work in a temporary folder of their own and compare with what the file system or the
 * md5sum tool says. Many cases pin what happens on missing, empty or malformed input, which
 * callers see as an empty text or false.
 */
#include "base/core/KvFilePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "base/core/KvFileStringData.h"
#include "base/core/tests/KvTestFiles.h"

namespace {

std::wstring Wide(const std::string& s) { return std::filesystem::path(s).wstring(); }

TEST(KvFilePath, TakingPathsApart) {
  // Folders come out with "/" whichever separators went in.
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
  } folders[] = {
      {L"c:/a/b.dwg", L"c:/a"}, {L"c:\\a\\b.dwg", L"c:/a"}, {L"/home/u\\x/p.dwg", L"/home/u/x"},
      {L"b.dwg", L""},          {L"/b.dwg", L""},           {L"a\\", L"a"},
  };
  for (const auto& f : folders)
    EXPECT_EQ(KvT::AnalyzeFilePath(f.path), CString(f.folder)) << f.path;
  EXPECT_EQ(KvT::AnalyzeFileName(L"c:\\a\\b.tar.gz", 0), CString(L"b.tar"));
  EXPECT_EQ(KvT::AnalyzeFileName(L"c:\\a\\b.tar.gz", 1), CString(L"b.tar.gz"));
  // Flag 0 drops the last extension only when the path has a folder part: a bare b.dwg keeps its
  // extension, while /home/u/plan.dwg gives plan.
  EXPECT_EQ(KvT::AnalyzeFileName(L"b.dwg", 0), CString(L"b.dwg"));
  EXPECT_EQ(KvT::AnalyzeFileName(L"/home/u/plan.dwg", 0), CString(L"plan"));
  EXPECT_EQ(KvT::AnalyzeFileName(L"/home/u/", 1), CString(L""));

  // A drive counts when a letter and a colon are followed by at least one more character. Leading
  // slashes count as well, but the same share written with backslashes does not.
  EXPECT_FALSE(KvT::isAbsolutePath(L"C:"));
  EXPECT_TRUE(KvT::isAbsolutePath(L"C:x"));
  EXPECT_TRUE(KvT::isAbsolutePath(L"//server/share"));
  EXPECT_FALSE(KvT::isAbsolutePath(L"\\\\server\\share"));
  EXPECT_TRUE(KvT::isAbsolutePath(L"/tmp/a.dwg"));
  EXPECT_FALSE(KvT::isAbsolutePath(L"a/b"));
  EXPECT_FALSE(KvT::isAbsolutePath(L"1:x"));

  CString drive, dir, name, ext;
  // The parts keep their separators, colon and dot, so joined they give the path again: "c:" +
  // "\a\" + "b.tar" + ".gz".
  EXPECT_EQ(KvT::SplitPath(L"c:\\a\\b.tar.gz", drive, dir, name, ext), 1);
  EXPECT_EQ(drive, CString(L"c:"));
  EXPECT_EQ(dir, CString(L"\\a\\"));
  EXPECT_EQ(name, CString(L"b.tar"));
  EXPECT_EQ(ext, CString(L".gz"));
  EXPECT_EQ(KvT::SplitPath(L"/home/u/x", drive, dir, name, ext), 1);
  EXPECT_TRUE(drive.IsEmpty());
  EXPECT_EQ(dir, CString(L"/home/u/"));
  EXPECT_EQ(name, CString(L"x"));
  EXPECT_TRUE(ext.IsEmpty());

  EXPECT_EQ(KvT::Format(L"%s-%d", L"a", 3), CString(L"a-3"));
}

TEST(KvFilePath, CreateDirMakesOneFolder) {
  kvtest::TempFolder dir;
  const std::string one = dir.File("one");
  EXPECT_TRUE(KvT::createDir(one.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(one));
  EXPECT_TRUE(KvT::createDir(one.c_str()));  // already there
  // Missing parent folders are not created; the call makes one level.
  EXPECT_FALSE(KvT::createDir(dir.File("a/b/c").c_str()));
  // A file at the path stays a file, and is no folder.
  const std::string file = dir.Write("plain", "x");
  EXPECT_FALSE(KvT::createDir(file.c_str()));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  // Either separator: the folder made is the one named, never a name holding a "\".
  const std::string mixed = dir.Path() + "\\two";
  EXPECT_TRUE(KvT::createDir(mixed.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("two")));
}

TEST(KvFilePath, FileDataIsEveryByte) {
  kvtest::TempFolder dir;
  const std::string path = dir.File("data.bin");
  // The explicit length keeps the zero byte and what follows it; built from the literal alone, the
  // string would end after "ab".
  const std::string data("ab\0cd\xff", 6);
  kvtest::WriteFile(path, data);
  EXPECT_EQ(KvT::getFileData(path), data);
  EXPECT_EQ(KvT::getFileData(CString(Wide(path).c_str())), data);
  // An empty path, a missing file and a folder all give an empty text, so the result alone does
  // not tell a failure from an empty file.
  EXPECT_EQ(KvT::getFileData(std::string()), "");
  EXPECT_EQ(KvT::getFileData(dir.File("missing")), "");
  EXPECT_EQ(KvT::getFileData(dir.Path()), "");
}

TEST(KvFilePath, Md5EqualsTheSystemTool) {
  EXPECT_EQ(KvT::getMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(KvT::getMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  kvtest::TempFolder dir;
  std::mt19937 gen(9);
  // The sizes lie on both sides of 1024 and far beyond it, so that a loss at the edge of a block
  // would show.
  for (size_t size : {0u, 1u, 1023u, 1024u, 1025u, 300000u}) {
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(gen());
    const std::string path = dir.File("f.bin");
    kvtest::WriteFile(path, data);
    // md5sum prints the file name after the digest; the first 32 characters are the digest.
    const std::string expected = KvRunCommand("md5sum '" + path + "'").substr(0, 32);
    EXPECT_EQ(KvT::getFileMd5(Wide(path).c_str()), expected) << size;
    EXPECT_EQ(KvT::getMd5(data), expected) << size;
  }
  // A file that cannot be read gives the digest of empty input, the same value as getMd5("")
  // above.
  EXPECT_EQ(KvT::getFileMd5(Wide(dir.File("missing")).c_str()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(KvFilePath, GuidTexts) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 100; ++i) {
    const std::wstring g = KvT::CreateGUID();
    ASSERT_EQ(g.size(), 36u);
    for (size_t k = 0; k < g.size(); ++k) {
      // The hyphens split 32 uppercase hexadecimal digits into groups of 8, 4, 4, 4 and 12, which
      // makes 36 characters.
      if (k == 8 || k == 13 || k == 18 || k == 23) {
        EXPECT_EQ(g[k], L'-');
      } else {
        EXPECT_TRUE((g[k] >= L'0' && g[k] <= L'9') || (g[k] >= L'A' && g[k] <= L'F')) << g;
      }
    }
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(KvFileStringData, HexadecimalTextRoundTrip) {
  kvtest::TempFolder dir;
  const CString path = Wide(dir.File("x.bin")).c_str();
  // Digits of either case are read, but FileToString writes uppercase, so the text comes back as
  // 0A1B.
  EXPECT_TRUE(KvFileStringData::StringToFile(L"0a1B", path));
  EXPECT_EQ(kvtest::ReadFile(dir.File("x.bin")), "\x0A\x1B");
  CString hex;
  EXPECT_TRUE(KvFileStringData::FileToString(path, hex));
  EXPECT_EQ(hex, CString(L"0A1B"));

  // Refused texts write nothing, not even an empty file.
  const CString other = Wide(dir.File("y.bin")).c_str();
  // Covers empty text, an odd number of digits, and a wrong character in first or second place.
  // The last two have an even length, so a check of length alone would let the space and the "0x"
  // through.
  for (const wchar_t* bad : {L"", L"0A1", L"0G", L"zz00", L" 1", L"0x"}) {
    EXPECT_FALSE(KvFileStringData::StringToFile(bad, other)) << CString(bad);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("y.bin")));
  EXPECT_FALSE(KvFileStringData::FileToString(Wide(dir.File("missing")).c_str(), hex));
  EXPECT_FALSE(KvFileStringData::StringToFile(L"00", Wide(dir.File("no/such/file")).c_str()));
}

TEST(KvFileStringData, Pieces) {
  kvtest::TempFolder dir;
  kvtest::WriteFile(dir.File("five"), "\x01\x02\x03\x04\x05");
  std::vector<CString> chunks;
  // The 4 counts hexadecimal digits, not bytes: five bytes are ten digits, cut into pieces of 4, 4
  // and 2.
  ASSERT_TRUE(KvFileStringData::FileToVectorString(Wide(dir.File("five")).c_str(), 4, chunks));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0], CString(L"0102"));
  EXPECT_EQ(chunks[1], CString(L"0304"));
  EXPECT_EQ(chunks[2], CString(L"05"));
  // A piece length of 0 is refused, and `chunks` must keep its earlier pieces, because the next
  // call writes them back to a file.
  EXPECT_FALSE(KvFileStringData::FileToVectorString(Wide(dir.File("five")).c_str(), 0, chunks));
  EXPECT_TRUE(KvFileStringData::VectorStringToFile(chunks, Wide(dir.File("copy")).c_str()));
  EXPECT_EQ(kvtest::ReadFile(dir.File("copy")), "\x01\x02\x03\x04\x05");
}

}  // namespace
