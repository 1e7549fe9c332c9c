/*
 * Checks the Base64 encoder and decoder against known texts, then against the system's base64 tool
 * on random bytes. Encode and Decode adapt the library's calls to std::string, which also carries
 * zero bytes.
 */
#include "base/core/KvBase64.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "base/core/tests/KvTestFiles.h"

namespace {

std::string Encode(const std::string& s) {
  return KvBase64::base64_encode(reinterpret_cast<const unsigned char*>(s.data()),
                                 static_cast<unsigned int>(s.size()));
}
std::string Decode(const std::string& s) {
  const std::vector<unsigned char> v = KvBase64::base64_decode(s);
  return std::string(v.begin(), v.end());
}

TEST(KvBase64, KnownTexts) {
  EXPECT_EQ(Encode("abc"), "YWJj");
  EXPECT_EQ(Encode("ab"), "YWI=");
  EXPECT_EQ(Encode("a"), "YQ==");
  EXPECT_EQ(Encode(""), "");
  EXPECT_EQ(Decode("YWI="), "ab");
  // Decoding ends at the newline, so the second group is dropped.
  EXPECT_EQ(Decode("YWJj\nYWJj"), "abc");
  EXPECT_EQ(Decode("YQ"), "a");
  EXPECT_EQ(Decode("YWJjZ"), "abc");  // a single left-over character gives no byte
  EXPECT_EQ(Decode(""), "");
}

TEST(KvBase64, EqualsTheSystemEncoderAndRoundTrips) {
  std::mt19937 gen(7);
  kvtest::TempFolder dir;
  // These sizes leave remainders 0, 1 and 2 when divided by 3, which covers each form of padding.
  for (size_t size : {1u, 2u, 3u, 4u, 5u, 1000u, 65537u}) {
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(gen() & 0xFF);
    const std::string path = dir.File("in.bin");
    kvtest::WriteFile(path, data);
    // -w0 turns off the tool's line wrapping, which would otherwise put newlines into the longer
    // results.
    const std::string expected = KvRunCommand("base64 -w0 '" + path + "'");
    EXPECT_EQ(Encode(data), expected) << size;
    EXPECT_EQ(Decode(Encode(data)), data) << size;
  }
}

}  // namespace
