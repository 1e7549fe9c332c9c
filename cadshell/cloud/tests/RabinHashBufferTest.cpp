// Fingerprints of byte strings: the published values, the cache, and random strings against an
// independent fold of the same bytes in Python.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cadshell/cloud/RabinHashBuffer.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// The instance lives for the process; each case starts with a fresh one.
class RabinHashBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { RabinHashBuffer::DeleteInstance(); }
  void TearDown() override { RabinHashBuffer::DeleteInstance(); }
};

// Starter bytes shift in one at a time, then each big-endian word is XORed in.
const char* kPythonFold = R"(import sys
for line in open(sys.argv[1]):
    data = bytes.fromhex(line.strip())
    h = 0
    n = len(data) % 4
    for b in data[:n]:
        h = ((h << 8) ^ b) & 0xFFFFFFFF
    for i in range(n, len(data), 4):
        h ^= int.from_bytes(data[i:i + 4], 'big')
    print(h)
)";

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace

TEST_F(RabinHashBufferTest, PublishedValuesOfShortStrings) {
  RabinHashBuffer* buffer = RabinHashBuffer::GetInstance();
  EXPECT_EQ(buffer->GetHash(""), 0u);
  EXPECT_EQ(buffer->GetHash("abc"), 0x616263u);
  EXPECT_EQ(buffer->GetHash("abc\x64\x65\x66\x67"), 0x64040404u);
  // Bytes above 0x7F count as unsigned values.
  EXPECT_EQ(buffer->GetHash(std::string("\xFF\xFE\xFD\xFC", 4)), 0xFFFEFDFCu);
}

TEST_F(RabinHashBufferTest, AskingAgainReturnsTheSameValueAndKeepsOneEntry) {
  RabinHashBuffer* buffer = RabinHashBuffer::GetInstance();
  const uint32_t first = buffer->GetHash("D:\\drawings\\plan.dwg");
  EXPECT_EQ(buffer->GetHash("D:\\drawings\\plan.dwg"), first);
  EXPECT_EQ(buffer->CacheSize(), 1u);
  // The length is part of the key: a trailing zero byte makes another string.
  buffer->GetHash(std::string("abc\0", 4));
  buffer->GetHash("abc");
  EXPECT_EQ(buffer->CacheSize(), 3u);
  EXPECT_EQ(RabinHashBuffer::GetInstance(), buffer);
}

TEST_F(RabinHashBufferTest, RandomStringsFoldAsAnIndependentFoldInPython) {
  std::mt19937 random(20261229);
  std::vector<std::string> strings;
  for (int i = 0; i < 300; ++i) {
    std::string s(random() % 70, '\0');
    for (char& c : s) c = static_cast<char>(random() & 0xFF);
    strings.push_back(s);
  }
  kvtest::TempFolder folder("rabin");
  std::string lines;
  for (const std::string& s : strings) lines += Hex(s) + "\n";
  const std::string input = folder.Write("strings.txt", lines);
  const std::string script = folder.Write("fold.py", kPythonFold);
  std::istringstream expected(
      kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + input + "'"));
  RabinHashBuffer* buffer = RabinHashBuffer::GetInstance();
  for (const std::string& s : strings) {
    unsigned long long value = 0;
    ASSERT_TRUE(expected >> value) << "the Python fold gave too few values";
    EXPECT_EQ(buffer->GetHash(s), value) << Hex(s);
  }
}
