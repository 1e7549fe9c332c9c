/*
 * MoveRulers creates and places the two ruler windows and records whether they are shown; until it
 * has run with show set, both update calls return at once. Update opens the document's active view
 * record and passes it to UpdateRulers, which has CalcRulerScale choose a label step and the first
 * labelled values, then hands the result to both windows and repaints them. The mode lives in the
 * shared draw data, so a change affects every manager, but takes effect on a window only at its
 * next MoveRulers.
 */
#include "drawcore/commands/KvRulerManager.h"

#include <cmath>
#include <limits>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/commands/CRulerWnd.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CWnd.h"

namespace {

// The candidate of the list nearest to x; the earlier one on a tie.
double Nearest(double x) {
  const std::vector<double>& candidates = KvDrawData::Get().scaleSteps;
  double best = 0.0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (double candidate : candidates) {
    const double distance = std::fabs(candidate - x);
    // The strict comparison keeps the earlier candidate on a tie. An empty list gives 0, which
    // CalcTickStep rejects.
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

// A mode outside 0 to 2 fails both tests, so neither ruler is shown.
bool ShowsVertical(int mode) { return mode == 0 || mode == 2; }
bool ShowsHorizontal(int mode) { return mode == 0 || mode == 1; }

}  // namespace

KvRulerManager::KvRulerManager(KvDocArx* document)
    : m_document(document),
      m_vertical(std::make_unique<CRulerWnd>()),
      m_horizontal(std::make_unique<CRulerWnd>()) {}

// Defined here because the header only forward-declares CRulerWnd, and unique_ptr needs the
// complete type to delete it.
KvRulerManager::~KvRulerManager() = default;

int KvRulerManager::Mode() { return KvDrawData::Get().rulerKind; }
void KvRulerManager::SetMode(int mode) { KvDrawData::Get().rulerKind = mode; }

BOOL KvRulerManager::MoveRulers(CWnd* parent, bool show, RECT& rect) {
  const int t = kThickness;
  const int mode = Mode();
  // With both rulers on, each starts one thickness in, leaving the 25 by 25 corner to neither; a
  // lone ruler runs from the corner.
  const RECT horizontal{mode == 1 ? rect.left : rect.left + t, rect.top, rect.right, rect.top + t};
  const RECT vertical{rect.left, mode == 2 ? rect.top : rect.top + t, rect.left + t, rect.bottom};
  const auto place = [&](CRulerWnd& ruler, const RECT& r, UINT id, int flags, bool visible) {
    // The window is created once and only moved afterwards. Without a parent there may be no
    // window yet, but the flags and colour are still stored on the object.
    if (ruler.GetSafeHwnd() == nullptr && parent != nullptr) ruler.Create(r, parent, id);
    ruler.SetFlags(flags);
    ruler.SetBackgroundColour(RGB(200, 200, 200));
    if (ruler.GetSafeHwnd() == nullptr) return;
    ruler.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ruler.ShowWindow(visible ? SW_SHOW : SW_HIDE);
  };
  place(*m_vertical, vertical, kVerticalId, CRulerWnd::kVertical | CRulerWnd::kTicksBottomRight,
        show && ShowsVertical(mode));
  place(*m_horizontal, horizontal, kHorizontalId,
        CRulerWnd::kHorizontal | CRulerWnd::kTicksBottomRight, show && ShowsHorizontal(mode));
  m_shown = show;
  if (show) {
    if (ShowsVertical(mode)) rect.left += t;
    if (ShowsHorizontal(mode)) rect.top += t;
    // A view smaller than the rulers would end up inverted: left 0 and right 20 become left 25 and
    // right 27, keeping two pixels.
    if (rect.left >= rect.right) rect.right = rect.left + 2;
    if (rect.top >= rect.bottom) rect.bottom = rect.top + 2;
  }
  return TRUE;
}

bool KvRulerManager::CalcTickStep(double& length) {
  // A negative or endless length would never come into the range below.
  if (!std::isfinite(length) || length < 0.0) return false;
  if (KvT::IsZero(length, KvBase::kDblEpsilon)) return false;
  double x = length;
  double result = 0.0;
  if (x >= 100.0) {
    double factor = 1.0;
    while (x >= 100.0) {
      x /= 10.0;
      factor *= 10.0;
    }
    // Scaling back undoes the divisions: 3700 becomes 37 with factor 100, so a nearest candidate
    // of 25 gives 2500.
    result = factor * Nearest(x);
  } else if (x < 10.0) {
    double divisor = 1.0;
    while (x < 10.0) {
      x *= 10.0;
      divisor *= 10.0;
    }
    result = Nearest(x) / divisor;
  } else {
    result = Nearest(x);
  }
  if (!std::isfinite(result) || result == 0.0) return false;
  length = result;
  return true;
}

double KvRulerManager::FirstLabelValue(double edge, double s) {
  // fmod is taken of the magnitude, so the sides of zero need different formulas. With s = 50, an
  // edge of -130 gives -100 and an edge of 130 gives 150.
  return edge < 0.0 ? edge + std::fmod(std::fabs(edge), s) : edge + s - std::fmod(edge, s);
}

bool KvRulerManager::CalcRulerScale(double u, const QyGePoint2d& centre, double width,
                                    double height, const KvViewData* view, KvRulerScale& scale) {
  // Aims at about 100 pixels between labels. With u = 0.5 the length is 50; if that is kept as the
  // step, p is 100 pixels and the ten minor ticks are 10 apart.
  double s = u * 100.0;
  if (!CalcTickStep(s)) return false;
  const double x0 = centre.x - width / 2.0;
  const double y0 = centre.y - height / 2.0;
  const double firstX = FirstLabelValue(x0, s);
  const double firstY = FirstLabelValue(y0, s);
  const double p = s / u;
  // The output is written only past this point, so a refusal leaves the caller's scale as it was.
  if (p < 4.0) return false;
  scale.minorSpacing = p / 10.0;
  scale.labelStep = s;
  scale.firstX = firstX;
  scale.firstY = firstY;
  if (view != nullptr) {
    // Pixels count downward from the view's top, view units upward from its bottom.
    const QyGePoint2d v = view->DToV(QyGePoint2d(firstX, firstY));
    scale.firstXPosition = v.x;
    scale.firstYPosition = view->GetVylong() - v.y;
  } else {
    scale.firstXPosition = (firstX - x0) / u;
    // Flips the upward distance into pixels from the top: height 100 at u = 0.5 is 200 pixels, and
    // a label 20 units above the bottom stands at 160.
    scale.firstYPosition = height / u - (firstY - y0) / u;
  }
  return true;
}

void KvRulerManager::UpdateRulers(QyDbAbstractViewTableRecord* record) {
  if (!m_shown || record == nullptr || m_vertical->GetSafeHwnd() == nullptr ||
      m_horizontal->GetSafeHwnd() == nullptr)
    return;
  if (KvT::IsZero(record->width(), KvBase::kDblEpsilon) ||
      KvT::IsZero(record->height(), KvBase::kDblEpsilon))
    return;
  const KvViewData* view = m_document != nullptr ? m_document->ViewData() : nullptr;
  if (view == nullptr || m_document->DisplayHandle() == nullptr) return;
  const double u = view->getPointSize();
  if (KvT::IsZero(u * 10.0, KvBase::kDblEpsilon)) return;
  KvRulerScale scale;
  // On failure the rulers keep the scale they last received.
  if (!CalcRulerScale(u, record->centerPoint(), record->width(), record->height(), view, scale))
    return;
  m_horizontal->SetScale(scale.minorSpacing, scale.labelStep, scale.firstXPosition, scale.firstX);
  m_vertical->SetScale(scale.minorSpacing, scale.labelStep, scale.firstYPosition, scale.firstY);
  m_horizontal->Invalidate();
  m_vertical->Invalidate();
}

void KvRulerManager::Update() {
  if (!m_shown || m_document == nullptr || m_vertical->GetSafeHwnd() == nullptr ||
      m_horizontal->GetSafeHwnd() == nullptr)
    return;
  const QyDbObjectId id = m_document->GetAcitveViewportId();
  if (id.isNull()) return;
  // The reader must outlive the call below, as the record comes from it.
  KvIdListDirectReadObject read(id);
  UpdateRulers(QyDbAbstractViewTableRecord::cast(read.GetObjectW()));
}
