#include "drawcore/commands/KvScrollManager.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvPanTool.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CScrollBar.h"

namespace {

// A view centred by a scroll on a position reads back a hair off it, which truncation would
// turn into the position below: so close to the next whole position is taken as on it.
constexpr double kOnPosition = 1e-6;

// A position for a bar, of the number of units the centre lies from the bounds' start; a
// view far off the bounds stands at an end.
int Position(double units) {
  if (!std::isfinite(units)) return units > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(std::trunc(std::clamp(units + kOnPosition, -1e9, 1e9)));
}

// A guard of one scroll handler: a scroll that the pan causes comes back while it is set.
class ScrollGuard {
 public:
  explicit ScrollGuard(bool& flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
  ~ScrollGuard() {
    if (m_entered) m_flag = false;
  }
  ScrollGuard(const ScrollGuard&) = delete;
  ScrollGuard& operator=(const ScrollGuard&) = delete;
  bool Entered() const { return m_entered; }

 private:
  bool& m_flag;
  bool m_entered;
};

// Pans the document's view with the pan tool so that the target comes to stand where the
// centre stands now: a drag from the target's pixel to the centre's carries the drawing with it.
void PanTo(KvDocArx* document, const QyGePoint2d& centre, const QyGePoint2d& target) {
  const KvViewData* view = document->ViewData();
  if (view == nullptr) return;
  const auto pixel = [view](const QyGePoint2d& p) {
    const QyGePoint2d v = view->DToV(p);
    return QyGePoint2d(v.x, view->GetVylong() - v.y);
  };
  KvPanTool pan(document, false);
  pan.BeginPan(pixel(target));
  pan.MovePan(pixel(centre));
  pan.EndPan();
}

bool g_inVerticalScroll = false;
bool g_inHorizontalScroll = false;

bool ShowsWindow(const QyDbAbstractViewTableRecord* record) {
  return record != nullptr && !KvT::IsZero(record->width(), KvBase::kDblEpsilon) &&
         !KvT::IsZero(record->height(), KvBase::kDblEpsilon);
}

}  // namespace

KvScrollManager::KvScrollManager(KvDocArx* document) : m_document(document) {}

KvScrollManager::~KvScrollManager() {
  if (m_vertical && m_vertical->GetSafeHwnd() != nullptr) m_vertical->DestroyWindow();
}

bool KvScrollManager::CreateVerticalDialog(CWnd* parent) {
  if (!m_vertical) m_vertical = std::make_unique<CKvVerticalScrollDialog>(this);
  if (m_vertical->GetSafeHwnd() == nullptr && parent != nullptr)
    m_vertical->Create(IDD_VERTICALSCROLL_DIALOG, parent);
  return m_vertical->GetSafeHwnd() != nullptr;
}

int KvScrollManager::HorizontalPosition(const KvViewAidBounds& bounds, double centreX) {
  const double ux = std::fabs(bounds.maxX - bounds.minX) / 100.0;
  if (ux == 0.0) return 100;
  return 100 - Position((centreX - bounds.minX) / ux);
}

int KvScrollManager::VerticalPosition(const KvViewAidBounds& bounds, double centreY) {
  const double uy = std::fabs(bounds.maxY - bounds.minY) / 100.0;
  if (uy == 0.0) return 0;
  return Position((centreY - bounds.minY) / uy);
}

double KvScrollManager::HorizontalTarget(const KvViewAidBounds& bounds, int position,
                                         double width) {
  double tx = bounds.minX + (100 - position) * std::fabs(bounds.maxX - bounds.minX) / 100.0;
  tx = std::max(tx, bounds.minX + width / 2.0);
  return std::min(tx, bounds.maxX - width / 2.0);
}

double KvScrollManager::VerticalTarget(const KvViewAidBounds& bounds, int position, double height) {
  double ty = bounds.minY + position * std::fabs(bounds.maxY - bounds.minY) / 100.0;
  ty = std::max(ty, bounds.minY + height / 2.0);
  return std::min(ty, bounds.maxY - height / 2.0);
}

void KvScrollManager::UpdateScrollBars(QyDbAbstractViewTableRecord* record) {
  if (!m_shown || !m_updatesEnabled || !m_vertical || m_vertical->GetSafeHwnd() == nullptr ||
      m_horizontal == nullptr || m_horizontal->GetSafeHwnd() == nullptr)
    return;
  if (!ShowsWindow(record) || m_document == nullptr || m_document->DisplayHandle() == nullptr)
    return;
  const KvViewAidBounds bounds = KvViewAidBounds::Of(m_document->ViewData());
  const QyGePoint2d centre = record->centerPoint();
  m_horizontal->SetScrollPos(HorizontalPosition(bounds, centre.x), TRUE);
  if (CScrollBar* bar = m_vertical->ScrollBar())
    bar->SetScrollPos(VerticalPosition(bounds, centre.y), TRUE);
}

void KvScrollManager::Update() {
  if (!m_shown || m_document == nullptr) return;
  const QyDbObjectId id = m_document->GetAcitveViewportId();
  if (id.isNull()) return;
  KvIdListDirectReadObject read(id);
  UpdateScrollBars(QyDbAbstractViewTableRecord::cast(read.GetObjectW()));
}

void KvScrollManager::OnVScroll(int position) { Scroll(true, position); }

void KvScrollManager::OnHScroll(int position) { Scroll(false, position); }

void KvScrollManager::Scroll(bool vertical, int position) {
  ScrollGuard guard(vertical ? g_inVerticalScroll : g_inHorizontalScroll);
  if (!guard.Entered()) return;
  m_updatesEnabled = false;
  if (m_shown && m_document != nullptr && m_document->DisplayHandle() != nullptr) {
    const QyDbObjectId id = m_document->GetAcitveViewportId();
    QyGePoint2d centre;
    double width = 0.0, height = 0.0;
    bool found = false;
    if (!id.isNull()) {
      KvIdListDirectReadObject read(id);
      const auto* record = QyDbAbstractViewTableRecord::cast(read.GetObjectW());
      if (ShowsWindow(record)) {
        centre = record->centerPoint();
        width = record->width();
        height = record->height();
        found = true;
      }
    }
    if (found) {
      const KvViewAidBounds bounds = KvViewAidBounds::Of(m_document->ViewData());
      QyGePoint2d target = centre;
      if (vertical)
        target.y = VerticalTarget(bounds, position, height);
      else
        target.x = HorizontalTarget(bounds, position, width);
      PanTo(m_document, centre, target);
    }
  }
  m_updatesEnabled = true;
}
