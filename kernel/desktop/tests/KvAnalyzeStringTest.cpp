#include "kernel/desktop/KvAnalyzeString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AnalyzeString, SplitsAtEveryDelimiterAndGivesNoEmptyToken) {
  struct Row {
    const TCHAR* text;
    const TCHAR* delimiters;
    bool found;
    std::vector<CString> tokens;
  };
  const Row rows[] = {
      {_T("a,b,c"), _T(","), true, {_T("a"), _T("b"), _T("c")}},
      {_T(",,a,,b,"), _T(","), true, {_T("a"), _T("b")}},
      {_T("a;b c"), _T("; "), true, {_T("a"), _T("b"), _T("c")}},
      {_T("x/y(z)/图层"), _T("/"), true, {_T("x"), _T("y(z)"), _T("图层")}},
      {_T("alone"), _T(","), true, {_T("alone")}},
      {_T(",,,"), _T(","), false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.text).GetString());
    std::vector<CString> tokens{_T("left over")};
    EXPECT_EQ(KvT::AnalyzeString(row.text, row.delimiters, tokens), row.found);
    EXPECT_EQ(tokens, row.tokens);
  }
}

TEST(AnalyzeString, AnEmptyTextOrNoDelimitersLeaveTheTokensAlone) {
  for (const auto& [text, delimiters] :
       {std::pair<const TCHAR*, const TCHAR*>{_T(""), _T(",")}, {_T("a,b"), _T("")}}) {
    std::vector<CString> tokens{_T("kept")};
    EXPECT_FALSE(KvT::AnalyzeString(text, delimiters, tokens));
    EXPECT_EQ(tokens, std::vector<CString>{_T("kept")});
  }
}

}  // namespace
