/*
 * Turns a cursor position into a snap point and keeps the marker on the display in step with it.
 * Find stands behind both entry points: it tries the tips already on display, then the entities
 * under the cursor and under each offset position, and for the cursor position alone the crossings
 * of entity pairs. Entities travel as units, a top-level entity plus the path to one nested in it,
 * and a unit yields at most one candidate. The search runs in drawing coordinates with z dropped,
 * while the cursor comes in and the marker goes out in view coordinates.
 */
#include "cadapi/editor/QyEdImpJigOsnap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

namespace {

// A distance of -1 stands for "nothing found", so a test against -kFound accepts an exact hit at 0
// and rejects -1.
constexpr double kFound = 1e-7;
// Block references inside block references are looked into this deep.
constexpr int kMaxNesting = 16;

double DistanceXY(const QyGePoint3d& a, const QyGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

QyGePoint3d Flat(const QyGePoint3d& p) { return QyGePoint3d(p.x, p.y, 0.0); }

// A null list counts as empty, so callers may pass their optional exclusion list straight on.
bool Contains(const std::vector<QyDbObjectId>* ids, const QyDbObjectId& id) {
  return ids != nullptr && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// Compares the class itself, so an entity of a derived class does not match, as it would with
// cast().
bool IsExactly(const QyDbEntity* entity, QyRxClass* cls) { return entity->isA() == cls; }

// The entities of a block near the world point, each with its path; a block reference in the
// block is looked into in turn.
void Nested(const QyDbObjectId& top, const QyDbBlockReference* reference,
            const QyGeMatrix3d& toWorld, std::vector<QyDbObjectId>& chain, const QyGePoint3d& p,
            double aperture, int depth, std::vector<QyEdImpJigOsnap::Unit>& units) {
  // The top reference is depth 0, so 16 further levels are opened below it; the limit also bounds
  // the recursion.
  if (depth > kMaxNesting) return;
  QyDbObjectPointer<QyDbBlockTableRecord> record(reference->blockTableRecord(), QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return;
  QyDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw) != Qycore::eOk || raw == nullptr) return;
  std::unique_ptr<QyDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    QyDbEntity* entity = nullptr;
    if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk || entity == nullptr) continue;
    const QyDbObjectId id = entity->objectId();
    if (auto* inner = QyDbBlockReference::cast(entity)) {
      // The chain runs from the innermost reference to the top one. The new reference goes in
      // front for the recursion and comes off again after it, so that its siblings see the chain
      // unchanged.
      chain.insert(chain.begin(), id);
      Nested(top, inner, toWorld * inner->blockTransform(), chain, p, aperture, depth + 1, units);
      chain.erase(chain.begin());
      // The inner reference stays open during the recursion, which reads its block through it, and
      // is closed only afterwards.
      entity->close();
      continue;
    }
    QyDbExtents extents;
    bool near = false;
    if (entity->getGeomExtents(extents) == Qycore::eOk) {
      // The box of the extents' corners in world position, widened by the aperture.
      const QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
      double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
      // Bit 0 of the counter picks x and bit 1 picks y, so 0 to 3 visit the four corners. All four
      // are transformed because under a rotation the two extreme corners alone would not bound the
      // box.
      for (int corner = 0; corner < 4; ++corner) {
        const QyGePoint3d c =
            toWorld * QyGePoint3d(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, lo.z);
        x1 = std::min(x1, c.x);
        y1 = std::min(y1, c.y);
        x2 = std::max(x2, c.x);
        y2 = std::max(y2, c.y);
      }
      near = p.x >= x1 - aperture && p.x <= x2 + aperture && p.y >= y1 - aperture &&
             p.y <= y2 + aperture;
    }
    entity->close();
    // An entity without extents is never near and gives no unit.
    if (!near) continue;
    // The unit carries the top reference's id, while its path starts with the nested entity and
    // goes on outwards: a line in block B, itself inserted in A, gives {line, B, A}.
    // GetEntitySnapPoint relies on this order.
    QyEdImpJigOsnap::Unit unit{top, {id}};
    unit.path.insert(unit.path.end(), chain.begin(), chain.end());
    units.push_back(std::move(unit));
  }
}

