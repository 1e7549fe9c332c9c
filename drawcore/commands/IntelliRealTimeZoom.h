#pragma once
// The real-time zoom of a document's view with the wheel: it keeps the switch that enables it
// (with the middle-button pan) and the cursor position it zooms about, (-1, -1) before the first
// zoom. It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliRealTimeZoom : public IIntelliCmd {
 public:
  IntelliRealTimeZoom(KvDocBase* document, bool enabled)
      : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  POINT CachedCursorPos() const { return m_cursor; }

 private:
  bool m_enabled;
  POINT m_cursor{-1, -1};
};
