/*
 * Passes the requests to paint the icon and the scale bar straight to the two callback functions
 * and returns their result unchanged; the shared instance holds no state of its own.
 */
#include "drawcore/output/KvOutputViewOverlays.h"

#include "drawcore/output/KvViewOverlayCallbacks.h"

KvOutputViewOverlays& KvOutputViewOverlays::Get() {
  static KvOutputViewOverlays overlays;
  return overlays;
}

bool KvOutputViewOverlays::PaintCoordIcon(CDC* dc, void* display, bool reverseLetters,
                                          bool atOrigin) {
  return DrawCoordIconCallback(dc, display, reverseLetters, atOrigin);
}

bool KvOutputViewOverlays::PaintScaleBar(CDC* dc, void* display) {
  return DrawScaleBarCallback(dc, display);
}
