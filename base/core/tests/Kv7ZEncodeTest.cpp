/*
 * Runs the encoder on files and checks the result from outside, through the bytes of its header
 * and two independent decoders, xz and Python's lzma module. The size tests pass their data to
 * EncodeAndCheck, which writes it to the fixture's folder, encodes it, decodes the output and
 * hands back the encoded bytes for a check of their length. The failure tests call the encoder
 * directly and pin its return codes: 30 and 31 when a file cannot be opened, 8 when reading fails
 * and 9 when writing fails. They also check that a failed call leaves an earlier output file as it
 * was.
 */
#include "base/core/Kv7ZEncode.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "base/core/tests/KvTestFiles.h"

namespace {

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Goes from the highest byte down, so the byte at `at` ends up lowest: 00 40 00 00 gives 0x4000,
// 16384. The cast to unsigned char keeps bytes above 0x7F from being sign-extended over the
// others. The caller ensures that four bytes are there.
uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
uint64_t Le64(const std::string& s, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// Text-like rows with numbers, runs of repeats and stretches of random bytes.
std::string MixedData(size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string data;
  data.reserve(size + 256);
  int row = 0;
  while (data.size() < size) {
    const unsigned kind = gen() % 16;
    if (kind == 0) {
      for (int i = 0; i < 256; ++i) data += static_cast<char>(gen() & 0xFF);
    } else if (kind == 1) {
      data.append(512, static_cast<char>('a' + gen() % 26));
    } else {
      data += "LINE," + std::to_string(row++) + ",layer" + std::to_string(gen() % 40) + "," +
              std::to_string(gen() % 100000) + ".25,\xB2\xE3\xC3\xFB\r\n";
    }
  }
  // The last piece may run past `size`, so it is cut, possibly in the middle of a row.
  data.resize(size);
  return data;
}

class Kv7ZEncodeTest : public ::testing::Test {
 protected:
  // Encodes `data` and checks the header and both decoders; returns the encoded file.
  std::string EncodeAndCheck(const std::string& data, int mode) {
    const std::string in = dir.File("in.bin");
    const std::string out = dir.File("out.lzma");
    kvtest::WriteFile(in, data);
    EXPECT_EQ(KvT::Kv7ZEncode(Wide(in).c_str(), Wide(out).c_str(), mode), 0);
    const std::string encoded = kvtest::ReadFile(out);
    // The last header field is eight bytes at offset 5, so 13 bytes are needed before Le64 may
    // read it. The explicit return is there because the ASSERT macros do not compile in a function
    // that returns a value.
    EXPECT_GE(encoded.size(), 13u);
    if (encoded.size() < 13) return encoded;
    EXPECT_EQ(static_cast<unsigned char>(encoded[0]), 0x5D);
    EXPECT_EQ(Le32(encoded, 1), mode == 1 ? 16384u : 33554432u);
    EXPECT_EQ(Le64(encoded, 5), data.size());

    const std::string viaXz = KvRunCommand("xz --format=lzma -d -c '" + out + "'");
    // Comparing inside EXPECT_TRUE limits a failure message to the two sizes; EXPECT_EQ would try
    // to print the contents.
    EXPECT_TRUE(viaXz == data) << "xz decoded " << viaXz.size() << " of " << data.size()
                               << " bytes";
    const std::string viaPython = KvRunCommand(
        "python3 -c \"import lzma,sys; "
        "sys.stdout.buffer.write(lzma.decompress(open(sys.argv[1],'rb').read(), "
        "format=lzma.FORMAT_ALONE))\" '" +
        out + "'");
    EXPECT_TRUE(viaPython == data)
        << "python decoded " << viaPython.size() << " of " << data.size() << " bytes";
    // Several calls in one test share this name. A leftover output could be taken for the result
    // of a later call that wrote nothing.
    std::filesystem::remove(out);
    return encoded;
  }

  kvtest::TempFolder dir;
};

TEST_F(Kv7ZEncodeTest, EmptyAndSmallInputsInBothModes) {
  for (int mode : {1, 0}) {
    // The header and the five bytes that close the range coder, which decoders require.
    EXPECT_EQ(EncodeAndCheck("", mode).size(), 18u);
    EncodeAndCheck("The quick brown fox jumps over the lazy dog. The quick brown fox.", mode);
    EncodeAndCheck(MixedData(300000, 3), mode);
  }
}

// 50 MB of mixed stretches between long runs of one byte: large enough for the 32-bit size
// and dictionary paths of the encoder, quick enough for the normal mode under the sanitizers.
std::string FiftyMegabytes() {
  const std::string mixed = MixedData(1u << 20, 11);
  std::string data;
  data.reserve(50u << 20);
  size_t at = 0;
  unsigned char fill = 0;
  while (data.size() < (50u << 20)) {
    data.append(mixed, at, 8192);
    // Moves the window by 9429 bytes; the modulus keeps at + 8192 within `mixed`. A round adds
    // 8192 + 57344 = 65536 bytes, so 800 rounds give exactly 50 MiB, and `fill` wraps to 0 after
    // 256 of them.
    at = (at + 8192 + 1237) % (mixed.size() - 8192);
    data.append(57344, static_cast<char>(fill++));
  }
  data.resize(50u << 20);
  return data;
}

TEST_F(Kv7ZEncodeTest, FiftyMegabytesFastMode) {
  const std::string data = FiftyMegabytes();
  // An eighth of the data, 6.25 MiB, comes from `mixed`, so staying below a tenth, 5 MiB, takes
  // more than collapsing the long runs: the mixed stretches must shrink too.
  EXPECT_LT(EncodeAndCheck(data, 1).size(), data.size() / 10);
}

TEST_F(Kv7ZEncodeTest, FiftyMegabytesNormalMode) {
  const std::string data = FiftyMegabytes();
  EXPECT_LT(EncodeAndCheck(data, 0).size(), data.size() / 10);
}

TEST_F(Kv7ZEncodeTest, OpenFailuresCreateNoOutput) {
  const std::string out = dir.File("never.lzma");
  EXPECT_EQ(KvT::Kv7ZEncode(Wide(dir.File("missing.bin")).c_str(), Wide(out).c_str(), 1), 30);
  EXPECT_FALSE(std::filesystem::exists(out));
  const std::string in = dir.File("in.bin");
  kvtest::WriteFile(in, "abc");
  EXPECT_EQ(KvT::Kv7ZEncode(Wide(in).c_str(), Wide(dir.File("no/such/folder/x.lzma")).c_str(), 1),
            31);
  // Backslashes separate folders too.
  std::string backslashed = dir.File("out.lzma");
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  EXPECT_EQ(KvT::Kv7ZEncode(Wide(in).c_str(), Wide(backslashed).c_str(), 1), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.File("out.lzma")));
}

TEST_F(Kv7ZEncodeTest, FailedEncodingLeavesNoPartialFile) {
  const std::string out = dir.File("out.lzma");
  kvtest::WriteFile(out, "previous content");
  // Reading this file fails at its first byte.
  EXPECT_EQ(KvT::Kv7ZEncode(L"/proc/self/mem", Wide(out).c_str(), 1), 8);
  EXPECT_EQ(kvtest::ReadFile(out), "previous content");

  // A write error: the file size limit stops the output after a few kilobytes.
  const std::string in = dir.File("random.bin");
  std::mt19937 gen(5);
  // Random bytes hardly compress, so the output is sure to pass the 4096-byte limit set below.
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(gen());
  kvtest::WriteFile(in, noise);
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; with the signal ignored, the write past the limit fails
  // with an error that the encoder can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = KvT::Kv7ZEncode(Wide(in).c_str(), Wide(out).c_str(), 1);
  // The limit binds the whole process, so it is lifted before the result is checked or a failure
  // is reported. Lowering just the soft limit is what allows raising it again without privileges.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, 9);
  EXPECT_EQ(kvtest::ReadFile(out), "previous content");
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) (void)e, ++files;
  EXPECT_EQ(files, 2u);  // random.bin and out.lzma, no temporary left
}

}  // namespace
