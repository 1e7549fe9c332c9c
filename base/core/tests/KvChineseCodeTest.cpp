#include "base/core/KvChineseCode.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/win/CodePage.h"

namespace {

// iconv of a whole text; empty when it fails.
std::string Iconv(const char* from, const char* to, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::string();
  out.resize(out.size() - dstLeft);
  return out;
}

// Every character of the GB2312 set, one after the other, as code page 936 bytes.
std::string WholeGb2312Set(int* count) {
  std::string all;
  *count = 0;
  for (int hi = 0xA1; hi <= 0xF7; ++hi) {
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
      const std::string ch{static_cast<char>(hi), static_cast<char>(lo)};
      if (Iconv("GB2312", "UTF-8", ch).empty()) continue;  // an unassigned position
      all += ch;
      ++*count;
    }
  }
  return all;
}

TEST(KvChineseCode, CodePage936EqualsIconvOverTheWholeGb2312Set) {
  int count = 0;
  const std::string gb = WholeGb2312Set(&count);
  ASSERT_GT(count, 7000);
  const std::string expected = Iconv("CP936", "UTF-8", gb);
  ASSERT_FALSE(expected.empty());

  char* out = nullptr;
  int outLength = -1;
  KvChineseCode::GB2312ToUTF_8(out, gb.data(), static_cast<int>(gb.size()), &outLength);
  std::unique_ptr<char[]> owned(out);
  ASSERT_EQ(outLength, static_cast<int>(expected.size()));
  EXPECT_EQ(std::string(out, static_cast<size_t>(outLength)), expected);
  EXPECT_EQ(out[outLength], '\0');

  std::string back;
  KvChineseCode::UTF_8ToGB2312(back, const_cast<char*>(expected.data()),
                               static_cast<int>(expected.size()));
  EXPECT_EQ(back, gb);

  // Character by character through UTF-16 units.
  for (size_t i = 0; i < gb.size(); i += 2) {
    wchar_t unit = 0;
    KvChineseCode::Gb2312ToUnicode(&unit, gb.data() + i);
    char two[2] = {0, 0};
    KvChineseCode::UnicodeToGB2312(two, unit);
    ASSERT_EQ(std::string(two, 2), gb.substr(i, 2)) << i;
  }
}

TEST(KvChineseCode, StandardUtf8ForCharactersBelowU0800) {
  // ° ± × in code page 936 are two-byte UTF-8 characters.
  const std::string gb =
      "a\xA1\xE3\xA1\xC0\xA1\xC1"
      "b";
  char* out = nullptr;
  int n = 0;
  KvChineseCode::GB2312ToUTF_8(out, gb.data(), static_cast<int>(gb.size()), &n);
  std::unique_ptr<char[]> owned(out);
  EXPECT_EQ(std::string(out, static_cast<size_t>(n)),
            "a\xC2\xB0\xC2\xB1\xC3\x97"
            "b");
  KvChineseCode::GB2312ToUTF_8(out, "ab", 2, &n);
  std::unique_ptr<char[]> owned2(out);
  EXPECT_EQ(n, 2);
  EXPECT_STREQ(out, "ab");
  KvChineseCode::GB2312ToUTF_8(out, "", 0, &n);
  std::unique_ptr<char[]> owned3(out);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(out[0], '\0');
}

TEST(KvChineseCode, Utf8DecodingIsCheckedAndBounded) {
  std::string out;
  // Two-byte and four-byte forms are read whole; ASCII passes unchanged.
  std::string in =
      "x\xC2\xB0\xE4\xB8\xAD"
      "y";
  KvChineseCode::UTF_8ToGB2312(out, in.data(), static_cast<int>(in.size()));
  EXPECT_EQ(out,
            "x\xA1\xE3\xD6\xD0"
            "y");
  // A four-byte character the code page lacks, a stray continuation byte and a character cut
  // at the end each become one default character; nothing is read past the length.
  in = "\xF0\x9F\x98\x80"
       "a\x80"
       "b\xE4\xB8";
  std::unique_ptr<char[]> exact(new char[in.size()]);
  std::memcpy(exact.get(), in.data(), in.size());
  KvChineseCode::UTF_8ToGB2312(out, exact.get(), static_cast<int>(in.size()));
  EXPECT_EQ(out, "?a?b?");
  KvChineseCode::UTF_8ToGB2312(out, exact.get(), 0);
  EXPECT_EQ(out, "");
}

