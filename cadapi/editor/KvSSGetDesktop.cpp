// The selection engine's desktop half: selection on the kernel's display data of the active
// document (rectangles, quadrangles, polygons and the pick box) and the interactive modes that
// prompt through the document's jigs.
#include "cadapi/editor/KvSSGet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CKvSSGetUserSelectJig.h"
#include "cadapi/editor/KvSSGetSubEntity.h"
#include "cadapi/editor/KplDbgDisableOrtho.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"
#include "kernel/view/KvViewData.h"

namespace {

using Unit = SpaceData::stuGraphUnit;

// --- Plane geometry in the display's logic coordinates ---

struct Pt {
  double x, y;
};

// Twice the signed area of the triangle o, a, b: positive when b lies left of the direction from o
// to a, zero when the three are in line. For o (0,0), a (2,0), b (0,1) it is 2.
double Cross(const Pt& o, const Pt& a, const Pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tests the segment's box only, so p must already be known to lie on the line through a and b. For
// the segment (0,0)-(2,2) the point (2,0) would pass too.
bool OnSegment(const Pt& p, const Pt& a, const Pt& b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Whether two closed segments share a point.
bool SegmentsMeet(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
  // d1 and d2 tell on which side of the line c-d the points a and b lie, d3 and d4 the same for c
  // and d against a-b. Opposite signs in both pairs mean a true crossing.
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // Handles touching and overlapping in one line: a zero puts an end on the other segment's line,
  // and OnSegment then tells whether it lies within that segment.
  return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) ||
         (d3 == 0 && OnSegment(c, a, b)) || (d4 == 0 && OnSegment(d, a, b));
}

// Whether two segments cross at a point inside both (touching does not count).
bool SegmentsCross(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
  // The comparisons are strict, so a segment that ends on an edge or runs along it gives a zero
  // and does not count. SegmentInside depends on this to accept segments on the border.
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A closed outline whose last corner joins the first. BoxTouches reads the front corner without a
// check, so a polygon must be made with at least one corner.
class Polygon {
 public:
  explicit Polygon(std::vector<Pt> corners) : m_corners(std::move(corners)) {}

  // Inside or on the border.
  bool Contains(const Pt& p) const {
    // Counts the edges met by a ray going from p to the right: an odd number means inside. In the
    // square (0,0)-(4,4) the point (1,2) meets only the edge at x = 4, so it is inside.
    bool inside = false;
    const size_t n = m_corners.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Pt& a = m_corners[i];
      const Pt& b = m_corners[j];
      // The border is settled before the counting, whose strict x comparison would treat points on
      // left and right edges differently.
      if (Cross(a, b, p) == 0 && OnSegment(p, a, b)) return true;
      // One end must be above p and the other not, so a horizontal edge is skipped before the
      // division by its zero height, and a corner at the height of p is not counted twice where
      // the outline passes through it.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  }
  bool SegmentTouches(const Pt& a, const Pt& b) const {
    // An end inside settles it early. A segment that passes right through with both ends outside
    // is found by the edge test.
    if (Contains(a) || Contains(b)) return true;
    return AnyEdge([&](const Pt& c, const Pt& d) { return SegmentsMeet(a, b, c, d); });
  }
  bool SegmentInside(const Pt& a, const Pt& b) const {
    // Ends inside are not enough in a concave outline. In a U whose arms span x 0 to 2 and 4 to 6
    // with tops at y = 4, the segment (0,4)-(6,4) has both ends on the border and properly crosses
    // no edge; its midpoint (3,4) lies in the gap and rejects it.
    if (!Contains(a) || !Contains(b)) return false;
    if (AnyEdge([&](const Pt& c, const Pt& d) { return SegmentsCross(a, b, c, d); })) return false;
    // A corner of the polygon poking through the segment's middle.
    return Contains(Pt{(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  bool BoxTouches(const Pt& low, const Pt& high) const {
    const Pt c[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    // A box lying within the polygon is found here as well, since the ends of its sides are
    // inside. When no side touches, the outlines do not meet, so one polygon corner is enough to
    // tell whether the box encloses the polygon.
    for (int i = 0; i < 4; ++i)
      if (SegmentTouches(c[i], c[(i + 1) % 4])) return true;
    // The polygon wholly inside the box.
    const Pt& p = m_corners.front();
    return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y;
  }
  bool BoxInside(const Pt& low, const Pt& high) const {
    const Pt c[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    for (int i = 0; i < 4; ++i)
      if (!SegmentInside(c[i], c[(i + 1) % 4])) return false;
    // With all four sides inside, a polygon corner strictly within the box still shows that the
    // outline enters it. A corner on the box's own border is allowed.
    for (const Pt& p : m_corners)
      if (low.x < p.x && p.x < high.x && low.y < p.y && p.y < high.y) return false;
    return true;
  }
  void Bounds(Pt& low, Pt& high) const {
    low = high = m_corners.front();
    for (const Pt& p : m_corners) {
      low.x = std::min(low.x, p.x);
      low.y = std::min(low.y, p.y);
      high.x = std::max(high.x, p.x);
      high.y = std::max(high.y, p.y);
    }
  }

 private:
  template <class F>
  bool AnyEdge(F&& f) const {
    // j trails i by one and starts at the last corner, so the closing edge is tested first and no
    // edge is left out. The walk stops at the first edge for which f is true.
    const size_t n = m_corners.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      if (f(m_corners[j], m_corners[i])) return true;
    return false;
  }
  std::vector<Pt> m_corners;
};

// A unit against the polygon: a single segment as the segment it draws, anything else by its
// box.
bool UnitTouches(const Polygon& polygon, const Unit* unit) {
  // A unit stores its box, and a line is one of the box's diagonals. With the descending flag the
  // box (0,0)-(4,3) stands for the line (0,3)-(4,0), without it for (0,0)-(4,3); the wrong
  // diagonal would select lines the polygon never meets.
  const Pt low{double(unit->x1), double(unit->y1)}, high{double(unit->x2), double(unit->y2)};
  if (SpaceData::KindOf(unit->flags) == SpaceData::kKindLine) {
    if ((unit->flags & SpaceData::kFlagDescending) != 0)
      return polygon.SegmentTouches(Pt{low.x, high.y}, Pt{high.x, low.y});
    return polygon.SegmentTouches(low, high);
  }
  return polygon.BoxTouches(low, high);
}

// Picks the diagonal as UnitTouches does, but the whole line must be inside. For other kinds the
// full box must fit, so a shape whose box sticks out is refused even where its drawing would fit.
bool UnitInside(const Polygon& polygon, const Unit* unit) {
  const Pt low{double(unit->x1), double(unit->y1)}, high{double(unit->x2), double(unit->y2)};
  if (SpaceData::KindOf(unit->flags) == SpaceData::kKindLine) {
    if ((unit->flags & SpaceData::kFlagDescending) != 0)
      return polygon.SegmentInside(Pt{low.x, high.y}, Pt{high.x, low.y});
    return polygon.SegmentInside(low, high);
  }
  return polygon.BoxInside(low, high);
}

QyDbObjectId IdOfUnit(const Unit* unit) {
  QyDbObjectId id;
  id.setFromOldId(unit->id);
  return id;
}

// The entity of a unit read without the open protocol; null when there is none.
struct DirectEntity {
  // The direct read is a member, so it lasts as long as the struct that holds the entity pointer.
  // An object that is no entity and an erased entity both end as null, leaving callers a single
  // test.
  explicit DirectEntity(const QyDbObjectId& id) : read(id) {
    QyDbObject* object = read.GetObjectW();
    entity = object != nullptr ? QyDbEntity::cast(object) : nullptr;
    if (entity != nullptr && id.isErased()) entity = nullptr;
  }
  KvIdListDirectReadObject read;
  QyDbEntity* entity = nullptr;
};

bool OnLockedLayer(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  // An entity that does not open counts as locked, so the callers pass over it. A layer that does
  // not open counts as unlocked.
  if (entity.openStatus() != Qycore::eOk) return true;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
  return layer.openStatus() == Qycore::eOk && layer->isLocked();
}

void Highlight(const QyDbObjectId& id, bool on, Kv::KvSSHighlightCallback callback, void* data) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  // An entity that does not open for write just keeps its look; its place in the building set is
  // not affected.
  if (entity.openStatus() != Qycore::eOk) return;
  // A callback that returns true has done the work, so the entity's own highlighting is skipped;
  // with false it goes on as if there were no callback.
  if (callback != nullptr && callback(entity.object(), on, data)) return;
  if (on)
    entity->highlight();
  else
    entity->unhighlight();
}

// The display's document-to-logic conversion of a world point.
Pt ToLogic(const KvViewData* view, double x, double y) {
  const QyGePoint2d p = view->DToL(x, y);
  return Pt{p.x, p.y};
}

// One unit of each entity drawn inside block references that the region takes: the kernel's
// own judgement for a rectangle, or for a polygon (at least three corners) the polygon's
// judgement of the units of each entity the kernel finds in its box: crossing (mode 1) what
// touches or lies inside it, window (mode 2) what lies wholly inside.
std::vector<Unit*> SubEntityUnits(double x1, double y1, double x2, double y2, int mode,
                                  void* display, const QyGePoint2d* corners = nullptr,
                                  int count = 0) {
  std::vector<Unit*> units;
  const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return units;
  const bool polygonal = corners != nullptr && count >= 3;
  // For a polygon the kernel is asked only for what its box query finds, because the loop below
  // judges the units itself. For a rectangle the kernel's window or crossing answer is final.
  const SpaceData::GetFlag flag = polygonal   ? SpaceData::kGetBox
                                  : mode == 2 ? SpaceData::kGetWindow
                                              : SpaceData::kGetCross;
  std::unique_ptr<SpaceDataForGet> found(
      KvDisplay::GetFastSelectDataSubEntity(x1, y1, x2, y2, display, flag, true));
  if (found == nullptr) return units;
  std::vector<Pt> logic;
  for (int i = 0; polygonal && i < count; ++i)
    logic.push_back(ToLogic(view, corners[i].x, corners[i].y));
  // A rectangle gets a one-point placeholder polygon, which the loop never consults, so that the
  // object exists in both cases.
  const Polygon polygon(polygonal ? std::move(logic) : std::vector<Pt>{Pt{0, 0}});
  // Two lists are walked: resultNext leads through the finds of the query, while next leads
  // through the units that belong together with one find.
  for (Unit* unit = found->Data(); unit != nullptr; unit = unit->resultNext) {
    if (!polygonal) {
      units.push_back(unit);
      continue;
    }
    // A window starts as taken and one member outside spoils it; a crossing starts as not taken
    // and one member touching is enough.
    bool take = mode == 2;
    for (const Unit* member = SpaceData::getStart(unit); member != nullptr; member = member->next) {
      // Without the sub-entity comparison, other parts drawn by the same block reference would
      // decide about this one. Members that are not visible have no say.
      if (!SpaceData::SameSubEntity(member, unit) || member->visible == 0) continue;
      // True when this member settles the answer: not inside for a window, touching for a
      // crossing. The remaining members need no look then.
      if (mode == 2 ? !UnitInside(polygon, member) : UnitTouches(polygon, member)) {
        take = mode != 2;
        break;
      }
    }
    if (take) units.push_back(unit);
  }
  return units;
}

// Hands the paths of the units' entities to the collector: added when they pass the filter, or
// removed while the Shift key is held with the Shift switch on. With the locked-layer switch a
// unit whose object is locked or does not open is left alone.
void CollectSubEntities(const std::vector<Unit*>& units, void* display,
                        KvSSGetSubEntity* subEntities, const CKvLogicTree& filter, bool shift,
                        bool lockedLayers) {
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  // The high bit of GetKeyState is set while the key is down. Both the switch and the key are
  // needed, and the state is read once so that all units are treated alike.
  const bool removing = shift && (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  std::vector<QyDbObjectId> path;
  std::vector<int64_t> ids;
  for (const Unit* unit : units) {
    if (lockedLayers && OnLockedLayer(IdOfUnit(unit))) continue;
    // A unit for which the kernel gives no path is passed over. The two vectors are reused from
    // unit to unit, so the path is resized to each answer.
    if (!space->GetSubEntityPath(unit, ids)) continue;
    path.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) path[i].setFromOldId(ids[i]);
    // Removal passes no filter, so a path can be taken out even when its entity would not pass the
    // filter now.
    subEntities->Collector()->Update(path, !removing, removing ? nullptr : &filter);
  }
}

void RectIds(double x1, double y1, double x2, double y2, SpaceData::GetFlag flag, void* display,
             const CKvLogicTree& filter, const std::set<QyDbObjectId>* skip,
             std::vector<QyDbObjectId>& ids) {
  Kv::SSRectIds(x1, y1, x2, y2, flag, display, filter, skip, ids);
}

// The cast gives null without an active document and also for a document of another type, so
// callers test just once.
KvDocArx* ActiveDocument() { return dynamic_cast<KvDocArx*>(Kv::ActiveDoc()); }

QyDbDatabase* WorkingDatabase(KvDocArx* document) {
  if (document != nullptr && document->GetDatabase() != nullptr) return document->GetDatabase();
  return KvServices::ActiveDocument().workingDatabase();
}

QyGeMatrix3d UcsOf(QyDbDatabase* database) {
  return database != nullptr ? database->getUcsMatrix() : QyGeMatrix3d();
}

// The twist of the picture the display shows (radians), 0 without one: the view record pushes
// its twist into the view data, so the picture is what the pick box must be square with.
double ViewTwist(void* display) {
  // A display in 3D mode counts as untwisted, as does one without view data.
  const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  return view != nullptr && !view->Is3dMode() ? view->GetViewAng() : 0.0;
}

// The size of one view pixel in drawing units.
double PixelSize(void* display) {
  const KvViewData* view = KvDisplay::ViewData(display);
  if (view == nullptr) return 0.0;
  // Takes two view points one pixel apart through logic to drawing coordinates and measures
  // between them. Any shift of the view cancels out, and a twist does not change the length.
  const QyGePoint3d origin = view->LToD(view->VToL(QyGePoint3d(0.0, 0.0, 0.0)));
  const QyGePoint3d one = view->LToD(view->VToL(QyGePoint3d(1.0, 0.0, 0.0)));
  return origin.distanceTo(one);
}

QyDbObjectId CurrentSpace(KvDocArx* document, QyDbDatabase* database) {
  // The viewport component is asked only when the database is the document's own, since its space
  // would mean nothing in another database. The database must not be null, as model space is the
  // fallback.
  KvLayoutViewportComponent* component = document != nullptr && document->GetDatabase() == database
                                             ? document->GetViewprotComponent()
                                             : nullptr;
  if (component != nullptr && !component->getBlockTableRecordId().isNull())
    return component->getBlockTableRecordId();
  return database->modelSpace();
}

// The entities the kernel finds for the polygon's box that the polygon itself takes, each once,
// in the kernel's order: crossing (mode 1) what touches or lies inside it, window (mode 2) what
// lies wholly inside.
std::vector<QyDbObjectId> PolygonIds(const QyGePoint2d* corners, int count, int mode,
                                     void* display) {
  std::vector<QyDbObjectId> ids;
  const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr || count < 3) return ids;
  // The corners are kept in two systems: the search box in drawing coordinates, as the kernel
  // query takes it, and the polygon in logic coordinates, in which the units store their boxes.
  std::vector<Pt> logic;
  // The box starts from the first corner rather than from zero, which would stretch it to the
  // origin for a polygon lying far away.
  double x1 = corners[0].x, y1 = corners[0].y, x2 = x1, y2 = y1;
  for (int i = 0; i < count; ++i) {
    logic.push_back(ToLogic(view, corners[i].x, corners[i].y));
    x1 = std::min(x1, corners[i].x);
    y1 = std::min(y1, corners[i].y);
    x2 = std::max(x2, corners[i].x);
    y2 = std::max(y2, corners[i].y);
  }
  const Polygon polygon(std::move(logic));
  // The kernel narrows the search to the polygon's box; each entity found is then judged by
  // all its units against the polygon itself.
  const SpaceData::GetFlag flag = mode == 2 ? SpaceData::kGetWindow : SpaceData::kGetCross;
  // The query result belongs to this function and is deleted after the loop; it may be null, which
  // gives an empty list.
  SpaceDataForGet* found = KvDisplay::GetFastSelectData(x1, y1, x2, y2, display, flag, true);
  std::set<int64_t> judged;
  for (Unit* unit = found != nullptr ? found->Data() : nullptr; unit != nullptr;
       unit = unit->resultNext) {
    // The kernel can list several units of one entity. The first one met decides for all of them,
    // as the loop below starts at the entity's first unit whichever was found.
    if (!judged.insert(unit->id).second) continue;
    // The same rule as in SubEntityUnits, but over all the visible units of the entity: a window
    // needs each of them inside, a crossing needs one that touches.
    bool take = mode == 2;
    for (const Unit* member = SpaceData::getStart(unit); member != nullptr; member = member->next) {
      if (mode == 2) {
        if (member->visible != 0 && !UnitInside(polygon, member)) {
          take = false;
          break;
        }
      } else if (member->visible != 0 && UnitTouches(polygon, member)) {
        take = true;
        break;
      }
    }
    if (take) ids.push_back(IdOfUnit(unit));
  }
  delete found;
  return ids;
}

// Takes the candidates (in the kernel's order) into the building set topmost first: the
// highest draw order first, and among equals the one the kernel gave last. Removal happens
// only while the Shift key is held down with the Shift switch on.
bool SelectCandidates(const std::vector<QyDbObjectId>& kernelOrder,
                      std::set<QyDbObjectId>& building, bool highlight, const CKvLogicTree& filter,
                      bool& changed, bool shift, bool stopAfterFirst, bool lockedLayers,
                      bool messages, const TCHAR* rejection, Kv::KvSSHighlightCallback callback,
                      void* callbackData, bool groups) {
  changed = false;
  struct Candidate {
    QyDbObjectId id;
    int32_t drawOrder;
    // The position in the kernel's order, counted over the entities that could be read. It is
    // unique, so the sort has no ties left to settle.
    size_t order;
  };
  std::vector<Candidate> candidates;
  for (const QyDbObjectId& id : kernelOrder) {
    // The direct read ends with each round; only the id and the draw order are carried on.
    DirectEntity read(id);
    if (read.entity == nullptr) continue;
    candidates.push_back({id, read.entity->drawOrder(), candidates.size()});
  }
  // Draw orders 5, 9, 9 at positions 0, 1, 2 are visited as positions 2, 1, 0. With stopAfterFirst
  // this order decides which of several overlapping entities a pick takes.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
    return a.order > b.order;
  });
  // Read once before the loop, so that one call either adds or removes and never mixes the two
  // when the key is released midway.
  const bool removing = shift && (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // Groups are followed up to 10000 candidates; with 10001 the entities are still selected, but
  // without their group members.
  const bool withGroups = groups && candidates.size() <= 10000;
  IKvArx* host = ArxData::Get().arxCallback;
  KvDocArx* document = ActiveDocument();
  QyDbDatabase* database = WorkingDatabase(document);
  int found = 0, rejected = 0;
  for (const Candidate& candidate : candidates) {
    if (lockedLayers && OnLockedLayer(candidate.id)) continue;
    // Counted before the filter and the membership test, so the message includes entities that
    // were rejected or already selected. Skipped locked ones and group members are not in it.
    ++found;
    if (removing) {
      // An entity that is not in the set does not use up stopAfterFirst: the search goes on to the
      // next one below. The filter is not asked when removing.
      if (building.erase(candidate.id) == 0) continue;
      changed = true;
      if (highlight) Highlight(candidate.id, false, callback, callbackData);
      if (stopAfterFirst) break;
      continue;
    }
    if (!filter.Test(candidate.id)) {
      ++rejected;
      continue;
    }
    // Entities already selected are passed over, so with stopAfterFirst a repeated pick at the
    // same place reaches the next entity underneath.
    if (building.count(candidate.id) != 0) continue;
    building.insert(candidate.id);
    changed = true;
    if (highlight) Highlight(candidate.id, true, callback, callbackData);
    // Leaves before the group step, so a selection limited to one entity does not bring in the
    // rest of its group.
    if (stopAfterFirst) break;
    if (!withGroups || host == nullptr) continue;
    QyArray<QyDbObjectId> members;
    host->GetGroupSelection(candidate.id, database, members);
    // Each member must pass the filter on its own. One added here is skipped as already present if
    // it comes up later as a candidate, so its groups are not asked for again.
    for (int32_t i = 0; i < members.length(); ++i) {
      if (building.count(members[i]) != 0) continue;
      if (!filter.Test(members[i])) {
        ++rejected;
        continue;
      }
      building.insert(members[i]);
      if (highlight) Highlight(members[i], true, callback, callbackData);
    }
  }
  if (messages && !removing && document != nullptr) {
    CCmdFace* face = document->GetCmdFace();
    // The second number is the size of the whole building set, including what earlier calls put
    // there.
    face->AcutPrintf(_T(" 找到 %d 个，总计 %d 个"), found, static_cast<int>(building.size()));
    if (rejection != nullptr && rejection[0] != 0 && rejected > 0)
      face->AcutPrintf(_T("\n  %d 个  %s"), rejected, rejection);
  }
  // Tells about the whole set, not about this call: a pick that hits nothing still gives true when
  // entities were selected before. Callers that need the difference look at `changed`.
  return !building.empty();
}

}  // namespace

namespace Kv {

bool SSSelectRect(double x1, double y1, double x2, double y2, std::set<QyDbObjectId>& building,
                  KvSSGetSubEntity* subEntities, bool highlight, int mode, void* display,
                  const CKvLogicTree& filter, bool& changed, bool shift, bool stopAfterFirst,
                  bool lockedLayers, bool messages, const TCHAR* rejection,
                  KvSSHighlightCallback callback, void* callbackData, bool groups) {
  changed = false;
  // Sub-entity paths come from a query of their own and go to the collector, apart from the
  // building set and from `changed`.
  if (subEntities != nullptr)
    CollectSubEntities(SubEntityUnits(x1, y1, x2, y2, mode, display), display, subEntities, filter,
                       shift, lockedLayers);
  const SpaceData::GetFlag flag = mode == 2 ? SpaceData::kGetWindow : SpaceData::kGetCross;
  IKvArx* host = ArxData::Get().arxCallback;
  // The short way is open only when nothing depends on the visiting order or acts on single
  // entities. Groups block it only when there is a host to ask for their members.
  if (!stopAfterFirst && !highlight && !shift && !lockedLayers && !messages &&
      (!groups || host == nullptr)) {
    std::vector<QyDbObjectId> ids;
    // The present members are passed as the ids to skip, so what comes back is new and an empty
    // answer means no change.
    RectIds(x1, y1, x2, y2, flag, display, filter, building.empty() ? nullptr : &building, ids);
    // The ids come in ascending order, so the end is a good hint when they lie beyond the present
    // members. A hint that does not fit costs time but not correctness.
    for (const QyDbObjectId& id : ids) building.insert(building.end(), id);
    changed = !ids.empty();
    return !building.empty();
  }
  std::vector<QyDbObjectId> kernelOrder;
  // The long way keeps the order of the kernel's result list, which SelectCandidates needs to rank
  // entities of equal draw order. The list is deleted once its ids are copied.
  SpaceDataForGet* found = KvDisplay::GetFastSelectData(x1, y1, x2, y2, display, flag, true);
  for (Unit* unit = found != nullptr ? found->Data() : nullptr; unit != nullptr;
       unit = unit->resultNext)
    kernelOrder.push_back(IdOfUnit(unit));
  delete found;
  return SelectCandidates(kernelOrder, building, highlight, filter, changed, shift, stopAfterFirst,
                          lockedLayers, messages, rejection, callback, callbackData, groups);
}

bool SSSelectCorners(const QyGePoint2d corners[4], std::set<QyDbObjectId>& building,
                     KvSSGetSubEntity* subEntities, bool highlight, int mode, void* display,
                     const CKvLogicTree& filter, bool& changed, bool shift, bool stopAfterFirst,
                     bool lockedLayers, bool messages, const TCHAR* rejection,
                     KvSSHighlightCallback callback, void* callbackData, bool groups) {
  changed = false;
  double x1 = corners[0].x, y1 = corners[0].y, x2 = x1, y2 = y1;
  for (int i = 1; i < 4; ++i) {
    x1 = std::min(x1, corners[i].x);
    y1 = std::min(y1, corners[i].y);
    x2 = std::max(x2, corners[i].x);
    y2 = std::max(y2, corners[i].y);
  }
  // A quadrangle whose every corner lies on its box is that box.
  bool upright = true;
  // Exact comparison works because x1 to y2 are copies of corner values. A diamond with a corner
  // at (2,0) in the box (0,0)-(4,4) fails at once, since 2 is neither 0 nor 4.
  for (int i = 0; i < 4 && upright; ++i)
    upright =
        (corners[i].x == x1 || corners[i].x == x2) && (corners[i].y == y1 || corners[i].y == y2);
  if (upright)
    return SSSelectRect(x1, y1, x2, y2, building, subEntities, highlight, mode, display, filter,
                        changed, shift, stopAfterFirst, lockedLayers, messages, rejection, callback,
                        callbackData, groups);
  if (subEntities != nullptr)
    CollectSubEntities(SubEntityUnits(x1, y1, x2, y2, mode, display, corners, 4), display,
                       subEntities, filter, shift, lockedLayers);
  // The kernel's order is kept here too, so a pick in a twisted view ranks overlapping entities as
  // the upright case does.
  const std::vector<QyDbObjectId> kernelOrder = PolygonIds(corners, 4, mode, display);
  return SelectCandidates(kernelOrder, building, highlight, filter, changed, shift, stopAfterFirst,
                          lockedLayers, messages, rejection, callback, callbackData, groups);
}

void SSPickBox(KvDocBase* document, void* display, const QyGePoint3d& point, double twist,
               QyGePoint2d corners[4]) {
  // A pick box 10 pixels wide at 0.5 drawing units per pixel gives 5 * 0.6 * 0.5 = 1.5 units.
  // Without a document the four corners fall together on the point.
  const double h =
      document != nullptr ? document->CursorRectWidth() / 2.0 * 0.6 * PixelSize(display) : 0.0;
  const double dx[4] = {-h, h, h, -h}, dy[4] = {-h, -h, h, h};
  // A view turned by a quarter turn shows the box upright.
  const bool upright = std::fabs(std::remainder(twist, std::numbers::pi / 2)) < 1e-12;
  // Near a multiple of a quarter turn the exact values 1 and 0 replace the cosine and sine, whose
  // rounding would make SSSelectCorners miss that the box is upright. The square looks the same
  // after a quarter turn.
  const double c = upright ? 1.0 : std::cos(twist), s = upright ? 0.0 : std::sin(twist);
  // Turns each offset by the twist and then moves it to the point. With h = 1 and a twist of 45
  // degrees, the corner offset (1,1) becomes about (0,1.414).
  for (int i = 0; i < 4; ++i)
    corners[i] = QyGePoint2d(point.x + dx[i] * c - dy[i] * s, point.y + dx[i] * s + dy[i] * c);
}

bool SSSelectPolygon(const QyGePoint2d* corners, int count, int mode, void* display,
                     const CKvLogicTree& filter, std::set<QyDbObjectId>& building) {
  bool added = false;
  for (const QyDbObjectId& id : PolygonIds(corners, count, mode, display)) {
    // Members are passed over before the entity is read and the filter run, so they do not count
    // as added.
    if (building.count(id) != 0) continue;
    {
      DirectEntity read(id);
      if (read.entity == nullptr) continue;
    }
    if (!filter.Test(id)) continue;
    building.insert(id);
    added = true;
  }
  // Unlike the rectangle functions, this tells whether the call added something, even when the set
  // was not empty before.
  return added;
}

int qyedSSGetSelect(const TCHAR* modeText, const void* first, const void* second,
                    const resbuf* filter, int32_t name[2], QyGePoint3d& point1, QyGePoint3d& point2,
                    KvSSGetSubEntity* subEntities, int groups, bool) {
  KvDocArx* document = ActiveDocument();
  QyDbDatabase* database = WorkingDatabase(document);
  if (database == nullptr) return KvRb::kError;
  // For the whole selection: no system-variable events, and ortho and object snap suspended.
  std::optional<KvDabebaseSystemVariableNoFireEvent> quiet;
  // The guard is optional because it needs the database's variables, which exist only with an
  // implementation object. These guards are locals, so every return below ends them.
  if (database->imp() != nullptr) quiet.emplace(&database->imp()->SysVar());
  QyEdImpJigOrthoTmpDisable noOrtho(database);
  QyEdImpJigOsnapTmpDisable noSnap(database);
  // A null or empty mode becomes "_", which matches none of the named modes and so reaches the
  // interactive selection at the end.
  CString mode(modeText != nullptr && modeText[0] != 0 ? modeText : _T("_"));
  mode.MakeUpper();
  CKvLogicTree tree;
  if (!tree.Build(filter)) return KvRb::kError;
  // May be null. The modes for the whole layout and the implied selection work without a display;
  // the region modes answer with a cancel.
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  const QyGeMatrix3d ucs = UcsOf(database);
  // Callers give points in user coordinates, each as three doubles in a row, while the display
  // queries take world coordinates.
  auto toWorld = [&](const double* p) { return QyGePoint3d(p[0], p[1], p[2]).transformBy(ucs); };

  if (mode == _T("X") || mode == _T("_X") || mode == _T("A") || mode == _T("_A")) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(CurrentSpace(document, database), QyDb::kForRead);
    if (space.openStatus() != Qycore::eOk) return KvRb::kError;
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (space->newIterator(walk) != Qycore::eOk || walk == nullptr) return KvRb::kError;
    auto* members = new QyDbObjectIdArray();
    std::vector<QyDbObjectId> ids;
    // From the entity appended first to the one appended last.
    for (walk->start(false); !walk->done(); walk->step(false)) {
      QyDbObjectId id;
      if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
    }
    // The walk only gathers ids and is finished before the first entity is read for the filter.
    delete walk;
    // Every entity of the space is tested, most of them, in a drawing of many layers, on
    // another layer than the filter's: each is read where it lies rather than opened and
    // closed, and its layer is answered by its id once the layer's name has been matched.
    const CKvLogicTree::LayerAnswers layerAnswers(tree);
    // A root without children holds no condition, so the entities are taken by id without being
    // read at all.
    const bool everything = tree.Root()->child == nullptr;
    size_t taken = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
      const QyDbObjectId id = ids[i];
      if (id.isErased()) continue;
      if (!everything) {
        KvIdListDirectReadObject read(id);
        QyDbObject* object = read.GetObjectW();
        QyDbEntity* entity = object != nullptr ? QyDbEntity::cast(object) : nullptr;
        if (entity == nullptr || !tree.TestEntity(entity)) continue;
      }
      // Compacts the list in place: `taken` never passes `i`, so no id is overwritten before it is
      // read, and the order is kept. With the second of A, B, C refused, the list starts A, C and
      // `taken` is 2.
      ids[taken++] = id;
    }
    members->append(ids.data(), static_cast<int32_t>(taken));
    // No set is made for an empty result, so the array is deleted here instead of being handed to
    // Create.
    if (members->length() == 0) {
      delete members;
      return KvRb::kError;
    }
    KvSelectionSet::Create(name, members);
    return KvRb::kNormal;
  }
  if (mode == _T("I") || mode == _T("_I")) {
    // With order selection on, the sequence numbers travel along with the ids, so the new set
    // follows the order of picking. Otherwise it follows the ids.
    if (IsEnableOrderSelect()) {
      std::map<QyDbObjectId, int32_t> order;
      for (const auto& [id, sequence] : database->imp()->CurMapSelectEntId())
        if (tree.Test(id)) order[id] = sequence;
      return SSCreateFromOrder(order, name) ? KvRb::kNormal : KvRb::kError;
    }
    std::set<QyDbObjectId> ids;
    for (const QyDbObjectId& id : database->imp()->CurSelectEntId())
      if (tree.Test(id)) ids.insert(id);
    return SSCreateFromSet(ids, name) ? KvRb::kNormal : KvRb::kError;
  }
  const bool isWindow = mode == _T("W") || mode == _T("_W");
  const bool isCrossing = mode == _T("C") || mode == _T("_C");
  if (isWindow || isCrossing) {
    if (first == nullptr || second == nullptr) return KvRb::kError;
    const auto* a = static_cast<const double*>(first);
    const auto* b = static_cast<const double*>(second);
    // All four corners are converted, since the user axes may be turned against the world's. With
    // axes turned by 45 degrees, (0,0) and (2,2) alone become (0,0) and (0,2.83), a box without
    // width; the other two corners widen it to x from -1.41 to 1.41.
    const double user[4][3] = {
        {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {a[0], b[1], a[2]}, {b[0], a[1], a[2]}};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int i = 0; i < 4; ++i) {
      const QyGePoint3d w = toWorld(user[i]);
      // The first corner sets the bounds; comparing it with the initial zeros would pull the
      // origin into the box.
      x1 = i == 0 ? w.x : std::min(x1, w.x);
      y1 = i == 0 ? w.y : std::min(y1, w.y);
      x2 = i == 0 ? w.x : std::max(x2, w.x);
      y2 = i == 0 ? w.y : std::max(y2, w.y);
    }
    if (display == nullptr) return KvRb::kCancel;
    if (subEntities == nullptr && (groups == 0 || ArxData::Get().arxCallback == nullptr)) {
      // What the rectangle takes comes in ascending id order already: the set is made from it
      // without a building set in between.
      std::vector<QyDbObjectId> ids;
      RectIds(x1, y1, x2, y2, isWindow ? SpaceData::kGetWindow : SpaceData::kGetCross, display,
              tree, nullptr, ids);
      if (ids.empty()) return KvRb::kCancel;
      auto* members = new QyDbObjectIdArray();
      members->setPhysicalLength(static_cast<int32_t>(ids.size()));
      for (const QyDbObjectId& id : ids) members->append(id);
      KvSelectionSet::Create(name, members);
      return KvRb::kNormal;
    }
    // Groups or sub-entities need the fuller path through SSSelectRect. Its switches for
    // highlighting, Shift, single picks, locked layers and messages are off, so the user sees
    // nothing change.
    std::set<QyDbObjectId> building;
    bool changed = false;
    SSSelectRect(x1, y1, x2, y2, building, subEntities, false, isWindow ? 2 : 1, display, tree,
                 changed, false, false, false, false, nullptr, nullptr, nullptr, groups != 0);
    return SSCreateFromSet(building, name) ? KvRb::kNormal : KvRb::kCancel;
  }
  if (mode == _T("_POINT")) {
    if (first == nullptr) return KvRb::kError;
    if (display == nullptr) return KvRb::kCancel;
    const QyGePoint3d p = toWorld(static_cast<const double*>(first));
    QyGePoint2d box[4];
    // The twist is taken from the display, so the box is square with the picture rather than with
    // the user axes.
    SSPickBox(document, display, p, ViewTwist(display), box);
    std::set<QyDbObjectId> building;
    bool changed = false;
    SSSelectCorners(box, building, subEntities, false, 1, display, tree, changed, false, false,
                    false, false, nullptr, nullptr, nullptr, groups != 0);
    return SSCreateFromSet(building, name) ? KvRb::kNormal : KvRb::kCancel;
  }
  const bool isCrossingPolygon = mode == _T("CP") || mode == _T("_CP");
  if (isCrossingPolygon || mode == _T("WP") || mode == _T("_WP")) {
    std::vector<QyGePoint2d> corners;
    // The points come as a chain of result buffers; items of another type are passed over and do
    // not count as corners.
    for (auto* item = static_cast<const resbuf*>(first); item != nullptr; item = item->rbnext) {
      if (item->restype != KvRb::kPoint2d && item->restype != KvRb::kPoint3d) continue;
      const QyGePoint3d w = toWorld(item->resval.rpoint);
      corners.emplace_back(w.x, w.y);
    }
    // Too few corners are an error of the call and are reported as such even without a display,
    // whereas a polygon that takes nothing is a cancel.
    if (corners.size() < 3) return KvRb::kError;
    if (display == nullptr) return KvRb::kCancel;
    std::set<QyDbObjectId> building;
    SSSelectPolygon(corners.data(), static_cast<int>(corners.size()), isCrossingPolygon ? 1 : 2,
                    display, tree, building);
    return SSCreateFromSet(building, name) ? KvRb::kNormal : KvRb::kCancel;
  }
  // Names starting with an underscore that matched no mode above, and the "_" of an empty mode, go
  // to the interactive selection with the filter already built. A name without the underscore is
  // an error.
  if (mode[0] == _T('_'))
    return SSGetUserSelect(mode, first, second, tree, name, point1, point2, subEntities);
  return KvRb::kError;
}

}  // namespace Kv
