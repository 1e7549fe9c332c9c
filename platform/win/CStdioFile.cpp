#include "platform/win/CStdioFile.h"

#include "platform/win/CodePage.h"
#include "platform/win/LineEnds.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr bool kWide = std::is_same_v<TCHAR, wchar_t>;
constexpr size_t kChunk = 1 << 16;

// Wide text to the bytes of the ANSI code page; false when a character has no form there.
bool toAnsiStrict(const wchar_t* text, size_t len, std::string& out) {
  if (len == 0) return true;
  UINT cp = GetACP();
  BOOL used = FALSE;
  DWORD flags = cp == CP_UTF8 ? WC_ERR_INVALID_CHARS : 0;
  BOOL* usedPtr = cp == CP_UTF8 ? nullptr : &used;
  std::wstring_view all(text, len);
  // Convert in pieces that fit an int length.
  for (size_t pos = 0; pos < len;) {
    size_t n = std::min<size_t>(len - pos, 1u << 28);
    int need = WideCharToMultiByte(CP_ACP, flags, all.data() + pos, static_cast<int>(n), nullptr, 0,
                                   nullptr, usedPtr);
    if (need <= 0 || used) return false;
    size_t old = out.size();
    out.resize(old + static_cast<size_t>(need));
    WideCharToMultiByte(CP_ACP, flags, all.data() + pos, static_cast<int>(n), out.data() + old,
                        need, nullptr, usedPtr);
    pos += n;
  }
  return true;
}

void appendUtf16le(std::string& out, uint32_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

// The bytes a text takes in the file (before line ends are expanded).
[[maybe_unused]] bool fileBytes(const char* text, size_t len, bool, std::string& out) {
  out.assign(text, len);
  return true;
}

[[maybe_unused]] bool fileBytes(const wchar_t* text, size_t len, bool textMode, std::string& out) {
  if (textMode) return toAnsiStrict(text, len, out);
  for (size_t i = 0; i < len; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c > 0xFFFF && c <= 0x10FFFF) {
      c -= 0x10000;
      appendUtf16le(out, 0xD800 + (c >> 10));
      appendUtf16le(out, 0xDC00 + (c & 0x3FF));
    } else {
      appendUtf16le(out, c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return true;
}

}  // namespace

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error))
    CFileException::Throw(error.m_cause, error.m_lOsError, fileName);
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  m_buffer.clear();
  m_pos = 0;
  m_text = (openFlags & typeBinary) == 0;
  return CFile::Open(fileName, openFlags & ~static_cast<UINT>(typeText | typeBinary), error);
}

bool CStdioFile::Fill() {
  if (m_pos > 0) {
    m_buffer.erase(0, m_pos);
    m_pos = 0;
  }
  size_t old = m_buffer.size();
  m_buffer.resize(old + kChunk);
  UINT got = 0;
  try {
    got = CFile::Read(m_buffer.data() + old, static_cast<UINT>(kChunk));
  } catch (CFileException*) {
    // The read failed: the buffer keeps only what it held, and the caller gets the error.
    m_buffer.resize(old);
    throw;
  }
  m_buffer.resize(old + got);
  return got > 0;
}

bool CStdioFile::Ensure(size_t count) {
  while (m_buffer.size() - m_pos < count)
    if (!Fill()) return false;
  return true;
}

int CStdioFile::NextByte() {
  if (m_pos >= m_buffer.size() && !Fill()) return -1;
  return static_cast<unsigned char>(m_buffer[m_pos++]);
}

int CStdioFile::PeekByte() {
  if (m_pos >= m_buffer.size() && !Fill()) return -1;
  return static_cast<unsigned char>(m_buffer[m_pos]);
}

