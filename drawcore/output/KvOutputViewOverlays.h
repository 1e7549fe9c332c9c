#pragma once
// The output folder's overlay painters, which the control installs for the folders below it:
// the coordinate-system icon and the scale bar drawn by the two overlay callbacks.
#include "drawcore/core/KvDrawServices.h"

class KvOutputViewOverlays : public KvViewOverlays {
 public:
  static KvOutputViewOverlays& Get();

  bool PaintCoordIcon(CDC* dc, void* display, bool reverseLetters, bool atOrigin) override;
  bool PaintScaleBar(CDC* dc, void* display) override;
};
