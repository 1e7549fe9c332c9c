/*
 * Turns a picked point into a hatch: entities caught by a crossing selection become curves in the
 * fragment, the fragment splits them and builds faces, and the loops of the face marked at the
 * point are appended to a new hatch. BuildHatch runs the whole sequence, with FindFaces and
 * AddFaceLoops as its last two stages; called before the objects they use exist, these answer
 * kGeoNotAvailable. The builder owns the fragment, the candidate list and the hatch until
 * TakeHatch releases the hatch.
 */
#include "cadapi/boundary/KvBoundaryBuilder.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/hatch/CFragment.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/hatch/XXXCDWGToGeo.h"
#include "cadapi/hatch/XXXCGeoToDWG.h"
#include "cadapi/boundary/XXXCandidate.h"
#include "cadapi/boundary/XXXCandidateList.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/Path.h"
#include "platform/win/MessageBox.h"

namespace {

// The window of the active document's active view, grown by a quarter of its size on every
// side; false without an active document or view.
bool ActiveViewWindow(QyGePoint3d& low, QyGePoint3d& high) {
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  if (database == nullptr) return false;
  QyDbObjectPointer<QyDbViewportTable> table(database->imp()->viewportTableId(), QyDb::kForRead);
  if (table.openStatus() != Qycore::eOk) return false;
  QyDbViewportTableRecord* record = nullptr;
  if (table->getAt(_T("*Active"), record) != Qycore::eOk || record == nullptr) return false;
  const QyGePoint2d centre = record->centerPoint();
  const double w = record->width(), h = record->height();
  record->close();
  // Half the size plus a quarter is 0.75 on either side of the centre: a view 100 wide centred at
  // x = 50 gives -25 to 125.
  low = QyGePoint3d(centre.x - 0.75 * w, centre.y - 0.75 * h, 0);
  high = QyGePoint3d(centre.x + 0.75 * w, centre.y + 0.75 * h, 0);
  return true;
}

// The active document's UCS matrix; the identity without one.
QyGeMatrix3d UcsMatrix() {
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  return database != nullptr ? database->getUcsMatrix() : QyGeMatrix3d::kIdentity;
}

}  // namespace

KvBoundaryBuilder::~KvBoundaryBuilder() {
  delete m_hatch;
  delete m_fragment;
  delete m_candidates;
}

QyDbHatch* KvBoundaryBuilder::TakeHatch() {
  // Clearing the member is what passes ownership, since the destructor and the next BuildHatch
  // delete whatever it still holds. A second call returns null.
  QyDbHatch* hatch = m_hatch;
  m_hatch = nullptr;
  return hatch;
}

