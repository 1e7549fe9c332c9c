#pragma once
// The cloud tool bar pane: one button that sends the drawing to a phone. It starts narrow, 200
// wide, and shown.
#include "cadshell/public/IKvCADDockingToolbar.h"

namespace cadtools {

class KvCloudToolbar : public IKvCADDockingToolbar {
 public:
  KvCloudToolbar();
  void getDefaultParam(CRect& rect, XTPDockingPaneDirection& direction) const override;
  CString paneName() const override;
  bool isDefaultShow() const override;
};

}  // namespace cadtools
