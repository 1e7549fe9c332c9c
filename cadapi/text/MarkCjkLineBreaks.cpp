#include "cadapi/text/MarkCjkLineBreaks.h"

#include <algorithm>
#include <cstring>

#include "platform/win/CodePage.h"

namespace {

constexpr uint32_t k932NoEnd[] = {0x24,   0xA2,   0x816D, 0x8177, 0x28,   0x8165, 0x816F,
                                  0x8179, 0x5B,   0x8167, 0x8171, 0x818F, 0x5C,   0x8169,
                                  0x8173, 0x8190, 0x7B,   0x816B, 0x8175, 0x8192};
constexpr uint32_t k932NoBegin[] = {
    0x21, 0xB0,   0x8168, 0x82A7, 0x25,   0xDE,   0x816A, 0x82C1, 0x29,  0xDF,   0x816C, 0x82E1,
    0x2C, 0x8141, 0x816E, 0x82E3, 0x2E,   0x8142, 0x8170, 0x82E5, 0x3F,  0x8143, 0x8172, 0x82EC,
    0x5D, 0x8144, 0x8174, 0x8340, 0x7D,   0x8145, 0x8176, 0x8342, 0xA1,  0x8146, 0x8178, 0x8344,
    0xA3, 0x8147, 0x817A, 0x8346, 0xA4,   0x8148, 0x818B, 0x8348, 0xA5,  0x8149, 0x818C, 0x8362,
    0xA7, 0x814A, 0x818D, 0x8383, 0xA8,   0x814B, 0x818E, 0x8385, 0xA9,  0x8152, 0x8191, 0x8387,
    0xAA, 0x8153, 0x8193, 0x838E, 0xAB,   0x8154, 0x81F1, 0x8395, 0xAC,  0x8155, 0x829F, 0x8396,
    0xAD, 0x8158, 0x82A1, 0xAE,   0x815B, 0x82A3, 0xAF,   0x8166, 0x82A5};
constexpr uint32_t k950NoEnd[] = {0x28,   0xA165, 0xA173, 0xA1A3, 0x5B,   0xA167, 0xA175,
                                  0xA1A5, 0x7B,   0xA169, 0xA177, 0xA1A7, 0xA15D, 0xA16B,
                                  0xA179, 0xA1A9, 0xA15F, 0xA16D, 0xA17B, 0xA1AB, 0xA161,
                                  0xA16F, 0xA17D, 0xA163, 0xA171, 0xA1A1};
constexpr uint32_t k950NoBegin[] = {
    0x21,   0xA147, 0xA156, 0xA16E, 0x29,   0xA148, 0xA157, 0xA170, 0x2C,   0xA149, 0xA158, 0xA172,
    0x2E,   0xA14A, 0xA159, 0xA174, 0x3A,   0xA14B, 0xA15A, 0xA176, 0x3B,   0xA14C, 0xA15B, 0xA178,
    0x3F,   0xA14D, 0xA15C, 0xA17A, 0x5D,   0xA14E, 0xA15E, 0xA17C, 0x7D,   0xA14F, 0xA160, 0xA17E,
    0xA141, 0xA150, 0xA162, 0xA1A2, 0xA142, 0xA151, 0xA164, 0xA1A4, 0xA143, 0xA152, 0xA166, 0xA1A6,
    0xA144, 0xA153, 0xA168, 0xA1A8, 0xA145, 0xA154, 0xA16A, 0xA1AA, 0xA146, 0xA155, 0xA16C, 0xA1AC};
constexpr uint32_t k936NoEnd[] = {0x28,   0xA1B6, 0xA3B0, 0xA3B7, 0x5B,   0xA1B8, 0xA3B1,
                                  0xA3B8, 0x7B,   0xA1BA, 0xA3B2, 0xA3B9, 0xA1AE, 0xA1BC,
                                  0xA3B3, 0xA3DB, 0xA1B0, 0xA1BE, 0xA3B4, 0xA3FB, 0xA1B2,
                                  0xA3A8, 0xA3B5, 0xA1B4, 0xA3AE, 0xA3B6};
constexpr uint32_t k936NoBegin[] = {
    0x21,   0xA1A4, 0xA1B1, 0xA3A7, 0x29,   0xA1A5, 0xA1B3, 0xA3A9, 0x2C, 0xA1A6, 0xA1B5, 0xA3AC,
    0x2E,   0xA1A7, 0xA1B7, 0xA3AE, 0x3A,   0xA1A8, 0xA1B9, 0xA3BA, 0x3B, 0xA1A9, 0xA1BB, 0xA3BB,
    0x3F,   0xA1AA, 0xA1BD, 0xA3BF, 0x5D,   0xA1AB, 0xA1BF, 0xA3DD, 0x7D, 0xA1AC, 0xA1C3, 0xA3E0,
    0xA1A2, 0xA1AD, 0xA3A1, 0xA3FC, 0xA1A3, 0xA1AF, 0xA3A2, 0xA3FD, 0xB0};

bool IsCjkCodePage(int codePage) { return codePage == 932 || codePage == 936 || codePage == 950; }

bool IsLead(const BYTE* leads, unsigned char byte) { return leads != nullptr && leads[byte] != 0; }

// Half-width katakana of code page 932.
bool IsKana(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

// The code of the character at `text`: a lead byte followed by a trail byte counts as a pair;
// a lead byte before the end of the text stands alone.
uint32_t CharCode(const BYTE* leads, const char* text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (IsLead(leads, first) && text[1] != 0)
    return (uint32_t{first} << 8) | static_cast<unsigned char>(text[1]);
  return first;
}

}  // namespace

std::span<const uint32_t> KinsokuTable(int codePage, bool mayNotEnd) {
  switch (codePage) {
    case 932:
      return mayNotEnd ? std::span<const uint32_t>(k932NoEnd)
                       : std::span<const uint32_t>(k932NoBegin);
    case 936:
      return mayNotEnd ? std::span<const uint32_t>(k936NoEnd)
                       : std::span<const uint32_t>(k936NoBegin);
    case 950:
      return mayNotEnd ? std::span<const uint32_t>(k950NoEnd)
                       : std::span<const uint32_t>(k950NoBegin);
    default:
      return {};
  }
}

int KinsokuClass(int codePage, const char* text) {
  if (!IsCjkCodePage(codePage) || text == nullptr) return 0;
  const uint32_t code = CharCode(WinLeadByteTableFor(static_cast<UINT>(codePage)), text);
  const auto noEnd = KinsokuTable(codePage, true);
  if (std::find(noEnd.begin(), noEnd.end(), code) != noEnd.end()) return 1;
  const auto noBegin = KinsokuTable(codePage, false);
  if (std::find(noBegin.begin(), noBegin.end(), code) != noBegin.end()) return 2;
  return 0;
}

std::string MarkCjkLineBreaks(const char* text, int codePage) {
  if (text == nullptr) return {};
  const size_t length = std::strlen(text);
  if (!IsCjkCodePage(codePage)) return std::string(text, length);
  const BYTE* leads = WinLeadByteTableFor(static_cast<UINT>(codePage));
  std::string out;
  out.reserve(2 * length + 1);
  size_t at = 0;
  while (at < length) {
    const auto byte = static_cast<unsigned char>(text[at]);
    size_t previous = at;  // where the character just copied starts
    bool check = false;
    if (IsLead(leads, byte) && at + 1 < length) {
      out.append(text + at, 2);
      at += 2;
      check = at < length && static_cast<unsigned char>(text[at]) >= 0x80;
    } else if (byte == '\\' && at + 1 < length && (text[at + 1] == 'f' || text[at + 1] == 'F')) {
      // A font code is copied whole up to its ";"; without one the backslash is a plain byte.
      size_t end = at + 2;
      while (end < length && text[end] != ';')
        end += (IsLead(leads, static_cast<unsigned char>(text[end])) && end + 1 < length) ? 2 : 1;
      if (end < length) {
        out.append(text + at, end + 1 - at);
        at = end + 1;
        continue;
      }
      out.push_back(text[at++]);
    } else {
      out.push_back(text[at++]);
      check = codePage == 932 && IsKana(byte) && at < length &&
              static_cast<unsigned char>(text[at]) >= 0x80;
    }
    if (check && KinsokuClass(codePage, text + previous) != 1 &&
        KinsokuClass(codePage, text + at) != 2)
      out.push_back('\\');
  }
  return out;
}