bool CStdioFile::NextChar(TCHAR& ch) {
  if constexpr (kWide) {
    if (!m_text) {  // UTF-16LE units; a surrogate pair makes one character
      int lo = NextByte();
      if (lo < 0) return false;
      int hi = NextByte();
      if (hi < 0) {
        ch = 0xFFFD;
        return true;
      }
      uint32_t u = static_cast<uint32_t>(lo | (hi << 8));
      if (u >= 0xD800 && u <= 0xDBFF) {
        if (Ensure(2)) {
          uint32_t v =
              static_cast<uint32_t>(static_cast<unsigned char>(m_buffer[m_pos]) |
                                    (static_cast<unsigned char>(m_buffer[m_pos + 1]) << 8));
          if (v >= 0xDC00 && v <= 0xDFFF) {
            m_pos += 2;
            u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
          }
        }
      }
      ch = static_cast<wchar_t>(u);
      return true;
    }
    // One character of the ANSI code page.
    int b = NextByte();
    if (b < 0) return false;
    char bytes[4] = {static_cast<char>(b)};
    int n = 1;
    UINT cp = GetACP();
    if (IsDBCSLeadByteEx(cp, static_cast<BYTE>(b))) {
      int t = PeekByte();
      if (t >= 0 && t != '\n' && t != '\r') bytes[n++] = static_cast<char>(NextByte());
    } else if (cp == CP_UTF8 && b >= 0xC0) {
      int need = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      for (int k = 0; k < need; ++k) {
        int t = PeekByte();
        if (t < 0x80 || t > 0xBF) break;
        bytes[n++] = static_cast<char>(NextByte());
      }
    }
    if (n == 1 && b < 0x80) {
      ch = static_cast<wchar_t>(b);
      return true;
    }
    wchar_t w[2] = {};
    ch = MultiByteToWideChar(CP_ACP, 0, bytes, n, w, 2) >= 1 ? w[0] : static_cast<wchar_t>(0xFFFD);
    return true;
  } else {
    int b = NextByte();
    if (b < 0) return false;
    ch = static_cast<char>(b);
    return true;
  }
}

BOOL CStdioFile::ReadString(CString& line) {
  line.Empty();
  if (kWide && !m_text) {
    CString::StringType text;
    TCHAR ch;
    bool any = false;
    while (NextChar(ch)) {
      any = true;
      if (ch == '\n') break;
      text.push_back(ch);
    }
    if (!any) return FALSE;
    WinDropLineEndCr(text);
    line = CString(text.data(), static_cast<int>(text.size()));
    return TRUE;
  }
  std::string bytes;
  bool any = false;
  for (;;) {
    if (m_pos >= m_buffer.size() && !Fill()) break;
    const char* start = m_buffer.data() + m_pos;
    size_t avail = m_buffer.size() - m_pos;
    const void* nl = std::memchr(start, '\n', avail);
    any = true;
    if (nl != nullptr) {
      size_t n = static_cast<size_t>(static_cast<const char*>(nl) - start);
      bytes.append(start, n);
      m_pos += n + 1;
      break;
    }
    bytes.append(start, avail);
    m_pos += avail;
  }
  if (!any) return FALSE;
  WinDropLineEndCr(bytes);
  if constexpr (kWide) {
    std::wstring w = WinMultiByteToWide(bytes, CP_ACP);
    line = CString(w.data(), static_cast<int>(w.size()));
  } else {
    line = CString(bytes.data(), static_cast<int>(bytes.size()));
  }
  return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT maxChars) {
  if (buffer == nullptr || maxChars <= 1)
    return nullptr;  // no room for a character: nothing to read
  UINT n = 0;
  TCHAR ch;
  // CR LF reads as LF (in binary mode as well: every reader accepts both line ends).
  auto lfFollows = [this] {
    if constexpr (kWide) {
      if (!m_text) return Ensure(2) && m_buffer[m_pos] == '\n' && m_buffer[m_pos + 1] == 0;
    }
    return PeekByte() == '\n';
  };
  auto takeLf = [this] {
    TCHAR lf;
    NextChar(lf);
  };
  while (n + 1 < maxChars && NextChar(ch)) {
    ch = WinTextModeUnit(ch, lfFollows, takeLf);
    buffer[n++] = ch;
    if (ch == '\n') break;
  }
  buffer[n] = 0;
  return n == 0 ? nullptr : buffer;
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (text == nullptr) return;
  size_t len = std::char_traits<TCHAR>::length(text);
  std::string bytes;
  if (!fileBytes(text, len, m_text, bytes))
    CFileException::Throw(CFileException::genericException,
                          static_cast<LONG>(ERROR_NO_UNICODE_TRANSLATION), m_strFileName);
  if (m_text) bytes = WinToCrLf(bytes);
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  UINT done = 0;
  size_t avail = m_buffer.size() - m_pos;
  if (avail > 0 && count > 0) {
    done = static_cast<UINT>(std::min<size_t>(avail, count));
    std::memcpy(buffer, m_buffer.data() + m_pos, done);
    m_pos += done;
  }
  if (done < count) done += CFile::Read(static_cast<char*>(buffer) + done, count - done);
  return done;
}

void CStdioFile::DropBuffer() {
  size_t unread = m_buffer.size() - m_pos;
  m_buffer.clear();
  m_pos = 0;
  if (unread > 0) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

void CStdioFile::Write(const void* buffer, UINT count) {
  DropBuffer();
  CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  DropBuffer();
  return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
  return CFile::GetPosition() - static_cast<ULONGLONG>(m_buffer.size() - m_pos);
}

void CStdioFile::Close() {
  m_buffer.clear();
  m_pos = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_buffer.clear();
  m_pos = 0;
  CFile::Abort();
}
