#pragma once
// The document manager's road into a document's command runner: typed command lines, the
// drawing control's requests and scripts send their text here. Desktop family only.
#ifndef KV_SERVER_FAMILY
#include <deque>

#include "platform/win/CString.h"

class KvDocArx;
struct resbuf;

class QyApDocManagerImp {
 public:
  static QyApDocManagerImp& Get();

  // Trims blanks from both ends of the text, keeps it among the ten most recent texts and hands
  // it to the runner of the document (null: the active one). 0 when the runner took it; 11
  // without any document; 3 for a document in a fast exit, and when the runner refused the
  // request. The arguments are taken over in every case. Activation, wrap-up and the timer
  // flag do not apply without a window system and are not read.
  int sendStringToExecute(KvDocArx* document, const CString& text, bool activate = true,
                          bool wrapUpInactiveDoc = false, bool echo = true,
                          resbuf* arguments = nullptr, bool direct = false, bool timer = false);
  // The texts sent, newest first.
  const std::deque<CString>& RecentTexts() const { return m_recent; }
  void ClearRecentTexts() { m_recent.clear(); }

  static constexpr size_t kMaxRecentTexts = 10;

 private:
  std::deque<CString> m_recent;
};
#endif
