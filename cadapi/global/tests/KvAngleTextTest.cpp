// The degree sign of the server family's angle texts.
#include "cadapi/global/KvAngleText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/CodePage.h"

namespace {

std::string Degree() {
  const wchar_t degree[] = {0x00B0};
  char bytes[8] = {};
  const int n = WideCharToMultiByte(GetACP(), 0, degree, 1, bytes, sizeof bytes, nullptr, nullptr);
  return n > 0 ? std::string(bytes, static_cast<size_t>(n)) : std::string(1, '\xB0');
}

TEST(DegreeSign, EveryDBecomesOneDegreeSign) {
  const std::string deg = Degree();
  ASSERT_FALSE(deg.empty());
  struct Row {
    const char* text;
    std::string expanded;
  };
  const Row rows[] = {
      {"45d30'", "45" + deg + "30'"},
      {"N 45d W", "N 45" + deg + " W"},
      {"12D5'10\"", "12" + deg + "5'10\""},
      {"no sign", "no sign"},
      {"", ""},
      // A "%%d" already in the text keeps its percent signs: only the d is expanded.
      {"45%%d", "45%%" + deg},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Kv::ExpandDegreeSign(row.text), KvStringA(row.expanded));
  }
  EXPECT_EQ(Kv::ExpandDegreeSign(nullptr), KvStringA());
}

// The expansion used to be written back into the caller's buffer, which had to hold the longer
// result; the new text is as long as it needs to be, however many signs the text has.
TEST(DegreeSign, TheResultGrowsWithoutACallerBuffer) {
  const std::string deg = Degree();
  const std::string many(4096, 'd');
  const KvStringA expanded = Kv::ExpandDegreeSign(many.c_str());
  ASSERT_EQ(expanded.size(), many.size() * deg.size());
  for (size_t i = 0; i < many.size(); ++i)
    ASSERT_EQ(expanded.compare(i * deg.size(), deg.size(), deg), 0) << i;
}

// The code page's own sign, or the byte 0xB0 when the code page has none.
TEST(DegreeSign, FollowsTheActiveCodePage) {
  const UINT saved = GetACP();
  WinSetACP(1252);
  EXPECT_EQ(Kv::ExpandDegreeSign("1d"), KvStringA("1\xB0"));
  WinSetACP(65001);
  EXPECT_EQ(Kv::ExpandDegreeSign("1d"), KvStringA("1\xC2\xB0"));
  WinSetACP(saved);
}

}  // namespace
