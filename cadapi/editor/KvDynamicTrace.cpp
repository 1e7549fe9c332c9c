/*
 * Holds a dragged cursor to lines through snap points acquired earlier. Start reads whether
 * tracking is on, SetPending and AcquirePoint toggle points among the display's temporary objects,
 * and Track runs ComputeTracking for each cursor position it is given. The search tries crossings
 * of lines of two points, then a line across a curve, then one along it, then a horizontal or
 * vertical through one point, and the first hit wins. The hit is left in m_found and m_result, its
 * lines and markers in vectors this class owns, and worldDraw shows them. Start has to come first,
 * since nothing is tracked without a document.
 */
#include "cadapi/editor/KvDynamicTrace.h"

#include <cmath>
#include <limits>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/KvTraceDraw.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/WinMessage.h"

namespace {

QyDbLine* NewLine(const QyGePoint3d& a, const QyGePoint3d& b) { return new QyDbLine(a, b); }

QyDbLine* CopyLine(const QyDbLine* line) { return NewLine(line->startPoint(), line->endPoint()); }

// The point of the endless line through p along the unit direction nearest to c.
QyGePoint3d Foot(const QyGePoint3d& p, const QyGeVector3d& direction, const QyGePoint3d& c) {
  // Works only for a unit direction, as nothing divides by its length: p (0,0), direction (1,0)
  // and c (5,3) give 5 and the foot (5,0).
  const QyGeVector3d v = c - p;
  return p + direction * v.dotProduct(direction);
}

// The curve's unit direction at the point of the acquired entity; false when there is none.
bool CurveDirection(const QyDbObjectId& id, const QyGePoint3d& point, QyGeVector3d& direction) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  const QyDbCurve* curve = QyDbCurve::cast(entity.object());
  if (curve == nullptr) return false;
  QyGeVector3d derivative;
  if (curve->getFirstDeriv(point, derivative) != Qycore::eOk) return false;
  if (derivative.isZeroLength()) return false;
  direction = derivative.normal();
  return true;
}

// Quarter turn counterclockwise in the XY plane: (1,0,0) becomes (0,1,0). z is kept, so a unit
// vector stays one, which Foot needs.
QyGeVector3d TurnedAboutZ(const QyGeVector3d& v) { return QyGeVector3d(-v.y, v.x, v.z); }

}  // namespace

KV_IMPLEMENT_DYNAMIC(KvDynamicTraceObject, KvTempDisplayObjectNoBuffer)

bool KvDynamicTraceObject::IsEqual(const KvTempDisplayObjectNoBuffer* other) const {
  // The cast yields null for other classes and for a null pointer. As the mode is left out,
  // resting on the same spot with another snap mode still counts as the same point, and
  // AcquirePoint releases it.
  const auto* acquired = dynamic_cast<const KvDynamicTraceObject*>(other);
  return acquired != nullptr && acquired->m_id == m_id && acquired->m_point.isEqualTo(m_point);
}

void KvDynamicTraceObject::Draw(CDC* dc) {
  const KvViewData* view = GetViewData();
  if (dc == nullptr || view == nullptr) return;
  const QyGePoint3d v = KvTempObjects::DrawingToClient(*view, m_point);
  const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
  CPen pen(PS_SOLID, 1, RGB(255, 191, 127));
  CBrush hollow;
  hollow.m_hollow = true;
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&hollow);
  // LineTo leaves out its end pixel, so running from y + 4 to y - 5 colours y + 4 to y - 4, nine
  // pixels centred on the point. The other stroke works the same way.
  dc->MoveTo(x, y + 4);
  dc->LineTo(x, y - 5);
  dc->MoveTo(x + 4, y);
  dc->LineTo(x - 5, y);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

KvDynamicTrace::~KvDynamicTrace() {
  // The vectors hold raw pointers made by NewLine, and this object owns them. Acquired points and
  // used-point markers are temporary objects of the display and are not removed here;
  // ClearTracking does that.
  KvTraceDraw::DeleteLines(m_lines);
  KvTraceDraw::DeleteLines(m_markers);
}

