#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/core/RabinHashFunction32.h"
#include "platform/testing/TempFolder.h"
#include "base/server/KvFile.h"
#include "base/server/KvFileMem.h"

namespace {

class ServerFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

  std::string Path(const std::string& name) const { return dir_.File(name); }
  std::string Make(const std::string& name, const std::string& bytes) const {
    return dir_.Write(name, bytes);
  }
  std::string Bytes(const std::string& path) const { return kvtest::ReadFile(path); }

  kvtest::TempFolder dir_{"kvfile"};
};

TEST(ServerFileMode, FlagsGiveTheModeString) {
  struct Case {
    unsigned flags;
    const char* mode;
  } cases[] = {
      {0x0000, "rt"},  {0x4000, "rt"},  {0x0001, "at"},  {0x0003, "at"},  {0x4001, "at"},
      {0x0002, "r+t"}, {0x1000, "w+t"}, {0x1002, "w+t"}, {0x5000, "w+t"}, {0x1001, "wt"},
      {0x1003, "wt"},  {0x3000, "a+t"}, {0x3002, "a+t"}, {0x3001, "at"},  {0x8000, "rb"},
      {0x8040, "rb"},  {0x8001, "ab"},  {0x8002, "r+b"}, {0x9000, "w+b"}, {0x9001, "wb"},
      {0xB000, "a+b"},
  };
  for (const Case& c : cases) EXPECT_STREQ(KvFile::ModeOf(c.flags), c.mode) << std::hex << c.flags;
}

TEST_F(ServerFileTest, OpenCreatesAppendsAndReads) {
  const std::string path = Path("log.txt");
  KvFile file;
  EXPECT_FALSE(file.Open(path.c_str(), 0x8040)) << "reading needs an existing file";
  ASSERT_TRUE(file.Open(path.c_str(), 1)) << "appending creates a missing file";
  EXPECT_TRUE(file.Write("a\n", 2));
  file.Close();
  ASSERT_TRUE(file.Open(path.c_str(), 1));
  EXPECT_TRUE(file.Write("b\n", 2));
  file.Close();
  // Text mode writes CR LF and reads it back as LF.
  EXPECT_EQ(Bytes(path), "a\r\nb\r\n");
  ASSERT_TRUE(file.Open(path.c_str(), 0));
  char text[16] = {};
  EXPECT_EQ(file.Read(text, sizeof text), 4u);
  EXPECT_STREQ(text, "a\nb\n");
  // Binary reading passes the bytes as they are.
  ASSERT_TRUE(file.Open(path.c_str(), 0x8040));
  char raw[16] = {};
  EXPECT_EQ(file.Read(raw, sizeof raw), 6u);
  EXPECT_STREQ(raw, "a\r\nb\r\n");
  // Creating empties the file, in text and in binary.
  ASSERT_TRUE(file.Open(path.c_str(), 0x1000));
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_TRUE(file.Write("x\ny", 3));
  EXPECT_EQ(file.Seek(0, 0), 0u);
  char back[8] = {};
  EXPECT_EQ(file.Read(back, 8), 3u);
  EXPECT_STREQ(back, "x\ny");
  ASSERT_TRUE(file.Open(path.c_str(), 0x9000));
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_TRUE(file.Write("\n", 1));
  file.Close();
  EXPECT_EQ(Bytes(path), "\n");
}

TEST_F(ServerFileTest, OpenClosesFirstAndNullPathKeepsTheStream) {
  const std::string a = Make("a.bin", "AAAA");
  const std::string b = Make("b.bin", "BB");
  KvFile file;
  ASSERT_TRUE(file.Open(a.c_str(), 0x8000));
  ASSERT_TRUE(file.Open(b.c_str(), 0x8000));
  EXPECT_EQ(file.GetLength(), 2u);
  EXPECT_FALSE(file.Open(nullptr, 0x8000));
  char c[4] = {};
  EXPECT_EQ(file.Read(c, 4), 2u) << "the open stream stayed open";
  EXPECT_FALSE(file.Open(Path("missing/x").c_str(), 0x8000));
  EXPECT_EQ(file.Read(c, 4), 0u) << "a failed open leaves the stream closed";
}

