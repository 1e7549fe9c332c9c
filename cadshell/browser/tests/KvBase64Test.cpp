// Base64 as screenshots arrive: padded and unpadded texts, and texts that are no base64.
#include <gtest/gtest.h>

#include <string>

#include "cadshell/browser/KvBase64.h"

namespace {

TEST(KvBase64, DecodesTheStandardAlphabet) {
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {{"", ""},        {"TQ==", "M"}, {"TWE=", "Ma"},
               {"TWFu", "Man"}, {"TWE", "Ma"}, {"+/8=", "\xfb\xff"}};
  for (const auto& c : cases) {
    auto out = KvBrowser::DecodeBase64(c.text);
    ASSERT_TRUE(out.has_value()) << c.text;
    EXPECT_EQ(std::string(out->begin(), out->end()), c.bytes) << c.text;
  }
}

TEST(KvBase64, RefusesOtherText) {
  for (const char* text : {"TW\nFu", "T", "TW-u", "a b="})
    EXPECT_FALSE(KvBrowser::DecodeBase64(text)) << text;
}

}  // namespace