void* KvDynamicTrace::Display() const {
  return m_document != nullptr ? m_document->DisplayHandle() : nullptr;
}

void KvDynamicTrace::Start(KvDocArx* document) {
  m_document = document;
  m_pendingId.setNull();
  m_found = false;
  // Off until the checks below pass, so the return for a missing database leaves tracking disabled
  // instead of keeping the last drag's setting.
  m_enabled = false;
  m_linetype.setNull();
  QyDbDatabase* database = QyEdImpJigOsnap::Database(document);
  if (database == nullptr) return;
  int dynTrace = 0;
  if (!database->imp()->SysVar().GetSysVar(_T("DYNTRACE"), dynTrace)) dynTrace = 0;
  m_enabled = dynTrace != 0 && (QyEdImpJigOsnap::PointStatus(document) & 0x20) == 0;
  if (!m_enabled) return;
  QyDbSymbolTable* table = nullptr;
  if (database->getLinetypeTable(table, QyDb::kForRead) == Qycore::eOk && table != nullptr) {
    QyDbObjectId id;
    if (table->getAt(_T("ACAD_ISO07W100"), id) == Qycore::eOk) m_linetype = id;
    table->close();
  }
}

void KvDynamicTrace::SetPending(const QyDbObjectId& id, const QyGePoint3d& point, int mode) {
  m_pendingId = id;
  m_pendingPoint = point;
  m_pendingMode = mode;
}

void KvDynamicTrace::AcquirePoint() {
  // IsEnabled also proves that m_document is not null, which the RedrawView below relies on.
  if (!IsEnabled() || m_pendingId.isNull()) return;
  void* display = Display();
  auto* acquired = new KvDynamicTraceObject(display, m_pendingId, m_pendingPoint, m_pendingMode);
  KvDynamicTraceObject* present = nullptr;
  for (KvDynamicTraceObject* existing : KvTempObjects::Of<KvDynamicTraceObject>(display))
    if (present == nullptr && existing->IsEqual(acquired)) present = existing;
  // Deleting waits until the loop is over, so the iteration does not meet a freed object. The
  // pending id is kept, so a second call with the same pending point undoes the first.
  if (present != nullptr) {
    delete acquired;
    delete present;  // released
  } else {
    KvTempObjects::AppendOrDelete(acquired);
  }
  m_document->RedrawView();
}

void KvDynamicTrace::DeleteDisplayObjects() {
  KvTraceDraw::DeleteLines(m_lines);
  KvTraceDraw::DeleteLines(m_markers);
}

void KvDynamicTrace::ResetSolution() {
  DeleteDisplayObjects();
  KvTempObjects::DeleteAll<KvTraceOsmodeObject>(Display());
  m_found = false;
}

void KvDynamicTrace::ClearTracking() {
  KvTempObjects::DeleteAll<KvDynamicTraceObject>(Display());
  DeleteDisplayObjects();
  KvTempObjects::DeleteAll<KvTraceOsmodeObject>(Display());
  m_found = false;
}

void KvDynamicTrace::AddCrossMarker(const QyGePoint3d& p, double s) {
  // s is the full width of the X: p (10,10) with s 4 gives the strokes (12,12)-(8,8) and
  // (8,12)-(12,8). They lie at z 0 whatever p.z is.
  m_markers.push_back(NewLine(QyGePoint3d(p.x + s / 2, p.y + s / 2, 0.0),
                              QyGePoint3d(p.x - s / 2, p.y - s / 2, 0.0)));
  m_markers.push_back(NewLine(QyGePoint3d(p.x - s / 2, p.y + s / 2, 0.0),
                              QyGePoint3d(p.x + s / 2, p.y - s / 2, 0.0)));
}

