// The exported list texts and row files as their callers read them: menu rows by keyword and
// index, argument texts by item kind.
#include "drawcore/analysis/KvStrList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "drawcore/analysis/KvStrListFile.h"
#include "platform/testing/TempFolder.h"

namespace {

// The outer parentheses and the quotes are dropped from the items, but a nested list keeps its
// parentheses, which is what lets its text be read again as a list.
TEST(KvStrList, FiveItemsOfEveryKind) {
  KvStrList list(_T("(1, 2.5, \"a b\", (x y), nil)"));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetIntAt(0), 1);
  EXPECT_DOUBLE_EQ(list.GetDoubleAt(1), 2.5);
  EXPECT_EQ(list.GetStrAt(2), CString(_T("a b")));
  EXPECT_EQ(list.GetStrAt(3), CString(_T("(x y)")));
  EXPECT_EQ(list.GetStrAt(4), CString(_T("Nil")));
  // A sub-list reads again as a list of its own.
  KvStrList inner(list.GetStrAt(3));
  EXPECT_EQ(inner.GetCount(), 0) << "bare words end a list";
  // Item 0 of the outer list is the text "(3 4)", so the inner list holds 3 and 4, and index 1
  // gives 4.
  KvStrList numbers(KvStrList(_T("((3 4) 5)")).GetStrAt(0));
  EXPECT_EQ(numbers.GetCount(), 2);
  EXPECT_EQ(numbers.GetIntAt(1), 4);
}

// The count is for the whole text; item, number and integer are three readings of the one item at
// index.
struct ListCase {
  const TCHAR* text;
  int count;
  int index;
  const TCHAR* item;
  double number;
  int integer;
};

TEST(KvStrList, CountsItemsAndNumbers) {
  // Returned by both number getters when the item is not a number or the index is outside the
  // list. The text getter gives an empty string for such an index.
  const int no = -999999999;
  const ListCase cases[] = {
      // Blanks alone separate as commas do.
      {_T("1 2.5 \"a b\" (x y) nil"), 5, 1, _T("2.5"), 2.5, 2},
      {_T("1,2.5,\"a b\",(x y),nil"), 5, 4, _T("Nil"), no, no},
      {_T(".5"), 1, 0, _T("0.5"), 0.5, 0},
      {_T("+7"), 1, 0, _T("7"), 7.0, 7},
      {_T("-.5"), 1, 0, _T("-0.5"), -0.5, 0},
      // A bare word first: no items at all.
      {_T("abc 1 2"), 0, 0, _T(""), no, no},
      {_T("(abc, 1)"), 0, 0, _T(""), no, no},
      // Quotes go before the number test.
      {_T("(\"12\")"), 1, 0, _T("12"), 12.0, 12},
      {_T("(\"1x\")"), 1, 0, _T("1x"), no, no},
      {_T("(1 2)"), 2, 5, _T(""), no, no},
      {_T("(1 2)"), 2, -1, _T(""), no, no},
      {_T(""), 0, 0, _T(""), no, no},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.text) << " item " << c.index);
    KvStrList list;
    list.Init(c.text);
    // Data returns the text as it was given, while items are rewritten: ".5" stays ".5" here but
    // its item reads "0.5".
    EXPECT_EQ(list.Data(), CString(c.text));
    EXPECT_EQ(list.GetCount(), c.count);
    EXPECT_EQ(list.GetStrAt(c.index), CString(c.item));
    EXPECT_DOUBLE_EQ(list.GetDoubleAt(c.index), c.number);
    // The integer reading cuts the fraction off towards zero, so 2.5 gives 2 and -0.5 gives 0.
    EXPECT_EQ(list.GetIntAt(c.index), c.integer);
  }
}

// Writes row files byte for byte into a temporary folder and holds the global code page and error
// object in a known state around each test.
class KvStrListFileTest : public ::testing::Test {
 protected:
  CString Write(const std::string& name, const std::string& bytes) {
    return std::filesystem::path(dir.Write(name, bytes)).wstring().c_str();
  }
  // Row files are read in the application code page.
  void SetUp() override { Kv::SetAppCodePage(936); }
  // Both are shared by the whole process, so a code page or message left behind would reach later
  // tests.
  void TearDown() override {
    Kv::SetAppCodePage(0);
    Kv::ErrObj().Clear();
  }
  kvtest::TempFolder dir{"kvstrlist"};
};

