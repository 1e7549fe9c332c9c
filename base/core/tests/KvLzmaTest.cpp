// LZMA-alone streams of both families: what the encoder writes is what xz and Python read, what
// Python writes (unknown size, end marker) is read, and damaged or oversized input gives a
// status and never more memory or output than the limit allows.
#include "base/core/KvLzma.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "base/core/tests/KvTestFiles.h"

namespace {

// Builds the value from the highest byte down, so the bytes 00 40 00 00 give 0x4000 = 16384. The
// cast matters where char is signed: a byte of 0x80 or more would otherwise extend its sign over
// the bits already gathered. The string must hold at least four bytes from the given position on.
uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// Mixes lines that compress well with runs of 64 random bytes, added after about one line in
// eight, so that both matches and literals occur. The fixed seed gives the same bytes in each run.
// The last piece may overshoot the wanted size, and the final resize trims it.
std::string Sample(size_t size) {
  std::mt19937 gen(7);
  std::string data;
  while (data.size() < size) {
    data += "LINE," + std::to_string(data.size()) + ",layer" + std::to_string(gen() % 9) + "\n";
    if (gen() % 8 == 0)
      for (int i = 0; i < 64; ++i) data += static_cast<char>(gen() & 0xFF);
  }
  data.resize(size);
  return data;
}

TEST(KvLzma, EncodedStreamsAreReadByXzPythonAndTheDecoder) {
  kvtest::TempFolder folder;
  const std::string data = Sample(300000);
  // Mode 1 must state a 16 KiB dictionary (16384), modes 2 and 0 one of 32 MiB (33554432).
  for (const int mode : {1, 2, 0}) {
    std::string encoded;
    ASSERT_EQ(KvLzma::kOk, KvLzma::EncodeBuffer(data.data(), data.size(), encoded, mode));
    ASSERT_GT(encoded.size(), KvLzma::kHeaderSize);
    // The properties byte packs three settings as (pb * 5 + lp) * 9 + lc. With pb 2, lp 0 and lc 3
    // that is 10 * 9 + 3 = 93 = 0x5D.
    EXPECT_EQ(0x5D, static_cast<unsigned char>(encoded[0]));
    EXPECT_EQ(mode == 1 ? 16384u : 33554432u, Le32(encoded, 1)) << mode;
    // The size is a 64-bit little-endian field at bytes 5 to 12. For 300000 bytes the upper half,
    // read at 9, has to be zero.
    EXPECT_EQ(data.size(), Le32(encoded, 5));
    EXPECT_EQ(0u, Le32(encoded, 9));

    std::string decoded;
    EXPECT_EQ(KvLzma::kOk,
              KvLzma::DecodeBuffer(encoded.data(), encoded.size(), decoded, data.size()));
    EXPECT_TRUE(decoded == data);
    // A limit below the stated size refuses before decoding anything.
    EXPECT_EQ(KvLzma::kOutputLimit,
              KvLzma::DecodeBuffer(encoded.data(), encoded.size(), decoded, data.size() - 1));
    // The string still held the full data from the call before, so this also shows that a refusal
    // clears old output.
    EXPECT_TRUE(decoded.empty());

    const std::string path = folder.Write("payload.lzma", encoded);
    EXPECT_TRUE(KvRunCommand("xz --format=lzma -dc '" + path + "'") == data) << mode;
    EXPECT_TRUE(KvRunCommand("/usr/bin/python3 -c \"import lzma,sys; "
                             "sys.stdout.buffer.write(lzma.decompress(open(sys.argv[1],'rb')."
                             "read(), format=lzma.FORMAT_ALONE))\" '" +
                             path + "'") == data)
        << mode;
  }
  // The preset "x" makes the check below meaningful: decoding an empty payload has to clear the
  // string, and a limit of 0 is enough for it.
  std::string empty, decoded = "x";
  ASSERT_EQ(KvLzma::kOk, KvLzma::EncodeBuffer("", 0, empty, 1));
  EXPECT_EQ(KvLzma::kOk, KvLzma::DecodeBuffer(empty.data(), empty.size(), decoded, 0));
  EXPECT_TRUE(decoded.empty());
}

// Here the stream comes from Python, so the decoder cannot compare a stated size with the limit in
// advance. It has to count what it puts out and stop at the marker or at the limit, whichever
// comes first.
TEST(KvLzma, StreamsOfUnknownSizeEndAtTheirMarkerWithinTheLimit) {
  kvtest::TempFolder folder;
  const std::string data = Sample(100000);
  const std::string plain = folder.Write("plain.bin", data);
  const std::string packed = folder / "python.lzma";
  KvRunCommand(
      "/usr/bin/python3 -c \"import lzma,sys; open(sys.argv[2],'wb').write("
      "lzma.compress(open(sys.argv[1],'rb').read(), format=lzma.FORMAT_ALONE))\" '" +
      plain + "' '" + packed + "'");
  const std::string encoded = kvtest::ReadFile(packed);
  ASSERT_EQ(0xFFFFFFFFu, Le32(encoded, 5));  // Python writes no size but an end marker

  std::string decoded;
  EXPECT_EQ(KvLzma::kOk,
            KvLzma::DecodeBuffer(encoded.data(), encoded.size(), decoded, data.size()));
  EXPECT_TRUE(decoded == data);
  // A stream that goes on past the limit is cut off there with a status.
  EXPECT_EQ(KvLzma::kOutputLimit,
            KvLzma::DecodeBuffer(encoded.data(), encoded.size(), decoded, data.size() - 1));
  // Some output may remain after the limit is hit, unlike the case of a stated size, where nothing
  // is left. Only the upper bound is fixed.
  EXPECT_LE(decoded.size(), data.size() - 1);
  // Without its marker the stream ends too soon.
  EXPECT_EQ(KvLzma::kInputEnded,
            KvLzma::DecodeBuffer(encoded.data(), encoded.size() - 6, decoded, data.size()));
}

TEST(KvLzma, DamagedInputGivesAStatusAndAHugeDictionaryIsNotAllocated) {
  const std::string data = Sample(50000);
  std::string encoded, decoded;
  ASSERT_EQ(KvLzma::kOk, KvLzma::EncodeBuffer(data.data(), data.size(), encoded, 2));

  // The header takes 13 bytes. The cases cut before it, one byte short of it, right behind it and
  // in the middle of the payload. The limit of 1 << 20 is well above the 50,000 bytes, so it
  // cannot be what stops the decoder.
  const struct {
    size_t keep;
    int status;
  } truncations[] = {{0, KvLzma::kInputEnded},
                     {12, KvLzma::kInputEnded},
                     {13, KvLzma::kInputEnded},
                     {encoded.size() / 2, KvLzma::kInputEnded}};
  for (const auto& t : truncations)
    EXPECT_EQ(t.status, KvLzma::DecodeBuffer(encoded.data(), t.keep, decoded, 1 << 20)) << t.keep;

  std::string badProps = encoded;
  // The largest valid properties byte is 24 * 9 + 8 = 224, so 225 is the first value outside the
  // range.
  badProps[0] = static_cast<char>(225);  // beyond (4 * 5 + 4) * 9 + 8
  EXPECT_EQ(KvLzma::kUnsupported,
            KvLzma::DecodeBuffer(badProps.data(), badProps.size(), decoded, 1 << 20));

  // A header stating a 4 GiB dictionary for 50,000 bytes decodes with what the output needs.
  std::string hugeDictionary = encoded;
  // Bytes 1 to 4 hold the dictionary size; the properties byte and the stated output size stay as
  // they were.
  for (int i = 1; i <= 4; ++i) hugeDictionary[i] = static_cast<char>(0xFF);
  EXPECT_EQ(KvLzma::kOk,
            KvLzma::DecodeBuffer(hugeDictionary.data(), hugeDictionary.size(), decoded, 1 << 20));
  EXPECT_TRUE(decoded == data);

  // Flipped bits give some status or some bytes, never a crash or more than the stated size.
  std::mt19937 gen(11);
  for (int round = 0; round < 200; ++round) {
    std::string flipped = encoded;
    // The position lies behind the header, so the stated size of 50,000 stays intact and can serve
    // as the bound below. The status is not checked, because a flipped payload bit may end in
    // different results.
    const size_t at = KvLzma::kHeaderSize + gen() % (flipped.size() - KvLzma::kHeaderSize);
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (gen() % 8)));
    KvLzma::DecodeBuffer(flipped.data(), flipped.size(), decoded, 1 << 20);
    EXPECT_LE(decoded.size(), data.size());
  }
}