// Every command, whoever runs it, starts without a previous point and without a mouse move, so
// that neither "@" nor a lone number is taken from what an earlier command left, and ortho and
// the base-point snaps wait for the command's own first point.
class QyEdImpJigOsnapSysSystemEvent : public KvSystemEventReactor {
 public:
  QyEdImpJigOsnapSysSystemEvent() { Kv::SystemEventManager().RegisterReactor(this); }
  QyEdImpJigOsnapSysSystemEvent(const QyEdImpJigOsnapSysSystemEvent&) = delete;
  QyEdImpJigOsnapSysSystemEvent& operator=(const QyEdImpJigOsnapSysSystemEvent&) = delete;
  ~QyEdImpJigOsnapSysSystemEvent() { Kv::SystemEventManager().RemoveReactor(this); }

 protected:
  // Only adds bits to the status. While 0x1 is set, Find passes no base point and ApplyOrtho does
  // nothing.
  void StartRunCommand(KvDocBase* doc, const KvStringA&, const QyEdCommand*) override {
    if (auto* document = dynamic_cast<KvDocArx*>(doc))
      document->SetPointStatus(document->GetPointStatus() | 0x1 | 0x8);
  }
};

// Registered with the kernel when the library is loaded, removed when it is unloaded.
QyEdImpJigOsnapSysSystemEvent g_osnapEvent;

}  // namespace

// Each row holds a bit of the snap mask, the snap mode asked of the entity, and whether that mode
// needs a base point. The order is a priority: CollectEntitySnapPoints stops at the first point
// within the aperture, so mode 3 goes before mode 1, and mode 10 comes last.
QyEdImpJigOsnap::QyEdImpJigOsnap(QyEdImpJigCyc* cycle)
    : m_cycle(cycle), m_table{{4, 3, false},  {1, 1, false},  {2, 2, false},
                              {8, 4, false},  {16, 5, false}, {64, 7, false},
                              {128, 8, true}, {256, 9, true}, {512, 10, false}} {}

int QyEdImpJigOsnap::OverrideMask() const {
  return m_cycle != nullptr ? m_cycle->OsnapOverrideMask() : 0;
}

QyDbDatabase* QyEdImpJigOsnap::Database(KvDocArx* document) {
  if (document != nullptr && document->GetDatabase() != nullptr) return document->GetDatabase();
  return KvServices::ActiveDocument().workingDatabase();
}

// Joins the document's bits with those of GETPOINTESTATUS, so the variable can add a restriction
// but not lift one. Without a document the status is that of a command just started.
int QyEdImpJigOsnap::PointStatus(KvDocArx* document) {
  int status = document != nullptr ? document->GetPointStatus() : (0x1 | 0x8);
  if (QyDbDatabase* database = Database(document)) {
    int value = 0;
    if (database->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), value)) status |= value;
  }
  return status;
}

// The pick box converted to drawing units, so the reach on screen stays the same at every zoom: a
// box of 10 where one view unit is 0.5 drawing units gives 5. Without a view it is 0, and no
// distance is less than that.
double QyEdImpJigOsnap::Aperture(KvDocArx* document) {
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) return 0.0;
  return document->GetPickBoxSize() * view->VlongToDlong(1.0);
}

// The longer side of the view in drawing units; it is the outer limit for points of modes 1, 2, 3,
// 7 and 8.
double QyEdImpJigOsnap::ViewSize(KvDocArx* document) {
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) return 0.0;
  return std::max(view->GetVxlong(), view->GetVylong()) * view->VlongToDlong(1.0);
}

// Looks only at the calling thread's queue and leaves the message there, so the long crossing
// search can give way to a newer cursor position that is still handled afterwards.
bool QyEdImpJigOsnap::MouseMessageWaiting() {
  MSG msg{};
  return PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE) != FALSE;
}

