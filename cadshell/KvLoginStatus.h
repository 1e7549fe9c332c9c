#pragma once
// Who is logged in to the cloud service: the user name the browser pane reported, or empty for
// a guest. One object per process, made on first use and deleted by the program's exit; the
// name is read on the window thread and written on the browser thread, so under a lock.
#include <mutex>

#include "platform/win/CString.h"

class KvLoginStatus {
 public:
  static KvLoginStatus* GetInstance();
  static void DeleteInstance();
  KvLoginStatus(const KvLoginStatus&) = delete;
  KvLoginStatus& operator=(const KvLoginStatus&) = delete;

  CString GetUserName();
  void SetUserName(const CString& name);
  // Takes the name from the login page's report: a JSON object as it is, else one written in
  // the page's loose quoting: backslashes are doubled, single quotes become double ones and one
  // pair of enclosing double quotes goes. A text that then parses sets the name to the string under
  // "username" (empty when there is none); one that does not parse changes nothing. True when
  // it parsed.
  bool SetFromReport(const CString& report);

 private:
  KvLoginStatus() = default;

  std::mutex m_lock;
  CString m_userName;
};
