#include "platform/win/Format.h"

#include "platform/win/CodePage.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

constexpr int kMaxField = 1 << 20;  // widths and precisions beyond this are clamped

struct Args {
  va_list ap;
};

enum class Size { None, hh, h, l, ll, L, I32, I64, Ptr, Wide };

struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;
  Size size = Size::None;
};

// "%" + flags + "*.*" + tail, for snprintf (width and precision passed as arguments).
struct CSpec {
  char text[24];
  CSpec(const Spec& s, const char* tail) {
    size_t n = 0;
    text[n++] = '%';
    if (s.left) text[n++] = '-';
    if (s.plus) text[n++] = '+';
    if (s.space) text[n++] = ' ';
    if (s.alt) text[n++] = '#';
    if (s.zero) text[n++] = '0';
    text[n++] = '*';
    text[n++] = '.';
    text[n++] = '*';
    while (*tail != '\0' && n + 1 < sizeof text) text[n++] = *tail++;
    text[n] = '\0';
  }
};

// snprintf into a string (only numeric conversions, the C library's rules match Windows there).
template <class... T>
std::string cformat(const char* spec, T... values) {
  char small[128];
  int n = std::snprintf(small, sizeof small, spec, values...);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), spec, values...);
  return std::string(big.data(), static_cast<size_t>(n));
}

void appendAscii(std::string& out, const std::string& s) { out += s; }
void appendAscii(std::wstring& out, const std::string& s) {
  for (char c : s) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
}

template <class CharT>
void pad(std::basic_string<CharT>& out, size_t n, CharT c) {
  out.append(n, c);
}

// Text fields (%s, %c): pads to the width, with zeros when the 0 flag is given as Windows does.
template <class CharT>
void appendField(std::basic_string<CharT>& out, const CharT* text, size_t len, const Spec& spec) {
  size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  size_t fill = width > len ? width - len : 0;
  if (!spec.left) pad(out, fill, static_cast<CharT>(spec.zero ? '0' : ' '));
  out.append(text, len);
  if (spec.left) pad(out, fill, static_cast<CharT>(' '));
}

// Length of the prefix of a narrow text holding at most maxChars characters of the ANSI code
// page, never reading past its terminator.
size_t narrowPrefixChars(const char* s, size_t maxChars) {
  const BYTE* lead = WinLeadByteTable();
  bool utf8 = GetACP() == CP_UTF8;
  size_t i = 0;
  for (size_t chars = 0; chars < maxChars && s[i] != '\0'; ++chars) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t step = 1;
    if (lead != nullptr && lead[c] && s[i + 1] != '\0') {
      step = 2;
    } else if (utf8 && c >= 0xC0) {
      size_t need = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      while (step <= need && (static_cast<unsigned char>(s[i + step]) & 0xC0) == 0x80) ++step;
    }
    i += step;
  }
  return i;
}

// Cuts converted narrow text to at most maxBytes bytes, at a character boundary.
void cutNarrow(std::string& s, size_t maxBytes) {
  if (s.size() <= maxBytes) return;
  const BYTE* lead = WinLeadByteTable();
  bool utf8 = GetACP() == CP_UTF8;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t step = 1;
    if (lead != nullptr && lead[c] && i + 1 < s.size()) {
      step = 2;
    } else if (utf8 && c >= 0xC0) {
      step = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    }
    if (i + step > maxBytes) break;
    i += step;
  }
  s.resize(i);
}

// A narrow string argument into the output.
void putNarrowString(std::string& out, const char* s, const Spec& spec) {
  if (s == nullptr) s = "(null)";
  size_t len =
      spec.precision >= 0 ? strnlen(s, static_cast<size_t>(spec.precision)) : std::strlen(s);
  appendField(out, s, len, spec);
}
void putNarrowString(std::wstring& out, const char* s, const Spec& spec) {
  if (s == nullptr) s = "(null)";
  size_t len = spec.precision >= 0 ? narrowPrefixChars(s, static_cast<size_t>(spec.precision))
                                   : std::strlen(s);
  std::wstring w = WinMultiByteToWide(std::string_view(s, len), CP_ACP);
  appendField(out, w.data(), w.size(), spec);
}

