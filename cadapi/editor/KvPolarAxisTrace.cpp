/*
 * Pulls the cursor of a drag onto a ray from the last point whose angle is a multiple of the polar
 * increment. Start reads the switches and looks up the dashed linetype; each Trace clears the old
 * result, finds the ray and, when the cursor is close enough, leaves the tracked point, a guide
 * line and a cross for worldDraw. The lines are owned here and deleted before each new result and
 * in the destructor.
 */
#include "cadapi/editor/KvPolarAxisTrace.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/KvTraceDraw.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

KvViewData* ViewOf(KvDocArx* document) {
  return document != nullptr ? document->ViewData() : nullptr;
}

}  // namespace

KvPolarAxisTrace::~KvPolarAxisTrace() { ClearTempObjects(); }

void KvPolarAxisTrace::ClearTempObjects() {
  KvTraceDraw::DeleteLines(m_lines);
  KvTraceDraw::DeleteLines(m_cross);
}

void KvPolarAxisTrace::Start(KvDocArx* document) {
  m_document = document;
  m_tracked = false;
  m_enabled = false;
  m_linetype.setNull();
  QyDbDatabase* database = QyEdImpJigOsnap::Database(document);
  if (database == nullptr) return;
  int autoSnap = 0;
  if (!database->imp()->SysVar().GetSysVar(_T("AUTOSNAP"), autoSnap)) autoSnap = 0;
  m_enabled = (autoSnap & 0x8) != 0 && (QyEdImpJigOsnap::PointStatus(document) & 0x10) == 0;
  if (!m_enabled) return;
  QyDbSymbolTable* table = nullptr;
  if (database->getLinetypeTable(table, QyDb::kForRead) == Qycore::eOk && table != nullptr) {
    QyDbObjectId id;
    // Without this linetype the id stays null and tracking still works. The table was opened for
    // reading and is closed either way.
    if (table->getAt(_T("ACAD_ISO07W100"), id) == Qycore::eOk) m_linetype = id;
    table->close();
  }
}

// With inc = 45, 67 leaves 22 and goes down to 45, while 67.5 leaves exactly 22.5 and goes up to
// 90. The result can be 360, as for 350, which is the same direction as 0.
double KvPolarAxisTrace::TrackedAngle(double t, double inc) {
  const double v = std::fmod(t, inc);
  return v < inc / 2 ? t - v : t + (inc - v);
}

void KvPolarAxisTrace::Trace(const QyGePoint3d& cursor) {
  ClearTempObjects();
  m_tracked = false;
  if (!IsEnabled()) return;
  // Without a point given before there is no ray to track along.
  if ((QyEdImpJigOsnap::PointStatus(m_document) & 0x1) != 0) return;
  QyDbDatabase* database = QyEdImpJigOsnap::Database(m_document);
  KvViewData* view = ViewOf(m_document);
  if (database == nullptr || view == nullptr) return;
  QyGePoint3d last;
  if (!database->imp()->SysVar().GetSysVar(_T("LASTPOINT"), last)) last = QyGePoint3d(0, 0, 0);
  const QyGePoint3d b(last.x, last.y, 0.0);
  double inc = 45.0;
  if (database->imp()->SysVar().GetSysVar(_T("POLARANG"), inc)) inc = std::fabs(inc);
  // Keeps a zero or tiny increment out of fmod, where zero would give NaN.
  if (!(inc >= 0.001)) return;
  const QyGePoint3d p(cursor.x, cursor.y, 0.0);
  const double k = QyEdImpJigOsnap::Aperture(m_document);
  // This close to the base point the cursor gives no useful direction.
  if (p.distanceTo(b) < 2 * k) return;
  double t = std::atan2(p.y - b.y, p.x - b.x) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180; TrackedAngle needs a value that is not negative, since fmod would
  // return a negative remainder.
  if (t < 0) t += 360.0;
  const double angle = TrackedAngle(t, inc) * std::numbers::pi / 180.0;
  const QyGeVector3d d(std::cos(angle), std::sin(angle), 0.0);
  const double length = 2 * QyEdImpJigOsnap::ViewSize(m_document);
  const QyDbLine ray(b, b + d * length);
  QyGePoint3d q;
  if (ray.getClosestPointTo(p, q, true) != Qycore::eOk) return;
  // With base (0, 0), increment 45 and k = 3, a cursor at (100, 4) has an angle of about 2.3,
  // takes the ray at 0 and lies 4 from it, under the limit of 6.
  if (!(q.distanceTo(p) < 2 * k)) return;
  // The guide line runs through the base point to both sides, although the cursor was measured
  // against the forward ray.
  m_lines.push_back(new QyDbLine(b - d * length, b + d * length));
  m_tracked = true;
  m_trackedPoint = KvTempObjects::DrawingToClient(*view, q);
  const double h = k * 0.5;
  m_cross.push_back(
      new QyDbLine(QyGePoint3d(q.x + h, q.y + h, 0.0), QyGePoint3d(q.x - h, q.y - h, 0.0)));
  m_cross.push_back(
      new QyDbLine(QyGePoint3d(q.x - h, q.y + h, 0.0), QyGePoint3d(q.x + h, q.y - h, 0.0)));
}

bool KvPolarAxisTrace::worldDraw(QyGiWorldDraw* draw) {
  KvTraceDraw::MarksAndLines(draw, m_cross, m_lines, m_linetype, ViewOf(m_document),
                             QyEdImpJigOsnap::Database(m_document), 4.0 / 3.0);
  return true;
}
