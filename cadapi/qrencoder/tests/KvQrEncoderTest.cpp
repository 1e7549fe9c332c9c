#include "cadapi/qrencoder/KvQrEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The mask named by the first copy of a symbol's format bits.
int FormatMask(const KvQrEncoder& qr) {
  const int spots[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int bits = 0;
  for (int i = 0; i < 15; ++i) bits |= qr.Module(spots[i][0], spots[i][1]) ? 1 << i : 0;
  return ((bits ^ 0x5412) >> 10) & 7;
}

// The 18 modules of the version block beside the bottom-left finder, or (second) of the one
// beside the top-right finder, as a number.
int VersionBlock(const KvQrEncoder& qr, bool topRight) {
  int bits = 0;
  for (int i = 0; i < 18; ++i) {
    const int a = qr.Side() - 11 + i % 3, b = i / 3;
    bits |= (topRight ? qr.Module(a, b) : qr.Module(b, a)) ? 1 << i : 0;
  }
  return bits;
}

// A version number with its 12-bit BCH code, by polynomial division written out here.
int VersionWord(int version) {
  int value = version << 12;
  for (int bit = 17; bit >= 12; --bit)
    if ((value >> bit) & 1) value ^= 0x1F25 << (bit - 12);
  return (version << 12) | value;
}

struct SizeCase {
  const char* name;
  std::string text;
  int version;
};

TEST(KvQrEncoder, PicksTheSmallestVersionThatHoldsTheText) {
  const std::vector<SizeCase> cases = {
      {"HELLO WORLD", "HELLO WORLD", 1},           {"17 bytes", "abcdefghijklmnopq", 1},
      {"18 bytes", "abcdefghijklmnopqr", 2},       {"41 digits", std::string(41, '7'), 1},
      {"42 digits", std::string(42, '7'), 2},      {"2,900 bytes", std::string(2900, 'x'), 40},
      {"2,953 bytes", std::string(2953, 'x'), 40}, {"7,089 digits", std::string(7089, '1'), 40},
  };
  auto qr = std::make_unique<KvQrEncoder>();
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(qr->EncodeText(c.text.data(), static_cast<int>(c.text.size())), 1);
    EXPECT_EQ(qr->Version(), c.version);
    EXPECT_EQ(qr->Side(), 4 * c.version + 17);
    EXPECT_EQ(FormatMask(*qr), qr->Mask());
  }
}

TEST(KvQrEncoder, RefusesEmptyAndOverlongTexts) {
  auto qr = std::make_unique<KvQrEncoder>();
  EXPECT_EQ(qr->EncodeText("", 0), 0);
  EXPECT_EQ(qr->EncodeText(nullptr, 5), 0);
  const std::string bytes(2954, 'x');
  EXPECT_EQ(qr->EncodeText(bytes.data(), static_cast<int>(bytes.size())), 0);
  EXPECT_EQ(qr->Side(), 0);
  const std::string digits(7090, '1');
  EXPECT_EQ(qr->EncodeText(digits.data(), static_cast<int>(digits.size())), 0);
  // Alternating digits and capitals make one first segment per character; the table holds
  // them all for the longest text taken, and anything longer is refused.
  for (const int length : {7089, 7090, 20000}) {
    std::string mixed;
    for (int i = 0; i < length; ++i) mixed += i % 2 == 0 ? '1' : 'A';
    EXPECT_EQ(qr->EncodeText(mixed.data(), length), 0) << length;
  }
  std::string shortMixed;
  for (int i = 0; i < 3000; ++i) shortMixed += i % 2 == 0 ? '1' : 'A';
  ASSERT_EQ(qr->EncodeText(shortMixed.data(), 3000), 1);
  EXPECT_EQ(qr->SegmentCount(), 1);
  EXPECT_EQ(qr->SegmentMode(0), KvQrEncoder::kAlphanumeric);
}

struct SegmentCase {
  const char* name;
  std::string text;
  int codePage;
  std::vector<std::pair<KvQrEncoder::Mode, int>> segments;
};

