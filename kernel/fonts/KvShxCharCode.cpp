// Character codes of SHX text: code page 936 pairs, %% codes and \U+ / \M+ escapes.
#include <cctype>
#include <cwchar>

#include "kernel/fonts/KvShxFilesManage.h"
#include "platform/win/CodePage.h"

namespace {

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether the four bytes at `p` spell `word` ignoring case; stops at the text's end.
bool SpellsNoCase(const unsigned char* p, const char* word) {
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0 || std::toupper(p[i]) != std::toupper(static_cast<unsigned char>(word[i])))
      return false;
  }
  return true;
}

// The first UTF-16 unit of the two code page bytes.
int FirstUtf16Unit(const char* text, int fallback) {
  wchar_t wide[4] = {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text, 2, wide, 4);
  int first = 0;
  if (n > 0 && wide[0] == 0xFEFF) first = 1;
  if (n <= first) return fallback;
  const uint32_t unit = static_cast<uint32_t>(wide[first]);
  if (unit > 0xFFFF)  // beyond the basic plane: its high surrogate
    return int(0xD800 + ((unit - 0x10000) >> 10));
  return int(unit);
}

}  // namespace

int KvShxFilesManage::GetCharCode(const char* text, KvShxFile::ShxFileVersion version,
                                  int& consumed, bool& isDoubleByte, bool toUnicode) {
  isDoubleByte = false;
  consumed = 1;
  if (text == nullptr || text[0] == 0) return -1;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  const unsigned c0 = t[0];
  const unsigned c1 = t[1];

  if (c0 >= 0x80 && c1 >= 0x40) {
    const int pair = int(c0 * 256 + c1);
    isDoubleByte = true;
    consumed = 2;
    return toUnicode ? FirstUtf16Unit(text, pair) : pair;
  }

  if (c0 == '%') {
    if (c1 != '%' || t[2] == 0) return '%';
    const unsigned char third = t[2];
    consumed = 3;
    const bool v10 = version == KvShxFile::kShapes10;
    const bool v11 = version == KvShxFile::kShapes11;
    switch (std::toupper(third)) {
      case 'C':
        return v10 ? 129 : (v11 ? 258 : 0x2205);
      case 'D':
        return v10 ? 127 : (v11 ? 256 : 0xB0);
      case 'P':
        return v10 ? 128 : 177;
      case 'O':
        return -2;
      case 'U':
        return -3;
      default:
        break;
    }
    int digits = 0;
    int value = 0;
    while (digits < 3 && t[2 + digits] >= '0' && t[2 + digits] <= '9') {
      value = value * 10 + (t[2 + digits] - '0');
      ++digits;
    }
    if (digits > 0) {
      consumed = 2 + digits;
      return value;
    }
    // A byte from 0x80 on names no shape, as a lone high byte does; read as a signed
    // byte it would come out as one of the negative answers (end of text, %%O, %%U).
    if (third >= 0x80) return int(0xFF00 + third);
    return third;
  }

  if (c0 == '\\') {
    const int letter = std::toupper(int(c1));
    if ((letter != 'U' && letter != 'M') || t[2] != '+') return '\\';
    const bool unicode = letter == 'U';
    const unsigned char* hex = t + 3;
    if (!unicode) {
      if (hex[0] < '0' || hex[0] > '5') return '\\';
      ++hex;
    }
    if (unicode && (version == KvShxFile::kShapes10 || version == KvShxFile::kShapes11)) {
      const bool v10 = version == KvShxFile::kShapes10;
      int special = 0;
      if (SpellsNoCase(hex, "2205"))
        special = v10 ? 129 : 258;
      else if (SpellsNoCase(hex, "00B0"))
        special = v10 ? 127 : 256;
      else if (SpellsNoCase(hex, "00B1"))
        special = v10 ? 128 : 257;
      if (special != 0) {
        consumed = 7;
        return special;
      }
    }
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(hex[i]);  // stops at the text's end
      if (digit < 0) return '\\';
      value = value * 16 + digit;
    }
    consumed = unicode ? 7 : 8;
    isDoubleByte = (value & 0xFF) > 0x3F && (value >> 8) >= 0x80;
    return value;
  }

  return c0 < 0x80 ? int(c0) : int(0xFF00 + c0);
}

KvStringA KvShxFilesManage::ProcUnicode(KvStringA text, int /*unused*/) {
  text.Replace("\\U+00D7", ">");
  text.Replace("\\U+008C", "");
  text.Replace("\\U+008D", "");
  text.Replace("\\U+2160", "\xA2\xF1");
  text.Replace("\\U+201C", "\xA1\xB0");
  text.Replace("\\U+201D", "\xA1\xB1");
  return text;
}
