#include "cadshell/KvLoginStatus.h"

#include <rapidjson/document.h>

#include <string>

#include "platform/win/CodePage.h"

namespace {

KvLoginStatus* g_loginStatus = nullptr;
// The holder is first asked for on either thread: the window thread's caption or the browser
// thread's report.
std::mutex g_instanceLock;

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
  std::lock_guard<std::mutex> hold(g_instanceLock);
  if (g_loginStatus == nullptr) g_loginStatus = new KvLoginStatus();
  return g_loginStatus;
}

void KvLoginStatus::DeleteInstance() {
  std::lock_guard<std::mutex> hold(g_instanceLock);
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
  // Standard JSON is read as it is: the loose quoting's conversions would break a name with an
  // apostrophe or an escape in it. Only a report that is not JSON is read the loose way.
  // A report that is no JSON object (a quoted text, say) is read the loose way too.
  const std::string text = WinWideToMultiByte(report.GetString(), CP_UTF8);
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    rapidjson::Document loose;
    const std::string json = Unquoted(text);
    loose.Parse(json.c_str(), json.size());
    if (!loose.HasParseError() || document.HasParseError()) document.Swap(loose);
  }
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