QyDbHatch* KvBoundaryBuilder::BuildHatch(const QyGePoint3d& point, int islandOption,
                                         const QyDbExtents* extents,
                                         const QyArray<QyDbObjectId>* ids, const wchar_t* layer) {
  // A hatch from an earlier search that was not taken is destroyed here, so a pointer returned by
  // BuildHatch is valid only until the next call.
  delete m_hatch;
  m_hatch = new QyDbHatch();

  QyGePoint3d low, high;
  if (extents != nullptr) {
    low = extents->minPoint();
    high = extents->maxPoint();
  } else if (!ActiveViewWindow(low, high)) {
    return nullptr;
  }
  const double diagonal = low.distanceTo(high);
  // A window without size is refused because the fragment's first argument below is proportional
  // to the diagonal and would vanish with it.
  if (std::fabs(diagonal) <= 1e-10) return nullptr;

  delete m_candidates;
  delete m_fragment;
  // Cleared before the allocations so that an early return leaves no dangling pointer for the
  // destructor.
  m_fragment = nullptr;
  m_candidates = new (std::nothrow) XXXCandidateList(this, islandOption);
  if (m_candidates == nullptr) return nullptr;
  // The first argument follows the window: a diagonal of 1000 gives 2 * 6.21e-6 * 1000 = 0.01242.
  m_fragment = new (std::nothrow) CFragment(2 * 6.21e-6 * diagonal, m_candidates);
  if (m_fragment == nullptr) return nullptr;

  resbuf* filter =
      layer != nullptr
          ? Kv::qyutBuildList(5020, _T("LINE,LWPOLYLINE,CIRCLE,ARC,ELLIPSE,SPLINE"), 8, layer, 0)
          : Kv::qyutBuildList(5020, _T("LINE,LWPOLYLINE,CIRCLE,ARC,ELLIPSE,SPLINE"), 0);
  QyGeMatrix3d toUcs = UcsMatrix();
  toUcs.invert();
  QyGePoint3d corner1 = low, corner2 = high;
  corner1.transformBy(toUcs);
  corner2.transformBy(toUcs);
  QyArray<QyDbObjectId> selected;
  {
    // The inner scope ends the selection before its filter is released; the ids have been copied
    // out by then.
    KplDbgSelSet selection;
    selection.crossingSelect(corner1, corner2, filter);
    selection.asArray(selected);
  }
  Kv::qyutRelRb(filter);

  QyArray<QyDbObjectId> kept;
  // The ids only narrow the selection and keep its order: with A and B allowed and B and C
  // selected, only B is kept. An allowed entity outside the window is not added.
  if (ids != nullptr && ids->length() > 0) {
    std::set<QyDbObjectId> allowed;
    for (int i = 0; i < ids->length(); ++i) allowed.insert((*ids)[i]);
    for (int i = 0; i < selected.length(); ++i)
      if (allowed.count(selected[i]) != 0) kept.append(selected[i]);
  } else {
    kept = selected;
  }
  // The limit counts what is left after the id filter and applies only when the view supplied the
  // window; a caller passing extents is not limited. The message box waits for an answer, so
  // server mode returns null without it.
  if (extents == nullptr && kept.length() > ArxData::Get().maxBoundaryCurveNum) {
    if (!Kv::isServerMode()) {
      MessageBoxW(
          nullptr,
          L"已经选定多于300图案边界填充对象，创建些图案对象可能需要大量时间,退出搜索闭合区域",
          nullptr, MB_OK);
    }
    return nullptr;
  }
  if (kept.length() == 0) return nullptr;

  XXXCDWGToGeo converter;
  for (int i = 0; i < kept.length(); ++i) {
    CGeoObjectArray paths;
    // An entity that cannot be converted is skipped and the others still take part.
    if (converter.Convert(kept[i], paths) != 0) continue;
    const int64_t value = kept[i].asOldId();
    for (int32_t p = 0; p < paths.Count(); ++p) {
      CPath* path = static_cast<CPath*>(paths.GetAt(p));
      if (path == nullptr || m_fragment->BeginPath(false, false, value) != kGeoOk) continue;
      bool added = true;
      // The curves move into the operation; the path keeps none.
      for (int32_t c = 0; c < path->Count(); ++c) {
        CCurve* curve = path->GetAt(c);
        path->Data()[c] = nullptr;
        // Once a curve has been refused, the rest of the path is deleted here: their slots are
        // already null, so the path would no longer free them.
        if (!added) {
          delete curve;
          continue;
        }
        // The operation takes the curve over whatever it answers.
        if (m_fragment->AddInputCurve(curve, value) != kGeoOk) added = false;
      }
      if (added) m_fragment->EndPath();
    }
  }

  if (FindFaces(point.x, point.y) != 0) return nullptr;
  for (int32_t i = 0; i < m_candidates->Count(); ++i) {
    const XXXCandidate* candidate = m_candidates->At(i);
    if (candidate->IsSelected() && AddFaceLoops(*candidate) != 0) return nullptr;
  }
  return m_hatch;
}

int32_t KvBoundaryBuilder::FindFaces(double x, double y) {
  if (m_fragment == nullptr || m_candidates == nullptr) return kGeoNotAvailable;
  // The curves must be split before faces can be built from the pieces, and the candidates are
  // picked from only after both succeed. The first failing status is returned unchanged.
  GeoStatus st = m_fragment->SplitAll(0);
  if (st == kGeoOk) st = m_fragment->BuildFaces();
  if (st != kGeoOk) return st;
  return m_candidates->PickCandidate(C3Point(x, y, 0.0));
}

int32_t KvBoundaryBuilder::AddFaceLoops(const XXXCandidate& candidate) {
  if (m_hatch == nullptr || m_candidates == nullptr) return kGeoNotAvailable;
  const int option = m_candidates->IslandOption();
  const int32_t count =
      option == 0 ? std::min<int32_t>(1, candidate.Loops().Count()) : candidate.Loops().Count();
  for (int32_t i = 0; i < count; ++i) {
    const CPath* loop = candidate.Loop(i);
    if (loop == nullptr) continue;
    // A face with no parent and three holes gets types 5, 20, 4, 4 under option 2 and 5, 20, 20,
    // 20 under option 1; a face lying in another's hole starts with 4 instead of 5.
    int32_t type;
    if (i == 0)
      type = FindParentCandidate(candidate, *m_candidates) == nullptr ? 5 : 4;
    else
      type = (i == 1 || option == 1) ? 20 : 4;
    // An error stops the writing but leaves the loops already appended in the hatch; BuildHatch
    // then returns null.
    const int32_t st = XXXCGeoToDWG::AppendHatchLoop(*loop, type, m_hatch);
    if (st != 0) return st;
  }
  return 0;
}

QyDbHatch* Kv::BuilderHatchFromPoint(const QyGePoint3d& point, IslandOption option,
                                     const QyDbExtents* extents, const QyArray<QyDbObjectId>* ids,
                                     const wchar_t* layer) {
  KvBoundaryBuilder builder;
  // The builder is local, so after a failed search its destructor frees the unfinished hatch.
  if (builder.BuildHatch(point, option, extents, ids, layer) == nullptr) return nullptr;
  return builder.TakeHatch();
}
