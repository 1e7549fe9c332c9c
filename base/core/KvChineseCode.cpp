#include "base/core/KvChineseCode.h"

#include <cstring>
#include <memory>

#include "base/core/KvBaseDll.h"
#include "platform/win/CodePage.h"

namespace {

UINT AppCodePage() {
  const UINT cp = Kv::GetAppCodePage();
  switch (cp) {
    case CP_ACP:
    case CP_THREAD_ACP:
      return GetACP();
    case CP_OEMCP:
      return GetOEMCP();
    default:
      return cp;
  }
}

// Long texts go through a wide buffer a piece at a time, so that the wide form of a whole
// text is never held (nor its pages touched) at once.
constexpr size_t kPiece = 16384;

// Whether a text of the code page may be converted piece by piece with the same result as in
// one go. So it may in the double-byte code pages (whose decoders and encoders keep no state
// between characters) and in UTF-8; not in the stateful ones (escape sequences, UTF-7) nor in
// those whose decoders hold a character back to combine it with the next.
bool Piecewise(UINT codePage) {
  return codePage == CP_UTF8 || WinLeadByteTableFor(codePage) != nullptr;
}

// Where a piece of code-page text starting at `from` may end (at most `limit`): after a byte
// below 0x30, which no double-byte code page uses as a trail byte, so that it is a character
// of its own wherever it stands. Without one near the end the piece runs on to the next.
size_t CodePagePieceEnd(const char* in, size_t from, size_t limit, size_t length) {
  if (limit >= length) return length;
  for (size_t i = limit; i > from + kPiece / 2; --i)
    if (static_cast<unsigned char>(in[i - 1]) < 0x30) return i;
  for (size_t i = limit; i < length; ++i)
    if (static_cast<unsigned char>(in[i]) < 0x30) return i + 1;
  return length;
}

// Where a piece of UTF-8 may end (at most `limit`): before a byte that is not a continuation
// byte, which no earlier sequence takes in. A sequence holds at most three continuation bytes:
// when the four bytes up to in[limit] are all continuation bytes, whatever sequence they belong
// to has ended before in[limit].
size_t Utf8PieceEnd(const char* in, size_t from, size_t limit, size_t length) {
  if (limit >= length) return length;
  for (size_t k = 0; k < 4 && limit - k > from + 1; ++k)
    if ((static_cast<unsigned char>(in[limit - k]) & 0xC0) != 0x80) return limit - k;
  return limit;
}

// The wide form of one piece into `wide` (room for `n` units: a byte gives at most one).
int PieceToWide(UINT codePage, const char* in, size_t n, wchar_t* wide) {
  return MultiByteToWideChar(codePage, 0, in, static_cast<int>(n), wide, static_cast<int>(n));
}

// The multi-byte form of `n` wide units written at out[0..room); when the room is short the
// bytes needed are counted first and the buffer grows. Returns the bytes written, -1 on
// failure.
template <class Grow>
long long PieceToBytes(UINT codePage, const wchar_t* wide, int n, char* out, size_t room,
                       Grow grow) {
  if (n <= 0) return 0;
  const int fit = static_cast<int>(room < 0x7FFFFFFF ? room : 0x7FFFFFFF);
  int written =
      room > 0 ? WideCharToMultiByte(codePage, 0, wide, n, out, fit, nullptr, nullptr) : 0;
  if (written > 0) return written;
  const int need = WideCharToMultiByte(codePage, 0, wide, n, nullptr, 0, nullptr, nullptr);
  if (need <= 0) return -1;
  out = grow(static_cast<size_t>(need));
  written = WideCharToMultiByte(codePage, 0, wide, n, out, need, nullptr, nullptr);
  return written > 0 ? written : -1;
}

}  // namespace

void KvChineseCode::UnicodeToUTF_8(char* out, wchar_t* in) {
  const unsigned u = static_cast<unsigned>(*in) & 0xFFFF;
  out[0] = static_cast<char>(0xE0 | (u >> 12));
  out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (u & 0x3F));
}

