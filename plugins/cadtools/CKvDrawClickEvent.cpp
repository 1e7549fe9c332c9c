#include "plugins/cadtools/CKvDrawClickEvent.h"

#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"

namespace cadtools {
namespace {

// The review marks the review-mark editor takes; the status flag and the text box are parts of
// a mark and go to the property editor.
constexpr const TCHAR* kReviewMarks[] = {_T("CKvSymbolMarkEnt"), _T("CKvViewMarkEnt"),
                                         _T("CKvLeadMarkEnt"),   _T("CKvPolygonalMarkEnt"),
                                         _T("CKvFreeDraw"),      _T("CKvCurveRangeMarkEnt")};

bool ControlAlive(COcxDlg* control) {
  std::vector<COcxDlg*> controls;
  KvDraw::getAllKvDraw(controls);
  for (COcxDlg* live : controls)
    if (live == control) return true;
  return false;
}

QyArray<QyDbObjectId> Picked(COcxDlg* control, QyGePoint2d point) {
  const CPoint pixel(static_cast<int>(point.x), static_cast<int>(point.y));
  const QyGePoint3d at = KvDraw::ViewToDocCoord(control, pixel);
  double coordinates[3] = {at.x, at.y, at.z};
  KplDbgUtils::wcsToUcs(coordinates);
  KplDbgSelSet selection;
  selection.pointSelect(QyGePoint3d(coordinates[0], coordinates[1], coordinates[2]), nullptr);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

// The first entity whose layer opens and is neither locked, frozen nor off.
QyDbObjectId FirstEditable(const QyArray<QyDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
    if (layer.openStatus() != Qycore::eOk) continue;
    if (!layer->isLocked() && !layer->isFrozen() && !layer->isOff()) return ids[i];
  }
  return QyDbObjectId();
}

bool IsReviewMark(const QyDbEntity& entity) {
  const QyRxClass* kind = entity.isA();
  if (kind == nullptr) return false;
  const CString name(kind->name());
  for (const TCHAR* mark : kReviewMarks)
    if (name == mark) return true;
  return false;
}

// The editor is sent by name with the entity's old id (type -8000) as its only argument; an
// editor whose plug-in is not loaded is an unknown command and nothing happens.
void Send(COcxDlg* control, const TCHAR* command, const QyDbObjectId& id, const TCHAR* note) {
  resbuf* arguments = Kv::qyutNewRb(KvRb::kObjectId);
  arguments->resval.mnLongPtr = id.asOldId();
  KvDraw::SetCurOcxHandle(control);
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  QyApDocument* document = database != nullptr ? database->imp()->GetDocument() : nullptr;
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager == nullptr) {
    Kv::qyutRelRb(arguments);
    return;
  }
  (void)manager->sendStringToExecute(document, command, true, false, false, arguments, false,
                                     false);
  Kv::qyutPrintf(_T("%s"), note);
}

}  // namespace

CKvDrawClickEvent::~CKvDrawClickEvent() {
  if (registered && control != nullptr && ControlAlive(control))
    KvDraw::UnRegisterFilterWinMsg(control, this);
}

int64_t CKvDrawClickEvent::OnViewLButtonDblClk(UINT /*flags*/, QyGePoint2d point) {
  if (KvDraw::IsRuningCommand(nullptr) != 0 || KvDraw::IsBrowner(control) != 0 ||
      KvDraw::IsDisableEditText(control))
    return 0;
  const QyDbObjectId target = FirstEditable(Picked(control, point));
  if (target.isNull()) return 0;
  QyDbObjectPointer<QyDbEntity> entity(target, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return 0;
  if (const QyDbBlockReference* reference = QyDbBlockReference::cast(entity.object())) {
    if (!reference->attributeIds().empty()) {
      entity.close();
      Send(control, _T("Kv_BlockProperties"), target, _T("\n 处理块引用"));
      return 1;
    }
  }
  if (IsReviewMark(*entity.object())) {
    entity.close();
    Send(control, _T("Kv_EditReviewMark"), target, _T("\n 处理审图标记实体"));
    return 1;
  }
  if (QyDbText::cast(entity.object()) != nullptr || QyDbMText::cast(entity.object()) != nullptr ||
      QyDbComment::cast(entity.object()) != nullptr)
    return 0;
  entity.close();
  Send(control, _T("Kv_EditEntity"), target, _T("\n 处理基本属性"));
  return 1;
}

}  // namespace cadtools
