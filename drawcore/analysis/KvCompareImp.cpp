// The comparison of two controls' drawings: the entities selected in the first drawing, each
// looked for near its place in the second drawing (the whole current space too for a spline),
// and those without an equal entity recorded with the code of the handle road.
#include "drawcore/analysis/KvCompareImp.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvCompareWindow.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"

namespace {

// Above this many selected entities the status bar shows a meter of at most this many steps.
constexpr int kMeterThreshold = 50;
// For 700 selected entities the meter has 70 steps and moves once per 10 entities. For 60 it has
// 60 steps and moves once per entity. Up to 50 entities no meter appears.
constexpr int kMeterSteps = 70;

// Null for a null control and for a document that is not a KvDocArx, so the callers test the
// result instead of the control.
KvDocArx* DocumentOf(COcxDlg* control) {
  return control != nullptr ? dynamic_cast<KvDocArx*>(KvDocumentControl::DocumentOf(control))
                            : nullptr;
}

QyDbDatabase* DatabaseOf(COcxDlg* control) {
  KvDocArx* document = DocumentOf(control);
  return document != nullptr ? document->DataBase() : nullptr;
}

// The block record of the database's current layout; model space when no layout tells.
QyDbObjectId CurrentSpace(QyDbDatabase* database) {
  // The layout stays open for read only while this function runs. A layout that does not open, or
  // one without a block record, leads to model space.
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  if (layout.openStatus() == Qycore::eOk && !layout->getBlockTableRecordId().isNull())
    return layout->getBlockTableRecordId();
  return database->modelSpace();
}

// While it lives, the control's document is the active one; the one active before comes back.
class ActiveFor {
 public:
  // The active document is remembered before the switch. A control without a document changes
  // nothing here, and the destructor then sets the same document again.
  explicit ActiveFor(COcxDlg* control) : m_previous(Kv::ActiveDoc()) {
    if (KvDocArx* document = DocumentOf(control)) Kv::SetActiveDoc(document);
  }
  // A copy would restore the previous document a second time, at the end of its own life.
  ActiveFor(const ActiveFor&) = delete;
  ActiveFor& operator=(const ActiveFor&) = delete;
  ~ActiveFor() { Kv::SetActiveDoc(m_previous); }

 private:
  KvDocBase* m_previous;
};

// The classes whose entities are compared, taken exactly.
bool IsCompared(const QyRxClass* cls) {
  // Null is turned away first, since it would otherwise match a desc() that returned null.
  if (cls == nullptr) return false;
  const QyRxClass* compared[] = {QyDbLine::desc(),
                                 QyDbPolyline::desc(),
                                 QyDbArc::desc(),
                                 QyDbCircle::desc(),
                                 QyDbEllipse::desc(),
                                 QyDbBlockReference::desc(),
                                 QyDbPoint::desc(),
                                 QyDbSpline::desc(),
                                 QyDbText::desc(),
                                 QyDbMText::desc(),
                                 QyDbHatch::desc(),
                                 QyDbRotatedDimension::desc(),
                                 QyDbAlignedDimension::desc(),
                                 QyDbRadialDimension::desc(),
                                 QyDbDiametricDimension::desc(),
                                 QyDb2LineAngularDimension::desc()};
  // The pointers are compared, so an entity of a class derived from one in the list is not taken.
  return std::find(std::begin(compared), std::end(compared), cls) != std::end(compared);
}

// A copy of the entity moved by the matrix, owned by the caller; null without a matrix or when
// no copy can be made.
std::unique_ptr<QyDbEntity> MovedCopy(const QyDbEntity* entity, const QyGeMatrix3d* matrix) {
  // Callers read null as "use the entity itself", which is right without a matrix because both
  // drawings then share coordinates.
  if (matrix == nullptr) return nullptr;
  std::unique_ptr<QyDbEntity> copy(static_cast<QyDbEntity*>(entity->clone()));
  if (copy != nullptr) copy->transformBy(*matrix);
  return copy;
}

// The status bar's meter of the first control, shown while the selected entities are visited.
class Meter {
 public:
  // A status bar left over from earlier work is restored first, whatever the count. m_step stays 0
  // for a small selection, and that is what later tells Advance to do nothing.
  Meter(COcxDlg* control, int count) : m_control(control) {
    Restore();
    if (count <= kMeterThreshold) return;
    m_step = count > kMeterSteps ? count / kMeterSteps : 1;
    const ActiveFor active(m_control);
    Kv::qyedSetStatusBarProgressMeter(L"", std::min(count, kMeterSteps));
  }
  Meter(const Meter&) = delete;
  Meter& operator=(const Meter&) = delete;
  ~Meter() { Restore(); }
  // After the visit of one more entity.
  void Advance() {
    // The zero test must come first, because the remainder by m_step would otherwise divide by
    // zero.
    if (m_step == 0 || ++m_visited % m_step != 0) return;
    // The comparison runs with the second document active. The switch to the first lasts for this
    // one call, so the searches that follow still see the second.
    const ActiveFor active(m_control);
    Kv::qyedSetStatusBarProgressMeterPos(++m_position);
  }

