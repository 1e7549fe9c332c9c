#pragma once
// The custom events of the property boxes and dialogs: sent to the host's one listener with the
// active document's control window, the event name, the result list and a reply text, as the
// control's own events are; nothing is sent while no listener is registered.
#include "platform/win/CString.h"

class KvResbuf;

class KvUiCustomEvent {
 public:
  // Whether a listener heard it.
  static bool Fire(const CString& name, KvResbuf& arguments);
};
