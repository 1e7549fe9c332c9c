/*
 * Tests the MFC-style file classes, the Win32-style file calls and the path helpers against real
 * files in temporary folders. Most tests put bytes on disk with plain streams, act through the
 * interface under test, then read the raw bytes back, so an error in the tested code cannot hide
 * itself by being made twice. Failures are checked by their kind: the cause in a thrown
 * CFileException or the value of GetLastError. Tests that depend on the ANSI code page or the
 * environment set it for their own scope, and paths are built to suit either width of TCHAR.
 */
#include "platform/win/File.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads in binary, so CR LF pairs and zero bytes arrive as they are on disk. A file that cannot be
// opened also gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces any earlier content. The stream closes on return, so the bytes are on disk before the
// caller's next step.
void spit(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Turns a native path into a CString of the build's character type, so the same test source serves
// narrow and wide TCHAR.
CString T(const std::string& native) { return CString(WinFromNativePath<TCHAR>(native).c_str()); }

TEST(File, ReadWriteSeekAndLength) {
  kvtest::TempFolder dir;
  CString name = T(dir / "data.bin");
  {
    CFile f;
    ASSERT_TRUE(f.Open(name, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.GetPosition(), 11u);
    // Writing in the middle overwrites and does not insert: one byte at offset 6 turns "world"
    // into "World" and the length stays 11.
    f.Seek(6, CFile::begin);
    f.Write("W", 1);
    f.Close();
  }
  EXPECT_EQ(slurp(dir / "data.bin"), "hello World");
  CFile f(name, CFile::modeRead | CFile::shareDenyNone);
  char buf[32] = {};
  EXPECT_EQ(f.Read(buf, 5), 5u);
  // Read adds no terminator, so the count it returned sets the length of the string.
  EXPECT_EQ(std::string(buf, 5), "hello");
  EXPECT_EQ(f.SeekToEnd(), 11u);
  EXPECT_EQ(f.Read(buf, 5), 0u);  // at the end: nothing, no error
  f.SeekToBegin();
  EXPECT_EQ(f.GetPosition(), 0u);
  EXPECT_EQ(f.GetFileName(), CString(_T("data.bin")));
  EXPECT_EQ(f.GetFileTitle(), CString(_T("data")));
  EXPECT_EQ(f.GetFilePath(), name);
  // The flag is needed because a Seek that returned normally would skip the handler and its check.
  // CFileException is thrown by pointer, and the handler that catches it must release it with
  // Delete().
  bool threw = false;
  try {
    f.Seek(-5, CFile::begin);
  } catch (CFileException* e) {
    threw = true;
    EXPECT_EQ(e->m_cause, CFileException::badSeek);
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

TEST(File, OpenModes) {
  kvtest::TempFolder dir;
  spit(dir / "keep.txt", "abc");
  CFile f;
  // modeNoTruncate keeps the content.
  ASSERT_TRUE(f.Open(T(dir / "keep.txt"),
                     CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
  EXPECT_EQ(f.GetLength(), 3u);
  f.Close();
  // Without modeNoTruncate, modeCreate empties the existing file: the three bytes kept by the open
  // above are gone.
  ASSERT_TRUE(f.Open(T(dir / "keep.txt"), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(f.GetLength(), 0u);
  f.Close();
  CFileException error;
  EXPECT_FALSE(f.Open(T(dir / "missing.txt"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // A missing folder on the way is told apart from a missing file: "no/such" does not exist, so
  // the cause is badPath and not fileNotFound. The failed Open leaves f closed and ready for the
  // next try.
  EXPECT_FALSE(f.Open(T(dir / "no/such/dir.txt"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
  // The message has to name the file of the latest failure, "dir.txt", although the same error
  // object also took the earlier failure for "missing.txt".
  TCHAR message[256];
  EXPECT_TRUE(error.GetErrorMessage(message, 256));
  EXPECT_NE(CString(message).Find(_T("dir.txt")), -1);
  // A folder is not a file.
  EXPECT_FALSE(f.Open(T(dir.Path()), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  bool threw = false;
  // A constructor has no result to return, so this form throws where Open gives FALSE.
  try {
    CFile missing(T(dir / "missing.txt"), CFile::modeRead);
  } catch (CFileException* e) {
    threw = e->m_cause == CFileException::fileNotFound;
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

TEST(File, BackslashPathsAndStatus) {
  kvtest::TempFolder dir;
  spit(dir / "a.txt", "12345");
  // A backslash separates folders here too, and the full name reported below comes back with the
  // native slash.
  std::string back = dir.Path() + "\\a.txt";
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(T(back), st));
  EXPECT_EQ(st.m_size, 5u);
  EXPECT_EQ(CString(st.m_szFullName), T(dir / "a.txt"));
  EXPECT_EQ(st.m_attribute & CFile::directory, 0);
  EXPECT_GT(st.m_mtime.GetTime(), 0);
  ASSERT_TRUE(CFile::GetStatus(T(dir.Path()), st));
  EXPECT_EQ(st.m_size, 0u);  // a folder exists and has size 0
  EXPECT_NE(st.m_attribute & CFile::directory, 0);
  EXPECT_FALSE(CFile::GetStatus(T(dir / "nothing"), st));
}

TEST(File, RemoveAndRenameThrowOnFailure) {
  kvtest::TempFolder dir;
  spit(dir / "a", "1");
  spit(dir / "b", "2");
  CFile::Rename(T(dir / "a"), T(dir / "c"));
  EXPECT_EQ(slurp(dir / "c"), "1");
  // Rename never replaces an existing file.
  int cause = -1;
  try {
    CFile::Rename(T(dir / "c"), T(dir / "b"));
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::accessDenied);
  EXPECT_EQ(slurp(dir / "b"), "2");
  CFile::Remove(T(dir / "c"));
  cause = -1;
  try {
    CFile::Remove(T(dir / "c"));
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::fileNotFound);
}

// File content and the lines expected from it, without their line ends.
struct ReadCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(StdioFile, ReadsCrLfAndLf) {
  kvtest::CodePageScope acp(936);
  // A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, not three. A
  // last line without an end still counts, as "a\nb" shows. An empty file has no line, while a
  // single "\n" has one empty line.
  const ReadCase cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"", {}},
      {"\n", {""}},
      {"x\ry\n", {"x\ry"}},  // a lone CR is text
  };
  for (const auto& c : cases) {
    // A new folder for each row keeps one row's file from reaching the next.
    kvtest::TempFolder dir;
    spit(dir / "t.txt", c.bytes);
    CStdioFile f;
    ASSERT_TRUE(f.Open(T(dir / "t.txt"), CFile::modeRead | CFile::typeText));
    // Lines are collected as narrow text, so one table of expected values works for either
    // character type.
    std::vector<std::string> got;
    CString line;
    while (f.ReadString(line)) got.push_back(CStringA(line).GetString());
    EXPECT_EQ(got, c.lines) << c.bytes;
  }
}

TEST(StdioFile, WritesCrLfInTheAnsiCodePage) {
  kvtest::CodePageScope acp(936);
  kvtest::TempFolder dir;
  {
    CStdioFile f(T(dir / "w.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    // Text mode writes each "\n" as CR LF and adds nothing after "end". The two Chinese characters
    // become C4 E3 BA C3 in code page 936, whichever character type the CString holds.
    f.WriteString(_T("one\n"));
    f.WriteString(CString(L"\x4F60\x597D\n"));
    f.WriteString(_T("end"));
  }
  EXPECT_EQ(slurp(dir / "w.txt"), "one\r\n\xC4\xE3\xBA\xC3\r\nend");
  CStdioFile f(T(dir / "w.txt"), CFile::modeRead | CFile::typeText);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(_T("one")));
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(L"\x4F60\x597D"));
  // The buffer form keeps the line feed and turns CR LF into LF.
  f.SeekToBegin();
  // The size given to this form includes the terminator, so 8 leaves room for 7 characters and
  // "one\n" fits whole.
  TCHAR buf[8];
  ASSERT_NE(f.ReadString(buf, 8), nullptr);
  EXPECT_EQ(CString(buf), CString(_T("one\n")));
  ASSERT_NE(f.ReadString(buf, 3), nullptr);  // at most 2 characters
  // GetLength counts TCHARs, so the result is 2 both for two wide characters and for the two bytes
  // of one character in code page 936.
  EXPECT_EQ(CString(buf).GetLength(), 2);
  EXPECT_EQ(f.ReadString(buf, 1), nullptr);  // no room: nothing read
}

#ifndef KV_SERVER_FAMILY
// This test and the next pass wide literals straight to WriteString, so they are built only where
// KV_SERVER_FAMILY is not defined.
TEST(StdioFile, UnconvertibleTextThrows) {
  kvtest::CodePageScope acp(936);
  kvtest::TempFolder dir;
  CStdioFile f(T(dir / "bad.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
  int cause = -1;
  try {
    f.WriteString(L"\x0E01");  // not in code page 936
  } catch (CFileException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::genericException);
  // Closing first flushes whatever the file object might still hold, so the empty result proves
  // that the failed write left nothing behind.
  f.Close();
  EXPECT_EQ(slurp(dir / "bad.txt"), "");  // nothing half-written
}

// Binary mode stores the wide text as UTF-16 and leaves line ends alone: the CR LF in the file is
// the one in the string.
TEST(StdioFile, WideBinaryModeIsUtf16) {
  kvtest::TempFolder dir;
  {
    CStdioFile f(T(dir / "u.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString(L"a\x1F600\r\nb");
  }
  // U+1F600 lies above the 16-bit range and becomes the pair D83D DE00, low byte first. With a,
  // CR, LF and b at two bytes each, that makes 12 bytes. The length must be given because the
  // literal contains zero bytes, where a plain conversion would stop.
  EXPECT_EQ(slurp(dir / "u.txt"), std::string("a\0\x3D\xD8\x00\xDE\r\0\n\0b\0", 12));
  CStdioFile f(T(dir / "u.txt"), CFile::modeRead | CFile::typeBinary);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  // Reading joins the surrogate pair again and drops both CR and LF, although the file is not open
  // in text mode.
  EXPECT_EQ(line, CString(L"a\x1F600"));
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, CString(L"b"));
  EXPECT_FALSE(f.ReadString(line));
}
#endif

TEST(StdioFile, MixingReadsWithPositionAndBinaryRead) {
  kvtest::TempFolder dir;
  spit(dir / "m.txt", "first\r\nsecond\r\n");
  CStdioFile f(T(dir / "m.txt"), CFile::modeReadWrite | CFile::typeText);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  // "first" and its CR LF take 7 bytes. The position counts what the caller has consumed as bytes
  // in the file, not how far ahead the file object may have read.
  EXPECT_EQ(f.GetPosition(), 7u);
  char buf[3];
  EXPECT_EQ(f.Read(buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "sec");
  // Seven bytes of the first line and three of "second" put the position at 10, so X replaces the
  // "o". Going from reading to writing needs no Seek in between.
  f.Write("X", 1);  // lands at the logical position
  f.Close();
  EXPECT_EQ(slurp(dir / "m.txt"), "first\r\nsecXnd\r\n");
}

TEST(FileApi, HandlesAndSizes) {
  kvtest::TempFolder dir;
  std::string p = dir / "h.bin";
  HANDLE h =
      CreateFileA(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "abcdef", 6, &written, nullptr));
  EXPECT_EQ(written, 6u);
  // Starting from 99 shows that the call really stores a zero high half and does not leave the
  // variable alone.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(h, &high), 6u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));  // a closed handle is refused, not reused
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // CREATE_NEW on an existing file fails; CREATE_ALWAYS reports the replacement.
  EXPECT_EQ(CreateFileA(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  h = CreateFileA(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  // OPEN_ALWAYS succeeds on an existing file and still sets this code, so it is no sign of failure
  // here. The six bytes stay in place, which the read below depends on.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  LONG hi = 0;
  EXPECT_EQ(SetFilePointer(h, 2, &hi, FILE_BEGIN), 2u);
  char buf[8] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(h, buf, 8, &read, nullptr));
  // From offset 2 of "abcdef" only four bytes remain, so asking for eight succeeds with a short
  // count. The zeroed buffer supplies the terminator for the string check.
  EXPECT_EQ(read, 4u);
  EXPECT_STREQ(buf, "cdef");
  // The position is 6 after the read, so moving back by 100 would end before the start of the file
  // and is refused.
  EXPECT_EQ(SetFilePointer(h, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  CloseHandle(h);
  // A value that no open call returned is rejected as a handle.
  EXPECT_FALSE(ReadFile(reinterpret_cast<HANDLE>(0x1234), buf, 1, &read, nullptr));
}

// Appending writes at the end whatever the position; a link in the file's place is refused
// when asked, never written through; a temporary file is its user's alone.
TEST(FileApi, AppendNoLinkAndPrivateFiles) {
  kvtest::TempFolder dir;
  const std::string p = dir / "a.log", link = dir / "link.log", target = dir / "target";
  HANDLE h = CreateFileA(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteFile(h, "one\n", 4, nullptr, nullptr));
  CloseHandle(h);
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  // The mode shows that FILE_ATTRIBUTE_TEMPORARY gives the owner read and write and nobody else
  // anything.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (const char* more : {"two\n", "three\n"}) {
    h = CreateFileA(p.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Moves to the start on purpose: a handle opened with FILE_APPEND_DATA must still write at the
    // end, or "two" would replace "one".
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    EXPECT_TRUE(WriteFile(h, more, static_cast<DWORD>(std::strlen(more)), nullptr, nullptr));
    CloseHandle(h);
  }
  EXPECT_EQ(slurp(p), "one\ntwo\nthree\n");

  { std::ofstream(target) << "keep"; }
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  // The link is refused for opening and creating alike. CREATE_ALWAYS matters most: followed
  // through the link it would empty the target, which is why the target's content is checked after
  // the loop.
  for (DWORD disposition : {OPEN_ALWAYS, OPEN_EXISTING, CREATE_ALWAYS, CREATE_NEW}) {
    EXPECT_EQ(CreateFileA(link.c_str(), FILE_APPEND_DATA, 0, nullptr, disposition,
                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
              INVALID_HANDLE_VALUE)
        << disposition;
  }
  EXPECT_EQ(slurp(target), "keep");
  h = CreateFileA(link.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);  // followed when not asked otherwise
  CloseHandle(h);
}

TEST(FileApi, NamesFoldersAndAttributes) {
  kvtest::TempFolder dir;
  std::string sub = dir / "Sub";
  EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // CreateDirectoryA makes one level only: "x" does not exist, so "x/y" fails with the path error
  // and not with the one for an existing folder.
  EXPECT_FALSE(CreateDirectoryA((dir / "x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA(sub.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  spit(sub + "/f.txt", "data");
  // The file was made with a slash and is named with a backslash from here on, so each call below
  // also proves that both forms reach the same file.
  std::string f = sub + "\\f.txt";
  EXPECT_EQ(GetFileAttributesA(f.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA(f.c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA((dir / "none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(PathFileExistsA(f.c_str()));
  EXPECT_FALSE(PathFileExistsA((dir / "none").c_str()));
  // TRUE as the last argument means fail if the target exists: the first copy works and the same
  // call repeated does not.
  EXPECT_TRUE(CopyFileA(f.c_str(), (dir / "copy.txt").c_str(), TRUE));
  EXPECT_FALSE(CopyFileA(f.c_str(), (dir / "copy.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_FALSE(CopyFileA(f.c_str(), f.c_str(), FALSE));  // never onto itself
  EXPECT_EQ(slurp(sub + "/f.txt"), "data");
  EXPECT_EQ(slurp(dir / "copy.txt"), "data");
  // A plain move refuses an existing target. Only MOVEFILE_REPLACE_EXISTING lets the next call put
  // the copy in place of f.txt.
  EXPECT_FALSE(MoveFileA((dir / "copy.txt").c_str(), f.c_str()));
  EXPECT_TRUE(MoveFileExA((dir / "copy.txt").c_str(), f.c_str(), MOVEFILE_REPLACE_EXISTING));
  // The folder still holds f.txt, so it can be removed only after the file is deleted below.
  EXPECT_FALSE(RemoveDirectoryA(sub.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(DeleteFileA(sub.c_str()));  // folders are not deleted as files
  EXPECT_TRUE(DeleteFileA(f.c_str()));
  EXPECT_TRUE(RemoveDirectoryA(sub.c_str()));
}

// Hidden is kept beside the file under its own name: with read-only or alone, reported by the
// attribute query and the folder search, carried by a rename, gone with the file, cleared again.
TEST(FileApi, HiddenIsKeptBesideTheFileUnderItsName) {
  kvtest::TempFolder dir;
  const std::string f = dir / "plan.dwg.kvb.wg";
  const std::string sub = dir / "Sub";
  spit(f, "data");
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  // The rows run in order on the same two paths, and each starts from the attributes the row
  // before it left. A set call replaces the whole set: READONLY alone clears hidden, and NORMAL
  // clears both. ARCHIVE is accepted but not reported back.
  const struct {
    const std::string& path;
    DWORD set;
    DWORD got;
  } cases[] = {
      {f, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
      {f, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
      {f, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY},  // cleared on a read-only file
      {f, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},  // and set on one
      {f, FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL},
      {f, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_HIDDEN},
      {sub, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SetFileAttributesA(c.path.c_str(), c.set)) << c.set;
    EXPECT_EQ(GetFileAttributesA(c.path.c_str()), c.got) << c.set;
  }
  EXPECT_EQ(slurp(f), "data");

  // The name stays as it was: no file of another name appears, the search finds it hidden.
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir / "*").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // A map makes the comparison independent of the order in which the search returns the names.
  std::map<std::string, DWORD> found;
  do {
    found[data.cFileName] = data.dwFileAttributes;
  } while (FindNextFileA(h, &data));
  FindClose(h);
  found.erase(".");
  found.erase("..");
  // Comparing the whole map also catches extra entries, so nothing used to keep the hidden mark
  // may show up as a file in the folder.
  EXPECT_EQ(found,
            (std::map<std::string, DWORD>{{"Sub", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY},
                                          {"plan.dwg.kvb.wg", FILE_ATTRIBUTE_HIDDEN}}));

  const std::string moved = sub + "/moved.wg";
  ASSERT_TRUE(MoveFileA(f.c_str(), moved.c_str()));
  EXPECT_EQ(GetFileAttributesA(moved.c_str()), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(DeleteFileA(moved.c_str()));
  // A new file under the name of the deleted hidden one must start out normal; a mark left behind
  // would hide it.
  spit(moved, "new");
  EXPECT_EQ(GetFileAttributesA(moved.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(SetFileAttributesA((dir / "none").c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileApi, FindFilesIgnoresCase) {
  kvtest::TempFolder dir;
  spit(dir / "B.TXT", "");
  spit(dir / "a.txt", "12");
  spit(dir / "c.dat", "");
  std::string pattern = dir.Path() + "\\*.Txt";
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(pattern.c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The first match arrives with FindFirstFileA itself, so it has to be stored before the loop
  // asks for the next.
  std::vector<std::string> names{data.cFileName};
  // The size of 2 belongs to a.txt. It comes first although B.TXT was made earlier and has the
  // smaller first byte, so the order ignores case as well.
  EXPECT_EQ(data.nFileSizeLow, 2u);
  while (FindNextFileA(h, &data)) names.push_back(data.cFileName);
  // FindNextFileA also returns FALSE on an error; this code tells the normal end of the list from
  // a failure. It must be read before another call can change it.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "B.TXT"}));
  EXPECT_EQ(FindFirstFileA((dir / "*.zip").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The folder itself is found without regard to case too.
  std::string upper =
      dir.Path() + "/../" + dir.Path().substr(dir.Path().find_last_of('/') + 1) + "/C.DAT";
  h = FindFirstFileA(upper.c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The path leaves the folder through ".." and comes back by its name. The result carries the
  // name as stored, not the spelling that was asked for.
  EXPECT_STREQ(data.cFileName, "c.dat");
  FindClose(h);
}

TEST(FileApi, TempFolderIsPrivate) {
  kvtest::TempFolder root;
  const char* old = std::getenv("TMPDIR");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", root.Path().c_str(), 1);
  char buf[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, buf);
  ASSERT_GT(n, 0u);
  std::string temp(buf, n);
  EXPECT_EQ(temp.back(), '/');
  // Searching backwards from index 0 can match only at the start, so a result of 0 means the path
  // begins with the root folder.
  EXPECT_EQ(temp.rfind(root.Path(), 0), 0u);
  struct stat st;
  ASSERT_EQ(::stat(temp.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A widened mode is narrowed again.
  ::chmod(temp.c_str(), 0755);
  // The second call finds the folder already there, gives the same length and has to set the mode
  // back to 0700.
  EXPECT_EQ(GetTempPathA(MAX_PATH, buf), n);
  ::stat(temp.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Too small a buffer: the size needed with the terminator, nothing written.
  buf[0] = '#';
  // On success the count leaves out the terminator, but the size asked for includes it, hence n +
  // 1.
  EXPECT_EQ(GetTempPathA(3, buf), n + 1);
  EXPECT_EQ(buf[0], '#');
  // A link planted in place of the folder is refused.
  ::rmdir(temp.substr(0, temp.size() - 1).c_str());
  ::symlink(root.Path().c_str(), temp.substr(0, temp.size() - 1).c_str());
  EXPECT_EQ(GetTempPathA(MAX_PATH, buf), 0u);
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

// The folder the programs keep their logs in: "kvcad" in $XDG_STATE_HOME when that is an
// absolute path, else in ~/.local/state, made with the folders above it and private to the
// user; none without either, and none where a link stands in its place.
TEST(FileApi, StateFolderIsPrivateUnderTheUsersStateFolder) {
  kvtest::TempFolder root;
  const std::string home = root / "home \xC3\x9C";
  // A value starting with "/" is placed below the test's root. The relative "state" is passed on
  // as it stands and must be ignored in favour of the home folder.
  const struct {
    const char* what;
    const char* state;
    const char* home;
    std::string folder;
  } cases[] = {
      {"state home", "/state", nullptr, root / "state/kvcad/"},
      {"relative state home", "state", "/home \xC3\x9C", home + "/.local/state/kvcad/"},
      {"home", nullptr, "/home \xC3\x9C", home + "/.local/state/kvcad/"},
      {"neither", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string state = c.state == nullptr  ? std::string()
                              : c.state[0] == '/' ? root.Path() + c.state
                                                  : std::string(c.state);
    kvtest::EnvironmentScope stateScope("XDG_STATE_HOME", c.state ? state.c_str() : nullptr);
    const std::string user = c.home != nullptr ? root.Path() + c.home : std::string();
    kvtest::EnvironmentScope homeScope("HOME", c.home ? user.c_str() : nullptr);
    EXPECT_EQ(WinStateFolder(), c.folder);
    if (c.folder.empty()) continue;
    struct stat st;
    // lstat looks at the entry itself, so a link to a folder would not pass as a folder.
    ASSERT_EQ(::lstat(c.folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // A link planted in place of the folder is refused.
  kvtest::EnvironmentScope stateScope("XDG_STATE_HOME", root / "planted");
  ASSERT_EQ(::mkdir((root / "planted").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(root.Path().c_str(), (root / "planted/kvcad").c_str()), 0);
  EXPECT_EQ(WinStateFolder(), "");
}

struct SplitCase {
  const char* path;
  const char* drive;
  const char* dir;
  const char* name;
  const char* ext;
};

TEST(Paths, SplitPath) {
  // The extension starts at the last dot of the last part: "file.tar.gz" gives ".gz", ".hidden" is
  // all extension, and the dot in "dir.d/name" belongs to the folder. The four pieces put together
  // give the path again.
  const SplitCase cases[] = {
      {"C:\\dir\\sub\\file.tar.gz", "C:", "\\dir\\sub\\", "file.tar", ".gz"},
      {"/usr/lib/x.so", "", "/usr/lib/", "x", ".so"},
      {"noext", "", "", "noext", ""},
      {"dir.d/name", "", "dir.d/", "name", ""},
      {".hidden", "", "", "", ".hidden"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    EXPECT_EQ(_splitpath_s(c.path, drive, sizeof drive, dir, sizeof dir, name, sizeof name, ext,
                           sizeof ext),
              0);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  char small[3];
  char name[_MAX_FNAME] = "x";
  // "longname" needs 9 bytes with its terminator and gets 3. The call fails and leaves the buffer
  // empty, not cut short. Pieces passed as null with size 0 are skipped.
  EXPECT_EQ(_splitpath_s("a/longname.txt", nullptr, 0, nullptr, 0, small, sizeof small, nullptr, 0),
            ERANGE);
  EXPECT_STREQ(small, "");
  // A null buffer with a size other than 0 contradicts itself and is refused as an invalid
  // argument.
  EXPECT_EQ(_splitpath_s("a", nullptr, 5, nullptr, 0, name, sizeof name, nullptr, 0), EINVAL);
  wchar_t wname[_MAX_FNAME], wext[_MAX_EXT];
  _wsplitpath(L"d:\\a\\b.c", nullptr, nullptr, wname, wext);
  EXPECT_STREQ(wname, L"b");
  EXPECT_STREQ(wext, L".c");
}

TEST(Paths, NativeFormsAndWildcards) {
  kvtest::CodePageScope acp(936);
  EXPECT_EQ(WinNativePath(L"a\\b\\\x4F60.txt"), "a/b/\xE4\xBD\xA0.txt");
  // Narrow paths are the file system's UTF-8 bytes, never text of the ANSI code page.
  EXPECT_EQ(WinNativePath("a\\\xE4\xBD\xA0"), "a/\xE4\xBD\xA0");
  EXPECT_EQ(WinNarrowPath("/x/\xE4\xBD\xA0"), "/x/\xE4\xBD\xA0");
  EXPECT_EQ(WinWidePath("/x/\xE4\xBD\xA0"), L"/x/\x4F60");
  // "." and doubled slashes drop out, ".." removes the "b" before it, and the closing slash stays.
  // At the root ".." has nothing to remove.
  EXPECT_EQ(WinAbsolutePath("/a/./b/../c//d/"), "/a/c/d/");
  EXPECT_EQ(WinAbsolutePath("/.."), "/");
  EXPECT_TRUE(WinWildcardMatch("*.txt", "A.TXT"));
  EXPECT_TRUE(WinWildcardMatch("a?c*", "abcdef"));
  // As in Windows patterns, ".*" also matches a name without a dot, while "?" needs exactly one
  // character.
  EXPECT_TRUE(WinWildcardMatch("*.*", "noext"));
  EXPECT_TRUE(WinWildcardMatch("name.*", "name"));
  EXPECT_FALSE(WinWildcardMatch("*.txt", "a.txt.bak"));
  EXPECT_FALSE(WinWildcardMatch("a?", "a"));
}

// A name in the user's language, as the family's path text: a narrow path is UTF-8 as it
// stands, a wide one the same characters.
CString PathText(const std::string& utf8) {
  // This is not a template, so the branch that is not taken is still type-checked. The casts keep
  // it valid for the other character type.
  if constexpr (sizeof(TCHAR) == 1)
    return CString(reinterpret_cast<LPCTSTR>(utf8.c_str()));
  else
    return CString(reinterpret_cast<LPCTSTR>(WinMultiByteToWide(utf8, CP_UTF8).c_str()));
}

// German, Chinese and blank-holding names reach the file system as the UTF-8 bytes a user
// types and a folder listing shows, whatever the ANSI code page: every call finds the file
// under the name it was made with, in either character type, and the folder search, the file's
// own path and the temporary folder give the name back as it was.
TEST(Paths, NamesInTheUsersLanguageStandAsTheFileSystemNamesThem) {
  // The first name is split after \x9C because a hex escape takes every hex digit that follows,
  // and the "b" would become part of it.
  const char* const names[] = {
      "\xC3\x9C"
      "bersicht.dxf",
      "\xE5\x9B\xBE\xE7\xBA\xB8 "
      "\xE4\xB8\x80.dxf",
      "a plan with blanks.dxf"};
  for (const UINT codePage : {936u, 1252u}) {
    kvtest::CodePageScope acp(codePage);
    kvtest::TempFolder dir;
    for (const std::string name : names) {
      SCOPED_TRACE(std::to_string(codePage) + " " + name);
      const std::string native = dir / name;
      const CString path = PathText(native);
      // A native path passes through unchanged, also when it goes to wide text and back. Code page
      // 936 or 1252 would alter these bytes if either took part.
      EXPECT_EQ(WinNativePath(native), native);
      EXPECT_EQ(WinNativePath(WinWidePath(native)), native);
      {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write("drawing", 7);
        EXPECT_EQ(file.GetFilePath(), path);
      }
      EXPECT_EQ(slurp(native), "drawing");
      CFileStatus status;
      ASSERT_TRUE(CFile::GetStatus(path, status));
      EXPECT_EQ(CString(status.m_szFullName), path);
      EXPECT_EQ(GetFileAttributesA(native.c_str()), FILE_ATTRIBUTE_NORMAL);
      EXPECT_EQ(GetFileAttributesW(WinWidePath(native).c_str()), FILE_ATTRIBUTE_NORMAL);
      EXPECT_TRUE(PathFileExistsA((dir.Path() + "\\" + name).c_str()));

      WIN32_FIND_DATA found;
      // A pattern without wildcards finds the one file and returns its name without the folder.
      HANDLE h = FindFirstFile(path, &found);
      ASSERT_NE(h, INVALID_HANDLE_VALUE);
      EXPECT_EQ(CString(found.cFileName), PathText(name));
      FindClose(h);

      const std::string copy = dir / ("copy of " + name);
      EXPECT_TRUE(CopyFile(path, PathText(copy), TRUE));
      EXPECT_EQ(slurp(copy), "drawing");
      const std::string folder = dir / ("folder " + name);
      EXPECT_TRUE(CreateDirectory(PathText(folder), nullptr));
      // The narrow and wide calls are mixed on purpose: what one makes, the other must find under
      // the same name.
      EXPECT_TRUE(MoveFileA(copy.c_str(), (folder + "/" + name).c_str()));
      EXPECT_EQ(slurp(folder + "/" + name), "drawing");
      EXPECT_TRUE(DeleteFileW(WinWidePath(folder + "/" + name).c_str()));
      EXPECT_TRUE(RemoveDirectoryA(folder.c_str()));
      EXPECT_TRUE(DeleteFile(path));
      // Asks the system directly, so the deletion is not confirmed by the code under test.
      EXPECT_NE(::access(native.c_str(), F_OK), 0);

      // The temporary folder below a system folder of such a name.
      const std::string system = dir.MakeFolder("tmp " + name);
      kvtest::EnvironmentScope tmp("TMPDIR", system);
      TCHAR buffer[MAX_PATH];
      const DWORD n = GetTempPath(MAX_PATH, buffer);
      ASSERT_GT(n, 0u);
      EXPECT_EQ(CString(buffer), PathText(WinTempFolder()));
      EXPECT_EQ(WinTempFolder().rfind(system + "/", 0), 0u);
    }
  }
}

TEST(Paths, WildcardsMeetStarsAndQuestionMarksInNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // The stars and question marks of the pattern meet literal stars in the names. For "*x" and
  // "*ax" the pattern's star must take both "*" and "a"; if it were compared as an ordinary
  // character it would take only the first, and "x" would then fail against "a".
  const Case cases[] = {
      {"*x", "*ax", true},    {"*x", "*x", true},       {"a*", "a*b", true},
      {"*a*", "**a**", true}, {"?x", "*x", true},       {"*b", "*a", false},
      {"a*c", "a*b", false},  {"*.txt", "*.TXT", true}, {"x*", "*x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WinWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileApi, CurrentDirectory) {
  kvtest::TempFolder dir;
  char old[4096];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  EXPECT_TRUE(SetCurrentDirectoryA(dir.Path().c_str()));
  wchar_t buf[MAX_PATH];
  // The result excludes the terminator, while the query with size 0 below returns the space needed
  // with it, one more.
  DWORD n = GetCurrentDirectoryW(MAX_PATH, buf);
  EXPECT_EQ(std::wstring(buf, n), WinWidePath(dir.Path()));
  EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), n + 1);
  // The current directory belongs to the whole process, so it is put back for the tests that run
  // later.
  ASSERT_EQ(::chdir(old), 0);
}

}  // namespace