 private:
  void Restore() {
    const ActiveFor active(m_control);
    Kv::qyedRestoreStatusBar();
  }
  COcxDlg* m_control;
  int m_step = 0;
  int m_visited = 0;
  int m_position = 0;
};

}  // namespace

// False means that no comparison was possible: the same control twice, or a second one without a
// database. An empty selection is a success without differences. The caller's matrix maps the
// first drawing's coordinates to the second's and must outlive the call, since its pointer is
// kept.
bool KvCompareImp::Do(COcxDlg* first, COcxDlg* second, const QyArray<QyGePoint3d>* points,
                      const resbuf* filter, const QyGeMatrix3d* matrix) {
  m_matrix = matrix;
  if (first == second) return false;
  // The handle road looks every difference up in the second drawing: without one there is
  // nothing to compare against.
  QyDbDatabase* secondDatabase = DatabaseOf(second);
  if (secondDatabase == nullptr) return false;
  m_first = first;
  m_names.Clear();
  QyArray<QyDbObjectId> ids;
  SelectEntities(first, points, filter, ids);
  if (ids.isEmpty()) {
    m_matrix = nullptr;
    return true;
  }
  {
    // The inner block ends the meter and the window before the caches are emptied and the second
    // document is made active for good.
    Meter meter(first, ids.length());
    // This must precede the window and the searches, because they work on the active document. The
    // meter is built before it and puts back whatever document was active then.
    Kv::SetActiveDoc(DocumentOf(second));
    const KvCompareWindow window(filter);
    for (const QyDbObjectId& id : ids) {
      Examine(id, secondDatabase, filter, window);
      meter.Advance();
    }
  }
  // These lists hold ids of this second drawing taken with this filter, so they would be wrong for
  // the next comparison.
  m_everywhere.clear();
  m_candidates.clear();
  m_names.Clear();
  // The meter goes with the first control's document active; the second's stays active after.
  Kv::SetActiveDoc(DocumentOf(second));
  m_matrix = nullptr;
  return true;
}