TEST_F(ServerFileTest, ReadWriteSeekAndLengthLimits) {
  std::string content(1234, 'z');
  const std::string path = Make("big.bin", content);
  KvFile file;
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(file.Seek(5, 0), 0u);
  char buffer[16];
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  EXPECT_FALSE(file.Write("x", 1));
  ASSERT_TRUE(file.Open(path.c_str(), 0x8002));
  EXPECT_EQ(file.Read(buffer, 0), 0u);
  EXPECT_EQ(file.Read(nullptr, 10), 0u);
  EXPECT_FALSE(file.Write(nullptr, 5));
  EXPECT_TRUE(file.Write(buffer, 0));
  EXPECT_EQ(file.Seek(100, 0), 100u);
  EXPECT_EQ(file.GetLength(), 1234u);
  EXPECT_EQ(file.Seek(0, 1), 100u) << "measuring keeps the position";
  EXPECT_EQ(file.Seek(-4, 2), 1230u);
  EXPECT_EQ(file.Read(buffer, 10), 4u);
  EXPECT_EQ(file.Read(buffer, 10), 0u);
  EXPECT_EQ(file.Seek(-5000, 0), 0u) << "a failed move reports 0";
}

TEST_F(ServerFileTest, MemoryStreamSeeksWithinItsData) {
  const std::string path = Make("ten.bin", "0123456789");
  KvFileMem mem;
  ASSERT_TRUE(mem.Open(path.c_str(), 0));
  EXPECT_EQ(mem.GetLength(), 10u);
  EXPECT_EQ(mem.Seek(4, 2), 6u);
  EXPECT_EQ(mem.Seek(-4, 2), 10u);
  EXPECT_EQ(mem.Seek(-1, 0), 0u);
  EXPECT_EQ(mem.Seek(20, 0), 10u);
  EXPECT_EQ(mem.Seek(6, 0), 6u);
  EXPECT_EQ(mem.Seek(3, 1), 9u);
  EXPECT_EQ(mem.Seek(3, 7), 9u);
  char buffer[8] = {};
  EXPECT_EQ(mem.Read(buffer, 5), 1u);
  EXPECT_EQ(buffer[0], '9');
  EXPECT_EQ(mem.Read(buffer, 5), 0u);
  EXPECT_EQ(mem.Seek(0, 0), 0u);
  EXPECT_EQ(mem.Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "012");
  EXPECT_FALSE(mem.Write("x", 1));
  EXPECT_FALSE(mem.Open(Make("empty.bin", "").c_str(), 0));
  EXPECT_EQ(mem.GetLength(), 0u) << "a failed open still emptied the stream";
  EXPECT_FALSE(mem.Open(nullptr, 0));
  EXPECT_FALSE(mem.Open(Path("missing").c_str(), 0));
}

TEST_F(ServerFileTest, FileFingerprintEqualsTheFingerprintOfTheContent) {
  RabinHashFunction32 rabin(1);
  RabinHashFunction32 rabin8D(RabinHashFunction32::DEFAULT_IRREDUCIBLE_POLY);
  EXPECT_EQ(rabin.hashFile(nullptr), 0);
  EXPECT_EQ(rabin.hashFile(Path("missing").c_str()), 0);
  EXPECT_EQ(rabin.hashFile(Make("empty", "").c_str()), 0);
  EXPECT_EQ(rabin.hashFile(Make("three", std::string("\x01\x02\x03", 3)).c_str()), 0x10203);
  const std::string four("\x00\x00\x00\x01", 4);
  EXPECT_EQ(rabin.hashFile(Make("four", four).c_str()), rabin.hash(four.data(), 4));
  for (int size : {3999, 4000, 4001, 4004, 12003}) {
    std::string content(size_t(size), '\0');
    for (int i = 0; i < size; ++i) content[size_t(i)] = char((i * 7919 + 13) & 0xFF);
    const std::string path = Make("f" + std::to_string(size), content);
    EXPECT_EQ(rabin.hashFile(path.c_str()), rabin.hash(content.data(), size)) << size;
    EXPECT_EQ(rabin8D.hashFile(path.c_str()), rabin8D.hash(content.data(), size)) << size;
  }
}

}  // namespace