TEST(KvLzma, FailingCallbacksAndShortSourcesAreReported) {
  const std::string data = Sample(200000);
  size_t taken = 0;
  // The size goes in as the room in the buffer and comes back as the bytes delivered; true with a
  // size of 0 means the end of the input. The position is captured by reference, so each further
  // use of this reader must first set it back to 0.
  const KvLzma::Reader source = [&](void* buffer, size_t* size) {
    *size = std::min(*size, data.size() - taken);
    std::copy_n(data.data() + taken, *size, static_cast<char*>(buffer));
    taken += *size;
    return true;
  };
  const KvLzma::Writer keep = [](const void*, size_t) { return true; };
  const KvLzma::Reader failing = [](void*, size_t*) { return false; };
  EXPECT_EQ(KvLzma::kReadError, KvLzma::Encode(failing, 10, keep, 1));
  int writes = 0;
  // Accepts the first write and refuses from the second on, so the failure comes after output has
  // begun.
  const KvLzma::Writer full = [&](const void*, size_t) { return ++writes < 2; };
  EXPECT_EQ(KvLzma::kWriteError, KvLzma::Encode(source, data.size(), full, 1));
  // A source shorter or longer than the size the header states.
  taken = 0;
  // Five bytes too few end the input early. Five too many, as in the next case, leave data the
  // header does not account for, which is a data error.
  EXPECT_EQ(KvLzma::kInputEnded, KvLzma::Encode(source, data.size() + 5, keep, 1));
  taken = 0;
  EXPECT_EQ(KvLzma::kDataError, KvLzma::Encode(source, data.size() - 5, keep, 1));

  std::string encoded;
  ASSERT_EQ(KvLzma::kOk, KvLzma::EncodeBuffer(data.data(), data.size(), encoded, 1));
  size_t at = 0;
  // Serves the encoded stream in the same way, and its position starts at 0 for the one decode
  // that reads it.
  const KvLzma::Reader packed = [&](void* buffer, size_t* size) {
    *size = std::min(*size, encoded.size() - at);
    std::copy_n(encoded.data() + at, *size, static_cast<char*>(buffer));
    at += *size;
    return true;
  };
  const KvLzma::Writer refusing = [](const void*, size_t) { return false; };
  EXPECT_EQ(KvLzma::kWriteError, KvLzma::Decode(packed, refusing, data.size()));
  EXPECT_EQ(KvLzma::kReadError, KvLzma::Decode(failing, keep, data.size()));
}

// Results from 1 to 49 are shifted by 3201, so 9 becomes 3210 and 49 becomes 3250; -1 fits the
// same sum with 3200. Success stays 0, and results outside that range, here 50 and -2, fall back
// to 3201.
TEST(KvLzma, EncoderResultsBecomeSaveStatuses) {
  const struct {
    int result, status;
  } cases[] = {{0, 0},     {-1, 3200}, {1, 3202},  {9, 3210}, {30, 3231},
               {31, 3232}, {49, 3250}, {50, 3201}, {-2, 3201}};
  for (const auto& c : cases) EXPECT_EQ(c.status, KvLzma::SaveStatus(c.result)) << c.result;
}

}  // namespace
