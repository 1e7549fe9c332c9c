#include "platform/win/CodePage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr UINT kDefaultAcp = 936;
constexpr wchar_t kReplacement = 0xFFFD;

std::atomic<UINT> g_acp{kDefaultAcp};

struct CodePageName {
  UINT number;
  const char* iconvName;
};

// Windows code page numbers and the iconv names that convert them. Drawings label Mac Roman
// text "mac-roman" with the number 10001 (which Windows itself gives to a Japanese Mac page),
// so 10001 decodes as Mac Roman here, like 10000.
constexpr CodePageName kCodePages[] = {
    {437, "CP437"},         {737, "CP737"},         {775, "CP775"},
    {850, "CP850"},         {852, "CP852"},         {855, "CP855"},
    {857, "CP857"},         {860, "CP860"},         {861, "CP861"},
    {862, "CP862"},         {863, "CP863"},         {864, "CP864"},
    {865, "CP865"},         {866, "CP866"},         {869, "CP869"},
    {874, "CP874"},         {932, "CP932"},         {936, "CP936"},
    {949, "CP949"},         {950, "CP950"},         {1250, "CP1250"},
    {1251, "CP1251"},       {1252, "CP1252"},       {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},
    {1257, "CP1257"},       {1258, "CP1258"},       {1361, "CP1361"},
    {10000, "MACINTOSH"},   {10001, "MACINTOSH"},   {20127, "ASCII"},
    {20866, "KOI8-R"},      {20932, "EUC-JP"},      {20936, "GB2312"},
    {21866, "KOI8-U"},      {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},  {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},      {51936, "EUC-CN"},
    {51949, "EUC-KR"},      {54936, "GB18030"},     {65000, "UTF-7"},
    {65001, "UTF-8"},
};

UINT resolve(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP: return GetACP();
    case CP_OEMCP: return GetOEMCP();
    case CP_MACCP: return 10000;
    default: return codePage;
  }
}

// Lead-byte ranges of the double-byte code pages.
struct LeadTables {
  std::array<BYTE, 256> cp932{}, cp936{}, cp1361{};
  LeadTables() {
    auto mark = [](std::array<BYTE, 256>& t, int from, int to) {
      for (int c = from; c <= to; ++c) t[static_cast<size_t>(c)] = 1;
    };
    mark(cp932, 0x81, 0x9F);
    mark(cp932, 0xE0, 0xFC);
    mark(cp936, 0x81, 0xFE);  // also 949 and 950
    mark(cp1361, 0x84, 0xD3);
    mark(cp1361, 0xD8, 0xDE);
    mark(cp1361, 0xE0, 0xF9);
  }
};

const LeadTables& leadTables() {
  static const LeadTables tables;
  return tables;
}

// iconv descriptors are not safe to share between threads: one cache per thread.
class IconvCache {
 public:
  ~IconvCache() {
    for (auto& entry : m_handles)
      if (entry.second != reinterpret_cast<iconv_t>(-1)) iconv_close(entry.second);
  }
  // toWide: code page -> WCHAR_T; otherwise WCHAR_T -> code page.
  iconv_t get(UINT codePage, bool toWide) {
    auto key = std::make_pair(codePage, toWide);
    auto it = m_handles.find(key);
    if (it == m_handles.end()) {
      const char* name = WinCodePageName(codePage);
      iconv_t h = reinterpret_cast<iconv_t>(-1);
      if (name != nullptr) h = toWide ? iconv_open("WCHAR_T", name) : iconv_open(name, "WCHAR_T");
      it = m_handles.emplace(key, h).first;
    }
    if (it->second != reinterpret_cast<iconv_t>(-1)) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }

 private:
  std::map<std::pair<UINT, bool>, iconv_t> m_handles;
};

IconvCache& iconvCache() {
  thread_local IconvCache cache;
  return cache;
}

bool isUtf8(UINT cp) { return cp == CP_UTF8; }