bool KvDynamicTrace::BuildTrackingLines(const KvDynamicTraceObject& acquired,
                                        const QyGePoint3d& cursor, double threshold,
                                        double halfLength, std::vector<QyDbLine*>& lines) {
  const QyGePoint3d& p = acquired.Point();
  // Close to the acquired point the cursor is near all lines through it, so choosing one would
  // mean little. Returning before the first push_back lets callers skip the cleanup.
  if (cursor.distanceTo(p) < 2 * threshold) return false;
  const QyGeVector3d x = QyGeVector3d::kXAxis * halfLength;
  const QyGeVector3d y = QyGeVector3d::kYAxis * halfLength;
  // The caller owns the lines and must delete them. There are two, or four when the entity gives a
  // curve direction, in the order horizontal, vertical, along, across.
  lines.push_back(NewLine(p - x, p + x));
  lines.push_back(NewLine(p - y, p + y));
  QyGeVector3d direction;
  if (CurveDirection(acquired.Id(), p, direction)) {
    const QyGeVector3d along = direction * halfLength;
    const QyGeVector3d across = TurnedAboutZ(direction) * halfLength;
    lines.push_back(NewLine(p - along, p + along));
    lines.push_back(NewLine(p - across, p + across));
  }
  return true;
}

bool KvDynamicTrace::TrackAlongCurve(const QyGePoint3d& cursor, std::vector<Used>& used,
                                     const std::vector<KvDynamicTraceObject*>& acquired,
                                     double nearDistance, double halfLength, double markerSize,
                                     bool across) {
  for (const KvDynamicTraceObject* point : acquired) {
    if (QyEdImpJigOsnap::MouseMessageWaiting()) return false;
    const QyGePoint3d& p = point->Point();
    if (cursor.distanceTo(p) < 2 * nearDistance) continue;
    QyGeVector3d direction;
    if (!CurveDirection(point->Id(), p, direction)) continue;
    if (across) direction = TurnedAboutZ(direction);
    const QyGePoint3d foot = Foot(p, direction, cursor);
    // Points are tried in list order and the first foot near enough ends the search, even if a
    // later point's line passes closer to the cursor.
    if (!(foot.distanceTo(cursor) < nearDistance)) continue;
    m_lines.push_back(NewLine(p - direction * halfLength, p + direction * halfLength));
    m_found = true;
    m_result = foot;
    used.push_back(Used{p, point->Mode()});
    AddCrossMarker(foot, markerSize);
    return true;
  }
  return false;
}

bool KvDynamicTrace::TrackPerpendicular(const QyGePoint3d& cursor, std::vector<Used>& used,
                                        const std::vector<KvDynamicTraceObject*>& acquired,
                                        double nearDistance, double halfLength, double markerSize) {
  return TrackAlongCurve(cursor, used, acquired, nearDistance, halfLength, markerSize, true);
}

bool KvDynamicTrace::TrackAlongTangent(const QyGePoint3d& cursor, std::vector<Used>& used,
                                       const std::vector<KvDynamicTraceObject*>& acquired,
                                       double nearDistance, double halfLength, double markerSize) {
  return TrackAlongCurve(cursor, used, acquired, nearDistance, halfLength, markerSize, false);
}