TEST(KvQrEncoder, SegmentsTheTextByMode) {
  using Q = KvQrEncoder;
  const std::vector<SegmentCase> cases = {
      {"capitals", "HELLO WORLD", 0, {{Q::kAlphanumeric, 11}}},
      // Two digits cost more as their own segment than inside the letters.
      {"short digit run joins", "ABC12DEF", 0, {{Q::kAlphanumeric, 8}}},
      // Fourteen digits are cheaper as numbers.
      {"long digit run stays",
       "ABC12345678901234DEF",
       0,
       {{Q::kAlphanumeric, 3}, {Q::kNumeric, 14}, {Q::kAlphanumeric, 3}}},
      {"lower case", "hello", 0, {{Q::kByte, 5}}},
      // UTF-8 (and GBK) pairs that happen to lie in the Shift-JIS ranges stay bytes.
      {"utf-8 chinese", "\xE4\xBA\x8C\xE7\xBB\xB4", 65001, {{Q::kByte, 6}}},
      {"gbk chinese", "\xB6\xFE\xCE\xAC", 936, {{Q::kByte, 4}}},
      {"shift-jis kanji", "\x93\xfa\x96\x7b", 932, {{Q::kKanji, 4}}},
  };
  auto qr = std::make_unique<KvQrEncoder>();
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(qr->EncodeText(c.text.data(), static_cast<int>(c.text.size()), c.codePage), 1);
    ASSERT_EQ(qr->SegmentCount(), static_cast<int>(c.segments.size()));
    for (int i = 0; i < qr->SegmentCount(); ++i) {
      EXPECT_EQ(qr->SegmentMode(i), c.segments[i].first) << i;
      EXPECT_EQ(qr->SegmentLength(i), c.segments[i].second) << i;
    }
  }
}

TEST(KvQrEncoder, VersionSevenAndAboveCarryTheirNumber) {
  auto qr = std::make_unique<KvQrEncoder>();
  // 8-bit capacities at level L: version 6 holds 134 bytes, version 7 holds 154.
  const std::string six(130, 'q'), seven(150, 'q'), forty(2900, 'q');
  ASSERT_EQ(qr->EncodeText(six.data(), static_cast<int>(six.size())), 1);
  EXPECT_EQ(qr->Version(), 6);
  for (int v = 7; v <= 40; ++v) {
    EXPECT_NE(VersionBlock(*qr, false), VersionWord(v));
    EXPECT_NE(VersionBlock(*qr, true), VersionWord(v));
  }
  ASSERT_EQ(qr->EncodeText(seven.data(), static_cast<int>(seven.size())), 1);
  EXPECT_EQ(qr->Version(), 7);
  EXPECT_EQ(VersionBlock(*qr, false), VersionWord(7));
  EXPECT_EQ(VersionBlock(*qr, true), VersionWord(7));
  ASSERT_EQ(qr->EncodeText(forty.data(), static_cast<int>(forty.size())), 1);
  EXPECT_EQ(qr->Version(), 40);
  EXPECT_EQ(VersionBlock(*qr, false), VersionWord(40));
  EXPECT_EQ(VersionBlock(*qr, true), VersionWord(40));
}

TEST(KvQrEncoder, EveryEncodingStartsAfresh) {
  auto first = std::make_unique<KvQrEncoder>();
  auto reused = std::make_unique<KvQrEncoder>();
  const std::string big(1000, 'z');
  ASSERT_EQ(reused->EncodeText(big.data(), static_cast<int>(big.size())), 1);
  ASSERT_EQ(reused->EncodeText("HELLO WORLD", 0), 1);
  ASSERT_EQ(first->EncodeText("HELLO WORLD", 0), 1);
  EXPECT_EQ(reused->Side(), 21);
  for (int x = 0; x < 21; ++x)
    for (int y = 0; y < 21; ++y) EXPECT_EQ(reused->Module(x, y), first->Module(x, y));
}

}  // namespace