// An entity passes three stages: it must be visible, have no equal near its place, and differ from
// the entity with its own handle in the second drawing. One that survives them is recorded.
void KvCompareImp::Examine(const QyDbObjectId& id, QyDbDatabase* secondDatabase,
                           const resbuf* filter, const KvCompareWindow& window) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return;
  if (entity->visibility() == QyDb::kInvisible) return;
  {
    // A layer that does not open does not hide its entities.
    QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
    if (layer.openStatus() == Qycore::eOk && (layer->isOff() || layer->isFrozen())) return;
  }
  QyGePoint3d position(0, 0, 0);
  if (!FindMatch(entity.object(), position, filter, window, false)) return;
  // A spline gets a second search through the whole space, and an equal one found there ends the
  // matter. The cheap search near its place runs first, so the wide one is needed just for splines
  // that failed it.
  if (QyDbSpline::cast(entity.object()) != nullptr &&
      !FindMatch(entity.object(), position, filter, window, true))
    return;
  // The centre of a curve's extents can lie off the curve, as with a circle, where it is the
  // middle. The mark is moved to the nearest point of the curve itself; if that fails, the centre
  // stays.
  if (const QyDbCurve* curve = QyDbCurve::cast(entity.object())) {
    QyGePoint3d closest;
    if (curve->getClosestPointTo(position, closest, false) == Qycore::eOk) position = closest;
  }
  QyDbHandle handle;
  entity->getAcDbHandle(handle);
  QyDbObjectId counterpart;
  int code = kAbsent;
  // The handle names the likely counterpart, and comparing with it tells what differs. Without one
  // the code stays kAbsent.
  if (secondDatabase->getAcDbObjectId(counterpart, false, handle) == Qycore::eOk &&
      !counterpart.isNull()) {
    // FindMatch has brought the position back to the first drawing, but the equality test needs
    // the entity in the second's coordinates, hence a moved copy.
    const std::unique_ptr<QyDbEntity> copy = MovedCopy(entity.object(), m_matrix);
    const QyDbEntity* compared = copy != nullptr ? copy.get() : entity.object();
    code = kUndecided;
    // A dimension test overwrites the position it is given, here with the text position of the
    // moved copy. The scratch point keeps the recorded position in the first drawing's
    // coordinates.
    QyGePoint3d ignored = position;
    CompareWith(compared, counterpart, code, ignored, &m_names);
    // An equal entity under the same handle clears the entity even though the search did not find
    // it.
    if (code == kSame) return;
    // A handle that belongs to an entity of another class, or to one that does not open, counts as
    // absence.
    if (code == kNoCounterpart) code = kAbsent;
  }
  Record(id, position, code);
}

void KvCompareImp::Record(const QyDbObjectId& id, const QyGePoint3d& position, int code) {
  // The vector keeps the order in which the differences were found, while the map gives position
  // and code by id.
  m_differences.push_back(id);
  m_records.emplace(id, KvCompareDifference{position, code});
}

// Two points span a crossing rectangle and more than two form a crossing polygon. No array, or one
// with fewer than two points, selects over the extents of the current space. Without a database or
// extents the ids stay empty.
void KvCompareImp::SelectEntities(COcxDlg* first, const QyArray<QyGePoint3d>* points,
                                  const resbuf* filter, QyArray<QyDbObjectId>& ids) const {
  QyDbDatabase* database = DatabaseOf(first);
  if (database == nullptr) return;
  KplDbgSelSet selection;
  if (points != nullptr && points->length() == 2) {
    KvControlHost& host = KvDrawServices::ControlHost();
    // The rectangle selection runs with the first control as the host's current one, and the
    // previous control is put back straight after it.
    COcxDlg* previous = host.SetCurrentControl(first);
    selection.crossingSelect(KplDbgUtils::wcsToUcs((*points)[0], database),
                             KplDbgUtils::wcsToUcs((*points)[1], database), filter);
    host.SetCurrentControl(previous);
  } else if (points != nullptr && points->length() > 2) {
    const ActiveFor active(first);
    // The conversion works in place, so it is given a copy and the caller's points stay in world
    // coordinates.
    QyArray<QyGePoint3d> polygon = *points;
    KplDbgUtils::wcsToUcs(polygon, database);
    selection.crossingPolygonSelect(polygon, filter);
  } else {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, CurrentSpace(database))) return;
    // Entities on the edge of the extents are crossed, not grazed.
    const double margin = 2 * KvDrawServices::ControlHost().PixelsToDrawing(first, 1);
    const ActiveFor active(first);
    // With a pixel of 0.5 drawing units the margin is 1, so extents from 0 to 10 are selected from
    // -1 to 11.
    selection.crossingSelect(
        KplDbgUtils::wcsToUcs(QyGePoint3d(minX - margin, minY - margin, 0), database),
        KplDbgUtils::wcsToUcs(QyGePoint3d(maxX + margin, maxY + margin, 0), database), filter);
  }
  selection.asArray(ids);
}

