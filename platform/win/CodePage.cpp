#include "platform/win/CodePage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/Locale.h"

namespace {

constexpr UINT kDefaultAcp = 936;
constexpr wchar_t kReplacement = 0xFFFD;
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

std::atomic<UINT> g_acp{kDefaultAcp};

struct CodePageName {
  UINT number;
  const char* iconvName;
};

// Windows code page numbers and the iconv names that convert them. Drawings label Mac Roman
// text "mac-roman" with the number 10001 (which Windows itself gives to a Japanese Mac page),
// so 10001 decodes as Mac Roman here, like 10000.
constexpr CodePageName kCodePages[] = {
    {437, "CP437"},         {737, "CP737"},         {775, "CP775"},        {850, "CP850"},
    {852, "CP852"},         {855, "CP855"},         {857, "CP857"},        {860, "CP860"},
    {861, "CP861"},         {862, "CP862"},         {863, "CP863"},        {864, "CP864"},
    {865, "CP865"},         {866, "CP866"},         {869, "CP869"},        {874, "CP874"},
    {932, "CP932"},         {936, "CP936"},         {949, "CP949"},        {950, "CP950"},
    {1250, "CP1250"},       {1251, "CP1251"},       {1252, "CP1252"},      {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},      {1257, "CP1257"},
    {1200, "UTF-16LE"},     {1258, "CP1258"},       {1361, "CP1361"},      {10000, "MACINTOSH"},
    {10001, "MACINTOSH"},   {20127, "ASCII"},       {20866, "KOI8-R"},     {20932, "EUC-JP"},
    {20936, "GB2312"},      {21866, "KOI8-U"},      {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},     {51936, "EUC-CN"},
    {51949, "EUC-KR"},      {54936, "GB18030"},     {65000, "UTF-7"},      {65001, "UTF-8"},
};

// Bytes that iconv leaves undefined but Windows gives a character of their own, both ways:
// the five holes of 1252 keep their C1 control, 932 has 0x80 for U+0080 and its last single
// bytes for private-use characters, and UTF-7 takes the NUL byte (which iconv refuses, and
// writes in base 64, see encodeIconv), the terminator of a text converted with length -1.
struct ExtraChar {
  UINT codePage;
  unsigned char byte;
  wchar_t wide;
};
constexpr ExtraChar kExtraChars[] = {
    {1252, 0x81, 0x0081}, {1252, 0x8D, 0x008D}, {1252, 0x8F, 0x008F},    {1252, 0x90, 0x0090},
    {1252, 0x9D, 0x009D}, {932, 0x80, 0x0080},  {932, 0xA0, 0xF8F0},     {932, 0xFD, 0xF8F1},
    {932, 0xFE, 0xF8F2},  {932, 0xFF, 0xF8F3},  {CP_UTF7, 0x00, 0x0000},
};

bool hasExtraChars(UINT codePage) {
  return std::any_of(std::begin(kExtraChars), std::end(kExtraChars),
                     [codePage](const ExtraChar& e) { return e.codePage == codePage; });
}

const ExtraChar* extraByByte(UINT codePage, unsigned char byte) {
  for (const auto& e : kExtraChars)
    if (e.codePage == codePage && e.byte == byte) return &e;
  return nullptr;
}

const ExtraChar* extraByWide(UINT codePage, wchar_t wide) {
  for (const auto& e : kExtraChars)
    if (e.codePage == codePage && e.wide == wide) return &e;
  return nullptr;
}

UINT resolve(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
      return GetACP();
    case CP_THREAD_ACP:
      return KvLocaleCodePage(GetThreadLocale());
    case CP_OEMCP:
      return GetOEMCP();
    case CP_MACCP:
      return 10000;
    default:
      return codePage;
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

// Where converted text goes. A fixed sink is the caller's buffer: the units that fit are
// written, the rest only counted (the Win32 rules for a length query and a short buffer). A
// growing sink appends to a string and makes room as it goes, so one pass does the whole job.
template <class T>
class Sink {
 public:
  Sink(T* dst, size_t cap) : m_dst(dst), m_cap(dst != nullptr ? cap : 0) {}
  Sink(std::basic_string<T>& text, size_t estimate) : m_text(&text), m_base(text.size()) {
    grow(estimate);
  }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  size_t count() const { return m_count; }
  size_t room() const { return m_count < m_cap ? m_cap - m_count : 0; }
  // The write position when k units fit there (a growing sink makes the room); null otherwise.
  // A fixed sink without a buffer (a length query) never forms a pointer: there is none.
  T* reserve(size_t k) {
    if (m_dst == nullptr || m_count + k > m_cap) {
      if (m_text == nullptr) return nullptr;
      grow(k);
    }
    return m_dst + m_count;
  }
  void advance(size_t k) { m_count += k; }
  void put(const T* p, size_t k) {
    if (T* d = reserve(k)) {
      std::memcpy(d, p, k * sizeof(T));
    } else if (size_t r = room(); r > 0) {
      std::memcpy(m_dst + m_count, p, r * sizeof(T));  // the part that fits
    }
    m_count += k;
  }
  void put1(T c) {
    if (T* d = reserve(1)) *d = c;
    ++m_count;
  }
  // A growing sink's string ends after the last unit written.
  void finish() {
    if (m_text != nullptr) m_text->resize(m_base + m_count);
  }

 private:
  void grow(size_t k) {
    size_t size = m_text->size();
    size = std::max(m_base + m_count + k, size + size / 2);
    m_text->resize(size);
    m_dst = m_text->data() + m_base;
    m_cap = size - m_base;
  }

  T* m_dst = nullptr;
  size_t m_cap = 0;
  size_t m_count = 0;
  std::basic_string<T>* m_text = nullptr;
  size_t m_base = 0;
};

// Length of the run of ASCII bytes (or wide characters below 0x80) at the start of a text.
size_t asciiPrefix(const char* s, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    if ((w & 0x8080808080808080ull) != 0) break;
  }
  while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

size_t asciiPrefix(const wchar_t* s, size_t n) {
  size_t i = 0;
  while (i < n && static_cast<uint32_t>(s[i]) < 0x80) ++i;
  return i;
}

void widenAscii(const char* s, size_t k, Sink<wchar_t>& sink) {
  if (wchar_t* d = sink.reserve(k)) {
    for (size_t i = 0; i < k; ++i) d[i] = static_cast<wchar_t>(static_cast<unsigned char>(s[i]));
    sink.advance(k);
    return;
  }
  for (size_t i = 0; i < k; ++i) sink.put1(static_cast<wchar_t>(static_cast<unsigned char>(s[i])));
}

void narrowAscii(const wchar_t* s, size_t k, Sink<char>& sink) {
  if (char* d = sink.reserve(k)) {
    for (size_t i = 0; i < k; ++i) d[i] = static_cast<char>(s[i]);
    sink.advance(k);
    return;
  }
  for (size_t i = 0; i < k; ++i) sink.put1(static_cast<char>(s[i]));
}

// One iconv conversion of a code page, one way.
struct Converter {
  UINT codePage = 0;
  bool toWide = false;
  iconv_t handle = kNoIconv;
  // Every byte below 0x80 is that ASCII character, on its own and leaving no state behind, so a
  // run of them needs no iconv. Not so in the stateful code pages (escape sequences, UTF-7) nor
  // where a decoder holds a character back to combine it with the next (1258), nor in those few
  // that map some of the low bytes elsewhere (864, 1361): the probe below finds out.
  bool asciiSafe = false;
  // Output may lag the input: a decoder keeps a character back to combine it with the next,
  // a stateful encoding owes the escape back to its initial state. Such a converter is
  // flushed at the end of each text and before a replacement or default character; flushing
  // one that never lags would cost more than a short conversion.
  bool holdsBack = true;
  // Not known to be in its initial state (a conversion stopped half way).
  bool dirty = true;
  const BYTE* lead = nullptr;
  // Has bytes of its own beyond what iconv converts (kExtraChars).
  bool extra = false;
};

bool probeAscii(iconv_t h, bool toWide) {
  bool safe = true;
  for (int b = 0; b < 0x80 && safe; ++b) {
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    char narrow[8] = {static_cast<char>(b)};
    wchar_t wide[2] = {static_cast<wchar_t>(b)};
    if (toWide) wide[0] = -1;
    char* in = toWide ? narrow : reinterpret_cast<char*>(wide);
    size_t inLeft = toWide ? 1 : sizeof(wchar_t);
    char* out = toWide ? reinterpret_cast<char*>(wide) : narrow;
    const size_t room = toWide ? sizeof(wchar_t) : sizeof narrow;
    size_t outLeft = room;
    // The byte (or character) must come out at once, alone and unchanged.
    safe = iconv(h, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
           (toWide ? outLeft == 0 && wide[0] == static_cast<wchar_t>(b)
                   : room - outLeft == 1 && narrow[0] == static_cast<char>(b));
  }
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  return safe;
}

// Whether a decoder takes some byte in without giving anything for it (and without asking for
// more): a character it keeps back, or a shift into another state.
bool probeHoldsBack(iconv_t h) {
  bool holds = false;
  for (int b = 0; b < 0x100 && !holds; ++b) {
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(b);
    char* ip = &in;
    size_t inLeft = 1;
    wchar_t w[4];
    char* out = reinterpret_cast<char*>(w);
    size_t outLeft = sizeof w;
    size_t r = iconv(h, &ip, &inLeft, &out, &outLeft);
    holds = r != static_cast<size_t>(-1) && inLeft == 0 && outLeft == sizeof w;
  }
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  return holds;
}

// iconv descriptors are not safe to share between threads: one cache per thread. Opening one
// costs far more than a short conversion, so each stays open for the thread's life.
class IconvCache {
 public:
  IconvCache() = default;
  IconvCache(const IconvCache&) = delete;
  IconvCache& operator=(const IconvCache&) = delete;
  ~IconvCache() {
    for (auto& c : m_list)
      if (c.handle != kNoIconv) iconv_close(c.handle);
  }

  // The converter of a resolved code page; null when there is none. Valid until the next call.
  Converter* get(UINT codePage, bool toWide) {
    Converter* c = nullptr;
    for (auto& e : m_list)
      if (e.codePage == codePage && e.toWide == toWide) {
        c = &e;
        break;
      }
    if (c == nullptr) {
      const char* name = WinCodePageName(codePage);
      if (name == nullptr) return nullptr;  // unknown numbers are not kept
      Converter e;
      e.codePage = codePage;
      e.toWide = toWide;
      e.handle = toWide ? iconv_open("WCHAR_T", name) : iconv_open(name, "WCHAR_T");
      if (e.handle != kNoIconv) {
        e.asciiSafe = codePage != CP_UTF7 && codePage != 50220 && probeAscii(e.handle, toWide);
        // Encoders that pass ASCII straight through keep no state; of decoders, ask each byte.
        e.holdsBack = !e.asciiSafe || (toWide && probeHoldsBack(e.handle));
        e.dirty = false;
        e.lead = WinLeadByteTableFor(codePage);
        e.extra = hasExtraChars(codePage);
      }
      m_list.push_back(e);
      c = &m_list.back();
    }
    return c->handle != kNoIconv ? c : nullptr;
  }

 private:
  std::vector<Converter> m_list;
};

IconvCache& iconvCache() {
  thread_local IconvCache cache;
  return cache;
}

// Runs iconv over the input into the sink, straight into its buffer while there is room and
// through a small scratch buffer otherwise. With in null it lets out what the converter holds
// back and returns it to its initial state. Returns 0 once all input is consumed, else the
// iconv error: EILSEQ for a unit it cannot convert at *in, EINVAL for one cut at the end.
template <class T>
int pump(iconv_t h, char** in, size_t* inLeft, Sink<T>& sink) {
  constexpr size_t kOneChar = 16;  // units; more than one character ever gives
  constexpr size_t kScratch = 64;
  T scratch[kScratch];
  for (;;) {
    T* direct = sink.reserve(kOneChar);
    T* base = direct != nullptr ? direct : scratch;
    size_t room = (direct != nullptr ? sink.room() : kScratch) * sizeof(T);
    char* out = reinterpret_cast<char*>(base);
    size_t outLeft = room;
    size_t before = in != nullptr ? *inLeft : 0;
    size_t r = iconv(h, in, inLeft, &out, &outLeft);
    int err = r == static_cast<size_t>(-1) ? errno : 0;
    size_t produced = (room - outLeft) / sizeof(T);
    if (direct != nullptr)
      sink.advance(produced);
    else
      sink.put(scratch, produced);
    if (err != E2BIG) return err;
    if (produced == 0 && (in == nullptr || *inLeft == before)) return EILSEQ;  // never spin
  }
}

// Lets out what the converter holds back and returns it to its initial state, where a
// converter that never lags already is unless it stopped at an error.
template <class T>
void settle(Converter& c, Sink<T>& sink, int err) {
  if (c.holdsBack)
    pump<T>(c.handle, nullptr, nullptr, sink);
  else if (err != 0)
    iconv(c.handle, nullptr, nullptr, nullptr, nullptr);
}

void begin(Converter& c) {
  if (c.dirty) iconv(c.handle, nullptr, nullptr, nullptr, nullptr);
  c.dirty = true;  // until the text is through
}

bool decodeIconv(Converter& c, const char* s, size_t n, Sink<wchar_t>& sink, bool strict) {
  if (c.asciiSafe) {
    size_t k = asciiPrefix(s, n);
    widenAscii(s, k, sink);
    s += k;
    n -= k;
    if (n == 0) return true;
  }
  begin(c);
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  for (;;) {
    int err = pump(c.handle, &in, &inLeft, sink);
    if (err == EILSEQ && c.extra) {
      if (const ExtraChar* e = extraByByte(c.codePage, static_cast<unsigned char>(in[0]))) {
        settle(c, sink, err);
        sink.put1(e->wide);
        ++in;
        --inLeft;
        if (inLeft == 0) break;
        continue;
      }
    }
    if (err != 0 && strict) return false;  // left dirty: reset before its next use
    // A character the decoder holds back comes out before whatever follows.
    settle(c, sink, err);
    if (err == 0) break;
    sink.put1(kReplacement);
    if (inLeft == 0) break;
    // An unmapped double-byte pair counts as one character; otherwise skip the bad byte only,
    // so that an ASCII byte after a stray lead byte survives: also after one that iconv calls
    // cut short (EINVAL) for want of more bytes, which need not have belonged to it (the
    // terminator of a text converted with length -1 does not).
    size_t skip = 1;
    if (c.lead != nullptr && inLeft >= 2 && c.lead[static_cast<unsigned char>(in[0])]) {
      unsigned char t = static_cast<unsigned char>(in[1]);
      if (t >= 0x80) skip = 2;
    }
    in += skip;
    inLeft -= skip;
  }
  c.dirty = false;
  return true;
}

void encodeIconvRun(Converter& c, const wchar_t* s, size_t n, Sink<char>& sink, const char* def,
                    size_t defLen, bool* usedDefault) {
  if (c.asciiSafe) {
    size_t k = asciiPrefix(s, n);
    narrowAscii(s, k, sink);
    s += k;
    n -= k;
    if (n == 0) return;
  }
  begin(c);
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(s));
  size_t inLeft = n * sizeof(wchar_t);
  for (;;) {
    int err = pump(c.handle, &in, &inLeft, sink);
    // Back to the initial state (a stateful encoding says so in the text) before the default
    // character, which is plain text, and at the end.
    settle(c, sink, err);
    if (err == 0) break;
    const ExtraChar* e = nullptr;
    if (c.extra && err == EILSEQ && inLeft >= sizeof(wchar_t)) {
      wchar_t w;
      std::memcpy(&w, in, sizeof w);
      e = extraByWide(c.codePage, w);
    }
    if (e != nullptr) {
      sink.put1(static_cast<char>(e->byte));
    } else {
      sink.put(def, defLen);
      *usedDefault = true;
    }
    if (err == EINVAL || inLeft < sizeof(wchar_t)) break;
    in += sizeof(wchar_t);
    inLeft -= sizeof(wchar_t);
  }
  c.dirty = false;
}

void encodeIconv(Converter& c, const wchar_t* s, size_t n, Sink<char>& sink, const char* def,
                 size_t defLen, bool* usedDefault) {
  if (c.codePage == CP_UTF7) {
    // iconv writes U+0000 in base 64; it is a NUL byte of its own, the shift closed before it.
    for (const wchar_t* nul; (nul = std::wmemchr(s, L'\0', n)) != nullptr;) {
      const size_t k = static_cast<size_t>(nul - s);
      if (k > 0) encodeIconvRun(c, s, k, sink, def, defLen, usedDefault);
      sink.put1('\0');
      s += k + 1;
      n -= k + 1;
    }
    if (n == 0) return;
  }
  encodeIconvRun(c, s, n, sink, def, defLen, usedDefault);
}

// Writes straight into room known to be large enough (a byte of UTF-8 gives at most one
// wide character), or else through the sink one character at a time.
struct DirectOut {
  wchar_t* p;
  void put1(wchar_t c) { *p++ = c; }
  void ascii(const char* s, size_t k) {
    for (size_t i = 0; i < k; ++i) p[i] = static_cast<wchar_t>(static_cast<unsigned char>(s[i]));
    p += k;
  }
};

struct SinkOut {
  Sink<wchar_t>& sink;
  void put1(wchar_t c) { sink.put1(c); }
  void ascii(const char* s, size_t k) { widenAscii(s, k, sink); }
};

// UTF-8 decoding: each maximal ill-formed subpart becomes one replacement character.
template <class Out>
bool decodeUtf8(const unsigned char* s, size_t n, Out& out, bool strict) {
  size_t i = 0;
  while (i < n) {
    unsigned c = s[i];
    if (c < 0x80) {
      size_t k = asciiPrefix(reinterpret_cast<const char*>(s) + i, n - i);
      out.ascii(reinterpret_cast<const char*>(s) + i, k);
      i += k;
      continue;
    }
    // The common well-formed two- and three-byte forms first (overlong forms and surrogates
    // fall through to the full check below).
    if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      out.put1(static_cast<wchar_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)));
      i += 2;
      continue;
    }
    if ((c & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      unsigned v = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
        out.put1(static_cast<wchar_t>(v));
        i += 3;
        continue;
      }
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
      out.put1(kReplacement);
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
      out.put1(kReplacement);
      i = j;  // the valid prefix is dropped as one unit
      continue;
    }
    out.put1(static_cast<wchar_t>(cp));
    i = j;
  }
  return true;
}

