// The download's writer thread: every piece in its order, however far the reader runs ahead,
// and a failed write that stops the reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "drawcore/network/KvPieceWriter.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(KvPieceWriter, EveryPieceArrivesInOrder) {
  kvtest::TempFolder scratch{"kvpieces"};
  const std::string path = scratch.File("pieces.bin");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    KvPieceWriter writer(fd);
    // Far more pieces than may wait, of sizes that differ.
    for (size_t i = 0; i < 20 * KvPieceWriter::kWaitingPieces; ++i) {
      const std::string piece(1 + i % 997, static_cast<char>('a' + i % 26));
      expected += piece;
      ASSERT_TRUE(writer.Put(piece.data(), piece.size()));
    }
    EXPECT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.Put("x", 1));  // nothing is taken once finished
  }
  ::close(fd);
  EXPECT_TRUE(kvtest::ReadFile(path) == expected);
}

TEST(KvPieceWriter, AFailedWriteStopsTheReader) {
  kvtest::TempFolder scratch{"kvpieces"};
  const std::string path = scratch.Write("read-only.bin", "");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // every write fails
  ASSERT_GE(fd, 0);
  KvPieceWriter writer(fd);
  bool refused = false;
  for (int i = 0; i < 100000 && !refused; ++i) refused = !writer.Put("piece", 5);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(writer.Finish());
  ::close(fd);
}

}  // namespace
