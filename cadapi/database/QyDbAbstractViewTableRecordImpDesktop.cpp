// The view operations of the zoom and pan commands, which only the desktop family declares.
#include <cmath>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/QyDbViewTableDetail.h"
#include "cadapi/runtime/ArxData.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"

using QyDbViewTableDetail::ReadBack;

namespace {

// The view's corners scaled by `factor` about the view point `fixed`, as drawing points.
void ScaledWindow(const KvViewData& view, const QyGePoint2d& fixed, double factor, QyGePoint3d& low,
                  QyGePoint3d& high) {
  auto scaled = [&](double x, double y) {
    const QyGePoint2d p =
        view.VToD(QyGePoint2d(fixed.x + (x - fixed.x) * factor, fixed.y + (y - fixed.y) * factor));
    return QyGePoint3d(p.x, p.y, 0.0);
  };
  low = scaled(0.0, 0.0);
  high = scaled(view.GetVxlong(), KvViewDataServices::GetVylongJs(view));
}

QyGePoint2d FixedPoint(const KvViewData& view, const QyGePoint2d* basePoint) {
  if (basePoint != nullptr) return view.DToV(*basePoint);
  return QyGePoint2d(view.GetVxlong() * 0.5, KvViewDataServices::GetVylongJs(view) * 0.5);
}

bool UsableScale(double scale) { return std::isfinite(scale) && scale > 0.0; }

}  // namespace

int QyDbAbstractViewTableRecordImp::Zoom(double scale, QyGePoint2d* basePoint, bool& done) {
  done = false;
  m_owner->assertWriteEnabled();
  m_isUpDisplay = false;
  if (m_layoutViewport == nullptr) return KvViewData::kScaleOk;
  KvViewData& view = *m_layoutViewport;
  // A scale that is no scale would turn or collapse the window: refuse it as too fine.
  if (!UsableScale(scale)) return KvViewData::kScaleTooFine;
  QyGePoint3d low, high;
  ScaledWindow(view, FixedPoint(view, basePoint), view.DlongToVlong(1.0) / scale, low, high);
  const uint32_t bits = KvViewDataServices::OnlyZoomW(view, low, high);
  if (bits == KvViewData::kScaleOk) {
    ReadBack(view, *this);
    done = true;
    return KvViewData::kScaleOk;
  }
  // Zooming on past the logic square would regenerate a document; a record has none here.
  return (bits & KvViewData::kScaleNeedsRegen) != 0u ? KvViewData::kScaleNeedsRegen
                                                     : KvViewData::kScaleTooFine;
}

int QyDbAbstractViewTableRecordImp::ZoomAbsolute(double scale, QyGePoint2d* basePoint, bool& done) {
  done = false;
  m_owner->assertWriteEnabled();
  m_isUpDisplay = false;
  if (m_layoutViewport == nullptr) return KvViewData::kScaleOk;
  KvViewData& view = *m_layoutViewport;
  if (!UsableScale(scale)) return KvViewData::kScaleTooFine;
  QyGePoint3d low, high;
  ScaledWindow(view, FixedPoint(view, basePoint), scale, low, high);
  const uint32_t bits = KvViewDataServices::OnlyZoomW(view, low, high);
  if (bits == KvViewData::kScaleOk) {
    ReadBack(view, *this);
    done = true;
    return KvViewData::kScaleOk;
  }
  bool regen = false;
  if (!KvViewDataServices::ZoomWImp(view, low, high, ArxData::Get().unlimitZoomScale, regen)) {
    return static_cast<int>(bits);
  }
  ReadBack(view, *this);
  done = true;
  return static_cast<int>(bits);
}

bool QyDbAbstractViewTableRecordImp::Pan(double dx, double dy, uint32_t& flags,
                                         bool invalidateByMove, KvBmpDC* dc, bool& done) {
  // Without a screen there is no image to move or invalidate.
  static_cast<void>(invalidateByMove);
  static_cast<void>(dc);
  done = false;
  flags = 0u;
  m_owner->assertWriteEnabled();
  m_isUpDisplay = false;
  if (m_layoutViewport == nullptr) return false;
  if (!KvViewDataServices::OffsetLogicBase(*m_layoutViewport, dx, dy, flags)) return false;
  ReadBack(*m_layoutViewport, *this);
  done = true;
  return true;
}
