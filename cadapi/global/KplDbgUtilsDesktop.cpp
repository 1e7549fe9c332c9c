// The debug utilities that only the desktop family declares: image definitions and blocks read
// from files, groups and wipeouts, and picking and finding entities in the active document's
// view.
#include "cadapi/runtime/KplDbgUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/core/KvFilePath.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CEntSelJig.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/global/KplDbgUtilsDetail.h"
#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/picture/QyDbWipeout.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"

using KplDbgUtilsDetail::ActiveDatabase;
using KplDbgUtilsDetail::IsEmpty;
using KplDbgUtilsDetail::OrActive;
using KplDbgUtilsDetail::RecordOf;

void KplDbgUtilsDetail::PrintOnCommandLine(const CString& text) {
  if (auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc()))
    document->GetCmdFace()->AcutPrintfNoFormat(text);
}

QyDbObjectId KplDbgUtils::addImageDefine(const TCHAR* path, const TCHAR* name,
                                         QyDbDatabase* database) {
  const CString key =
      IsEmpty(name) ? KvT::AnalyzeFileName(CString(path ? path : _T("")), 0) : CString(name);
  database = OrActive(database);
  if (database == nullptr || key.IsEmpty()) return {};
  QyDbObjectId imageDictionary;
  {
    QyDbObjectPointer<QyDbDictionary> named(database->namedObjectsDictionaryId(), QyDb::kForWrite);
    if (named.openStatus() != Qycore::eOk) return {};
    if (named->getAt(_T("ACAD_IMAGE_DICT"), imageDictionary) != Qycore::eOk) {
      auto* made = new QyDbDictionary();
      if (named->setAt(_T("ACAD_IMAGE_DICT"), made, imageDictionary) != Qycore::eOk) {
        delete made;
        imageDictionary = QyDbObjectId();
      } else {
        made->close();
      }
    }
  }
  if (imageDictionary.isNull()) return {};
  QyDbObjectPointer<QyDbDictionary> images(imageDictionary, QyDb::kForWrite);
  if (images.openStatus() != Qycore::eOk) return {};
  QyDbObjectId id;
  if (images->getAt(key, id) == Qycore::eOk) return id;
  auto* definition = new QyDbRasterImageDef();
  definition->setSourceFileName(path != nullptr ? path : _T(""));
  if (images->setAt(key, definition, id) != Qycore::eOk) {
    delete definition;
    return {};
  }
  definition->close();
  return id;
}

QyDbObjectId KplDbgUtils::addBlockRecord(const TCHAR* path, const TCHAR* name,
                                         QyDbDatabase* database, const TCHAR* password,
                                         int content) {
  const CString blockName =
      IsEmpty(name) ? KvT::AnalyzeFileName(CString(path ? path : _T("")), 0) : CString(name);
  database = OrActive(database);
  if (database == nullptr || blockName.IsEmpty() || IsEmpty(path)) return {};
  const QyDbObjectId existing = RecordOf(database, database->blockTableId(), blockName);
  if (!existing.isNull()) return existing;
  ArxData::Get().databaseCreated = true;
  auto drawing = std::make_unique<QyDbDatabase>(true, true);
  if (content == kDefaultReadContent) content = Qycore::kReadAll;
  if (drawing->readDwgFile(path, 32, false, password, content, nullptr, 0) != Qycore::eOk)
    return {};
  QyDbObjectId id;
  if (database->insert(id, blockName.GetString(), drawing.get(), true, true, false) != Qycore::eOk)
    return {};
  return id;
}

// --- Groups ---

namespace {

QyDbObjectId GroupDictionaryOf(QyDbDatabase* database) {
  return database != nullptr ? database->groupDictionaryId() : QyDbObjectId();
}

QyDbDatabase* DatabaseOf(const QyDbObjectId& entity) {
  QyDbObjectPointer<QyDbEntity> object(entity, QyDb::kForRead);
  return object.openStatus() == Qycore::eOk ? object->database() : nullptr;
}

}  // namespace

