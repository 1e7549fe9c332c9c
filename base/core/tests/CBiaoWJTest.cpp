/*
 * Tests CBiaoWJ, which keeps rows of text in a file: which lines count as rows, when a file may be
 * created or replaced, how rows are encoded, and what Kv::ErrObj holds after a failure. The code
 * page and the error text belong to the process, so the fixture resets both after each test, even
 * one that stopped at a failed assertion.
 */
#include "base/core/CBiaoWJ.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "base/core/tests/KvTestFiles.h"

namespace {

class CBiaoWJTest : public ::testing::Test {
 protected:
  CString Path(const std::string& name) const {
    // The CString copies the text before the temporary wide string is destroyed.
    return std::filesystem::path(dir.File(name)).wstring().c_str();
  }
  void TearDown() override {
    Kv::SetAppCodePage(0);
    Kv::ErrObj().Clear();
  }
  kvtest::TempFolder dir;
};

TEST_F(CBiaoWJTest, CommentsAndEmptyLinesAreNoRows) {
  // Of the six lines only the padded list and the 3 are rows; an indented comment still counts as
  // a comment, and a bare line feed ends a line as well.
  kvtest::WriteFile(dir.File("t.txt"),
                    "// comment\r\n; comment\r\n\r\n   (1, 2) \t\r\n3\n  // indented comment\n");
  CBiaoWJ table;
  ASSERT_EQ(table.Open(Path("t.txt")), 1);
  ASSERT_EQ(table.GetRowCount(), 2);
  // The earlier text shows that GetRowAt replaces what the list held.
  CStrList row(L"unchanged");
  ASSERT_EQ(table.GetRowAt(0, row), 1);
  EXPECT_EQ(row.Data(), CString(L"(1, 2)"));
  EXPECT_EQ(row.GetIntAt(1), 2);
  ASSERT_EQ(table.GetRowAt(1, row), 1);
  EXPECT_EQ(row.Data(), CString(L"3"));
  CStrList untouched(L"x");
  // Two rows have the indexes 0 and 1, so 2 and -1 are refused and the list keeps its text.
  EXPECT_EQ(table.GetRowAt(2, untouched), 0);
  EXPECT_EQ(table.GetRowAt(-1, untouched), 0);
  EXPECT_EQ(untouched.Data(), CString(L"x"));
  CStringArray all;
  all.Add(L"old");
  EXPECT_EQ(table.GetAllRow(all), 1);
  // The result is 2 and not 3, because GetAllRow drops the entry that was there before.
  EXPECT_EQ(all.GetSize(), 2);
}

TEST_F(CBiaoWJTest, WritingRows) {
  CBiaoWJ table;
  ASSERT_EQ(table.Create(Path("w.txt"), 0), 1);
  EXPECT_EQ(table.WriteRow(L"a  "), 1);
  EXPECT_EQ(table.Close(), 1);
  // The trailing blanks of the row are gone and a CR LF has been added.
  EXPECT_EQ(kvtest::ReadFile(dir.File("w.txt")), "a\r\n");

  // A second argument of 0 refuses a file that exists; 1 replaces it.
  EXPECT_EQ(table.Create(Path("w.txt"), 0), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), L"文件:" + Path("w.txt") + L"已经存在!");
  ASSERT_EQ(table.Create(Path("w.txt"), 1), 1);
  EXPECT_EQ(table.WriteRow(L"b"), 1);
  table.Close();
  EXPECT_EQ(kvtest::ReadFile(dir.File("w.txt")), "b\r\n");

  // After Close there is no output file, so the row is refused with its own message.
  EXPECT_EQ(table.WriteRow(L"c"), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"没有文件被打开!"));
  EXPECT_EQ(table.Create(L"", 1), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"文件名为空"));
  // Permission to replace does not create missing folders.
  EXPECT_EQ(table.Create(Path("no/such/t.txt"), 1), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), L"打开文件:" + Path("no/such/t.txt") + L"失败!");
}

