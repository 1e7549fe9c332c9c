#include "plugins/sampleapp/KvSchematicSymbols.h"

#include <cmath>
#include <map>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvSelectionIds.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

// Rankings: the smallest distance first, among equal distances the entity selected first.
using Ranking = std::multimap<double, QyDbObjectId>;

// Side lines of a status box come in these two lengths.
constexpr double kLongSide = 6.604;
constexpr double kShortSide = 2.969;
constexpr double kSideTolerance = 0.1;

// The polar angle of the vector in degrees, 0 to 360, with pi taken as the drawings' makers
// took it.
double PolarDegrees(const QyGeVector3d& v) {
  return v.angleTo(QyGeVector3d::kXAxis, -QyGeVector3d::kZAxis) * 180.0 / 3.14159265;
}

QyGePoint3d Midpoint(const QyGePoint3d& a, const QyGePoint3d& b) { return a + (b - a) * 0.5; }

bool IsLabelText(const QyDbEntity* entity, const CString& label) {
  if (const QyDbText* text = QyDbText::cast(entity)) {
    const TCHAR* string = text->textStringConst();
    return string != nullptr && label == string;
  }
  if (const QyDbMText* text = QyDbMText::cast(entity)) return text->contents().Find(label) >= 0;
  return false;
}

// Walks model space for the label texts; with `all` false it stops at the first.
bool CollectLabelTexts(const CString& label, bool all, QyArray<QyDbObjectId>& ids) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr) return false;
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space.openStatus() != Qycore::eOk || space->newIterator(iterator, true, true) != Qycore::eOk)
    return false;
  bool found = false;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk || !IsLabelText(entity.object(), label)) continue;
    ids.append(id);
    found = true;
    if (!all) break;
  }
  delete iterator;
  return found;
}

// The search window about a single-line label: its extents grown by k text heights on every
// side, and the window's centre.
struct LabelWindow {
  QyGePoint3d low, high, centre;
};

bool WindowOfLabel(const QyDbObjectId& textId, double k, LabelWindow& window) {
  if (textId.isNull()) return false;
  QyDbObjectPointer<QyDbText> text(textId, QyDb::kForRead);
  QyDbExtents extents;
  if (text.openStatus() != Qycore::eOk || text->getGeomExtents(extents) != Qycore::eOk)
    return false;
  const QyGeVector3d grow = (k * text->height()) * (QyGeVector3d::kXAxis + QyGeVector3d::kYAxis);
  window.low = extents.minPoint() - grow;
  window.high = extents.maxPoint() + grow;
  window.centre = Midpoint(window.low, window.high);
  return true;
}

// The four places a side line can have about the label, in the order the group choice asks
// them; each keeps only lines of its orientation.
enum SideGroup { kRight, kLeft, kAbove, kBelow, kGroupCount };

// The group of a usable side line, or kGroupCount when the line is dropped.
SideGroup GroupOfLine(const QyGePoint3d& s, const QyGePoint3d& e, const QyGePoint3d& centre,
                      double& distance) {
  const double length = s.distanceTo(e);
  if (std::fabs(length - kLongSide) > kSideTolerance &&
      std::fabs(length - kShortSide) > kSideTolerance)
    return kGroupCount;
  const double w = PolarDegrees(s - e);
  const bool horizontal = std::fabs(w) < 0.1 || std::fabs(w - 180) < 0.1;
  const bool vertical = std::fabs(w - 90) < 0.1 || std::fabs(w - 270) < 0.1;
  if (!horizontal && !vertical) return kGroupCount;
  const QyGePoint3d m = Midpoint(s, e);
  const double p = PolarDegrees(m - centre);
  distance = m.distanceTo(centre);
  if (p > 45 && p < 135) return horizontal ? kAbove : kGroupCount;
  if (p >= 135 && p <= 225) return vertical ? kLeft : kGroupCount;
  if (p >= 225 && p <= 315) return horizontal ? kBelow : kGroupCount;
  return vertical ? kRight : kGroupCount;
}

// The group with at least two lines whose nearest is the nearest; the right group is taken
// first, so that it wins a tie.
SideGroup ChooseGroup(const Ranking (&groups)[kGroupCount]) {
  SideGroup chosen = kGroupCount;
  double best = 90000;
  for (const SideGroup g : {kRight, kLeft, kAbove, kBelow}) {
    if (groups[g].size() < 2) continue;
    const double nearest = groups[g].begin()->first;
    if (g == kRight || nearest < best) {
      chosen = g;
      best = nearest;
    }
  }
  return chosen;
}

// The ends of a side line, upwards for a vertical line and rightwards for a horizontal one.
bool OrderedEnds(const QyDbObjectId& id, bool vertical, QyGePoint3d& start, QyGePoint3d& end) {
  QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
  if (line.openStatus() != Qycore::eOk) return false;
  start = line->startPoint();
  end = line->endPoint();
  if (vertical ? start.y > end.y : start.x > end.x) std::swap(start, end);
  return true;
}

}  // namespace

QyDbObjectId FindLabelText(const CString& label) {
  QyArray<QyDbObjectId> ids;
  return CollectLabelTexts(label, false, ids) ? ids[0] : QyDbObjectId();
}

