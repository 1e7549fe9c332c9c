/*
 * Turns wheel, double-click and touch input into changes of the view. A wheel step and a pinch
 * each work out a new scale and a drawing point to zoom about, run KvRealTimeZoomStep::Zoom inside
 * a PreviousView scope and call Finish after that scope has closed; a one-finger drag goes to
 * KvPanTool instead. State carries over between messages: the wheel keeps its cursor and centre,
 * touch keeps an anchor, a pinch reference and a contact count. Touch is refused while any open
 * document runs a command, the wheel is not.
 */
#include "drawcore/commands/IntelliRealTimeZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/KvPanTool.h"
#include "drawcore/commands/KvRealTimeZoomStep.h"
#include "drawcore/core/IKvMap.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Debug.h"

namespace {

// Beyond this the wheel message's point is no point at all (some drivers send it so), and the
// cursor is asked where it is instead.
constexpr LONG kUnusableWheelX = 40000;
constexpr double kMapEpsilon = KvBase::kDblEpsilon;

// Gives the window's size moved to the origin. If the size cannot be read the rectangle is empty,
// and Inside then accepts no point.
RECT ClientRect(HWND view) {
  RECT r{0, 0, 0, 0};
  if (!GetWindowRect(view, &r)) return RECT{0, 0, 0, 0};
  return RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

double Distance(POINT a, POINT b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

bool AnyDocumentRunsACommand() {
  for (const KvDocArx* d : KvDocArx::AllDocuments())
    if (d->IsRunningCommand()) return true;
  return false;
}

// Keeps the view the zoom changes for a previous-view step, tagged as a real-time zoom.
class PreviousView {
 public:
  explicit PreviousView(KvDocArx* document)
      : m_guard(document, document->GetAcitveViewportId(), 1, false) {}

 private:
  CPushDisplayDataForQyDbAbstractViewTableRecord m_guard;
};

}  // namespace

// The map works in lengths, the inverse of scales: with reference 1000, a requested scale of 2
// asks about length 500, and an answer of 400 gives 1000 / 400 = 2.5. The first call passes step
// 0. If its level is the current scale again, the wheel would seem stuck, so a second call passes
// 2 for zooming in or 1 for zooming out. If the first call returns 0, the directional call is
// tried instead, and the requested scale stands when that returns 0 too.
double IntelliRealTimeZoom::SnapToMapLevel(double current, double requested, double reference,
                                           bool zoomIn) const {
  IKvMap* map = KvDrawData::Get().map;
  if (!m_mapMode || map == nullptr || KvT::IsZero(requested, kMapEpsilon)) return requested;
  double s = requested;
  // The map's answer is a length over the reference; a zero length keeps the scale.
  auto take = [&](double length) {
    if (!KvT::IsZero(length / reference, kMapEpsilon)) s = reference / length;
  };
  double length = reference / current;
  int level = 10;
  double further = 1.0;
  const int step = zoomIn ? 2 : 1;
  if (map->SnapToLevel(reference / requested, &length, &level, &further, 0) != 0) {
    take(length);
    // Snapped back to where the view is: one level on in the wheel's direction.
    if (KvT::IsEqual(s, current, 100 * KvBase::kDblEpsilon) &&
        map->SnapToLevel(reference / requested, &length, &level, &further, step) != 0)
      take(length);
    return s;
  }
  length = reference / current;
  if (map->SnapToLevel(reference / requested, &length, &level, &further, step) != 0) take(length);
  return s;
}

BOOL IntelliRealTimeZoom::OnViewMouseWheel(UINT, short delta, POINT point) {
  if (!m_enabled) return FALSE;
  KvDocArx* document = KvRealTimeZoomStep::ArxDocument(GetDocument());
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) return TRUE;
  HWND window = document->GetViewWindow();
  const RECT client = ClientRect(window);
  if (point.x > kUnusableWheelX) {
    if (point.y < client.top || point.y > client.bottom) return TRUE;
    GetCursorPos(&point);
    ScreenToClient(window, &point);
  } else if (!Inside(client, point)) {
    // A wheel over another part of the control is consumed without a zoom.
    return TRUE;
  }
  const double factor = 1.0 + std::abs(static_cast<int>(delta)) / 6.0 / 40.0;
  const double scale = KvRealTimeZoomStep::Scale(*view);
  // Dividing by the factor that the other direction multiplies by lets a step back undo a step
  // forward: with factor 1.5, scale 3 goes to 4.5 and returns to 3, as long as no map level
  // interferes.
  double s = delta > 0 ? scale * factor : scale / factor;
  s = SnapToMapLevel(scale, s, view->GetVxlong(), delta > 0);
  // While the cursor rests on the same pixel the stored centre is used again, so a run of steps
  // zooms about one drawing point and rounding cannot make it wander.
  if (m_cursor.x != point.x || m_cursor.y != point.y)
    m_centre = KvRealTimeZoomStep::ToDrawing(*view, point.x, point.y);
  if (!document->IsRunningCommand() && !Kv::IsDisableViewUndo()) {
    QyDbDatabase* database = document->GetDatabase();
    KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr;
    if (undo != nullptr) undo->InCmdFlag(_T("IntelliRealTimeZoom"), 1);
  }
  int result = 0;
  {
    PreviousView previous(document);
    result = KvRealTimeZoomStep::Zoom(document, s, m_centre, true);
  }
  // Set after the zoom: opening the record made the reactor forget it.
  m_cursor = point;
  KvRealTimeZoomStep::Finish(document, result);
  return TRUE;
}

BOOL IntelliRealTimeZoom::OnViewMButtonDblClk(UINT, POINT) {
  if (!m_enabled) return FALSE;
  KvDocArx* document = KvRealTimeZoomStep::ArxDocument(GetDocument());
  if (document == nullptr) return TRUE;
  bool changed = false;
  Kv::ZoomE(document->QyApDoc(), changed);
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
  return TRUE;
}

BOOL IntelliRealTimeZoom::OnViewLButtonDown(UINT, POINT) { return FALSE; }

BOOL IntelliRealTimeZoom::OnTouch(const POINT* points, const TOUCHINPUT* inputs, int count) {
  if (!m_enabled || AnyDocumentRunsACommand()) return FALSE;
  if (inputs == nullptr || points == nullptr || count <= 0) return TRUE;
  KvDocArx* document = KvRealTimeZoomStep::ArxDocument(GetDocument());
  // The first input's flags decide for the whole message, tested in the order move, down, up.
  const DWORD flags = inputs[0].dwFlags;
  if ((flags & TOUCHEVENTF_MOVE) != 0) {
    if (document == nullptr) return TRUE;
    if (count == 1)
      OneFingerMove(document, points[0]);
    else if (count == 2 && !m_oneFinger)
      PinchMove(document, points[0], points[1]);
    return TRUE;
  }
  if ((flags & TOUCHEVENTF_DOWN) != 0) {
    ++m_contacts;
    if (count == 1) {
      m_oneFinger = true;
      m_anchor = points[0];
    } else if (count == 2 && Distance(points[0], points[1]) >= kPinchMinDistance) {
      m_pinch = true;
      m_pinchPoints[0] = points[0];
      m_pinchPoints[1] = points[1];
    }
    return TRUE;
  }
  if ((flags & TOUCHEVENTF_UP) != 0) {
    // The tracking flags last until the count falls below one; setting it back to 0 keeps a
    // surplus up message from leaving it negative.
    if (--m_contacts < 1) {
      m_pinch = false;
      m_oneFinger = false;
      m_contacts = 0;
    }
  }
  return TRUE;
}

// Distances are taken from the anchor, which stays put while a move is too short, so slow movement
// adds up. From anchor (0, 0), a move to (30, 40) is 50 away and ignored; one to (60, 0) pans by
// 60 pixels and becomes the anchor; a next one to (160, 0) is 100 away and shifts the anchor
// without a pan.
void IntelliRealTimeZoom::OneFingerMove(KvDocArx* document, POINT point) {
  if (!m_oneFinger) {
    m_oneFinger = true;
    m_anchor = point;
    return;
  }
  const double d = Distance(m_anchor, point);
  if (d <= kTouchStill) return;
  if (d < kTouchJump) {
    // The touch pan takes no capture and leaves the cursor alone.
    KvPanTool pan(document, false);
    pan.BeginPan(QyGePoint2d(m_anchor.x, m_anchor.y));
    pan.MovePan(QyGePoint2d(point.x, point.y));
    pan.EndPan();
  }
  m_anchor = point;
}

// Compares the finger distance with the reference kept from the last zoom. With a reference of
// 100, a distance of 110 gives 1.1 and changes nothing, 120 gives 1.2 and zooms, and 300 is held
// to a factor of 2. The reference is replaced after a zoom, so the next ratio starts again from 1.
void IntelliRealTimeZoom::PinchMove(KvDocArx* document, POINT first, POINT second) {
  const double c = Distance(first, second);
  char line[64];
  std::snprintf(line, sizeof line, "\n dist:%lf", c);
  OutputDebugStringA(line);
  if (c < kPinchMinDistance) return;
  if (!m_pinch) {
    m_pinch = true;
    m_pinchPoints[0] = first;
    m_pinchPoints[1] = second;
    return;
  }
  const double p = Distance(m_pinchPoints[0], m_pinchPoints[1]);
  if (p <= 0.0001) return;
  const double r = std::clamp(c / p, 0.5, 2.0);
  // Small changes add up until the fingers have moved far enough apart or together.
  if (r >= 0.85 && r <= 1.15) return;
  KvViewData* view = document->ViewData();
  if (view == nullptr) return;
  const QyGePoint2d middle =
      KvRealTimeZoomStep::ToDrawing(*view, (first.x + second.x) * 0.5, (first.y + second.y) * 0.5);
  const double s = r * KvRealTimeZoomStep::Scale(*view);
  int result = 0;
  {
    PreviousView previous(document);
    result = KvRealTimeZoomStep::Zoom(document, s, middle, true);
  }
  KvRealTimeZoomStep::Finish(document, result);
  m_pinchPoints[0] = first;
  m_pinchPoints[1] = second;
}