bool decodeUtf8(const unsigned char* s, size_t n, Sink<wchar_t>& sink, bool strict) {
  if (wchar_t* d = sink.reserve(n)) {
    DirectOut out{d};
    if (!decodeUtf8(s, n, out, strict)) return false;
    sink.advance(static_cast<size_t>(out.p - d));
    return true;
  }
  SinkOut out{sink};
  return decodeUtf8(s, n, out, strict);
}

void appendUtf8(Sink<char>& out, uint32_t cp) {
  char b[4];
  size_t len;
  if (cp < 0x80) {
    out.put1(static_cast<char>(cp));
    return;
  } else if (cp < 0x800) {
    b[0] = static_cast<char>(0xC0 | (cp >> 6));
    b[1] = static_cast<char>(0x80 | (cp & 0x3F));
    len = 2;
  } else if (cp < 0x10000) {
    b[0] = static_cast<char>(0xE0 | (cp >> 12));
    b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    b[2] = static_cast<char>(0x80 | (cp & 0x3F));
    len = 3;
  } else {
    b[0] = static_cast<char>(0xF0 | (cp >> 18));
    b[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    b[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    b[3] = static_cast<char>(0x80 | (cp & 0x3F));
    len = 4;
  }
  out.put(b, len);
}

// Wide text may still carry UTF-16 surrogate pairs (read from UTF-16 data): a pair is joined,
// a lone surrogate or a value beyond U+10FFFF is ill-formed.
bool encodeUtf8(const wchar_t* s, size_t n, Sink<char>& out, bool strict) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = static_cast<uint32_t>(s[i]);
    if (c < 0x80) {
      size_t k = asciiPrefix(s + i, n - i);
      narrowAscii(s + i, k, out);
      i += k - 1;
      continue;
    }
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

// Decodes into the sink. 0, or the error: ERROR_INVALID_PARAMETER when the code page has no
// conversion, ERROR_NO_UNICODE_TRANSLATION when strict and the text is malformed.
DWORD toWide(UINT cp, const char* src, size_t n, bool strict, Sink<wchar_t>& sink) {
  if (cp == CP_UTF8)
    return decodeUtf8(reinterpret_cast<const unsigned char*>(src), n, sink, strict)
               ? 0
               : ERROR_NO_UNICODE_TRANSLATION;
  Converter* c = iconvCache().get(cp, true);
  if (c == nullptr) return ERROR_INVALID_PARAMETER;
  return decodeIconv(*c, src, n, sink, strict) ? 0 : ERROR_NO_UNICODE_TRANSLATION;
}

// Encodes into the sink; the same errors. Characters the code page lacks become defaultChar
// (one character of the code page: one or two bytes), '?' without one.
DWORD toMultiByte(UINT cp, bool strict, const wchar_t* src, size_t n, LPCSTR defaultChar,
                  Sink<char>& sink, bool* usedDefault) {
  if (cp == CP_UTF8) return encodeUtf8(src, n, sink, strict) ? 0 : ERROR_NO_UNICODE_TRANSLATION;
  Converter* c = iconvCache().get(cp, false);
  if (c == nullptr) return ERROR_INVALID_PARAMETER;
  char def[2] = {'?', '\0'};
  size_t defLen = 1;
  if (defaultChar != nullptr && defaultChar[0] != '\0') {
    def[0] = defaultChar[0];
    if (c->lead != nullptr && c->lead[static_cast<unsigned char>(def[0])] &&
        defaultChar[1] != '\0') {
      def[1] = defaultChar[1];
      defLen = 2;
    }
  }
  encodeIconv(*c, src, n, sink, def, defLen, usedDefault);
  return 0;
}

// The Win32 result for count units converted into a buffer of dstLen (0: a length query).
int win32Count(size_t count, int dstLen) {
  if (count > static_cast<size_t>(INT32_MAX) ||
      (dstLen != 0 && count > static_cast<size_t>(dstLen))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<int>(count);
}

// Room to set aside for the multi-byte form of wide text: most characters of the double-byte
// and the other multi-byte code pages take two bytes, of UTF-8 three. The sink grows past it.
size_t bytesPerChar(UINT cp) {
  switch (cp) {
    case CP_UTF7:
    case CP_UTF8:
      return 3;
    case 20932:
    case 20936:
    case 50220:
    case 51932:
    case 51936:
    case 51949:
    case 54936:
      return 2;
    default:
      return WinLeadByteTableFor(cp) != nullptr ? 2 : 1;
  }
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
    case 65001:
      return acp;
    default:
      return 437;
  }
}

void WinSetACP(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP)
    codePage = kDefaultAcp;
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
  return iconvCache().get(resolve(codePage), true) != nullptr ? TRUE : FALSE;
}

const BYTE* WinLeadByteTableFor(UINT codePage) {
  switch (resolve(codePage)) {
    case 932:
      return leadTables().cp932.data();
    case 936:
    case 949:
    case 950:
      return leadTables().cp936.data();
    case 1361:
      return leadTables().cp1361.data();
    default:
      return nullptr;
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

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst,
                        int dstLen) {
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 ||
      (dst == nullptr && dstLen != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = resolve(codePage);
  size_t n = srcLen == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLen);
  bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  if (strict && dstLen != 0) {
    // A malformed text leaves the buffer as it was: check it before writing.
    Sink<wchar_t> check(nullptr, 0);
    if (DWORD e = toWide(cp, src, n, true, check)) {
      SetLastError(e);
      return 0;
    }
  }
  // Straight into the caller's buffer; past its end only counted.
  Sink<wchar_t> sink(dstLen != 0 ? dst : nullptr, static_cast<size_t>(dstLen));
  if (DWORD e = toWide(cp, src, n, strict, sink)) {
    SetLastError(e);
    return 0;
  }
  return win32Count(sink.count(), dstLen);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (src == nullptr || srcLen == 0 || srcLen < -1 || dstLen < 0 ||
      (dst == nullptr && dstLen != 0)) {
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
  bool strict = (flags & WC_ERR_INVALID_CHARS) != 0 && cp == CP_UTF8;
  bool used = false;
  if (strict && dstLen != 0) {
    Sink<char> check(nullptr, 0);
    if (DWORD e = toMultiByte(cp, true, src, n, defaultChar, check, &used)) {
      SetLastError(e);
      return 0;
    }
  }
  Sink<char> sink(dstLen != 0 ? dst : nullptr, static_cast<size_t>(dstLen));
  if (DWORD e = toMultiByte(cp, strict, src, n, defaultChar, sink, &used)) {
    SetLastError(e);
    return 0;
  }
  if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;
  return win32Count(sink.count(), dstLen);
}

std::wstring WinMultiByteToWide(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  // One pass into a string that grows: a byte gives at most one wide character in nearly every
  // code page, so it seldom has to.
  std::wstring out;
  Sink<wchar_t> sink(out, text.size());
  if (toWide(resolve(codePage), text.data(), text.size(), false, sink) != 0) return {};
  sink.finish();
  return out;
}

std::string WinWideToMultiByte(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  UINT cp = resolve(codePage);
  size_t ascii = asciiPrefix(text.data(), text.size());
  std::string out;
  bool used = false;
  Sink<char> sink(out, ascii + (text.size() - ascii) * bytesPerChar(cp));
  if (toMultiByte(cp, false, text.data(), text.size(), nullptr, sink, &used) != 0) return {};
  sink.finish();
  return out;
}