// UTF-8 decoding: each maximal ill-formed subpart becomes one replacement character.
bool decodeUtf8(const unsigned char* s, size_t n, std::wstring& out, bool strict) {
  size_t i = 0;
  while (i < n) {
    unsigned c = s[i];
    if (c < 0x80) {
      out.push_back(static_cast<wchar_t>(c));
      ++i;
      continue;
    }
    int need = 0;
    unsigned lo = 0x80, hi = 0xBF;
    unsigned cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      if (strict) return false;
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      unsigned b = s[j];
      unsigned blo = k == 0 ? lo : 0x80, bhi = k == 0 ? hi : 0xBF;
      if (b < blo || b > bhi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      if (strict) return false;
      out.push_back(kReplacement);
      i = j;  // the valid prefix is dropped as one unit
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i = j;
  }
  return true;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Wide text may still carry UTF-16 surrogate pairs (read from UTF-16 data): a pair is joined,
// a lone surrogate or a value beyond U+10FFFF is ill-formed.
bool encodeUtf8(const wchar_t* s, size_t n, std::string& out, bool strict) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = static_cast<uint32_t>(s[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
      uint32_t d = static_cast<uint32_t>(s[i + 1]);
      if (d >= 0xDC00 && d <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
        ++i;
        continue;
      }
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      if (strict) return false;
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return true;
}

bool decodeIconv(iconv_t h, UINT cp, const char* s, size_t n, std::wstring& out, bool strict) {
  const BYTE* lead = WinLeadByteTableFor(cp);
  std::vector<wchar_t> buf(n + 16);
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  while (inLeft > 0) {
    char* outp = reinterpret_cast<char*>(buf.data());
    size_t outLeft = buf.size() * sizeof(wchar_t);
    size_t r = iconv(h, &in, &inLeft, &outp, &outLeft);
    out.append(buf.data(), static_cast<size_t>(reinterpret_cast<wchar_t*>(outp) - buf.data()));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (strict) return false;
    out.push_back(kReplacement);
    if (errno == EINVAL) break;  // incomplete character at the end
    // An unmapped double-byte pair counts as one character; otherwise skip the bad byte only,
    // so that an ASCII byte after a stray lead byte survives.
    size_t skip = 1;
    if (lead != nullptr && inLeft >= 2 && lead[static_cast<unsigned char>(in[0])]) {
      unsigned char t = static_cast<unsigned char>(in[1]);
      if (t >= 0x80) skip = 2;
    }
    in += skip;
    inLeft -= skip;
    iconv(h, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

bool encodeIconv(iconv_t h, const wchar_t* s, size_t n, std::string& out, const std::string& def,
                 bool* usedDefault) {
  std::vector<char> buf(n * 4 + 16);
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(s));
  size_t inLeft = n * sizeof(wchar_t);
  while (inLeft > 0) {
    char* outp = buf.data();
    size_t outLeft = buf.size();
    size_t r = iconv(h, &in, &inLeft, &outp, &outLeft);
    out.append(buf.data(), static_cast<size_t>(outp - buf.data()));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out += def;
    *usedDefault = true;
    if (errno == EINVAL) break;
    in += sizeof(wchar_t);
    inLeft -= sizeof(wchar_t);
    iconv(h, nullptr, nullptr, nullptr, nullptr);
  }
  // Reset the state; a stateful encoding emits its closing sequence here.
  char* outp = buf.data();
  size_t outLeft = buf.size();
  iconv(h, nullptr, nullptr, &outp, &outLeft);
  out.append(buf.data(), static_cast<size_t>(outp - buf.data()));
  return true;
}

}  // namespace

UINT GetACP() { return g_acp.load(std::memory_order_relaxed); }

UINT GetOEMCP() {
  UINT acp = GetACP();
  switch (acp) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 65001: return acp;
    default: return 437;
  }
}

void WinSetACP(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP) codePage = kDefaultAcp;
  if (codePage == CP_MACCP) codePage = 10000;
  g_acp.store(codePage, std::memory_order_relaxed);
}

const char* WinCodePageName(UINT codePage) {
  codePage = resolve(codePage);
  for (const auto& e : kCodePages)
    if (e.number == codePage) return e.iconvName;
  return nullptr;
}

BOOL IsValidCodePage(UINT codePage) {
  if (codePage == CP_UTF8) return TRUE;
  if (WinCodePageName(codePage) == nullptr) return FALSE;
  iconv_t h = iconvCache().get(resolve(codePage), true);
  return h != reinterpret_cast<iconv_t>(-1) ? TRUE : FALSE;
}

const BYTE* WinLeadByteTableFor(UINT codePage) {
  switch (resolve(codePage)) {
    case 932: return leadTables().cp932.data();
    case 936:
    case 949:
    case 950: return leadTables().cp936.data();
    case 1361: return leadTables().cp1361.data();
    default: return nullptr;
  }
}

const BYTE* WinLeadByteTable() { return WinLeadByteTableFor(GetACP()); }

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
  const BYTE* t = WinLeadByteTableFor(codePage);
  return t != nullptr && t[testChar] ? TRUE : FALSE;
}

BOOL IsDBCSLeadByte(BYTE testChar) { return IsDBCSLeadByteEx(CP_ACP, testChar); }

int _ismbblead(unsigned int c) {
  if (c > 0xFF) return 0;
  return IsDBCSLeadByte(static_cast<BYTE>(c)) ? 1 : 0;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 || (dst == nullptr && dstLen != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = resolve(codePage);
  size_t n = srcLen == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLen);
  bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  std::wstring out;
  out.reserve(n);
  bool ok;
  if (isUtf8(cp)) {
    ok = decodeUtf8(reinterpret_cast<const unsigned char*>(src), n, out, strict);
  } else {
    iconv_t h = WinCodePageName(cp) ? iconvCache().get(cp, true) : reinterpret_cast<iconv_t>(-1);
    if (h == reinterpret_cast<iconv_t>(-1)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    ok = decodeIconv(h, cp, src, n, out, strict);
  }
  if (!ok) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (out.size() > static_cast<size_t>(INT32_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  int len = static_cast<int>(out.size());
  if (dstLen == 0) return len;
  if (len > dstLen) {
    std::memcpy(dst, out.data(), static_cast<size_t>(dstLen) * sizeof(wchar_t));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, out.data(), static_cast<size_t>(len) * sizeof(wchar_t));
  return len;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 || (dst == nullptr && dstLen != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = resolve(codePage);
  if ((cp == CP_UTF8 || cp == CP_UTF7) && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
    // UTF-8 and UTF-7 have no default character.
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = srcLen == -1 ? std::wcslen(src) + 1 : static_cast<size_t>(srcLen);
  std::string out;
  out.reserve(n * 2);
  bool used = false;
  if (isUtf8(cp)) {
    if (!encodeUtf8(src, n, out, (flags & WC_ERR_INVALID_CHARS) != 0)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    iconv_t h = WinCodePageName(cp) ? iconvCache().get(cp, false) : reinterpret_cast<iconv_t>(-1);
    if (h == reinterpret_cast<iconv_t>(-1)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::string def = "?";
    if (defaultChar != nullptr && defaultChar[0] != '\0') {
      // The default character is one character of the code page: one or two bytes.
      def.assign(defaultChar, 1);
      if (IsDBCSLeadByteEx(cp, static_cast<BYTE>(defaultChar[0])) && defaultChar[1] != '\0')
        def.push_back(defaultChar[1]);
    }
    encodeIconv(h, src, n, out, def, &used);
  }
  if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;
  if (out.size() > static_cast<size_t>(INT32_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  int len = static_cast<int>(out.size());
  if (dstLen == 0) return len;
  if (len > dstLen) {
    std::memcpy(dst, out.data(), static_cast<size_t>(dstLen));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, out.data(), static_cast<size_t>(len));
  return len;
}

std::wstring WinMultiByteToWide(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  std::wstring out;
  size_t pos = 0;
  // Convert in pieces that fit the int lengths of the Win32 call, each ending after a byte
  // below 0x80, which ends a character in every double-byte code page and in UTF-8.
  while (pos < text.size()) {
    size_t chunk = std::min<size_t>(text.size() - pos, 1u << 30);
    if (pos + chunk < text.size()) {
      size_t c = chunk;
      while (c > 1 && static_cast<unsigned char>(text[pos + c - 1]) >= 0x80) --c;
      if (c > 1) chunk = c;
    }
    int need = MultiByteToWideChar(codePage, 0, text.data() + pos, static_cast<int>(chunk), nullptr, 0);
    if (need <= 0) return out;
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(need));
    MultiByteToWideChar(codePage, 0, text.data() + pos, static_cast<int>(chunk), out.data() + old, need);
    pos += chunk;
  }
  return out;
}

std::string WinWideToMultiByte(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t chunk = std::min<size_t>(text.size() - pos, 1u << 28);
    int need = WideCharToMultiByte(codePage, 0, text.data() + pos, static_cast<int>(chunk), nullptr, 0,
                                   nullptr, nullptr);
    if (need <= 0) return out;
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(need));
    WideCharToMultiByte(codePage, 0, text.data() + pos, static_cast<int>(chunk), out.data() + old, need,
                        nullptr, nullptr);
    pos += chunk;
  }
  return out;
}