void KvCompareImp::SearchWindow(QyGePoint3d& low, QyGePoint3d& high) {
  // The margin is taken from the corners before they are reordered, which does not alter their
  // distance. For (0,0) and (10,1) it is about 1.005: x becomes -1.005 to 11.005, and y, shorter
  // than 2, becomes -2.01 to 3.01.
  const double margin = std::max(0.1, 0.1 * low.distanceTo(high));
  for (int axis = 0; axis < 2; ++axis) {
    double& a = axis == 0 ? low.x : low.y;
    double& b = axis == 0 ? high.x : high.y;
    // A matrix that turns or mirrors can exchange the corners, so each axis is put in order before
    // its length is tested.
    if (a > b) std::swap(a, b);
    if (b - a < 2) {
      a -= margin;
      b += margin;
    }
    a -= margin;
    b += margin;
  }
}

const QyArray<QyDbObjectId>& KvCompareImp::EverywhereOfClass(const QyRxClass* cls,
                                                             const resbuf* filter) {
  // A class without entities is remembered as an empty list too, so its search is not repeated.
  // The returned reference stays valid when other classes are added, as std::map does not move its
  // elements.
  const auto found = m_everywhere.find(cls);
  if (found != m_everywhere.end()) return found->second;
  QyArray<QyDbObjectId>& ofClass = m_everywhere[cls];
  KplDbgSelSet selection;
  selection.allSelect(filter);
  QyArray<QyDbObjectId> all;
  selection.asArray(all);
  // An entity of another class, or one that does not open, is never equal to one of this class.
  for (const QyDbObjectId& id : all) {
    QyDbObjectPointer<QyDbEntity> candidate(id, QyDb::kForRead);
    if (candidate.openStatus() == Qycore::eOk && candidate->isA() == cls) ofClass.append(id);
  }
  return ofClass;
}

// False also covers an entity that cannot be judged, of a class outside the list or without
// extents, so it is never reported. The position is in the first drawing's coordinates when true
// is returned; after a match it may still be in the second's.
bool KvCompareImp::FindMatch(const QyDbEntity* entity, QyGePoint3d& position, const resbuf* filter,
                             const KvCompareWindow& window, bool everywhere) {
  if (!IsCompared(entity->isA())) return false;
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return false;
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  position = low + (high - low) / 2;
  if (const QyDbDimension* dimension = QyDbDimension::cast(entity))
    position = dimension->textPosition();
  // From here to the end of the search position and corners are in the second drawing's
  // coordinates.
  if (m_matrix != nullptr) {
    position.transformBy(*m_matrix);
    low.transformBy(*m_matrix);
    high.transformBy(*m_matrix);
  }
  SearchWindow(low, high);
  const QyDbObjectId* begin = nullptr;
  const QyDbObjectId* end = nullptr;
  if (everywhere) {
    const QyArray<QyDbObjectId>& ofClass = EverywhereOfClass(entity->isA(), filter);
    begin = ofClass.begin();
    end = ofClass.end();
  } else {
    // The pointers lead into m_candidates and hold until the next search fills it again.
    window.Select(low, high, m_candidates);
    begin = m_candidates.data();
    end = begin + m_candidates.size();
  }
  // No candidate at all leaves the entity different.
  bool different = true;
  if (begin != end) {
    // One copy serves the whole loop and is not made when there is nothing to compare with.
    const std::unique_ptr<QyDbEntity> copy = MovedCopy(entity, m_matrix);
    const QyDbEntity* compared = copy != nullptr ? copy.get() : entity;
    for (const QyDbObjectId* candidate = begin; candidate != end; ++candidate) {
      KvCompareCode code = kUndecided;
      QyGePoint3d ignored = position;
      // False means equal, and the first equal candidate settles the search.
      if (!CompareWith(compared, *candidate, code, ignored, &m_names)) {
        different = false;
        break;
      }
    }
  }
  if (different && m_matrix != nullptr) position.transformBy(m_matrix->inverse());
  return different;
}
