// QR symbols: the version chosen for the amount of data, the side, refusals, and symbols of
// every mode read back by zbarimg (zbar-tools) from a grey-scale picture with a quiet zone.
#include "cadapi/qrencoder/KvQrEncoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

bool HaveZbar() { return access("/usr/bin/zbarimg", X_OK) == 0; }

// The text zbarimg reads from the symbol drawn 4 pixels a module with 4 light modules round it.
std::string Decode(const KvQrEncoder& encoder) {
  const int side = encoder.side(), quiet = 4, scale = 4, width = (side + 2 * quiet) * scale;
  const std::string path = ::testing::TempDir() + "kv_qr_" + std::to_string(::getpid()) + ".pgm";
  {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << " " << width << "\n255\n";
    for (int y = 0; y < width; ++y) {
      for (int x = 0; x < width; ++x) {
        const int mx = x / scale - quiet, my = y / scale - quiet;
        const bool dark = mx >= 0 && my >= 0 && mx < side && my < side && encoder.module(mx, my);
        out.put(static_cast<char>(dark ? 0 : 255));
      }
    }
  }
  std::string text;
  if (FILE* pipe = popen(("/usr/bin/zbarimg --raw -q " + path + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
  }
  std::remove(path.c_str());
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(KvQrEncoder, VersionsGrowWithTheData) {
  struct Row {
    std::string text;
    int version;
  };
  const Row rows[] = {
      {"abc", 1},
      {std::string(41, '7'), 1},  // 41 digits fill version 1-L
      {std::string(42, '7'), 2},
      {std::string(25, 'A'), 1},  // 25 alphanumeric characters
      {std::string(26, 'A'), 2},
      {std::string(17, 'x'), 1},  // 17 bytes
      {std::string(18, 'x'), 2},
      {std::string(2953, 'x'), 40},
  };
  auto encoder = std::make_unique<KvQrEncoder>();
  for (const Row& row : rows) {
    ASSERT_EQ(encoder->EncodeText(row.text.c_str(), static_cast<int>(row.text.size())), 1)
        << row.text.size();
    EXPECT_EQ(encoder->version(), row.version) << row.text.size();
    EXPECT_EQ(encoder->side(), row.version * 4 + 17);
    EXPECT_EQ(encoder->level(), 0);
    EXPECT_GE(encoder->mask(), 0);
    EXPECT_LE(encoder->mask(), 7);
  }
  const std::string tooLong(2954, 'x');
  EXPECT_EQ(encoder->EncodeText(tooLong.c_str(), static_cast<int>(tooLong.size())), 0);
  EXPECT_EQ(encoder->EncodeText("", 0), 0);
  EXPECT_EQ(encoder->EncodeText(nullptr, 3), 0);
}

TEST(KvQrEncoder, FinderPatternsAndTimingSitInTheirPlaces) {
  auto encoder = std::make_unique<KvQrEncoder>();
  ASSERT_EQ(encoder->EncodeText("HELLO", 0), 1);
  const int side = encoder->side();
  for (int corner = 0; corner < 3; ++corner) {
    const int cx = corner == 1 ? side - 4 : 3, cy = corner == 2 ? side - 4 : 3;
    for (int d = -3; d <= 3; ++d) {
      EXPECT_EQ(encoder->module(cx + d, cy - 3), 1);  // the outer ring is dark
      EXPECT_EQ(encoder->module(cx + d, cy + 3), 1);
    }
    EXPECT_EQ(encoder->module(cx, cy), 1);
    EXPECT_EQ(encoder->module(cx - 2, cy), 0);
  }
  for (int i = 8; i < side - 8; ++i) {
    EXPECT_EQ(encoder->module(i, 6), i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(encoder->module(6, i), i % 2 == 0 ? 1 : 0);
  }
  EXPECT_EQ(encoder->module(8, side - 8), 1);  // the dark module
}

TEST(KvQrEncoder, SymbolsOfEveryModeDecode) {
  if (!HaveZbar()) GTEST_SKIP() << "zbar-tools is missing";
  const std::string texts[] = {
      "abc",
      "0123456789012345678901234567890123456789",
      "HELLO WORLD $%*+-./:",
      "ABC123def456GHI",
      "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95",  // Chinese in UTF-8
      std::string(300, 'q') + "123456789012345678901234567890",
      std::string(1200, 'z'),
  };
  auto encoder = std::make_unique<KvQrEncoder>();
  for (const std::string& text : texts) {
    ASSERT_EQ(encoder->EncodeText(text.c_str(), static_cast<int>(text.size())), 1);
    EXPECT_EQ(Decode(*encoder), text) << "version " << encoder->version();
  }
  // Shift JIS text (declared as such) in the Kanji mode reads back as the same characters.
  ASSERT_EQ(encoder->EncodeText("\x93\xFA\x96\x7B\x8C\xEA", 0, 932), 1);
  EXPECT_EQ(Decode(*encoder), std::string("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"));
}

}  // namespace
