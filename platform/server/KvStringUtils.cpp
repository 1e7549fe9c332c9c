/*
 * Converts C texts between code pages and wide form, splits texts, replaces inside them and
 * formats them. The conversions hand their text to KvTextCodec with CP_ACP or CP_UTF8 as source or
 * target. The splitting overloads share one template and the replacing ones another, so narrow and
 * wide text follow the same rules; the wide split alone makes a further pass over its pieces.
 */
#include "platform/server/KvStringUtils.h"

#include <cstdarg>
#include <sstream>

#include "platform/win/Format.h"
#include "platform/server/KvTextCodec.h"

namespace {

// getline fails once nothing is left to read, so "a,b," ends after "a" and "b" without an empty
// third piece.
template <class Str, class Char>
bool Split(const Str& text, Char separator, std::vector<Str>& pieces) {
  std::basic_istringstream<Char> in(text);
  std::basic_string<Char> piece;
  while (std::getline(in, piece, separator)) pieces.push_back(Str(piece));
  return !pieces.empty();
}

template <class Str>
Str& ReplaceAll(Str& text, const Str& from, const Str& to) {
  // An empty search text is found at every position, so the loop below would not end.
  if (from.empty()) return text;
  size_t at = text.find(from);
  while (at != Str::npos) {
    text.replace(at, from.size(), to);
    // Searching on behind the inserted text keeps a replacement that contains `from` from being
    // replaced again: "." to ".." in "a.b" replaces at 1 and goes on at 3.
    at = text.find(from, at + to.size());
  }
  return text;
}

}  // namespace

std::string KvStringUtils::AnsiToUtf8(const char* text) {
  return KvTextCodec::Recode(text, CP_ACP, CP_UTF8);
}

std::string KvStringUtils::Utf8ToAnsi(const char* text) {
  return KvTextCodec::Recode(text, CP_UTF8, CP_ACP);
}

KvStringA KvStringUtils::Utf8ToKvString(const char* text) { return KvStringA(Utf8ToAnsi(text)); }

std::string KvStringUtils::WcharToAnsi(const wchar_t* text) {
  return KvTextCodec::FromWide(text, CP_ACP);
}

std::string KvStringUtils::WcharToUtf8(const wchar_t* text) {
  return KvTextCodec::FromWide(text, CP_UTF8);
}

KvStringW KvStringUtils::AnsiToWchar(const char* text) {
  return KvStringW(KvTextCodec::ToWide(text, CP_ACP));
}

std::string KvStringUtils::Format(const char* format, ...) {
  if (format == nullptr) return std::string();
  va_list args;
  va_start(args, format);
  std::string text = WinFormatV(format, args);
  va_end(args);
  // Passing through c_str() ends the result at the first zero byte, even if the formatter produced
  // more.
  return std::string(text.c_str());
}

bool KvStringUtils::GetDevideString(const std::string& text, char separator,
                                    std::vector<std::string>& pieces) {
  return Split(text, separator, pieces);
}

bool KvStringUtils::GetDevideString(const KvStringA& text, char separator,
                                    std::vector<KvStringA>& pieces) {
  return Split(text, separator, pieces);
}

bool KvStringUtils::GetDevideString(const KvStringW& text, wchar_t separator,
                                    std::vector<KvStringW>& pieces) {
  // Splitting into a separate vector confines the mark removal to the new pieces; those the caller
  // already held stay untouched.
  std::vector<KvStringW> found;
  Split(text, separator, found);
  for (KvStringW& piece : found) {
    if (!piece.empty() && piece.front() == L'\xFEFF') piece.erase(0, 1);
    pieces.push_back(std::move(piece));
  }
  return !pieces.empty();
}

std::string& KvStringUtils::replace_all(std::string& text, const std::string& from,
                                        const std::string& to) {
  return ReplaceAll(text, from, to);
}

std::wstring& KvStringUtils::replace_all(std::wstring& text, const std::wstring& from,
                                         const std::wstring& to) {
  return ReplaceAll(text, from, to);
}

namespace KvT {

int gb23122utf8(char* /*out*/, int /*size*/, const char* /*in*/) { return -1; }

}  // namespace KvT
