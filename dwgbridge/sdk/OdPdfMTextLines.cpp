#include "dwgbridge/sdk/OdPdfMTextLines.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

void AppendUtf8(std::string& out, uint32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The index just past the ';' that ends a code's argument begun at `from` (the end when none
// does).
std::size_t PastArgument(const std::string& s, std::size_t from) {
  const std::size_t end = s.find(';', from);
  return end == std::string::npos ? s.size() : end + 1;
}

// A stack's argument "top^bottom", "top/bottom" or "top#bottom", with its escapes, as
// "top/bottom".
std::string StackText(const std::string& argument) {
  std::string out;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c == '\\' && i + 1 < argument.size()) {
      out += argument[++i];
    } else if (c == '^' || c == '#') {
      out += '/';
    } else {
      out += c;
    }
  }
  return out;
}

// Handles the code after a backslash at s[i] (the letter); gives the index after it.
std::size_t Code(const std::string& s, std::size_t i, std::vector<std::string>& lines) {
  const char c = s[i];
  switch (c) {
    case 'P':
    case 'N':
    case 'X':
      lines.emplace_back();
      return i + 1;
    case '~':
      lines.back() += ' ';
      return i + 1;
    case 'L':
    case 'l':
    case 'O':
    case 'o':
    case 'K':
    case 'k':
      return i + 1;
    case 'S': {
      const std::size_t end = PastArgument(s, i + 1);
      const std::size_t stop = end > i + 1 && end <= s.size() && s[end - 1] == ';' ? end - 1 : end;
      lines.back() += StackText(s.substr(i + 1, stop - (i + 1)));
      return end;
    }
    case 'U':
      if (i + 5 < s.size() && s[i + 1] == '+') {
        std::size_t j = i + 2;
        uint32_t code = 0;
        int digits = 0;
        while (j < s.size() && digits < 4 && std::isxdigit(static_cast<unsigned char>(s[j]))) {
          const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s[j])));
          code = code * 16 + static_cast<uint32_t>(h <= '9' ? h - '0' : h - 'a' + 10);
          ++j;
          ++digits;
        }
        if (digits == 4) {
          AppendUtf8(lines.back(), code);
          return j;
        }
      }
      lines.back() += c;
      return i + 1;
    case 'M': {
      // A double-byte character in a code page: "\M+n" and four hex digits; it is left out,
      // but never a part of a character that follows it.
      std::size_t j = i + 1;
      while (j < s.size() && j < i + 7 && static_cast<unsigned char>(s[j]) < 0x80) ++j;
      return j;
    }
    case 'f':
    case 'F':
    case 'H':
    case 'h':
    case 'W':
    case 'w':
    case 'Q':
    case 'q':
    case 'T':
    case 't':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
    case 'p':
      return PastArgument(s, i + 1);
    default:
      // An escaped character ("\\", "\{", "\}") or an unknown code prints as itself.
      lines.back() += c;
      return i + 1;
  }
}

}  // namespace

std::vector<std::string> OdPdfMText::lines(const std::string& s) {
  std::vector<std::string> out(1);
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\\' && i + 1 < s.size()) {
      i = Code(s, i + 1, out);
    } else if (c == '{' || c == '}') {
      ++i;
    } else if (c == '\n') {
      out.emplace_back();
      ++i;
    } else if (c == '^' && i + 1 < s.size() && s[i + 1] == 'I') {
      out.back() += ' ';
      i += 2;
    } else if (c == '%' && i + 2 < s.size() && s[i + 1] == '%') {
      const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
      if (k == 'c') {
        out.back() += "\xC3\x98";
      } else if (k == 'd') {
        out.back() += "\xC2\xB0";
      } else if (k == 'p') {
        out.back() += "\xC2\xB1";
      } else if (k == '%') {
        out.back() += '%';
      } else {
        out.back() += "%%";
        out.back() += s[i + 2];
      }
      i += 3;
    } else {
      out.back() += c;
      ++i;
    }
  }
  return out;
}