std::vector<QyEdImpJigOsnap::Unit> QyEdImpJigOsnap::UnitsAt(KvDocArx* document,
                                                            const QyGePoint3d& point,
                                                            double aperture) {
  std::vector<Unit> units;
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display == nullptr) return units;
  std::vector<QyDbObjectId> ids;
  KvDisplay::GetDataFromPointForFastExitWhenMessage(
      point.x, point.y, display, [] { return false; },
      [&ids](long long found) {
        QyDbObjectId id;
        id.setFromOldId(found);
        // An entity reported more than once is kept once, in the order of its first report; that
        // order matters, since Find may settle for the first unit with a candidate.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      },
      -1.0);
  for (const QyDbObjectId& id : ids) {
    if (!id.isValid()) continue;
    QyDbEntity* entity = nullptr;
    if (Kv::qydbOpenAcDbEntity(entity, id, QyDb::kForRead) != Qycore::eOk) continue;
    const size_t before = units.size();
    if (auto* reference = QyDbBlockReference::cast(entity)) {
      // The chain starts with the top reference itself, so the path of a nested unit has at least
      // two entries; the size test in GetEntitySnapPoint depends on that.
      std::vector<QyDbObjectId> chain{id};
      Nested(id, reference, reference->blockTransform(), chain, point, aperture, 0, units);
    }
    entity->close();
    // An entity that is no block reference, or a reference with nothing near the point, becomes a
    // unit with an empty path, so that its own snap points still count.
    if (units.size() == before) units.push_back(Unit{id, {}});
  }
  return units;
}

// Asks the entity for the points of each enabled mode and keeps the nearest, but returns at once
// with the first one inside the aperture. With an aperture of 5, a mode 3 point at 4 therefore
// wins over a mode 1 point at 1, whose row is not reached. Tips added to `far` are allocated here
// and belong to the caller.
bool QyEdImpJigOsnap::CollectEntitySnapPoints(const QyDbEntity* entity, const QyDbObjectId& id,
                                              uint32_t mask, const QyGePoint3d& at,
                                              const QyGePoint3d* base, double aperture,
                                              double viewSize, bool offsetPosition,
                                              std::vector<KvOsmodeTipObject*>& far,
                                              bool overrideSearch, Candidate& candidate) const {
  candidate.distance = -1.0;
  candidate.withinAperture = false;
  if (entity == nullptr) return false;
  const QyGePoint3d search = Flat(at);
  const QyGePoint3d last = base != nullptr ? Flat(*base) : QyGePoint3d(0, 0, 0);
  const QyGeMatrix3d identity;
  void* display = nullptr;
  if (m_cycle != nullptr && m_cycle->Doc() != nullptr) display = m_cycle->Doc()->DisplayHandle();
  const bool markerKind = QyDbBlockReference::cast(entity) != nullptr;
  const bool centreKind = IsExactly(entity, QyDbCircle::desc()) ||
                          IsExactly(entity, QyDbArc::desc()) ||
                          IsExactly(entity, QyDbEllipse::desc());
  for (const Row& row : m_table) {
    if (row.needsBase && base == nullptr) continue;
    if ((row.mask & mask) == 0) continue;
    // At an offset position only modes 1 to 4 are asked for.
    if (offsetPosition && (row.mode < 1 || row.mode > 4)) continue;
    QyArray<QyGePoint3d> points;
    QyArray<int> geomIds;
    if (entity->getOsnapPoints(static_cast<QyDb::OsnapMode>(row.mode), 0, search, last, identity,
                               points, geomIds) != Qycore::eOk)
      continue;
    for (int i = 0; i < points.length(); ++i) {
      const QyGePoint3d p = Flat(points[i]);
      const double f = DistanceXY(p, search);
      const int m = row.mode;
      if (m == 1 || m == 2 || m == 3 || m == 7 || m == 8) {
        // Without an override, a point of these modes beyond the aperture is no candidate. If it
        // still lies within the view size and belongs to a block reference (modes 2 and 7) or a
        // circle, arc or ellipse (mode 3), it becomes a tip that a later cursor step can snap to.
        if (!overrideSearch && aperture < f && f < viewSize) {
          if ((markerKind && (m == 7 || m == 2)) || (centreKind && m == 3))
            far.push_back(new KvOsmodeTipObject(display, id, p, m));
          continue;
        }
        if (f > viewSize) continue;
      }
      if (candidate.distance < 0 || f < candidate.distance) {
        candidate.point = p;
        candidate.mode = m;
        candidate.distance = f;
        // Mode 10 never ends the search or counts as within the aperture, so Find can still prefer
        // a crossing to it.
        if (m != 10 && f < aperture) {
          candidate.withinAperture = true;
          return true;
        }
      }
    }
  }
  return candidate.distance > -kFound;
}