bool FindAllLabelTexts(const CString& label, QyArray<QyDbObjectId>& ids) {
  return CollectLabelTexts(label, true, ids);
}

bool FindLabelRectPolyline(const CString& label, QyGePoint3d& min, QyGePoint3d& max) {
  LabelWindow window;
  QyArray<QyDbObjectId> ids;
  if (!WindowOfLabel(FindLabelText(label), 2, window) ||
      !SelectCrossing(window.low, window.high, _T("LWPOLYLINE"), ids))
    return false;
  Ranking ranked;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbPolyline> polyline(ids[i], QyDb::kForRead);
    QyDbExtents extents;
    if (polyline.openStatus() != Qycore::eOk || polyline->numVerts() != 4 ||
        !polyline->isClosed() || polyline->getGeomExtents(extents) != Qycore::eOk)
      continue;
    const QyGePoint3d centre = Midpoint(extents.minPoint(), extents.maxPoint());
    ranked.emplace(centre.distanceTo(window.centre), ids[i]);
  }
  if (ranked.empty()) return false;
  QyDbObjectPointer<QyDbPolyline> nearest(ranked.begin()->second, QyDb::kForRead);
  QyDbExtents extents;
  if (nearest.openStatus() != Qycore::eOk || nearest->getGeomExtents(extents) != Qycore::eOk)
    return false;
  min = extents.minPoint();
  max = extents.maxPoint();
  return true;
}

bool FindLabelRectBetweenLines(const CString& label, QyGePoint3d& corner1, QyGePoint3d& corner2) {
  LabelWindow window;
  QyArray<QyDbObjectId> ids;
  if (!WindowOfLabel(FindLabelText(label), 2, window) ||
      !SelectCrossing(window.low, window.high, _T("LINE"), ids))
    return false;
  Ranking groups[kGroupCount];
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbLine> line(ids[i], QyDb::kForRead);
    if (line.openStatus() != Qycore::eOk) continue;
    double distance = 0;
    const SideGroup group =
        GroupOfLine(line->startPoint(), line->endPoint(), window.centre, distance);
    if (group != kGroupCount) groups[group].emplace(distance, ids[i]);
  }
  const SideGroup chosen = ChooseGroup(groups);
  if (chosen == kGroupCount) return false;
  const bool vertical = chosen == kRight || chosen == kLeft;
  auto second = groups[chosen].begin();
  const QyDbObjectId line1 = (second++)->second;
  const QyDbObjectId line2 = second->second;
  QyGePoint3d s1, e1, s2, e2;
  if (!OrderedEnds(line1, vertical, s1, e1) || !OrderedEnds(line2, vertical, s2, e2)) return false;
  // The nearer line is the inner side: the box runs from it outwards, away from the label.
  if (chosen == kRight || chosen == kAbove) {
    corner1 = s1;
    corner2 = e2;
  } else {
    corner1 = s2;
    corner2 = e1;
  }
  return true;
}

QyDbObjectId FindSwitchBlade(const QyDbObjectId& textId) {
  LabelWindow window;
  QyArray<QyDbObjectId> ids;
  if (!WindowOfLabel(textId, 1, window) ||
      !SelectCrossing(window.low, window.high, _T("LINE"), ids))
    return QyDbObjectId();
  Ranking ranked;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbLine> line(ids[i], QyDb::kForRead);
    if (line.openStatus() != Qycore::eOk) continue;
    const QyGePoint3d s = line->startPoint(), e = line->endPoint();
    const double length = s.distanceTo(e);
    if (length > 4) continue;
    QyGeVector3d v = s - e;
    if (v.y < 0) v = -v;
    // A blade switched off is collapsed to almost nothing where it was.
    if (std::fabs(PolarDegrees(v) - 45) >= 1 && length >= 0.2) continue;
    ranked.emplace(window.centre.distanceTo(Midpoint(s, e)), ids[i]);
  }
  return ranked.empty() ? QyDbObjectId() : ranked.begin()->second;
}

QyDbObjectId FindArrowSolid(const CString& label) {
  const QyDbObjectId textId = FindLabelText(label);
  if (textId.isNull()) return QyDbObjectId();
  QyGePoint3d low, high;
  {
    QyDbObjectPointer<QyDbEntity> text(textId, QyDb::kForRead);
    QyDbExtents extents;
    if (text.openStatus() != Qycore::eOk || text->getGeomExtents(extents) != Qycore::eOk)
      return QyDbObjectId();
    const QyGeVector3d grow(30, 30, 0);
    low = extents.minPoint() - grow;
    high = extents.maxPoint() + grow;
  }
  const QyGePoint3d centre = Midpoint(low, high);
  QyArray<QyDbObjectId> ids;
  if (!SelectCrossing(low, high, _T("SOLID"), ids)) return QyDbObjectId();
  Ranking ranked;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbSolid> solid(ids[i], QyDb::kForRead);
    QyGePoint3d vertex;
    if (solid.openStatus() != Qycore::eOk || solid->getPointAt(0, vertex) != Qycore::eOk) continue;
    ranked.emplace(centre.distanceTo(vertex), ids[i]);
  }
  return ranked.empty() ? QyDbObjectId() : ranked.begin()->second;
}

}  // namespace sampleapp