void KvChineseCode::UTF_8ToUnicode(wchar_t* out, char* in) {
  const unsigned b0 = static_cast<unsigned char>(in[0]);
  const unsigned b1 = static_cast<unsigned char>(in[1]);
  const unsigned b2 = static_cast<unsigned char>(in[2]);
  *out = static_cast<wchar_t>(((b0 << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)) & 0xFFFF);
}

void KvChineseCode::UnicodeToGB2312(char* out, wchar_t ch) {
  WideCharToMultiByte(AppCodePage(), 0, &ch, 1, out, 2, nullptr, nullptr);
}

void KvChineseCode::Gb2312ToUnicode(wchar_t* out, const char* in) {
  MultiByteToWideChar(AppCodePage(), MB_PRECOMPOSED, in, 2, out, 1);
}

void KvChineseCode::GB2312ToUTF_8(char*& out, const char* in, int length, int* outLength) {
  size_t size = 0;
  if (in == nullptr || length <= 0) {
    out = new char[1];
  } else {
    const UINT codePage = AppCodePage();
    const size_t n = static_cast<size_t>(length);
    const bool piecewise = Piecewise(codePage);
    // Three bytes of UTF-8 for each byte in nearly every code page (a character beyond U+FFFF
    // takes four from at least two), and the terminator; the buffer grows should it not do.
    size_t capacity = n * 3 + 1;
    std::unique_ptr<char[]> utf8(new char[capacity]);
    size_t wideRoom = piecewise ? (n < kPiece ? n : kPiece) : n;
    std::unique_ptr<wchar_t[]> wide(new wchar_t[wideRoom]);
    bool failed = false;
    for (size_t from = 0; from < n && !failed;) {
      const size_t limit = piecewise ? from + kPiece : n;
      const size_t to = codePage == CP_UTF8 ? Utf8PieceEnd(in, from, limit, n)
                                            : CodePagePieceEnd(in, from, limit, n);
      if (to - from > wideRoom) {
        wideRoom = to - from;
        wide.reset(new wchar_t[wideRoom]);
      }
      const int units = PieceToWide(codePage, in + from, to - from, wide.get());
      const long long bytes = PieceToBytes(CP_UTF8, wide.get(), units, utf8.get() + size,
                                           capacity - 1 - size, [&](size_t need) {
                                             capacity = size + need + (n - to) * 3 + 1;
                                             std::unique_ptr<char[]> bigger(new char[capacity]);
                                             std::memcpy(bigger.get(), utf8.get(), size);
                                             utf8 = std::move(bigger);
                                             return utf8.get() + size;
                                           });
      failed = units <= 0 || bytes < 0;
      size += failed ? 0 : static_cast<size_t>(bytes);
      from = to;
    }
    // A code page without a conversion gives an empty text.
    if (failed) size = 0;
    out = utf8.release();
  }
  out[size] = '\0';
  if (outLength) *outLength = static_cast<int>(size);
}

void KvChineseCode::UTF_8ToGB2312(std::string& out, char* in, int length) {
  out.clear();
  if (!in || length <= 0) return;
  const UINT codePage = AppCodePage();
  const size_t n = static_cast<size_t>(length);
  const bool piecewise = Piecewise(codePage);
  // At most one byte of the code page for each byte of UTF-8 in the double-byte code pages;
  // the string grows for the others.
  out.resize(n);
  size_t size = 0;
  size_t wideRoom = piecewise ? (n < kPiece ? n : kPiece) : n;
  std::unique_ptr<wchar_t[]> wide(new wchar_t[wideRoom]);
  bool failed = false;
  for (size_t from = 0; from < n && !failed;) {
    const size_t to = Utf8PieceEnd(in, from, piecewise ? from + kPiece : n, n);
    const int units = PieceToWide(CP_UTF8, in + from, to - from, wide.get());
    const long long bytes = PieceToBytes(codePage, wide.get(), units, out.data() + size,
                                         out.size() - size, [&](size_t need) {
                                           out.resize(size + need + (n - to) * 2);
                                           return out.data() + size;
                                         });
    failed = units <= 0 || bytes < 0;
    size += failed ? 0 : static_cast<size_t>(bytes);
    from = to;
  }
  if (failed) size = 0;
  // As before, the text ends at its first zero byte.
  const void* zero = std::memchr(out.data(), '\0', size);
  out.resize(zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - out.data())
                             : size);
}