// A wide string argument into the output.
void putWideString(std::wstring& out, const wchar_t* s, const Spec& spec) {
  if (s == nullptr) s = L"(null)";
  size_t len =
      spec.precision >= 0 ? wcsnlen(s, static_cast<size_t>(spec.precision)) : std::wcslen(s);
  appendField(out, s, len, spec);
}
void putWideString(std::string& out, const wchar_t* s, const Spec& spec) {
  if (s == nullptr) s = L"(null)";
  // Precision counts output bytes; every wide character gives at least one.
  size_t len =
      spec.precision >= 0 ? wcsnlen(s, static_cast<size_t>(spec.precision)) : std::wcslen(s);
  std::string n = WinWideToMultiByte(std::wstring_view(s, len), CP_ACP);
  if (spec.precision >= 0) cutNarrow(n, static_cast<size_t>(spec.precision));
  appendField(out, n.data(), n.size(), spec);
}

void putNarrowChar(std::string& out, char c, const Spec& spec) { appendField(out, &c, 1, spec); }
void putNarrowChar(std::wstring& out, char c, const Spec& spec) {
  wchar_t w = 0;
  if (c != '\0') {
    std::wstring t = WinMultiByteToWide(std::string_view(&c, 1), CP_ACP);
    w = t.empty() ? 0xFFFD : t[0];
  }
  appendField(out, &w, 1, spec);
}
void putWideChar(std::wstring& out, wchar_t c, const Spec& spec) { appendField(out, &c, 1, spec); }
void putWideChar(std::string& out, wchar_t c, const Spec& spec) {
  std::string t =
      c == 0 ? std::string(1, '\0') : WinWideToMultiByte(std::wstring_view(&c, 1), CP_ACP);
  appendField(out, t.data(), t.size(), spec);
}

int readInt(Args& a) { return va_arg(a.ap, int); }

long long readSigned(Args& a, Size size) {
  switch (size) {
    case Size::hh:
      return static_cast<signed char>(va_arg(a.ap, int));
    case Size::h:
      return static_cast<short>(va_arg(a.ap, int));
    case Size::ll:
    case Size::L:
    case Size::I64:
      return va_arg(a.ap, long long);
    case Size::Ptr:
      return static_cast<long long>(va_arg(a.ap, intptr_t));
    default:
      return va_arg(a.ap, int);  // none, l (32-bit long), I32
  }
}

unsigned long long readUnsigned(Args& a, Size size) {
  switch (size) {
    case Size::hh:
      return static_cast<unsigned char>(va_arg(a.ap, unsigned int));
    case Size::h:
      return static_cast<unsigned short>(va_arg(a.ap, unsigned int));
    case Size::ll:
    case Size::L:
    case Size::I64:
      return va_arg(a.ap, unsigned long long);
    case Size::Ptr:
      return static_cast<unsigned long long>(va_arg(a.ap, uintptr_t));
    default:
      return va_arg(a.ap, unsigned int);
  }
}

template <class CharT>
int parseNumber(const CharT*& p) {
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    if (v <= kMaxField) v = v * 10 + (*p - '0');
    ++p;
  }
  return static_cast<int>(v > kMaxField ? kMaxField : v);
}

// The flags, width, precision and size of a directive, p past them; a width or precision
// given as "*" is read from the arguments.
template <class CharT>
Spec parseSpec(const CharT*& p, Args& args) {
  Spec spec;
  for (;; ++p) {
    if (*p == '-')
      spec.left = true;
    else if (*p == '+')
      spec.plus = true;
    else if (*p == ' ')
      spec.space = true;
    else if (*p == '#')
      spec.alt = true;
    else if (*p == '0')
      spec.zero = true;
    else
      break;
  }
  if (*p == '*') {
    ++p;
    int w = readInt(args);
    if (w < 0) {
      spec.left = true;
      w = w == INT_MIN ? kMaxField : -w;
    }
    spec.width = w > kMaxField ? kMaxField : w;
  } else {
    spec.width = parseNumber(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      int pr = readInt(args);
      spec.precision = pr < 0 ? -1 : (pr > kMaxField ? kMaxField : pr);
    } else {
      spec.precision = parseNumber(p);
    }
  }
  switch (*p) {
    case 'h':
      ++p;
      if (*p == 'h') {
        ++p;
        spec.size = Size::hh;
      } else {
        spec.size = Size::h;
      }
      break;
    case 'l':
      ++p;
      if (*p == 'l') {
        ++p;
        spec.size = Size::ll;
      } else {
        spec.size = Size::l;
      }
      break;
    case 'L':
      ++p;
      spec.size = Size::L;
      break;
    case 'q':
    case 'j':
      ++p;
      spec.size = Size::I64;
      break;
    case 'z':
    case 't':
      ++p;
      spec.size = Size::Ptr;
      break;
    case 'w':
      ++p;
      spec.size = Size::Wide;
      break;
    case 'I':
      ++p;
      if (p[0] == '6' && p[1] == '4') {
        p += 2;
        spec.size = Size::I64;
      } else if (p[0] == '3' && p[1] == '2') {
        p += 2;
        spec.size = Size::I32;
      } else {
        spec.size = Size::Ptr;
      }
      break;
    default:
      break;
  }
  return spec;
}