// Tries the top-level entity first, then a copy of the nested one put in its world position, and
// takes the nearer; at equal distance the top-level entity wins. Both searches use the top-level
// id, so the result and the tips name the entity in the drawing, not the one inside the block.
bool QyEdImpJigOsnap::GetEntitySnapPoint(const Unit& unit, uint32_t mask, const QyGePoint3d& at,
                                         const QyGePoint3d* base, double aperture, double viewSize,
                                         bool offsetPosition, std::vector<KvOsmodeTipObject*>& far,
                                         bool overrideSearch, Candidate& candidate) const {
  Candidate first;
  {
    QyDbEntity* entity = nullptr;
    if (Kv::qydbOpenAcDbEntity(entity, unit.id, QyDb::kForRead) != Qycore::eOk) return false;
    CollectEntitySnapPoints(entity, unit.id, mask, at, base, aperture, viewSize, offsetPosition,
                            far, overrideSearch, first);
    entity->close();
  }
  Candidate second;
  if (unit.path.size() > 1) {
    QyDbEntity* nested = nullptr;
    if (Kv::qydbOpenAcDbEntity(nested, unit.path[0], QyDb::kForRead) == Qycore::eOk) {
      if (IsExactly(nested, QyDbLine::desc()) || IsExactly(nested, QyDbCircle::desc()) ||
          IsExactly(nested, QyDbArc::desc()) || IsExactly(nested, QyDbEllipse::desc()) ||
          IsExactly(nested, QyDbPolyline::desc()) || IsExactly(nested, QyDbPoint::desc())) {
        // The transforms go onto a clone, since the nested entity is open for read only and is
        // shared by all insertions of its block.
        std::unique_ptr<QyDbEntity> clone(static_cast<QyDbEntity*>(nested->clone()));
        bool placed = clone != nullptr;
        // Applied from the innermost reference outwards: for {line, B, A} the line is moved by B,
        // then by A, which matches the product built in Nested.
        for (size_t i = 1; placed && i < unit.path.size(); ++i) {
          QyDbObjectPointer<QyDbBlockReference> reference(unit.path[i], QyDb::kForRead);
          if (reference.openStatus() != Qycore::eOk) {
            placed = false;
            break;
          }
          clone->transformBy(reference->blockTransform());
        }
        if (placed)
          CollectEntitySnapPoints(clone.get(), unit.id, mask, at, base, aperture, viewSize,
                                  offsetPosition, far, overrideSearch, second);
      }
      nested->close();
    }
  }
  candidate = first;
  if (second.distance >= 0 && (first.distance < 0 || second.distance < first.distance))
    candidate = second;
  return candidate.distance > -kFound;
}

void QyEdImpJigOsnap::FindSnapPoint(const QyGePoint3d& cursor,
                                    const std::vector<QyGeVector3d>* offsets,
                                    const std::vector<QyDbObjectId>* excluded, QyDbObjectId& id,
                                    QyGePoint3d& point, int& mode) {
  Find(cursor, offsets, excluded, id, point, mode, false);
}

void QyEdImpJigOsnap::FindSnapPointWithOverride(const QyGePoint3d& cursor,
                                                const std::vector<QyGeVector3d>* offsets,
                                                const std::vector<QyDbObjectId>* excluded,
                                                QyDbObjectId& id, QyGePoint3d& point, int& mode) {
  Find(cursor, offsets, excluded, id, point, mode, true);
}