// Long texts are converted a piece at a time: the result must not depend on where the pieces
// end. Long stretches without ASCII, lead bytes before low bytes, four-byte, stray and cut UTF-8
// sequences all fall on piece ends somewhere in these texts.
TEST(KvChineseCode, LongTextsConvertAsOneWhole) {
  std::mt19937 gen(5);
  std::string gb;
  while (gb.size() < 200000) {
    const unsigned r = gen() % 1000;
    if (r < 2) {
      gb += '\n';
    } else if (r < 4) {
      gb += static_cast<char>(0x81 + gen() % 0x7E);  // a lead byte before a byte that is no trail
      gb += static_cast<char>(1 + gen() % 0x2F);
    } else if (r < 6) {
      gb += static_cast<char>(0x80 + gen() % 0x80);  // any pair, assigned or not
      gb += static_cast<char>(0x80 + gen() % 0x80);
    } else if (r < 100) {
      gb += static_cast<char>(0x81 + gen() % 0x7E);  // a trail byte in the ASCII range
      gb += static_cast<char>(0x40 + gen() % 0x3F);
    } else {
      gb += static_cast<char>(0xB0 + gen() % 39);
      gb += static_cast<char>(0xA1 + gen() % 94);
    }
  }
  char* out = nullptr;
  int n = 0;
  KvChineseCode::GB2312ToUTF_8(out, gb.data(), static_cast<int>(gb.size()), &n);
  std::unique_ptr<char[]> owned(out);
  const std::string utf8 = WinWideToMultiByte(WinMultiByteToWide(gb, 936), CP_UTF8);
  ASSERT_EQ(n, static_cast<int>(utf8.size()));
  EXPECT_EQ(std::string(out, static_cast<size_t>(n)), utf8);
  EXPECT_EQ(out[n], '\0');

  std::string mixed = utf8;
  for (size_t i = 0; i < mixed.size(); i += 1 + gen() % 5000) {
    switch (gen() % 4) {
      case 0:
        mixed.insert(i, "\xF0\x9F\x98\x80");
        break;
      case 1:
        mixed.insert(i, "\x80\x80\x80\x80\x80");
        break;
      case 2:
        mixed.insert(i, "\xE4\xB8");
        break;
      default:
        mixed.insert(i, "\xF4\x8F\xBF");
        break;
    }
  }
  std::string back;
  KvChineseCode::UTF_8ToGB2312(back, mixed.data(), static_cast<int>(mixed.size()));
  EXPECT_EQ(back, WinWideToMultiByte(WinMultiByteToWide(mixed, CP_UTF8), 936));

  // Nothing but four-byte sequences, whole or cut, at every alignment to the piece ends.
  for (const char* unit : {"\xF0\x9F\x98\x80", "\xF0\x9F\x98", "\xE4\xB8\xAD\x80"}) {
    for (int offset = 0; offset < 4; ++offset) {
      std::string text(static_cast<size_t>(offset), 'a');
      while (text.size() < 70000) text += unit;
      KvChineseCode::UTF_8ToGB2312(back, text.data(), static_cast<int>(text.size()));
      EXPECT_EQ(back, WinWideToMultiByte(WinMultiByteToWide(text, CP_UTF8), 936)) << offset;
    }
  }
}

TEST(KvChineseCode, ThreeByteUnitForms) {
  char three[3];
  wchar_t unit = 0x4E2D;
  KvChineseCode::UnicodeToUTF_8(three, &unit);
  EXPECT_EQ(std::string(three, 3), "\xE4\xB8\xAD");
  wchar_t back = 0;
  KvChineseCode::UTF_8ToUnicode(&back, three);
  EXPECT_EQ(back, 0x4E2D);
}

}  // namespace
