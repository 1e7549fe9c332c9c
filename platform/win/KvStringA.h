#pragma once
// The byte string of the server family: the standard narrow string with a few operations in
// the manner of MFC strings. It lives in the platform layer because the base library's server
// build keeps its texts in it. Bytes are in the local code page or UTF-8, as the caller holds
// them. Everything is inline; formatting follows the Windows printf rules of the platform's
// one formatter.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <string>

#include "platform/win/Format.h"

class KvStringA : public std::string {
 public:
  KvStringA() = default;
  KvStringA(const char* text) : std::string(text != nullptr ? text : "") {}
  KvStringA(const char* text, size_t length) : std::string(text, length) {}
  KvStringA(const std::string& text) : std::string(text) {}
  KvStringA(std::string&& text) : std::string(std::move(text)) {}
  KvStringA(const KvStringA&) = default;
  KvStringA(KvStringA&&) noexcept = default;
  KvStringA& operator=(const KvStringA&) = default;
  KvStringA& operator=(KvStringA&&) noexcept = default;
  KvStringA& operator=(const char* text) {
    if (text == nullptr)
      clear();
    else
      assign(text);
    return *this;
  }
  KvStringA& operator=(const std::string& text) {
    assign(text);
    return *this;
  }

  // The first min(n, length) bytes; a negative n gives the whole text.
  KvStringA Left(int n) const {
    if (n < 0) return *this;
    return KvStringA(substr(0, std::min(size_t(n), size())));
  }

  // The last min(max(n, 0), length) bytes.
  KvStringA Right(int n) const {
    const size_t k = std::min(size_t(std::max(n, 0)), size());
    return KvStringA(substr(size() - k));
  }

  // From byte `first` to the end, or `count` bytes from it; a start before the text counts
  // from 0, a start past its end or a negative count gives the empty text.
  KvStringA Mid(int first) const {
    const size_t from = size_t(std::max(first, 0));
    return from >= size() ? KvStringA() : KvStringA(substr(from));
  }
  KvStringA Mid(int first, int count) const {
    const size_t from = size_t(std::max(first, 0));
    if (from >= size() || count <= 0) return KvStringA();
    return KvStringA(substr(from, size_t(count)));
  }

  // Replaces the content by the formatted text; a null format or a formatting that gives
  // no character leaves the string empty, never a partial text.
  void Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
  }
  void FormatV(const char* format, va_list args) {
    clear();
    if (format == nullptr) return;
    std::string text = WinFormatV(format, args);
    // The text up to its first zero byte, as a C text would be read.
    assign(text.c_str());
  }

  // Removes leading spaces (0x20 only; tabs and line ends stay).
  KvStringA& TrimLeft() {
    erase(0, std::min(find_first_not_of(' '), size()));
    return *this;
  }

  KvStringA& MakeUpper() {
    for (char& c : *this) c = char(std::toupper(static_cast<unsigned char>(c)));
    return *this;
  }
  KvStringA& MakeLower() {
    for (char& c : *this) c = char(std::tolower(static_cast<unsigned char>(c)));
    return *this;
  }

  // Byte comparison after lower-casing both sides: < 0, 0 or > 0.
  int CompareNoCase(const char* text) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
    for (;; ++a, ++b) {
      const int ca = std::tolower(*a);
      const int cb = std::tolower(*b);
      if (ca != cb) return ca < cb ? -1 : 1;
      if (ca == 0) return 0;
    }
  }
  int CompareNoCase(const std::string& text) const { return CompareNoCase(text.c_str()); }

  // Position of the first occurrence, -1 when there is none; the empty text is found at 0.
  int Find(const KvStringA& text) const {
    const size_t at = find(text);
    return at == npos ? -1 : int(at);
  }

  // Replaces every occurrence of `from` by `to`, from left to right; the search goes on
  // after the inserted text, so a replacement that contains `from` is not replaced again.
  // An empty `from` changes nothing.
  void Replace(const KvStringA& from, const KvStringA& to) {
    if (from.empty()) return;
    size_t at = find(from);
    while (at != npos) {
      replace(at, from.size(), to);
      at = find(from, at + to.size());
    }
  }
};