namespace {

// The intersections of the entities under the cursor, pair by pair, while no mouse message
// waits: the nearest crossing closer than `start` (any when it is negative), which becomes its
// distance; the search ends at one within the aperture. False when none was closer.
bool NearestCrossing(const std::vector<QyEdImpJigOsnap::Unit>& units,
                     const std::vector<QyDbObjectId>* excluded, const QyGePoint3d& p,
                     double aperture, double& start, QyGePoint3d& point, QyDbObjectId& id) {
  CKvFastIntersectWith quick;
  std::vector<QyDbObjectId> examined;
  bool done = false;
  bool nearer = false;
  for (const QyEdImpJigOsnap::Unit& unit : units) {
    if (done || QyEdImpJigOsnap::MouseMessageWaiting()) break;
    if (Contains(excluded, unit.id)) continue;
    QyDbEntity* a = nullptr;
    if (Kv::qydbOpenAcDbEntity(a, unit.id, QyDb::kForRead) != Qycore::eOk) continue;
    // Each unit is crossed with those examined before it, so a pair is not tried again in reverse.
    // Units of the same block reference share one id and are not crossed with each other.
    for (const QyDbObjectId& other : examined) {
      if (other == unit.id) continue;
      if (QyEdImpJigOsnap::MouseMessageWaiting()) {
        // Leaves through the closes below, so the entity held open is released and the best
        // crossing so far is still returned.
        done = true;
        break;
      }
      QyDbEntity* b = nullptr;
      if (Kv::qydbOpenAcDbEntity(b, other, QyDb::kForRead) != Qycore::eOk) continue;
      QyArray<QyGePoint3d> crossings;
      if (a->intersectWith(b, QyDb::kOnBothOperands, crossings, 0, 0, 15) == Qycore::eOk) {
        for (int k = 0; k < crossings.length() && !done; ++k) {
          const QyGePoint3d c = Flat(crossings[k]);
          const double d = DistanceXY(c, p);
          if (start < 0 || d < start) {
            point = c;
            id = unit.id;
            nearer = true;
            start = d;
            if (d < aperture) done = true;
          }
        }
      }
      b->close();
      if (done) break;
    }
    examined.push_back(unit.id);
    a->close();
  }
  return nearer;
}

}  // namespace

