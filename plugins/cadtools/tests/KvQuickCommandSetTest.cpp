// The quick-command settings: the edit of an alias and the file written from the maps, read back
// by the quick-command reader, checked by iconv as GBK text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/testing/CodePageScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "plugins/cadtools/KvQuickCommandSet.h"

namespace {

using cadtools::KvQuickCommandSet;

// Two categories; one command without a description and one whose aliases a case removes.
const wchar_t* const kSource =
    L"(\"绘图\")\r\n"
    L"(\"Kv_Line,画直线\" \"L\" \"LINE\")\r\n"
    L"(\"Kv_Circle\" \"C\")\r\n"
    L"(\"Kv_Arc,圆弧\" \"A\")\r\n"
    L"(\"编辑\")\r\n"
    L"(\"Kv_Move,移动\" \"M\")\r\n";

// A row as the reader takes it: ^\("[^"]*"( "[^"]*")*\)\r$ (the standard regex stays out of
// the warning-strict build).
bool IsQuotedRow(const std::string& line) {
  if (line.size() < 5 || line.front() != '(' || line.substr(line.size() - 2) != ")\r") return false;
  size_t at = 1;
  const size_t end = line.size() - 2;
  for (bool first = true; at < end; first = false) {
    if (!first && line[at++] != ' ') return false;
    if (at >= end || line[at++] != '"') return false;
    const size_t close = line.find('"', at);
    if (close == std::string::npos || close >= end) return false;
    at = close + 1;
  }
  return at == end;
}

class QuickCommandFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    std::ofstream(m_folder.File("source.txt"), std::ios::binary)
        << WinWideToMultiByte(kSource, 936);
    ASSERT_TRUE(m_set.Read(Path("source.txt")));
  }
  CString Path(const std::string& name) const {
    return CString(WinMultiByteToWide(m_folder.File(name), CP_UTF8).c_str());
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(m_folder.File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  kvtest::CodePageScope m_codePage{936};
  kvtest::TempFolder m_folder{"kvquickcmd"};
  KvQuickCommandSet m_set;
};

TEST_F(QuickCommandFile, WrittenFileIsGbkRowsAndReadsBackIntoTheSameMaps) {
  CString message;
  ASSERT_EQ(m_set.EndEdit(_T("li"), _T(""), _T("Kv_Line"), message), 0);
  ASSERT_TRUE(m_set.Remove(_T("a")));
  ASSERT_TRUE(m_set.Write(Path("out.txt"), message)) << message.GetString();

  const std::string bytes = Bytes("out.txt");
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(kvtest::CommandOutput("iconv -f GBK -t UTF-8 '" + m_folder.File("out.txt") +
                                  "' >/dev/null 2>&1; echo $?"),
            "0\n");
  std::istringstream lines(bytes);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(IsQuotedRow(line)) << line;
    ++count;
  }
  // The arc lost its only alias, so its row is gone; the circle has no description, no comma.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(bytes.find(WinWideToMultiByte(L"Kv_Arc", 936)), std::string::npos);
  EXPECT_NE(bytes.find("(\"Kv_Circle\" \"C\")\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(WinWideToMultiByte(L"(\"Kv_Line,画直线\" \"L\" \"LI\" \"LINE\")\r\n", 936)),
            std::string::npos);

  KvQuickCommandSet reread;
  ASSERT_TRUE(reread.Read(Path("out.txt")));
  EXPECT_EQ(reread.Aliases(), m_set.Aliases());
  // A command left without aliases is not written, so its category no longer lists it.
  EXPECT_EQ(reread.Categories().at(_T("绘图")),
            (std::vector<CString>{_T("Kv_Line"), _T("Kv_Circle")}));
  EXPECT_EQ(reread.Categories().at(_T("编辑")), std::vector<CString>{_T("Kv_Move")});
  EXPECT_EQ(reread.Commands().at(_T("Kv_Line")),
            (std::vector<CString>{_T("画直线"), _T("L"), _T("LI"), _T("LINE")}));
}

struct EditCase {
  const TCHAR* newText;
  const TCHAR* previous;
  int answer;
  const TCHAR* message;
};

TEST_F(QuickCommandFile, AnEditTakesOnlyAliasesTheFileCanHoldAndNoneInUse) {
  const EditCase cases[] = {
      {_T(""), _T(""), -1, _T("快捷命令无效")},
      {_T("l i"), _T(""), -1, _T("快捷命令无效")},
      {_T("l\"x"), _T(""), -1, _T("快捷命令无效")},
      {_T("m"), _T(""), -1, _T("快捷命令:M已经在命令:Kv_Move中使用")},
      {_T("ln"), _T(""), 0, _T("")},
  };
  for (const EditCase& c : cases) {
    CString message;
    EXPECT_EQ(m_set.EndEdit(c.newText, c.previous, _T("Kv_Line"), message), c.answer) << c.newText;
    EXPECT_STREQ(message.GetString(), c.message) << c.newText;
  }
  EXPECT_EQ(m_set.Aliases().at(_T("LN")), CString(_T("Kv_Line")));
  EXPECT_EQ(m_set.Aliases().size(), 6u);
}

TEST(QuickCommandRow, TheRowCheckTakesOnlyQuotedFieldsInParentheses) {
  const std::pair<const char*, bool> cases[] = {
      {"(\"a\")\r", true},
      {"(\"a,b\" \"X\" \"Y\")\r", true},
      {"(\"a\" \"\")\r", true},
      {"(\"a\")", false},
      {"(\"a\"  \"X\")\r", false},
      {"(\"a\" X)\r", false},
      {"(\"a\" \"X\"\"\")\r", false},
  };
  for (const auto& [line, ok] : cases) EXPECT_EQ(IsQuotedRow(line), ok) << line;
}

TEST_F(QuickCommandFile, RenamingAnAliasKeepsItsOwnCommand) {
  CString message;
  ASSERT_EQ(m_set.EndEdit(_T("mv"), _T("m"), _T("Kv_Line"), message), 0);
  EXPECT_EQ(m_set.Aliases().count(_T("M")), 0u);
  EXPECT_EQ(m_set.AliasesOf(_T("Kv_Move")), std::vector<CString>{_T("MV")});
}

TEST_F(QuickCommandFile, AFileThatCannotBeMadeFailsAndLeavesThePreviousOne) {
  CString message;
  ASSERT_TRUE(m_set.Write(Path("kept.txt"), message));
  const std::string before = Bytes("kept.txt");
  EXPECT_FALSE(m_set.Write(Path("missing/out.txt"), message));
  EXPECT_STREQ(message.GetString(), _T("写配制文件失败"));
  EXPECT_EQ(Bytes("kept.txt"), before);
  KvQuickCommandSet unread;
  EXPECT_FALSE(unread.Read(Path("none.txt")));
  EXPECT_TRUE(unread.Categories().empty());
}

}  // namespace
