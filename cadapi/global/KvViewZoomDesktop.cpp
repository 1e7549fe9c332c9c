// The desktop family's zooms: through the view record of the current layout's active viewport.
#include "cadapi/global/KvViewZoom.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvViewZoomDetail.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

using KvViewZoomDetail::AddMargin;
using KvViewZoomDetail::Finite;

namespace {

using ViewRecord = QyDbObjectPointer<QyDbAbstractViewTableRecord>;

// Turns counterclockwise for a positive angle in radians: (1, 0) about the origin by a quarter
// turn gives (0, 1). The zooms below pass -twist to go from drawing coordinates into the view's
// axes and twist to come back.
QyGePoint2d Rotated(const QyGePoint2d& p, const QyGePoint2d& about, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dx = p.x - about.x;
  const double dy = p.y - about.y;
  return QyGePoint2d(about.x + dx * c - dy * s, about.y + dx * s + dy * c);
}

// Passes null through, as ActiveViewRecordOf turns it into the null id, so the callers can chain
// the lookups and test only the record's open status.
QyDbDatabase* DatabaseOf(KvDocArx* document) {
  return document != nullptr ? document->GetDatabase() : nullptr;
}

// The view record of the current layout's active viewport; the null id without one.
QyDbObjectId ActiveViewRecordOf(QyDbDatabase* database) {
  if (database == nullptr) return QyDbObjectId();
  return QyDbLayoutImp::GetActiveViewportId(database->currentLayoutId());
}

// The comparison is negated so that NaN, which compares false with everything, counts as too
// small; infinity passes it and is caught by the second test.
bool TooSmall(double factor) { return !(factor >= Kv::kMinZoomFactor) || !std::isfinite(factor); }

}  // namespace

KvDocArx* Kv::ArxDocumentOf(QyApDocument* document) {
  auto* active = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (document == nullptr) return active;
  // A document is known by the database it shows.
  if (active != nullptr && active->GetDatabase() != nullptr &&
      active->GetDatabase()->imp()->GetDocument() == document)
    return active;
  // Another document is looked up among the live ones: a view resized or zoomed in the
  // background is as much the given one's, and a document that is gone is found nowhere.
  for (KvDocArx* live : KvDocArx::AllDocuments())
    if (live->QyApDoc() == document) return live;
  // An unknown document gives null and not the active one, so a zoom meant for a closed document
  // fails instead of moving the view of another drawing.
  return nullptr;
}

