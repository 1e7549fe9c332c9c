#pragma once
// The zoom window a right click starts while no command runs, with the right-button zoom window
// switch on (the process-wide one, read at every click): "WindowZoom" runs with the clicked
// point as its first corner, so one more click finishes the zoom.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliZoomWindow : public IIntelliCmd {
 public:
  explicit IntelliZoomWindow(KvDocBase* document) : IIntelliCmd(document) {}
  BOOL OnViewRButtonDown(UINT flags, POINT point) override;
};
