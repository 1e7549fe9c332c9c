#include "dwgbridge/sdk/OdString.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool IsUtf8Page(int codePage) { return codePage == 0 || codePage == 65001; }

const char* IconvName(int codePage) {
  switch (codePage) {
    case 874:
      return "CP874";
    case 932:
      return "CP932";
    case 936:
      return "GBK";
    case 949:
      return "CP949";
    case 950:
      return "BIG5";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1252:
      return "CP1252";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    case 1361:
      return "JOHAB";
    default:
      return "CP1252";
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at i; invalid bytes give U+FFFD and advance by one.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t value = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    value = (value << 6) | (d & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// \U+XXXX escapes of UTF-8 text turned into the characters.
std::string DecodeEscapes(std::string_view s) {
  if (s.find("\\U+") == std::string_view::npos) return std::string(s);
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\\' && i + 7 <= s.size() && s[i + 1] == 'U' && s[i + 2] == '+') {
      int value = 0;
      bool ok = true;
      for (int k = 0; k < 4; ++k) {
        const int d = HexDigit(s[i + 3 + static_cast<std::size_t>(k)]);
        ok = ok && d >= 0;
        value = value * 16 + (d < 0 ? 0 : d);
      }
      if (ok) {
        AppendUtf8(out, static_cast<char32_t>(value));
        i += 7;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

// One conversion through iconv; false when the converter cannot be opened.
bool IconvRun(const char* to, const char* from, std::string_view in, std::string& out,
              bool escapeUnencodable) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  std::vector<char> buffer(in.size() * 4 + 16);
  std::size_t i = 0;
  while (i < in.size()) {
    char* src = const_cast<char*>(in.data() + i);
    std::size_t srcLeft = in.size() - i;
    char* dst = buffer.data();
    std::size_t dstLeft = buffer.size();
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
    i = in.size() - srcLeft;
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // A character the target lacks or a byte the source cannot decode.
    if (escapeUnencodable) {
      std::size_t j = i;
      const char32_t c = NextUtf8(in, j);
      char text[16];
      std::snprintf(text, sizeof text, "\\U+%04X", static_cast<unsigned>(c & 0xFFFF));
      out += text;
      i = j;
    } else {
      out += '?';
      ++i;
    }
  }
  iconv_close(cd);
  return true;
}

}  // namespace

OdString::OdString(const wchar_t* wide) {
  if (!wide) return;
  for (; *wide; ++wide) AppendUtf8(m_bytes, static_cast<char32_t>(*wide));
}

OdString OdString::fromCodePage(std::string_view bytes, int codePage) {
  OdString s{std::string(bytes)};
  s.m_codePage = IsUtf8Page(codePage) ? 0 : codePage;
  return s;
}

std::string OdString::utf8() const {
  if (m_codePage == 0) return m_bytes;
  return OdCodePage::convert(m_bytes, m_codePage, 0);
}

std::string OdString::inCodePage(int codePage) const {
  if (IsUtf8Page(codePage)) return utf8();
  if (m_codePage == codePage) return m_bytes;
  return OdCodePage::convert(utf8(), 0, codePage);
}

std::wstring OdString::wide() const {
  const std::string text = utf8();
  std::wstring out;
  for (std::size_t i = 0; i < text.size();) out += static_cast<wchar_t>(NextUtf8(text, i));
  return out;
}

bool OdString::operator==(const OdString& other) const {
  if (m_codePage == other.m_codePage) return m_bytes == other.m_bytes;
  return utf8() == other.utf8();
}

int OdString::iCompare(const OdString& other) const {
  const std::string a = OdCodePage::asciiLower(utf8()), b = OdCodePage::asciiLower(other.utf8());
  return a < b ? -1 : a == b ? 0 : 1;
}

OdString& OdString::makeLower() {
  for (char& c : m_bytes)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return *this;
}

namespace OdCodePage {

int fromDxfName(std::string_view name) {
  const std::string lower = asciiLower(name);
  if (lower == "utf8" || lower == "utf-8") return 65001;
  if (lower.rfind("ansi_", 0) == 0) {
    const int number = std::atoi(lower.c_str() + 5);
    switch (number) {
      case 874:
      case 932:
      case 936:
      case 949:
      case 950:
      case 1250:
      case 1251:
      case 1252:
      case 1253:
      case 1254:
      case 1255:
      case 1256:
      case 1257:
      case 1258:
      case 1361:
        return number;
      default:
        break;
    }
  }
  return 1252;
}

std::string dxfName(int codePage) {
  if (IsUtf8Page(codePage)) return "ANSI_1252";
  return "ANSI_" + std::to_string(fromDxfName("ANSI_" + std::to_string(codePage)));
}

std::string convert(std::string_view bytes, int fromCodePage, int toCodePage) {
  if (IsUtf8Page(fromCodePage) && IsUtf8Page(toCodePage)) return std::string(bytes);
  std::string out;
  if (IsUtf8Page(toCodePage)) {
    if (!IconvRun("UTF-8", IconvName(fromCodePage), bytes, out, false)) out = std::string(bytes);
    return DecodeEscapes(out);
  }
  std::string utf8 =
      IsUtf8Page(fromCodePage) ? DecodeEscapes(bytes) : convert(bytes, fromCodePage, 0);
  if (!IconvRun(IconvName(toCodePage), "UTF-8", utf8, out, true)) return utf8;
  return out;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace OdCodePage