void KvDynamicTrace::ComputeTracking(const QyGePoint3d& c, std::vector<Used>& used) {
  ResetSolution();
  if (!IsEnabled()) return;
  const std::vector<KvDynamicTraceObject*> acquired =
      KvTempObjects::Of<KvDynamicTraceObject>(Display());
  if (acquired.empty()) return;
  // Mouse moves that queued up meanwhile are stale; anything else (a click above all) stays.
  MSG msg{};
  while (PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
  }
  // The distance limits below derive from a. With a 5, a point takes part only when the cursor is
  // at least 20 away, a line or crossing holds it within 10, and the X is 5 wide.
  const double a = QyEdImpJigOsnap::Aperture(m_document);
  const double length = QyEdImpJigOsnap::ViewSize(m_document);
  if (acquired.size() >= 2) {
    for (size_t i = 0; i + 1 < acquired.size() && !m_found; ++i) {
      if (QyEdImpJigOsnap::MouseMessageWaiting()) return;
      std::vector<QyDbLine*> first;
      if (!BuildTrackingLines(*acquired[i], c, 2 * a, length, first)) continue;
      for (size_t j = i + 1; j < acquired.size() && !m_found; ++j) {
        // This is a break and not a return, because first still has to be deleted below.
        if (QyEdImpJigOsnap::MouseMessageWaiting()) break;
        std::vector<QyDbLine*> second;
        if (!BuildTrackingLines(*acquired[j], c, 2 * a, length, second)) continue;
        for (size_t m = 0; m < second.size() && !m_found; ++m) {
          for (size_t n = 0; n < first.size() && !m_found; ++n) {
            QyArray<QyGePoint3d> crossing;
            // Both lines are extended without end for the test, so length limits just what is
            // drawn. Parallel lines, such as two horizontals, give no crossing and are skipped.
            if (first[n]->intersectWith(second[m], QyDb::kExtendBoth, crossing, 0, 0, 15) !=
                    Qycore::eOk ||
                crossing.length() < 1)
              continue;
            const QyGePoint3d x = crossing[0];
            if (!(x.distanceTo(c) < 2 * a)) continue;
            // Copies are stored because first and second are deleted once their loops end.
            m_lines.push_back(CopyLine(first[n]));
            m_lines.push_back(CopyLine(second[m]));
            m_found = true;
            m_result = x;
            AddCrossMarker(x, a);
            used.push_back(Used{acquired[i]->Point(), acquired[i]->Mode()});
            used.push_back(Used{acquired[j]->Point(), acquired[j]->Mode()});
          }
        }
        KvTraceDraw::DeleteLines(second);
      }
      KvTraceDraw::DeleteLines(first);
    }
  }
  if (!m_found && !TrackPerpendicular(c, used, acquired, 2 * a, length, a))
    TrackAlongTangent(c, used, acquired, 2 * a, length, a);
  if (m_found) return;
  for (const KvDynamicTraceObject* point : acquired) {
    if (QyEdImpJigOsnap::MouseMessageWaiting()) return;
    const QyGePoint3d& p = point->Point();
    // Points with mode 8 are left out of this last pass only; they still serve in the pairs and
    // along or across curves.
    if (point->Mode() == 8 || c.distanceTo(p) < 4 * a) continue;
    // At most one axis can match: with both feet nearer than 2a the cursor would be less than
    // about 2.83a from p, and the test above demands 4a.
    for (const QyGeVector3d& axis : {QyGeVector3d::kXAxis, QyGeVector3d::kYAxis}) {
      const QyGePoint3d foot = Foot(p, axis, c);
      if (!(foot.distanceTo(c) < 2 * a)) continue;
      m_lines.push_back(NewLine(p - axis * length, p + axis * length));
      m_found = true;
      m_result = foot;
      used.push_back(Used{p, point->Mode()});
      AddCrossMarker(foot, a);
      return;
    }
  }
}

bool KvDynamicTrace::Track(const QyGePoint3d& cursor) {
  std::vector<Used> used;
  ComputeTracking(cursor, used);
  if (!m_found) return false;
  void* display = Display();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) {
    // m_result is still in drawing coordinates here, while callers expect client coordinates after
    // a hit, so the hit is withdrawn.
    m_found = false;
    return false;
  }
  m_result = KvTempObjects::DrawingToClient(*view, m_result);
  for (const Used& entry : used) {
    const QyGePoint3d v = KvTempObjects::DrawingToClient(*view, entry.point);
    KvTempObjects::AppendOrDelete(new KvTraceOsmodeObject(display, v.x, v.y, entry.mode, v.x, v.y));
  }
  return true;
}

// Draws the stored solution and computes nothing, so repeated drawing leaves the tracking state
// unchanged.
bool KvDynamicTrace::worldDraw(QyGiWorldDraw* draw) {
  const KvViewData* view = m_document != nullptr ? m_document->ViewData() : nullptr;
  KvTraceDraw::MarksAndLines(draw, m_markers, m_lines, m_linetype, view,
                             QyEdImpJigOsnap::Database(m_document), 1.0);
  return true;
}
