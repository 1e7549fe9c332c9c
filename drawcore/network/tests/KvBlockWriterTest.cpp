// The download's writer thread: every byte in its order across many batches, whether the reader
// reads into the batch or hands copies over, however far it runs ahead, and a failed write that
// stops the reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "drawcore/network/KvBlockWriter.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(KvBlockWriter, EveryByteArrivesInOrderAcrossBatches) {
  kvtest::TempFolder scratch{"kvblocks"};
  const std::string path = scratch.File("blocks.bin");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    KvBlockWriter writer(fd);
    // Far more bytes than all the batches hold, in blocks of sizes that differ, up to one that
    // fills a batch by itself; read into the batch and copied in by turns.
    for (size_t i = 0; expected.size() < 3 * KvBlockWriter::kBatches * KvBlockWriter::kBatchBytes;
         ++i) {
      const size_t size = i % 50 == 49 ? KvBlockWriter::kBatchBytes : 1 + (i * 7919) % 20479;
      const std::string block(size, static_cast<char>('a' + i % 26));
      expected += block;
      if (i % 2 == 0) {
        ASSERT_TRUE(writer.Put(block.data(), block.size()));
        continue;
      }
      // The reader may take fewer bytes than it asked room for.
      char* room = writer.Space(size + 10 <= KvBlockWriter::kBatchBytes ? size + 10 : size);
      ASSERT_NE(room, nullptr);
      std::memcpy(room, block.data(), size);
      writer.Commit(size);
    }
    EXPECT_EQ(writer.Space(KvBlockWriter::kBatchBytes + 1), nullptr);
    EXPECT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.Put("x", 1));  // nothing is taken once finished
    EXPECT_EQ(writer.Space(1), nullptr);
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
  const std::string block(4096, 'b');
  // The first full batch fails; the reader is stopped before all the batches are filled.
  size_t handed = 0;
  bool refused = false;
  while (!refused && handed < 4 * KvBlockWriter::kBatches * KvBlockWriter::kBatchBytes) {
    refused = !writer.Put(block.data(), block.size());
    handed += block.size();
  }
  EXPECT_TRUE(refused);
  EXPECT_LE(handed, (KvBlockWriter::kBatches + 1) * KvBlockWriter::kBatchBytes);
  EXPECT_EQ(writer.Space(1), nullptr);
  EXPECT_FALSE(writer.Finish());
  ::close(fd);
}

}  // namespace
