#include "cadshell/KvLoginStatus.h"

#include <rapidjson/document.h>

#include <string>

#include "platform/win/CodePage.h"

namespace {

KvLoginStatus* g_loginStatus = nullptr;

// The page writes its report with single quotes and inside a pair of double ones; this is the
// JSON it means.
std::string Unquoted(const std::string& report) {
  std::string text;
  text.reserve(report.size() + 8);
  for (char c : report) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\'') {
      text += '"';
    } else {
      text += c;
    }
  }
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

KvLoginStatus* KvLoginStatus::GetInstance() {
  if (g_loginStatus == nullptr) g_loginStatus = new KvLoginStatus();
  return g_loginStatus;
}

void KvLoginStatus::DeleteInstance() {
  delete g_loginStatus;
  g_loginStatus = nullptr;
}

CString KvLoginStatus::GetUserName() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_userName;
}

void KvLoginStatus::SetUserName(const CString& name) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_userName = name;
}

bool KvLoginStatus::SetFromReport(const CString& report) {
  const std::string json = Unquoted(WinWideToMultiByte(report.GetString(), CP_UTF8));
  rapidjson::Document document;
  document.Parse(json.c_str(), json.size());
  if (document.HasParseError()) return false;
  CString name;
  if (document.IsObject()) {
    auto member = document.FindMember("username");
    if (member != document.MemberEnd() && member->value.IsString()) {
      const std::string utf8(member->value.GetString(), member->value.GetStringLength());
      name = CString(WinMultiByteToWide(utf8, CP_UTF8).c_str());
    }
  }
  SetUserName(name);
  return true;
}
