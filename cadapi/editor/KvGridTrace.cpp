/*
 * Pulls the cursor of a drag onto a nearby grid point and holds two short diagonal lines as the
 * mark to draw there. Start decides once whether the trace is on; Trace then drops the previous
 * result and leaves either a snapped point with its lines or neither, and worldDraw draws what
 * Trace left. The lines are heap objects owned here and never reach a database, so they are
 * deleted before each new result and in the destructor.
 */
#include "cadapi/editor/KvGridTrace.h"

#include <cmath>

#include "cadapi/database/QyDbDatabase.h"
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

KvGridTrace::~KvGridTrace() { ClearTempObjects(); }

void KvGridTrace::ClearTempObjects() {
  for (QyDbLine* line : m_lines) delete line;
  m_lines.clear();
}

void KvGridTrace::Start(KvDocArx* document) {
  m_document = document;
  m_snapped = false;
  m_enabled = false;
  QyDbDatabase* database = QyEdImpJigOsnap::Database(document);
  if (database == nullptr) return;
  int grid = 0;
  if (!database->imp()->SysVar().GetSysVar(_T("GRIDMODE"), grid)) grid = 0;
  m_enabled = grid != 0 && (QyEdImpJigOsnap::PointStatus(document) & 0x40) == 0;
}

double KvGridTrace::NearestMultiple(double a, double s) {
  // fmod keeps the sign of a, hence two branches. With s = 10, 17 leaves 7 and goes up to 20, -17
  // leaves -7 and goes to -20, while 15 and -15 go to 10 and -10.
  const double c = std::fmod(a, s);
  if (c >= 0) return c > s / 2 ? a + (s - c) : a - c;
  return -c > s / 2 ? a - (s + c) : a - c;
}

void KvGridTrace::Trace(const QyGePoint3d& cursor) {
  ClearTempObjects();
  m_snapped = false;
  if (!IsEnabled()) return;
  QyDbDatabase* database = QyEdImpJigOsnap::Database(m_document);
  if (database == nullptr) return;
  QyGePoint3d unit;
  if (!database->imp()->SysVar().GetSysVar(_T("SNAPUNIT"), unit)) return;
  // A spacing of (almost) nothing, or a negative or unreadable one, has no grid to snap to.
  if (!(unit.x >= 1e-6) || !(unit.y >= 1e-6)) return;
  const QyGePoint3d p(cursor.x, cursor.y, 0.0);
  const QyGePoint3d candidate(NearestMultiple(p.x, unit.x), NearestMultiple(p.y, unit.y), 0.0);
  void* display = m_document->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return;
  const double k = QyEdImpJigOsnap::Aperture(m_document);
  // Written as a negation so that an unordered (NaN) distance is refused too. With k = 3 the limit
  // is 6, and a point exactly 6 away does not snap.
  if (!(candidate.distanceTo(p) < 2 * k)) return;
  m_snapped = true;
  // The result is in client pixels, but the lines below stay in drawing coordinates.
  m_snappedPoint = KvTempObjects::DrawingToClient(*view, candidate);
  const double h = k * 0.5, x = candidate.x, y = candidate.y;
  m_lines.push_back(new QyDbLine(QyGePoint3d(x + h, y + h, 0.0), QyGePoint3d(x - h, y - h, 0.0)));
  m_lines.push_back(new QyDbLine(QyGePoint3d(x - h, y + h, 0.0), QyGePoint3d(x + h, y - h, 0.0)));
}

bool KvGridTrace::worldDraw(QyGiWorldDraw* draw) {
  KvTraceDraw::Marks(draw, m_lines);
  return true;
}
