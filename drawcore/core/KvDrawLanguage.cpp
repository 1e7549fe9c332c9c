#include "drawcore/core/KvDrawLanguage.h"

#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/core/KvBaseDll.h"
#include "base/core/KvFilePath.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

std::mutex s_instanceLock;
KvDrawLanguage* s_instance = nullptr;

// Language files are written by editors and scripts as UTF-8; a file that is not valid UTF-8
// fails to load rather than showing garbled texts. Nesting is parsed without recursion, so a
// file of deeply nested arrays cannot exhaust the stack.
constexpr unsigned kParseFlags =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;

// A text of the file as wide text, up to its first zero character: texts are used as C strings.
std::wstring Decode(const char* text, size_t length) {
  std::string_view bytes(text, length);
  bytes = bytes.substr(0, bytes.find('\0'));
  return WinMultiByteToWide(bytes, CP_UTF8);
}

std::wstring Decode(const char* text) { return Decode(text, std::strlen(text)); }

// Every byte of the file; empty when it cannot be read. Only a plain file is read: a device or
// a pipe named in its place could keep the open waiting or give bytes without end, so the file
// is opened without waiting and looked at before anything is read.
std::string ReadAll(const char* fileName) {
  std::string bytes;
  const int fd = ::open(WinNativePath(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return bytes;
  }
  char buffer[65536];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  if (n < 0) bytes.clear();
  ::close(fd);
  return bytes;
}

// A text editor may put a byte-order mark before the JSON.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.substr(0, kMark.size()) == kMark ? bytes.substr(kMark.size()) : bytes;
}

bool NameIs(const rapidjson::Value& name, const char* code) {
  const size_t length = std::strlen(code);
  return name.GetStringLength() == length && std::memcmp(name.GetString(), code, length) == 0;
}

}  // namespace

KvDrawLanguage* KvDrawLanguage::Instance() {
  std::lock_guard<std::mutex> guard(s_instanceLock);
  if (s_instance == nullptr) s_instance = new KvDrawLanguage();
  return s_instance;
}

void KvDrawLanguage::Free() {
  std::lock_guard<std::mutex> guard(s_instanceLock);
  if (s_instance == nullptr) return;
  Kv::SetLanguageSource(nullptr);
  delete s_instance;
  s_instance = nullptr;
}

bool KvDrawLanguage::Load(const char* fileName, const char* code) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_table.clear();
  m_language.clear();
  if (code == nullptr) return false;
  if (std::strcmp(code, "zh") == 0) return true;
  if (fileName == nullptr || fileName[0] == '\0') return false;
  const std::string bytes = ReadAll(fileName);
  if (bytes.empty()) return false;
  const std::string_view json = WithoutByteOrderMark(bytes);
  rapidjson::Document document;
  document.Parse<kParseFlags>(json.data(), json.size());
  if (document.HasParseError()) return false;
  // Through constant iterators: the library's mutable ones compare ambiguously in C++20.
  const rapidjson::Value& root = document;
  if (root.IsObject()) {
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
      if (!member->name.IsString() || !NameIs(member->name, code)) continue;
      if (!member->value.IsObject()) return false;
      // A key whose value is not a text has no text; of a repeated key the first one counts.
      for (auto text = member->value.MemberBegin(); text != member->value.MemberEnd(); ++text) {
        if (!text->value.IsString()) continue;
        m_table.emplace(Decode(text->name.GetString(), text->name.GetStringLength()),
                        Decode(text->value.GetString(), text->value.GetStringLength()));
      }
      break;
    }
  }
  m_language = Decode(code);
  return !m_table.empty();
}

const CStringW& KvDrawLanguage::GetString(const char* key, const wchar_t* defaultText,
                                          const wchar_t* englishText) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (key != nullptr) {
    const std::wstring wideKey = Decode(key);
    const auto found = m_table.find(wideKey);
    if (found != m_table.end()) {
      std::unique_ptr<CStringW>& copy = m_cache[wideKey];
      const CStringW text(found->second.c_str(), static_cast<int>(found->second.size()));
      if (copy == nullptr)
        copy = std::make_unique<CStringW>(text);
      else if (*copy != text)
        *copy = text;
      return *copy;
    }
  }
  const wchar_t* fallback = m_language == L"en" && englishText != nullptr ? englishText
                            : defaultText != nullptr                      ? defaultText
                                                                          : L"";
  std::unique_ptr<CStringW>& copy = m_fallbacks[fallback];
  if (copy == nullptr) copy = std::make_unique<CStringW>(fallback);
  return *copy;
}

CString KvDrawLanguage::LanguageFilePath(const CString& path) {
  const CStringW language = GetLanguage();
  if (language.IsEmpty()) return path;
  CString drive, folder, name, extension;
  KvT::SplitPath(path, drive, folder, name, extension);
  CString localised = drive + folder + name + extension + L"_" + language;
  localised.Replace(L'\\', L'/');
  return Kv::IsFileExist(localised, false) ? localised : path;
}

CStringW KvDrawLanguage::GetLanguage() {
  std::lock_guard<std::mutex> guard(m_lock);
  return CStringW(m_language.c_str());
}

bool KvDrawLanguage::GetLanguageString(const char* key, CStringW& text) {
  if (key == nullptr) return false;
  std::lock_guard<std::mutex> guard(m_lock);
  const auto found = m_table.find(Decode(key));
  if (found == m_table.end()) return false;
  text = CStringW(found->second.c_str(), static_cast<int>(found->second.size()));
  return true;
}
