#include "cadapi/editor/QyApDocManagerImp.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"

QyApDocManagerImp& QyApDocManagerImp::Get() {
  static QyApDocManagerImp manager;
  return manager;
}

int QyApDocManagerImp::sendStringToExecute(KvDocArx* document, const CString& text, bool, bool,
                                           bool echo, resbuf* arguments, bool direct, bool) {
  if (!document) document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (!document) {
    Kv::qyutRelRb(arguments);
    return 11;
  }
  if (document->IsFastExit()) {
    Kv::qyutRelRb(arguments);
    return 3;
  }
  CString trimmed = text;
  trimmed.Trim(_T(" "));
  m_recent.push_front(trimmed);
  if (m_recent.size() > kMaxRecentTexts) m_recent.pop_back();
  return document->GetCmdRunObject()->RunCmd(trimmed, echo, arguments, direct) ? 0 : 3;
}
#endif
