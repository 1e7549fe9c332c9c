// The download's writer thread: every block in its order, however far the reader runs ahead,
// and a failed write that stops the reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "drawcore/network/KvBlockWriter.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(KvBlockWriter, EveryBlockArrivesInOrder) {
  kvtest::TempFolder scratch{"kvblocks"};
  const std::string path = scratch.File("blocks.bin");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    KvBlockWriter writer(fd);
    // Far more blocks than may wait, of sizes that differ.
    for (size_t i = 0; i < 20 * KvBlockWriter::kWaitingBlocks; ++i) {
      const std::string block(1 + i % 997, static_cast<char>('a' + i % 26));
      expected += block;
      ASSERT_TRUE(writer.Put(block.data(), block.size()));
    }
    EXPECT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.Put("x", 1));  // nothing is taken once finished
  }
  ::close(fd);
  EXPECT_TRUE(kvtest::ReadFile(path) == expected);
}

TEST(KvBlockWriter, AFailedWriteStopsTheReader) {
  kvtest::TempFolder scratch{"kvblocks"};
  const std::string path = scratch.Write("read-only.bin", "");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // every write fails
  ASSERT_GE(fd, 0);
  KvBlockWriter writer(fd);
  bool refused = false;
  for (int i = 0; i < 100000 && !refused; ++i) refused = !writer.Put("block", 5);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(writer.Finish());
  ::close(fd);
}

}  // namespace
