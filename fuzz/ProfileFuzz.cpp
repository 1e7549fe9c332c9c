// Profile files: any file reads without harm through both text widths, and a value written
// under a plain section and key reads back as written.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/win/Profile.h"

namespace {

std::wstring Wide(const std::string& narrow) { return std::wstring(narrow.begin(), narrow.end()); }

// The names of a list answer (each ends with a zero, the list with one more).
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  for (size_t at = 0; at < list.size() && list[at] != '\0';) {
    const size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

std::string Read(const char* section, const char* key, const std::string& file, DWORD size) {
  std::string out(size, '\x55');
  const DWORD n = GetPrivateProfileStringA(section, key, "default", out.data(), size, file.c_str());
  KV_FUZZ_CHECK(size == 0 || n < size);
  out.resize(size == 0 ? 0 : (section == nullptr || key == nullptr) ? n + 1 : n);
  return out;
}

bool Printable(const std::string& text) {
  for (char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  const std::string section = input.Piece(), key = input.Piece(), value = input.Piece();
  const DWORD small = input.Byte() % 8;
  const std::string file = scratch.Write("profile.ini", input.Rest());
  const std::wstring wideFile = Wide(file);

  // Every section and key, read whole, cut short and wide.
  for (const std::string& s : Names(Read(nullptr, nullptr, file, 4096))) {
    Read(s.c_str(), nullptr, file, small);
    for (const std::string& k : Names(Read(s.c_str(), nullptr, file, 4096))) {
      Read(s.c_str(), k.c_str(), file, 4096);
      Read(s.c_str(), k.c_str(), file, small);
      GetPrivateProfileIntA(s.c_str(), k.c_str(), -7, file.c_str());
    }
    wchar_t out[64];
    GetPrivateProfileStringW(Wide(s).c_str(), nullptr, L"", out, 64, wideFile.c_str());
  }
  Read(nullptr, nullptr, file, small);

  // A value written under a plain section and key reads back as written (without its outer
  // blanks and quotes).
  if (section.find('\0') != std::string::npos || key.find('\0') != std::string::npos ||
      value.find('\0') != std::string::npos)
    return 0;
  const BOOL written =
      WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
  const bool plain = Printable(section) && Printable(key) && Printable(value) &&
                     Trim(section) == section && Trim(key) == key && !key.empty() &&
                     section.find(']') == std::string::npos && key.find('=') == std::string::npos;
  if (written && plain) {
    std::string expected = Trim(value);
    if (expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'') &&
        expected.back() == expected.front())
      expected = expected.substr(1, expected.size() - 2);
    KV_FUZZ_CHECK(Read(section.c_str(), key.c_str(), file, 4096) == expected);
  }
  return 0;
}
