#pragma once
// The model-space views of the active document as the drawing control serves them to the CAD
// API: the display of the document's model-space viewport set, made current in the document's
// display table and handed back as it came. Without an active document, or before that viewport
// set has a display, the answers are those of no model-space display.
#include "cadapi/runtime/KvServices.h"

class KvControlModelSpaceView : public KvDocModelSpaceView {
 public:
  bool HasModelSpaceDisplay() override;
  void* CurrentDisplayData() override;
  void SetCurrentDisplayData(void* displayData) override;
  void MakeModelSpaceDisplayCurrent() override;
  QyDbObjectId ModelSpaceViewId() override;
  void ZoomPointToSearchSpace(double x, double y, const QyDbObjectId& view) override;

  // The control's one service object.
  static KvControlModelSpaceView& Get();
};
