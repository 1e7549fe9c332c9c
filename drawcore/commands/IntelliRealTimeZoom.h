#pragma once
// The zoom that follows the mouse and the fingers, asked for every message of a document's view
// so that it works while commands run: the wheel zooms about the cursor (by 1 + |delta| / 240,
// so 1.5 a notch), a middle-button double click zooms to the extents, one finger pans and two
// fingers pinch. The switch is the library's mouse-move view switch, shared with the
// middle-button pan. In map mode a map module may snap each wheel step to its levels.
#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/IIntelliCmd.h"

class KvDocArx;

class IntelliRealTimeZoom : public IIntelliCmd {
 public:
  // One-finger moves up to this far are ignored; from the second threshold on they only move
  // the anchor (a jump rather than a drag). Two fingers nearer than the last one are ignored.
  static constexpr double kTouchStill = 50.0;
  static constexpr double kTouchJump = 100.0;
  static constexpr double kPinchMinDistance = 10.0;

  IntelliRealTimeZoom(KvDocBase* document, bool enabled)
      : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // The cursor of the last wheel step, (-1, -1) when the next step must take its point afresh,
  // and the drawing point under it.
  POINT CachedCursorPos() const { return m_cursor; }
  QyGePoint2d CachedCentre() const { return m_centre; }
  void ForgetCursor() { m_cursor = POINT{-1, -1}; }
  // The document's map mode, in which the map module, when one is plugged in, snaps the wheel
  // steps to its levels.
  bool IsMapMode() const { return m_mapMode; }
  void SetMapMode(bool on) { m_mapMode = on; }
  // The touch state: fingers down, and whether a one-finger pan or a pinch has its reference.
  int Contacts() const { return m_contacts; }
  bool IsOneFingerTracking() const { return m_oneFinger; }
  bool IsPinchTracking() const { return m_pinch; }
  POINT TouchAnchor() const { return m_anchor; }

  BOOL OnViewMouseWheel(UINT flags, short delta, POINT point) override;
  BOOL OnViewMButtonDblClk(UINT flags, POINT point) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnTouch(const POINT* points, const TOUCHINPUT* inputs, int count) override;

  // The scale the map snaps a wheel step from `current` towards `requested` to, over the view's
  // reference length; `requested` itself without a map, outside map mode or for a zero scale.
  double SnapToMapLevel(double current, double requested, double reference, bool zoomIn) const;

 private:
  void OneFingerMove(KvDocArx* document, POINT point);
  void PinchMove(KvDocArx* document, POINT first, POINT second);

  bool m_enabled;
  bool m_mapMode = false;
  POINT m_cursor{-1, -1};
  QyGePoint2d m_centre{0, 0};
  POINT m_anchor{0, 0};
  bool m_oneFinger = false;
  POINT m_pinchPoints[2]{};
  bool m_pinch = false;
  int m_contacts = 0;
};
