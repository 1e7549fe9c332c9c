#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "web/webscene/KvGZip.h"
#include "web/webscene/tests/PythonRun.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

TEST(KvGZipTest, ZeroBlockMakesAStreamAStandardReaderInflates) {
  const std::vector<uint8_t> zeros(80, 0);
  std::vector<uint8_t> out(200, 0xAA);
  uint32_t length = uint32_t(out.size());
  ASSERT_EQ(KvGZip::gzcompress(zeros.data(), uint32_t(zeros.size()), out.data(), length), 0);
  ASSERT_GT(length, 18u);
  ASSERT_LE(length, 200u);
  EXPECT_EQ(out[0], 0x1F);
  EXPECT_EQ(out[1], 0x8B);
  EXPECT_EQ(out[2], 0x08);
  EXPECT_EQ(webtest::RunPython(webtest::kInflateToHex, webtest::Bytes(out.data(), length)),
            std::string(160, '0'));
}

TEST(KvGZipTest, BadInputAndFullOutput) {
  const std::vector<uint8_t> data = RandomBytes(1000, 7);
  std::vector<uint8_t> out(200);
  uint32_t length = 123;
  EXPECT_EQ(KvGZip::gzcompress(nullptr, 10, out.data(), length), -1);
  EXPECT_EQ(KvGZip::gzcompress(data.data(), 0, out.data(), length), -1);
  EXPECT_EQ(length, 123u);
  // An output block that fills before the input is taken: the input left over. One that
  // fills while zlib already holds all input fails at the finish. Never success.
  for (uint32_t capacity : {1u, 9u}) {
    uint32_t small = capacity;
    EXPECT_GT(KvGZip::gzcompress(data.data(), uint32_t(data.size()), out.data(), small), 0);
  }
  uint32_t header = 10;
  EXPECT_NE(KvGZip::gzcompress(data.data(), uint32_t(data.size()), out.data(), header), 0);
  // Room for everything but the end of the stream: a failure, not a cut stream.
  uint32_t almost = 1000;
  std::vector<uint8_t> big(1000);
  EXPECT_NE(KvGZip::gzcompress(data.data(), uint32_t(data.size()), big.data(), almost), 0);
}

// Data that does not compress needs the gzip header and trailer on top of the stored blocks;
// a block sized by compressBound (a zlib wrapper) is too small for it, the capacity helper's is
// not.
TEST(KvGZipTest, CapacityHoldsIncompressibleData) {
  const std::vector<uint8_t> data250 = RandomBytes(250, 1);
  std::vector<uint8_t> shortBlock(compressBound(250));
  uint32_t shortLength = uint32_t(shortBlock.size());
  EXPECT_NE(KvGZip::gzcompress(data250.data(), 250, shortBlock.data(), shortLength), 0);

  for (uint32_t size : {1u, 199u, 250u, 4096u, 70000u, 1u << 20}) {
    const std::vector<uint8_t> data = RandomBytes(size, size);
    const uint32_t capacity = KvGZip::CompressCapacity(size);
    EXPECT_GE(capacity, 200u);
    std::vector<uint8_t> out(capacity);
    uint32_t length = capacity;
    ASSERT_EQ(KvGZip::gzcompress(data.data(), size, out.data(), length), 0) << size;
    std::vector<uint8_t> back(size + 1);
    EXPECT_EQ(KvGZip::gzdecompress(out.data(), length, back.data(), size + 1), int64_t(size));
    back.resize(size);
    EXPECT_EQ(back, data) << size;
  }
}

TEST(KvGZipTest, DecompressRefusesWhatIsNotGzip) {
  const std::vector<uint8_t> data = RandomBytes(600, 3);
  std::vector<uint8_t> out(601);
  EXPECT_EQ(KvGZip::gzdecompress(data.data(), uint32_t(data.size()), out.data(), 601), -1);
  // A zlib stream (not gzip) is refused too.
  std::vector<uint8_t> zlibStream(compressBound(600));
  uLongf zlibLength = zlibStream.size();
  ASSERT_EQ(compress(zlibStream.data(), &zlibLength, data.data(), 600), Z_OK);
  EXPECT_EQ(KvGZip::gzdecompress(zlibStream.data(), uint32_t(zlibLength), out.data(), 601), -1);
  EXPECT_EQ(KvGZip::gzdecompress(nullptr, 10, out.data(), 601), -1);
}

// A stored packet cut short inflates to fewer bytes than it claims; it must not pass for a
// whole one.
TEST(KvGZipTest, DecompressRefusesACutStream) {
  const std::vector<uint8_t> data = RandomBytes(600, 5);
  std::vector<uint8_t> stream(KvGZip::CompressCapacity(600));
  uint32_t length = uint32_t(stream.size());
  ASSERT_EQ(KvGZip::gzcompress(data.data(), 600, stream.data(), length), 0);
  std::vector<uint8_t> out(601);
  for (uint32_t cut : {length - 1, length - 8, length / 2, 10u})
    EXPECT_EQ(KvGZip::gzdecompress(stream.data(), cut, out.data(), 601), -1) << cut;
  EXPECT_EQ(KvGZip::gzdecompress(stream.data(), length, out.data(), 601), 600);
}

TEST(KvGZipTest, DecompressStopsAtCapacity) {
  const std::vector<uint8_t> zeros(1000, 0);
  std::vector<uint8_t> out(KvGZip::CompressCapacity(1000));
  uint32_t length = uint32_t(out.size());
  ASSERT_EQ(KvGZip::gzcompress(zeros.data(), 1000, out.data(), length), 0);
  std::vector<uint8_t> back(300, 0x55);
  EXPECT_EQ(KvGZip::gzdecompress(out.data(), length, back.data(), 100), 100);
  EXPECT_EQ(back[100], 0x55);
}

}  // namespace
