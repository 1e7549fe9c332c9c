#include "cadshell/cloud/KvServerConfigFile.h"

#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCURL.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

bool ParseObject(const std::string& text, rapidjson::Document& document) {
  document.Parse(text.c_str(), text.size());
  return !document.HasParseError() && document.IsObject();
}

// The old publishing form: backslashes doubled, single quotes made double, the outer double
// quotes taken off.
std::string Converted(const std::string& body) {
  std::string text;
  text.reserve(body.size() + 16);
  for (char c : body) {
    if (c == '\\') {
      text += "\\\\";
    } else {
      text += c == '\'' ? '"' : c;
    }
  }
  const size_t first = text.find_first_not_of('"');
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of('"');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string KvServerConfigFile::Address() {
  return WinWideToMultiByte(WinGetProfileString(KvCADSeverConfig::kSection,
                                                KvCADSeverConfig::kConfigFileAddressValue, L""),
                            CP_UTF8);
}

bool KvServerConfigFile::Fetch(rapidjson::Document& document, const std::atomic<bool>* stop) {
  const std::string address = Address();
  if (address.empty()) return false;
  std::string body;
  if (!KvCURL::GetToText(address, body, stop)) return false;
  return Parse(body, document);
}

bool KvServerConfigFile::Parse(const std::string& body, rapidjson::Document& document) {
  if (ParseObject(body, document)) return true;
  return ParseObject(Converted(body), document);
}

std::wstring KvServerConfigFile::StringMember(const rapidjson::Document& document,
                                              const char* key) {
  const auto member = document.FindMember(key);
  if (member == document.MemberEnd() || !member->value.IsString()) return std::wstring();
  return WinMultiByteToWide(
      std::string_view(member->value.GetString(), member->value.GetStringLength()), CP_ACP);
}