TEST_F(KvStrListFileTest, MenuRowsReadByKeywordAndIndex) {
  const CString path = Write("menu.mnu",
                             "// the menu\r\n"
                             "; a comment\r\n"
                             "\r\n"
                             "  (\"POPMENUS\" \"\xCE\xC4\xBC\xFE\")\t\r\n"
                             "(\"SEPARATOR\")\n"
                             "(\"POPMENUE\", 3)\n");
  KvStrListFile file;
  // Six lines give three rows: the two comment lines and the blank one are skipped, and both kinds
  // of line ending are accepted.
  ASSERT_EQ(file.Open(path), 1);
  ASSERT_EQ(file.GetRowCount(), 3);
  KvStrList row;
  ASSERT_EQ(file.GetRowAt(0, row), 1);
  EXPECT_EQ(row.GetStrAt(0), CString(_T("POPMENUS")));
  // The four high bytes in the file become these two characters only under code page 936, which
  // SetUp has set.
  EXPECT_EQ(row.GetStrAt(1), CString(L"\x6587\x4EF6"));
  ASSERT_EQ(file.GetRowAt(2, row), 1);
  EXPECT_EQ(row.GetStrAt(0), CString(_T("POPMENUE")));
  EXPECT_EQ(row.GetIntAt(1), 3);
  // Past the rows: 0, the list keeps its text.
  EXPECT_EQ(file.GetRowAt(3, row), 0);
  // The text is still that of row 2, read before the failed call, without its line ending.
  EXPECT_EQ(row.Data(), CString(_T("(\"POPMENUE\", 3)")));

  CStringArray rows;
  rows.Add(_T("left over"));
  EXPECT_EQ(file.GetAllRow(rows), 1);
  // A size of 3 rather than 4 shows that GetAllRow replaces what the array held.
  ASSERT_EQ(rows.GetSize(), 3);
  EXPECT_EQ(rows.GetAt(1), CString(_T("(\"SEPARATOR\")")));
  // Closing keeps the rows.
  EXPECT_EQ(file.Close(), 1);
  EXPECT_EQ(file.GetRowCount(), 3);
}

TEST_F(KvStrListFileTest, OpeningAgainReplacesTheRowsAndFailuresLeaveNone) {
  KvStrListFile file;
  ASSERT_EQ(file.Open(Write("a.txt", "1\n2\n")), 1);
  EXPECT_EQ(file.GetRowCount(), 2);
  // Comment and blank lines only: read, and no rows.
  ASSERT_EQ(file.Open(Write("comments.txt", "// one\n;two\n  \t \r\n\n  // three\n")), 1);
  EXPECT_EQ(file.GetRowCount(), 0);

  // A good file is opened again before each failing call, so that the zero count afterwards comes
  // from the failure and not from rows that were never there.
  ASSERT_EQ(file.Open(Write("a.txt", "1\n2\n")), 1);
  EXPECT_EQ(file.Open(CString()), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"文件名为空!"));
  EXPECT_EQ(file.GetRowCount(), 0);

  ASSERT_EQ(file.Open(Write("a.txt", "1\n2\n")), 1);
  const CString missing = std::filesystem::path(dir.File("missing.txt")).wstring().c_str();
  EXPECT_EQ(file.Open(missing), 0);
  // The message contains the path exactly as it was passed to Open.
  EXPECT_EQ(Kv::ErrObj().Get(), L"打开文件:" + missing + L"失败!");
  EXPECT_EQ(file.GetRowCount(), 0);
}

// Either result is accepted for the line of 10000 digits, as long as it is consistent: success
// must keep the first row intact, and failure must leave no rows.
TEST_F(KvStrListFileTest, AnOverlongLineNeitherHangsNorReadsPastItsBuffer) {
  const std::string longLine(10000, '7');
  KvStrListFile file;
  const int opened = file.Open(Write("long.txt", "1\n" + longLine + "\n2\n"));
  if (opened == 1) {
    // A lower bound only, since the rows "1" and "2" must be there while the number of rows made
    // from the long line is left open.
    EXPECT_GE(file.GetRowCount(), 2);
    KvStrList row;
    EXPECT_EQ(file.GetRowAt(0, row), 1);
    EXPECT_EQ(row.GetIntAt(0), 1);
  } else {
    EXPECT_EQ(file.GetRowCount(), 0);
  }
}

}  // namespace