Qycore::ErrorStatus KplDbgUtils::createGroup(const TCHAR* name, QyDbDatabase* database,
                                             const QyDbObjectIdArray& ids, QyDbObjectId* groupId) {
  QyDbObjectPointer<QyDbDictionary> groups(GroupDictionaryOf(database), QyDb::kForWrite);
  if (groups.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
  QyDbObjectId id;
  if (IsEmpty(name) || groups->getAt(name, id) != Qycore::eOk) {
    CString key = IsEmpty(name) ? CString() : CString(name);
    // An unnamed group gets the first free anonymous key.
    for (int n = 1; key.IsEmpty(); ++n) {
      CString candidate;
      candidate.Format(_T("*A%d"), n);
      if (!groups->has(candidate)) key = candidate;
    }
    auto* group = IsEmpty(name) ? new QyDbGroup() : new QyDbGroup(name);
    if (groups->setAt(key, group, id) != Qycore::eOk) {
      delete group;
      return Qycore::eNotApplicable;
    }
    group->close();
  }
  QyDbObjectPointer<QyDbGroup> group(id, QyDb::kForWrite);
  if (group.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
  if (groupId != nullptr) *groupId = id;
  group->append(ids);
  return Qycore::eOk;
}

QyDbObjectId KplDbgUtils::getGroup(const TCHAR* name, QyDbDatabase* database) {
  QyDbObjectPointer<QyDbDictionary> groups(GroupDictionaryOf(database), QyDb::kForWrite);
  QyDbObjectId id;
  if (groups.openStatus() != Qycore::eOk || IsEmpty(name) || groups->getAt(name, id) != Qycore::eOk)
    return {};
  return id;
}

void KplDbgUtils::getAllGroupName(QyDbObjectIdArray& ids, QyDbDatabase* database) {
  QyDbObjectPointer<QyDbDictionary> groups(GroupDictionaryOf(database), QyDb::kForWrite);
  if (groups.openStatus() != Qycore::eOk) return;
  std::unique_ptr<QyDbDictionaryIterator> walk(groups->newIterator());
  std::vector<QyDbObjectId> found;
  for (; walk != nullptr && !walk->done(); walk->next()) found.push_back(walk->objectId());
  ids.append(found.data(), static_cast<int32_t>(found.size()));
}

bool KplDbgUtils::getGroupForEntity(const QyDbObjectId& entity, QyDbObjectIdArray& found) {
  QyDbDatabase* database = DatabaseOf(entity);
  if (database == nullptr) return false;
  QyDbObjectPointer<QyDbDictionary> groups(GroupDictionaryOf(database), QyDb::kForWrite);
  if (groups.openStatus() == Qycore::eOk) {
    std::unique_ptr<QyDbDictionaryIterator> walk(groups->newIterator());
    for (; walk != nullptr && !walk->done(); walk->next()) {
      QyDbObjectPointer<QyDbGroup> group(walk->objectId(), QyDb::kForRead);
      if (group.openStatus() == Qycore::eOk && group->has(entity)) found.append(walk->objectId());
    }
  }
  return found.length() != 0;
}

Qycore::ErrorStatus KplDbgUtils::deleteGroupEx(const QyDbObjectId& entity) {
  QyDbDatabase* database = DatabaseOf(entity);
  if (database == nullptr) return Qycore::eInvalidInput;
  QyDbObjectPointer<QyDbDictionary> groups(GroupDictionaryOf(database), QyDb::kForWrite);
  if (groups.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
  QyDbObjectId holder;
  {
    std::unique_ptr<QyDbDictionaryIterator> walk(groups->newIterator());
    for (; walk != nullptr && !walk->done() && holder.isNull(); walk->next()) {
      QyDbObjectPointer<QyDbGroup> group(walk->objectId(), QyDb::kForRead);
      if (group.openStatus() == Qycore::eOk && group->has(entity)) holder = walk->objectId();
    }
  }
  if (holder.isNull()) return Qycore::eInvalidInput;
  groups->remove(holder);
  QyDbObjectPointer<QyDbGroup> group(holder, QyDb::kForWrite);
  if (group.openStatus() == Qycore::eOk) group->erase(true);
  return Qycore::eOk;
}

Qycore::ErrorStatus KplDbgUtils::deleteGroup(const TCHAR* name, QyDbDatabase* database) {
  QyDbObjectPointer<QyDbDictionary> groups(GroupDictionaryOf(database), QyDb::kForWrite);
  QyDbObjectId id;
  if (groups.openStatus() != Qycore::eOk || IsEmpty(name) || groups->getAt(name, id) != Qycore::eOk)
    return Qycore::eNotApplicable;
  groups->remove(name);
  QyDbObjectPointer<QyDbGroup> group(id, QyDb::kForWrite);
  if (group.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
  group->erase(true);
  return Qycore::eOk;
}

// --- Wipeout ---

QyDbObjectId KplDbgUtils::createWipeout(const QyArray<QyGePoint3d>& points) {
  if (points.length() < 3) return {};
  QyArray<QyGePoint3d> closed;
  for (int32_t i = 0; i < points.length(); ++i) closed.append(points[i]);
  if (!points[0].isEqualTo(points[points.length() - 1])) closed.append(points[0]);
  QyArray<QyGePoint2d> boundary;
  double x1 = closed[0].x, y1 = closed[0].y, x2 = x1, y2 = y1;
  for (int32_t i = 0; i < closed.length(); ++i) {
    boundary.append(QyGePoint2d(closed[i].x, closed[i].y));
    x1 = std::min(x1, closed[i].x);
    y1 = std::min(y1, closed[i].y);
    x2 = std::max(x2, closed[i].x);
    y2 = std::max(y2, closed[i].y);
  }
  auto* wipeout = new QyDbWipeout();
  wipeout->setVertices(closed);
  wipeout->setClipBoundary(QyDbRasterImage::kPoly, boundary);
  wipeout->setOrientation(QyGePoint3d(x1, y1, 0), QyGeVector3d(x2 - x1, 0, 0),
                          QyGeVector3d(0, y2 - y1, 0));
  if (addToCurrentSpace(wipeout) != Qycore::eOk) {
    delete wipeout;
    return {};
  }
  const QyDbObjectId id = wipeout->objectId();
  wipeout->close();
  return id;
}

// --- Picking and finding ---

namespace {

KvDocArx* ActiveArx() { return dynamic_cast<KvDocArx*>(Kv::ActiveDoc()); }

// The size of one view pixel of the display in drawing units; 0 without a view.
double PixelSize(void* display) {
  const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return 0.0;
  const QyGePoint3d origin = view->LToD(view->VToL(QyGePoint3d(0.0, 0.0, 0.0)));
  const QyGePoint3d one = view->LToD(view->VToL(QyGePoint3d(1.0, 0.0, 0.0)));
  return origin.distanceTo(one);
}

// The document's pick box in drawing units.
double PickSize(KvDocArx* document) {
  return document->CursorRectWidth() * PixelSize(document->DisplayHandle());
}

// The members of the selection the engine makes from the mode and two user points; empty
// when it makes none.
std::vector<QyDbObjectId> Selected(const TCHAR* mode, const QyGePoint3d& a, const QyGePoint3d& b,
                                   const resbuf* filter, KvSSGetSubEntity* subEntities) {
  const double first[3] = {a.x, a.y, a.z}, second[3] = {b.x, b.y, b.z};
  int32_t set[2] = {0, 0};
  QyGePoint3d point1, point2;
  std::vector<QyDbObjectId> ids;
  if (Kv::qyedSSGetImp(mode, first, second, filter, set, point1, point2, subEntities, 0, false) ==
      KvRb::kNormal) {
    if (const QyDbObjectIdArray* members = KvSelectionSet::Members(set))
      for (int32_t i = 0; i < members->length(); ++i) ids.push_back((*members)[i]);
  }
  KvSelectionSet::Free(set);
  return ids;
}

}  // namespace

int KplDbgUtils::selectEnt(const TCHAR* prompt, const resbuf* filter, QyDbObjectId& id,
                           QyGePoint3d& point, bool skipLocked, KvSSGetSubEntity* subEntities) {
  KvDocArx* document = ActiveArx();
  if (document == nullptr) return KvRb::kError;
  const double s = PickSize(document);
  int32_t name[2] = {0, 0};
  QyGePoint3d picked;
  int result = Kv::qyedEntSel(prompt, name, picked);
  QyDbDatabase* database = ActiveDatabase();
  point = Kv::ucsToWcs(picked, database);
  if (result == KvRb::kNormal) {
    result = 5101;
    // Two corners about the picked point, half a pick box away.
    QyGeVector3d toA(s / 2, 0, 0), toB(s / 2, 0, 0);
    const QyGePoint3d a = picked + toA.rotateBy(0.78, QyGeVector3d::kZAxis);
    const QyGePoint3d b = picked + toB.rotateBy(3.81, QyGeVector3d::kZAxis);
    struct Hit {
      QyDbObjectId id;
      double distance;
    };
    std::vector<Hit> hits;
    for (const QyDbObjectId& candidate : Selected(_T("C"), a, b, filter, subEntities)) {
      if (skipLocked) {
        QyDbObjectPointer<QyDbEntity> entity(candidate, QyDb::kForRead);
        if (entity.openStatus() != Qycore::eOk || isOnLockedLayer(entity.object())) continue;
      }
      double distance = s;
      QyDbObjectPointer<QyDbCurve> curve(candidate, QyDb::kForRead);
      QyGePoint3d closest;
      if (curve.openStatus() == Qycore::eOk &&
          curve->getClosestPointTo(point, closest, false) == Qycore::eOk)
        distance = point.distanceTo(closest);
      hits.push_back({candidate, distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& x, const Hit& y) { return x.distance < y.distance; });
    if (!hits.empty()) {
      // Among the nearest and those nearly as near, the one drawn on top.
      QyDbObjectId winner = hits.front().id;
      int32_t top = std::numeric_limits<int32_t>::min();
      for (const Hit& hit : hits) {
        if (std::fabs(hit.distance - hits.front().distance) >= 5 * s) continue;
        QyDbObjectPointer<QyDbEntity> entity(hit.id, QyDb::kForRead);
        const int32_t order = entity.openStatus() == Qycore::eOk
                                  ? Kv::GetEnityDrawOrder(entity.object())
                                  : QyDbEntity::kNoDrawOrder;
        if (order > top) {
          top = order;
          winner = hit.id;
        }
      }
      id = winner;
      return KvRb::kNormal;
    }
  } else if (result != 5101) {
    return result;
  }
  if (Kv::IsPreciseSelection() && selectHatchOnPoint(point, id)) return KvRb::kNormal;
  return 5101;
}

bool KplDbgUtils::selectHatchOnPoint(const QyGePoint3d& point, QyDbObjectId& id) {
  KvDocArx* document = ActiveArx();
  KvLayoutViewportComponent* component =
      document != nullptr ? document->GetViewprotComponent() : nullptr;
  if (component == nullptr) return false;
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(component->ActiveViewRecordId(),
                                                      QyDb::kForRead);
  if (view.openStatus() != Qycore::eOk) return false;
  const QyGePoint2d centre = view->centerPoint();
  QyGePoint3d low(centre.x - view->width() / 2, centre.y - view->height() / 2, 0);
  QyGePoint3d high(centre.x + view->width() / 2, centre.y + view->height() / 2, 0);
  if (low.distanceTo(high) <= std::numeric_limits<double>::epsilon()) return false;
  QyDbDatabase* database = ActiveDatabase();
  low = Kv::wcsToUcs(low, database);
  high = Kv::wcsToUcs(high, database);
  // Result type 5020 is the entity type; a leading 0 would end the list and filter nothing.
  resbuf* filter = Kv::qyutBuildList(5020, _T("HATCH,KvDrawXCustomEntity"), 0);
  KplDbgSelSet selection;
  selection.crossingSelect(low, high, filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    {
      KvIdListDirectReadObject layer(entity->layerId());
      auto* record = dynamic_cast<QyDbLayerTableRecord*>(layer.GetObjectW());
      if (record != nullptr && record->isLocked()) continue;
    }
    if (entity->isSelect(point)) {
      id = ids[i];
      return true;
    }
  }
  return false;
}

bool KplDbgUtils::findEntAtPoint(const QyGePoint3d& point, const resbuf* filter,
                                 QyArray<QyDbObjectId>& ids, double tolerance,
                                 KvSSGetSubEntity* subEntities) {
  KvDocArx* document = ActiveArx();
  if (tolerance < 0) tolerance = document != nullptr ? 0.6 * PickSize(document) : 0.0;
  ids.setLogicalLength(0);
  const QyGePoint3d user = Kv::wcsToUcs(point, ActiveDatabase());
  const QyGeVector3d reach(tolerance, tolerance, 0);
  const std::vector<QyDbObjectId> found =
      Selected(_T("_C"), user + reach, user - reach, filter, subEntities);
  ids.append(found.data(), static_cast<int32_t>(found.size()));
  return ids.length() != 0;
}

bool KplDbgUtils::putEntityInView(const QyDbObjectId& id, double percent) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  QyDbObjectId space;
  KvDocBase* document = Kv::GetDatabaseDocument(entity->database(), space);
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return false;
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return false;
  const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  double size = std::max(high.x - low.x, high.y - low.y);
  if (std::fabs(size) <= 0.0001) size = 1.0;
  const double margin = size * percent / 100.0;
  bool regen = false;
  KvViewDataServices::ZoomWImp(*view, QyGePoint3d(low.x - margin, low.y - margin, 0),
                               QyGePoint3d(high.x + margin, high.y + margin, 0),
                               ArxData::Get().unlimitZoomScale, regen);
  if (auto* arx = dynamic_cast<KvDocArx*>(document)) arx->RedrawView();
  return true;
}
