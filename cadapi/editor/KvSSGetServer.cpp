// The selection engine of the server family: no user interaction, only the modes that name
// their region. "X" and "A" take the current layout's entities, "W" and "C" the window and
// crossing of the rectangle of two points on the document's display data, "_POINT" the
// crossing of a pick box about one point.
#include <algorithm>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvSSGet.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kNormal = KvRb::kNormal;
constexpr int kError = KvRb::kError;
constexpr int kNothing = KvRb::kCancel;
// The pick box's half side without a given size, in view units.
constexpr double kDefaultPickViewUnits = 5.0;

KvDocArx* ActiveDocument() { return dynamic_cast<KvDocArx*>(Kv::ActiveDoc()); }

QyDbDatabase* WorkingDatabase(KvDocArx* document) {
  if (document != nullptr && document->GetDatabase() != nullptr) return document->GetDatabase();
  return KvServices::ActiveDocument().workingDatabase();
}

QyDbObjectId CurrentSpace(KvDocArx* document, QyDbDatabase* database) {
  if (document != nullptr && document->GetDatabase() == database) {
    const QyDbObjectId layoutBlock = document->GetCurLayoutBlockTableRecordId();
    if (!layoutBlock.isNull()) return layoutBlock;
  }
  return database->modelSpace();
}

int MakeSet(const std::vector<QyDbObjectId>& ids, int32_t name[2], int none) {
  if (ids.empty()) return none;
  auto* members = new QyDbObjectIdArray();
  members->setPhysicalLength(static_cast<int32_t>(ids.size()));
  for (const QyDbObjectId& id : ids) members->append(id);
  KvSelectionSet::Create(name, members);
  return kNormal;
}

int SelectAll(KvDocArx* document, QyDbDatabase* database, const CKvLogicTree& tree,
              int32_t name[2]) {
  std::vector<QyDbObjectId> ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(CurrentSpace(document, database), QyDb::kForRead);
    if (space.openStatus() != Qycore::eOk) return kError;
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (space->newIterator(walk) != Qycore::eOk || walk == nullptr) return kError;
    for (walk->start(false); !walk->done(); walk->step(false)) {
      QyDbObjectId id;
      if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
    }
    delete walk;
  }
  size_t taken = 0;
  for (const QyDbObjectId& id : ids)
    if (!id.isErased() && tree.Test(id)) ids[taken++] = id;
  ids.resize(taken);
  return MakeSet(ids, name, kError);
}

int SelectRectangle(void* display, double x1, double y1, double x2, double y2, int flag,
                    const CKvLogicTree& tree, int32_t name[2]) {
  if (display == nullptr) return kNothing;
  std::vector<QyDbObjectId> ids;
  Kv::SSRectIds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), flag,
                display, tree, nullptr, ids);
  return MakeSet(ids, name, kNothing);
}

}  // namespace

namespace Kv {

int qyedSSGetByMode(const TCHAR* modeText, const void* first, const void* second,
                    const resbuf* filter, int32_t name[2], double pickSize) {
  if (modeText == nullptr) return kError;
  KvDocArx* document = ActiveDocument();
  QyDbDatabase* database = WorkingDatabase(document);
  if (database == nullptr) return kError;
  CString mode(modeText);
  mode.MakeUpper();
  CKvLogicTree tree;
  if (!tree.Build(filter)) return kError;
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;

  if (mode == _T("X") || mode == _T("_X") || mode == _T("A") || mode == _T("_A"))
    return SelectAll(document, database, tree, name);
  const bool isWindow = mode == _T("W") || mode == _T("_W");
  if (isWindow || mode == _T("C") || mode == _T("_C")) {
    if (first == nullptr || second == nullptr) return kError;
    const auto* a = static_cast<const double*>(first);
    const auto* b = static_cast<const double*>(second);
    return SelectRectangle(display, a[0], a[1], b[0], b[1],
                           isWindow ? SpaceData::kGetWindow : SpaceData::kGetCross, tree, name);
  }
  if (mode == _T("_POINT")) {
    if (first == nullptr) return kError;
    if (display == nullptr) return kNothing;
    if (pickSize <= 0) {
      const KvViewData* view = KvDisplay::ViewData(display);
      if (view == nullptr) return kNothing;
      pickSize = view->VlongToDlong(kDefaultPickViewUnits);
    }
    const auto* p = static_cast<const double*>(first);
    return SelectRectangle(display, p[0] - pickSize, p[1] - pickSize, p[0] + pickSize,
                           p[1] + pickSize, SpaceData::kGetCross, tree, name);
  }
  return kError;
}

int qyedSSGetSelect(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                    int32_t name[2], QyGePoint3d&, QyGePoint3d&, KvSSGetSubEntity*, int, bool) {
  return qyedSSGetByMode(mode, first, second, filter, name, 0.0);
}

}  // namespace Kv