// A refused Create (empty path, or a file that exists and may not be replaced) leaves the
// output file open: later rows still go to it.
TEST_F(CBiaoWJTest, RefusedCreateKeepsTheOutputFileOpen) {
  kvtest::WriteFile(dir.File("other.txt"), "kept\r\n");
  CBiaoWJ table;
  ASSERT_EQ(table.Create(Path("w.txt"), 0), 1);
  EXPECT_EQ(table.WriteRow(L"a"), 1);
  EXPECT_EQ(table.Create(Path("other.txt"), 0), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), L"文件:" + Path("other.txt") + L"已经存在!");
  EXPECT_EQ(table.WriteRow(L"b"), 1);
  EXPECT_EQ(table.Create(Path("w.txt"), 0), 0);  // the open file itself
  EXPECT_EQ(table.Create(L"", 0), 0);
  EXPECT_EQ(table.WriteRow(L"c"), 1);
  EXPECT_EQ(table.Close(), 1);
  EXPECT_EQ(kvtest::ReadFile(dir.File("w.txt")), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(kvtest::ReadFile(dir.File("other.txt")), "kept\r\n");
  // Replacing the open file itself closes it first: the new file holds only the new rows.
  ASSERT_EQ(table.Create(Path("w.txt"), 0), 0);
  ASSERT_EQ(table.Create(Path("other.txt"), 1), 1);
  EXPECT_EQ(table.WriteRow(L"d"), 1);
  // Row d was already written to this file; creating it again discards that row, so only e is
  // left.
  ASSERT_EQ(table.Create(Path("other.txt"), 1), 1);
  EXPECT_EQ(table.WriteRow(L"e"), 1);
  table.Close();
  EXPECT_EQ(kvtest::ReadFile(dir.File("other.txt")), "e\r\n");
}

TEST_F(CBiaoWJTest, ChineseRowsRoundTripInTheApplicationCodePage) {
  CStringArray rows;
  // Holds an escaped quote inside a quoted item: the raw row must come back with its backslash,
  // while GetStrAt gives the item without it.
  rows.Add(L"(\"图层\" 1 \"线型\\\"X\")");
  rows.Add(L"\"°±×\" 2");
  for (UINT codePage : {0u, 936u, 65001u}) {
    Kv::SetAppCodePage(codePage);
    ASSERT_EQ(CBiaoWJ::Write(Path("cn.txt"), rows, 1), 1) << codePage;
    CStringArray back;
    ASSERT_EQ(CBiaoWJ::Read(Path("cn.txt"), back), 1);
    // The count is asserted first, since the next lines index both rows.
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], rows[0]) << codePage;
    EXPECT_EQ(back[1], rows[1]) << codePage;
    CBiaoWJ table;
    ASSERT_EQ(table.Open(Path("cn.txt")), 1);
    CStrList row;
    table.GetRowAt(0, row);
    EXPECT_EQ(row.GetStrAt(0), CString(L"图层"));
    EXPECT_EQ(row.GetStrAt(2), CString(L"线型\"X"));
  }
  Kv::SetAppCodePage(936);
  ASSERT_EQ(CBiaoWJ::Write(Path("cn.txt"), rows, 1), 1);
  // In code page 936 each of the two characters takes two bytes, so with the bracket and the quote
  // the first six bytes are fixed.
  EXPECT_EQ(kvtest::ReadFile(dir.File("cn.txt")).substr(0, 6), "(\"\xCD\xBC\xB2\xE3");
}

TEST_F(CBiaoWJTest, RowsTheCodePageCannotHoldAreRefused) {
  Kv::SetAppCodePage(936);
  CBiaoWJ table;
  ASSERT_EQ(table.Create(Path("bad.txt"), 1), 1);
  EXPECT_EQ(table.WriteRow(L"ok"), 1);
  // Cleared so that the message checked below can only come from the refused row.
  Kv::ErrObj().Clear();
  // Code page 936 has no code for this character. The whole row is refused, and not even its
  // convertible start reaches the file.
  EXPECT_EQ(table.WriteRow(L"emoji \U0001F600"), 0);
  EXPECT_FALSE(Kv::ErrObj().Get().IsEmpty());
  table.Close();
  EXPECT_EQ(kvtest::ReadFile(dir.File("bad.txt")), "ok\r\n");
}

TEST_F(CBiaoWJTest, ReadFailures) {
  CStringArray rows;
  rows.Add(L"kept");
  EXPECT_EQ(CBiaoWJ::Read(L"", rows), 0);
  // Read's message ends in an exclamation mark, unlike the one Create leaves for an empty name.
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"文件名为空!"));
  CBiaoWJ table;
  EXPECT_EQ(table.Open(Path("missing.txt")), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), L"打开文件:" + Path("missing.txt") + L"失败!");
  EXPECT_EQ(CBiaoWJ::Read(Path("missing.txt"), rows), 0);
  // Both failed reads left the caller's array alone, with its one entry.
  EXPECT_EQ(rows.GetSize(), 1);
}

TEST_F(CBiaoWJTest, OverlongLinesAreCut) {
  kvtest::WriteFile(dir.File("long.txt"), std::string(5000, '7') + "\r\n8\r\n");
  CStringArray rows;
  ASSERT_EQ(CBiaoWJ::Read(Path("long.txt"), rows), 1);
  // The 5000 digits are cut to 4094 and the rest of the line is dropped; if it were read on as a
  // further row, the count would be 3.
  ASSERT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(rows[0].GetLength(), 4094);
  EXPECT_EQ(rows[1], CString(L"8"));
}

}  // namespace
