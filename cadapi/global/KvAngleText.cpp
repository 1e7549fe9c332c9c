#include "cadapi/global/KvAngleText.h"

#include <string>

#include "platform/win/CodePage.h"

namespace {

// Replaces every `from` by `to`, left to right, searching on after each replacement.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}

std::string DegreeSign() {
  const wchar_t degree[] = {0x00B0};
  char bytes[8] = {};
  const int length =
      WideCharToMultiByte(GetACP(), 0, degree, 1, bytes, sizeof bytes, nullptr, nullptr);
  if (length <= 0) return std::string(1, '\xB0');
  return std::string(bytes, static_cast<size_t>(length));
}

}  // namespace

namespace Kv {

KvStringA ExpandDegreeSign(const char* text) {
  if (text == nullptr) return KvStringA();
  std::string marked;
  for (const char* c = text; *c != 0; ++c) {
    if (*c == 'd' || *c == 'D')
      marked += "%%d";
    else
      marked += *c;
  }
  return KvStringA(ReplaceAll(marked, "%%d", DegreeSign()));
}

}  // namespace Kv
