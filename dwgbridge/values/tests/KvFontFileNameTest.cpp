// Only bare file names from a drawing may form font paths and download addresses.
#include "dwgbridge/values/KvFontFileName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dwgbridge/values/KvOdText.h"

namespace {

// Every name is checked in two forms, as a UTF-8 string and as the CString that the text
// conversion makes of it. The two overloads must agree.
TEST(FontFileName, OnlyBareNamesPass) {
  struct Case {
    std::string name;
    bool bare;
  };
  // Dots are refused when they are the whole name, so "a..b.shx" passes and ".." does not. Both
  // kinds of slash, the colon of a drive or stream and control characters are refused wherever
  // they stand in the name.
  const std::vector<Case> cases = {
      {"romans.shx", true},
      {"gbcbig", true},
      {"TXT.SHX", true},
      {"汉字.shx", true},
      {"a..b.shx", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../romans.shx", false},
      {"..\\romans.shx", false},
      {"fonts/romans.shx", false},
      {"fonts\\romans.shx", false},
      {"/etc/passwd", false},
      {"\\\\server\\share\\a.shx", false},
      {"c:romans.shx", false},
      {"C:\\fonts\\romans.shx", false},
      {"romans.shx:stream", false},
      {std::string("a\nb.shx"), false},
      {std::string("a\x01.shx"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KvIsBareFileName(std::string_view(c.name)), c.bare);
    CString text = KvOdText::ToCString(OdString(c.name));
    EXPECT_EQ(KvIsBareFileName(static_cast<LPCTSTR>(text)), c.bare);
  }
  // A null pointer is answered with false and must not be read.
  EXPECT_FALSE(KvIsBareFileName(static_cast<LPCTSTR>(nullptr)));
}

}  // namespace