// The id is nulled before anything else, and on the early returns point and mode keep the caller's
// values. Tips collected on the way are held by raw pointer until the last loop deletes them or
// hands them to the display, so a return added in between must free them.
void QyEdImpJigOsnap::Find(const QyGePoint3d& cursor, const std::vector<QyGeVector3d>* offsets,
                           const std::vector<QyDbObjectId>* excluded, QyDbObjectId& id,
                           QyGePoint3d& point, int& mode, bool overrideSearch) {
  id.setNull();
  KvDocArx* document = m_cycle != nullptr ? m_cycle->Doc() : nullptr;
  if (document == nullptr) return;
  void* display = document->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  QyDbDatabase* database = Database(document);
  const int status = PointStatus(document);
  const int osmode = database != nullptr ? database->imp()->SysVar().GetOSmode() : 0;
  uint32_t mask = static_cast<uint32_t>(osmode);
  // A nonzero override replaces OSMODE as a whole, including its 0x4000 bit, which otherwise
  // switches snapping off.
  if (overrideSearch && OverrideMask() != 0) mask = static_cast<uint32_t>(OverrideMask());
  if (view == nullptr || mask == 0 || (mask & 0x4000) != 0 || (status & 0x2) != 0) {
    // With snapping off a marker from an earlier step is taken down, and the view is redrawn only
    // if there was one.
    if (KvTempObjects::DeleteAll<KvOsmodeObject>(display)) document->RedrawView();
    return;
  }
  mode = 1;
  const QyGePoint3d p = KvTempObjects::ClientToDrawing(*view, cursor);
  const double aperture = Aperture(document);
  const double viewSize = ViewSize(document);
  QyGePoint3d lastPoint;
  const bool hasBase = (status & 0x1) == 0 && document->GetLastPoint(lastPoint);
  const QyGePoint3d base = Flat(lastPoint);

  bool found = false;
  QyGePoint3d raw, result;
  QyDbObjectId resultId;
  int resultMode = 1;
  std::vector<KvOsmodeTipObject*> far;

  // A tip left by an earlier step is tried before any entity. This is how a circle's centre is
  // reached: passing over the edge leaves the tip, and at the centre the circle itself may no
  // longer be under the cursor. The first tip within the aperture ends the search.
  for (KvOsmodeTipObject* tip : KvTempObjects::Of<KvOsmodeTipObject>(display)) {
    if (DistanceXY(p, tip->Point()) < aperture) {
      found = true;
      raw = result = tip->Point();
      resultId = tip->Id();
      resultMode = tip->Mode();
      break;
    }
  }
  if (!found) {
    // The cursor itself comes first, then the cursor moved by each nonzero offset; a later
    // position is tried only while nothing has been found.
    std::vector<std::pair<QyGePoint3d, QyGeVector3d>> positions{{p, QyGeVector3d(0, 0, 0)}};
    if (offsets != nullptr)
      for (const QyGeVector3d& offset : *offsets)
        if (!offset.isZeroLength()) positions.emplace_back(p + offset, offset);
    for (size_t i = 0; i < positions.size() && !found; ++i) {
      const QyGePoint3d at = positions[i].first;
      const std::vector<Unit> units = UnitsAt(document, at, aperture);
      double foundDistance = -1.0;
      for (const Unit& unit : units) {
        if (Contains(excluded, unit.id)) continue;
        Candidate candidate;
        if (!GetEntitySnapPoint(unit, mask, at, hasBase ? &base : nullptr, aperture, viewSize,
                                i > 0, far, overrideSearch, candidate))
          continue;
        if (overrideSearch && found && !(candidate.distance < 100.0)) continue;
        found = true;
        raw = candidate.point;
        // Takes the offset off again, so that the offset point lands on the snap point: with the
        // cursor at (10, 0), offset (5, 0) and a candidate at (16, 0), raw is (16, 0) and result
        // (11, 0).
        result = candidate.point - positions[i].second;
        resultId = unit.id;
        resultMode = candidate.mode;
        foundDistance = candidate.distance;
        if (!overrideSearch) break;
      }
      if (i != 0 || (mask & 32) == 0) continue;
      // Sets how near a crossing must be to win. With nothing found any will do, and a mode 10
      // point yields only to a crossing within the aperture. Without an override, a point found at
      // 12 with an aperture of 5 yields to a crossing at 8 but not to one at 13. A point already
      // within the aperture skips the crossings.
      double start;
      if (!found)
        start = -1.0;
      else if (resultMode == 10)
        start = aperture;
      else if (!(foundDistance < aperture))
        start = overrideSearch ? 100.0 : foundDistance;
      else
        continue;
      QyGePoint3d crossing;
      QyDbObjectId crossingId;
      if (NearestCrossing(units, excluded, p, aperture, start, crossing, crossingId)) {
        raw = result = crossing;
        resultMode = 11;
        resultId = crossingId;
      }
      // The start value is still -1 only if there was neither a candidate nor a crossing;
      // otherwise it is zero or more and the earlier find stands.
      found = start > -kFound;
    }
  }

  bool changed = false;
  if (found) {
    // A snap reached through an offset returns a cursor position that is not the entity's own
    // point, so no entity is named; point and mode are still set.
    if (!result.isEqualTo(raw)) resultId.setNull();
    id = resultId;
    point = result;
    mode = resultMode;
    const QyGePoint3d markerView = KvTempObjects::DrawingToClient(*view, raw);
    const QyGePoint3d clickView = KvTempObjects::DrawingToClient(*view, result);
    // The marker is drawn at the snap point itself and also carries the point the click will give;
    // the two differ only for an offset snap.
    auto* marker = new KvOsmodeObject(display, markerView.x, markerView.y, resultMode, clickView.x,
                                      clickView.y);
    bool present = false;
    for (KvOsmodeObject* existing : KvTempObjects::Of<KvOsmodeObject>(display))
      present = present || existing->IsEqual(marker);
    // An equal marker already on display is kept and the new one dropped, which avoids a redraw on
    // every mouse step over the same point.
    if (present) {
      delete marker;
    } else {
      KvTempObjects::DeleteAll<KvOsmodeObject>(display);
      KvTempObjects::AppendOrDelete(marker);
      changed = true;
    }
  } else {
    id.setNull();
    // Only the marker goes when nothing is found; the tips stay on display for later steps.
    changed = KvTempObjects::DeleteAll<KvOsmodeObject>(display);
  }
  for (KvOsmodeTipObject* tip : far) {
    bool present = false;
    for (KvOsmodeTipObject* existing : KvTempObjects::Of<KvOsmodeTipObject>(display))
      present = present || existing->IsEqual(tip);
    // A tip equal to one already on display is freed here; the others pass to the display.
    if (present) {
      delete tip;
      continue;
    }
    KvTempDisplayObjectControlNoBuffer::Append(tip);
    changed = true;
  }
  if (changed) document->RedrawView();
}