template <class CharT>
void formatInto(std::basic_string<CharT>& out, const CharT* p, Args& args) {
  constexpr bool wide = sizeof(CharT) != 1;
  if (p == nullptr) return;
  while (*p != 0) {
    if (*p != '%') {
      const CharT* q = p;
      while (*q != 0 && *q != '%') ++q;
      out.append(p, static_cast<size_t>(q - p));
      p = q;
      continue;
    }
    const CharT* start = p++;
    if (*p == '%') {
      out.push_back('%');
      ++p;
      continue;
    }
    const Spec spec = parseSpec(p, args);
    CharT type = *p;
    if (type == '%') {  // "%5%" and the like print one percent sign
      out.push_back('%');
      ++p;
      continue;
    }
    if (type == 0) {  // a directive cut off by the end of the format is written as it stands
      out.append(start, static_cast<size_t>(p - start));
      break;
    }
    ++p;
    bool longForm = spec.size == Size::l || spec.size == Size::Wide || spec.size == Size::ll;
    bool shortForm = spec.size == Size::h || spec.size == Size::hh;
    switch (type) {
      case 'd':
      case 'i': {
        long long v = readSigned(args, spec.size);
        appendAscii(out, cformat(CSpec(spec, "lld").text, spec.width, spec.precision, v));
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        unsigned long long v = readUnsigned(args, spec.size);
        const char tail[] = {'l', 'l', static_cast<char>(type), '\0'};
        appendAscii(out, cformat(CSpec(spec, tail).text, spec.width, spec.precision, v));
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        double v = va_arg(args.ap, double);  // long double is double on Windows
        const char tail[] = {static_cast<char>(type), '\0'};
        appendAscii(out, cformat(CSpec(spec, tail).text, spec.width, spec.precision, v));
        break;
      }
      case 'p': {
        uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(args.ap, void*));
        Spec s = spec;
        s.zero = false;
        s.precision = -1;
        std::string digits = cformat("%0*llX", static_cast<int>(sizeof(void*) * 2),
                                     static_cast<unsigned long long>(v));
        std::basic_string<CharT> t(digits.begin(), digits.end());
        appendField(out, t.data(), t.size(), s);
        break;
      }
      case 'c':
      case 'C': {
        unsigned int v = va_arg(args.ap, unsigned int);
        bool narrowArg = (type == 'c') != wide;  // the format's own type for %c
        if (shortForm) narrowArg = true;
        if (longForm) narrowArg = false;
        Spec s = spec;
        s.precision = -1;
        if (narrowArg)
          putNarrowChar(out, static_cast<char>(v), s);
        else
          putWideChar(out, static_cast<wchar_t>(v), s);
        break;
      }
      case 's':
      case 'S': {
        bool narrowArg = (type == 's') != wide;
        if (shortForm) narrowArg = true;
        if (longForm) narrowArg = false;
        if (narrowArg)
          putNarrowString(out, va_arg(args.ap, const char*), spec);
        else
          putWideString(out, va_arg(args.ap, const wchar_t*), spec);
        break;
      }
      case 'n':
        // Writing through a format would let text change memory: consumed, never written.
        (void)va_arg(args.ap, void*);
        break;
      default:
        // Unknown conversion: written as it stands, nothing consumed.
        out.append(start, static_cast<size_t>(p - start));
        break;
    }
  }
}

}  // namespace

void WinAppendFormatV(std::string& out, const char* format, va_list args) {
  Args a;
  va_copy(a.ap, args);
  formatInto(out, format, a);
  va_end(a.ap);
}

void WinAppendFormatV(std::wstring& out, const wchar_t* format, va_list args) {
  Args a;
  va_copy(a.ap, args);
  formatInto(out, format, a);
  va_end(a.ap);
}

std::string WinFormatV(const char* format, va_list args) {
  std::string out;
  WinAppendFormatV(out, format, args);
  return out;
}

std::wstring WinFormatV(const wchar_t* format, va_list args) {
  std::wstring out;
  WinAppendFormatV(out, format, args);
  return out;
}

std::string WinFormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = WinFormatV(format, args);
  va_end(args);
  return out;
}

std::wstring WinFormatC(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = WinFormatV(format, args);
  va_end(args);
  return out;
}
