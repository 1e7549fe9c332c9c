#pragma once
// The host's one listener of the control's custom events while it lives: each event's name and
// its long arguments, in the order they came.
#include <vector>

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "platform/win/CString.h"

class CustomEventListener : public IKvDrawCustomEventBase {
 public:
  CustomEventListener() { InitCallCustomEvent(this); }
  ~CustomEventListener() override { InitCallCustomEvent(nullptr); }
  bool OnCustomEvent(COcxDlg*, const CString& name, KvResbuf* arguments, CString&) override {
    std::vector<int> longs;
    for (int32_t i = 0; arguments != nullptr && i < arguments->GetCount(); ++i)
      longs.push_back(arguments->AtLong(i));
    events.push_back({name, longs});
    return true;
  }
  struct Event {
    CString name;
    std::vector<int> longs;
  };
  std::vector<Event> events;
};
