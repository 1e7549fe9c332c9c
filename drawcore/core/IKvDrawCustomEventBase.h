#pragma once
// The one listener of the control's custom events: a host derives it and registers it with
// InitCallCustomEvent.
#include "platform/win/CString.h"

class COcxDlg;
class KvResbuf;

class IKvDrawCustomEventBase {
 public:
  virtual ~IKvDrawCustomEventBase() = default;
  // The control fired the event with the argument list; the listener may write the result.
  virtual bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf* arguments,
                             CString& result) = 0;

 protected:
  // Makes the listener the control's one listener, replacing any earlier one; null
  // unregisters.
  static void InitCallCustomEvent(IKvDrawCustomEventBase* listener);
};