bool Kv::ZoomPan(double dx, double dy, QyApDocument* document) {
  ViewRecord record(ActiveViewRecordOf(DatabaseOf(ArxDocumentOf(document))), QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  const QyGePoint2d centre = record->centerPoint();
  record->setCenterPoint(QyGePoint2d(centre.x + dx, centre.y + dy));
  return true;
}

bool Kv::ZoomScale(double factor, QyApDocument* document) {
  if (TooSmall(factor)) return false;
  ViewRecord record(ActiveViewRecordOf(DatabaseOf(ArxDocumentOf(document))), QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  // Both sides take the same factor, so the view keeps its shape and its centre. A factor of 2
  // turns a view of 100 by 50 into 200 by 100, showing more of the drawing; 0.5 moves closer.
  record->setWidth(record->width() * factor);
  record->setHeight(record->height() * factor);
  return true;
}

bool Kv::ZoomScale2(double scale, const QyGePoint3d& centre, QyApDocument* document) {
  if (TooSmall(scale)) return false;
  KvDocArx* doc = ArxDocumentOf(document);
  bool changed = false;
  KvViewData* shown = nullptr;
  {
    // The record lives in a block of its own so that it is closed before the repaint below. Only
    // the viewport pointer and the changed flag are carried out of it.
    ViewRecord record(ActiveViewRecordOf(DatabaseOf(doc)), QyDb::kForWrite);
    if (record.openStatus() != Qycore::eOk) return false;
    QyGePoint2d base(centre.x, centre.y);
    record->viewImp()->ZoomAbsolute(scale, &base, changed);
    shown = record->viewImp()->GetLayoutViewport();
  }
  // A scale that leaves the view as it was skips the repaint but still counts as success.
  if (changed) {
    void* display = shown != nullptr ? shown->DisplayHandle() : nullptr;
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, false);
  }
  return true;
}

bool Kv::ZoomCenter(double x, double y, QyApDocument* document) {
  ViewRecord record(ActiveViewRecordOf(DatabaseOf(ArxDocumentOf(document))), QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  record->setCenterPoint(QyGePoint2d(x, y));
  return true;
}

bool Kv::ZoomWImp(double x1, double y1, double x2, double y2, QyApDocument* document, bool& out,
                  bool margin) {
  // Set before the first return, so that a refused window never leaves the caller's old value
  // standing.
  out = false;
  // A view record of no width or height is saved with the drawing and divides every later
  // view change by zero.
  if (!Finite(x1, y1, x2, y2) || x1 == x2 || y1 == y2) return false;
  KvDocArx* doc = ArxDocumentOf(document);
  KvViewData* view = doc != nullptr ? doc->ViewData() : nullptr;
  if (view == nullptr) return false;
  const double twist = view->GetViewAng();
  double width = std::fabs(x2 - x1);
  double height = std::fabs(y2 - y1);
  // The window is turned about its own centre, which therefore stays put: the same point serves
  // for the turned box, the margin and the record.
  const QyGePoint2d centre((x1 + x2) * 0.5, (y1 + y2) * 0.5);
  if (!KvT::IsZero(twist, KvBase::kDblEpsilon)) {
    // The window as the turned view sees it: the box of its corners turned back.
    double lowX = 0, lowY = 0, highX = 0, highY = 0;
    bool first = true;
    // All four corners are needed, since at a slanting twist each may give a different extreme. A
    // 100 by 50 window becomes 50 by 100 at a quarter turn, and a 100 by 100 one about 141.4 on
    // each side at 45 degrees.
    for (const QyGePoint2d& corner :
         {QyGePoint2d(x1, y1), QyGePoint2d(x2, y1), QyGePoint2d(x2, y2), QyGePoint2d(x1, y2)}) {
      const QyGePoint2d p = Rotated(corner, centre, -twist);
      lowX = first ? p.x : std::min(lowX, p.x);
      lowY = first ? p.y : std::min(lowY, p.y);
      highX = first ? p.x : std::max(highX, p.x);
      highY = first ? p.y : std::max(highY, p.y);
      first = false;
    }
    width = highX - lowX;
    height = highY - lowY;
  }
  // Added after the turning, because the view's lengths compare only with a width and height
  // measured along the view's own axes.
  if (margin) AddMargin(view->GetVxlong(), view->GetVylong(), width, height);
  // The test takes the window the record will show: its own corners turned by the twist.
  const QyGePoint2d low =
      Rotated(QyGePoint2d(centre.x - width * 0.5, centre.y - height * 0.5), centre, twist);
  const QyGePoint2d high =
      Rotated(QyGePoint2d(centre.x + width * 0.5, centre.y + height * 0.5), centre, twist);
  // Tested before the record is changed, while the view still has its old window. A record that
  // then fails to open returns false with this value already set, so it means something only after
  // true.
  out =
      KvViewDataServices::ZoomWTest(*view, QyGePoint3d(low.x, low.y, 0),
                                    QyGePoint3d(high.x, high.y, 0), twist) != KvViewData::kScaleOk;
  ViewRecord record(ActiveViewRecordOf(DatabaseOf(doc)), QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  // Width and height lie along the view's axes, while the centre stays in drawing coordinates;
  // ZoomPointToSearchSpace reads the record in the same way.
  record->setWidth(width);
  record->setHeight(height);
  record->setCenterPoint(centre);
  return true;
}

// Works in two stages: points that all lie inside the shown window end the call early, otherwise
// the record gets the smallest box, in the view's axes, around both its present window and the
// points.
bool Kv::ZoomPointToSearchSpace(const std::vector<std::pair<double, double>>& points,
                                const QyDbObjectId& viewRecordId) {
  if (points.empty() || viewRecordId.isNull()) return false;
  ViewRecord record(viewRecordId, QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  QyDbAbstractViewTableRecordImp* imp = record->viewImp();
  // Declared after the record and so destroyed before it: the guard covers the changes below but
  // has ended when the record closes. Swapping the two declarations would reverse that.
  CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord noViewportCheck(imp);
  KvViewData* view = imp->GetLayoutViewport();
  if (view == nullptr) return false;
  double lowX = points.front().first, lowY = points.front().second;
  double highX = lowX, highY = lowY;
  for (const auto& p : points) {
    lowX = std::min(lowX, p.first);
    lowY = std::min(lowY, p.second);
    highX = std::max(highX, p.first);
    highY = std::max(highY, p.second);
  }
  double shownLowX = 0, shownLowY = 0, shownHighX = 0, shownHighY = 0;
  KvViewDataServices::GetDocBound(*view, shownLowX, shownLowY, shownHighX, shownHighY);
  // The comparisons are strict, so a point exactly on the edge does not count as shown and goes on
  // to the widening.
  if (lowX > shownLowX && highX < shownHighX && lowY > shownLowY && highY < shownHighY) return true;
  const QyGePoint2d centre = record->centerPoint();
  const double halfWidth = record->width() * 0.5;
  const double halfHeight = record->height() * 0.5;
  const double twist = view->GetViewAng();
  const bool turned = !KvT::IsZero(twist, KvBase::kDblEpsilon);
  const QyGePoint2d origin(0, 0);
  // Everything is measured in the view's own axes: turned back about the origin.
  std::vector<QyGePoint2d> all;
  // The present window's corners join the points, so the view can grow but not shrink. Without
  // twist, a 100 by 50 view centred at (50, 25) and the point (150, 25) give a box from (0, 0) to
  // (150, 50): width 150, height 50, centre (75, 25).
  for (const QyGePoint2d& corner : {QyGePoint2d(centre.x - halfWidth, centre.y - halfHeight),
                                    QyGePoint2d(centre.x + halfWidth, centre.y - halfHeight),
                                    QyGePoint2d(centre.x + halfWidth, centre.y + halfHeight),
                                    QyGePoint2d(centre.x - halfWidth, centre.y + halfHeight)}) {
    // The corners are laid out unturned around the centre, so the twist first brings them to their
    // true place in the drawing; only then can they be turned back about the origin together with
    // the points.
    all.push_back(turned ? Rotated(Rotated(corner, centre, twist), origin, -twist) : corner);
  }
  for (const auto& p : points) {
    const QyGePoint2d point(p.first, p.second);
    all.push_back(turned ? Rotated(point, origin, -twist) : point);
  }
  double minX = all.front().x, minY = all.front().y, maxX = minX, maxY = minY;
  for (const QyGePoint2d& p : all) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  QyGePoint2d newCentre((minX + maxX) * 0.5, (minY + maxY) * 0.5);
  // The box was measured in axes turned about the origin, so its centre must be turned forward
  // about that same origin before the record can take it.
  if (turned) newCentre = Rotated(newCentre, origin, twist);
  record->setWidth(maxX - minX);
  record->setHeight(maxY - minY);
  record->setCenterPoint(newCentre);
  return true;
}

bool Kv::PointIsInSearchSpace(double x, double y, void* displayHandle) {
  KvViewData* view = displayHandle != nullptr ? KvDisplay::ViewData(displayHandle) : nullptr;
  if (view == nullptr) return false;
  double lowX = 0, lowY = 0, highX = 10, highY = 10;
  KvViewDataServices::GetDocBound(*view, lowX, lowY, highX, highY);
  // Strict like the early exit of ZoomPointToSearchSpace: a point on the border is outside, and so
  // is one with a NaN coordinate.
  return lowX < x && x < highX && lowY < y && y < highY;
}
