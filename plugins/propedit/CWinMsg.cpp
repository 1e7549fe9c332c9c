/*
 * Turns a double click in a drawing view into an edit of the text under it. The handler converts
 * the pixel to a drawing point, picks texts and comments there, takes the first whose layer allows
 * editing and runs the editor for its class. The entity is opened for read while it is being
 * chosen and upgraded just before its editor runs.
 */
#include "plugins/propedit/CWinMsg.h"

#include <vector>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/TextEditOperations.h"

namespace KvPropEdit {
namespace {

// The entity filter of the pick: texts, multi-line texts and comments.
constexpr int kEntityTypes = 5020;

// Only compares the address with those of the live controls and does not follow it, so it can be
// asked about a control that is already destroyed.
bool ControlAlive(COcxDlg* control) {
  std::vector<COcxDlg*> controls;
  KvDraw::getAllKvDraw(controls);
  for (COcxDlg* live : controls)
    if (live == control) return true;
  return false;
}

QyArray<QyDbObjectId> PickedTexts(COcxDlg* control, QyGePoint2d point) {
  const CPoint pixel(static_cast<int>(point.x), static_cast<int>(point.y));
  // The pixel is first turned into a world point, then into user coordinates for the pick.
  QyGePoint3d at = KvDraw::ViewToDocCoord(control, pixel);
  double coordinates[3] = {at.x, at.y, at.z};
  KplDbgUtils::wcsToUcs(coordinates);
  at = QyGePoint3d(coordinates[0], coordinates[1], coordinates[2]);
  resbuf* filter = Kv::qyutNewRb(kEntityTypes);
  Kv::qyutNewString(_T("TEXT,MTEXT,KvComment"), &filter->resval.rstring);
  KplDbgSelSet selection;
  selection.pointSelect(at, filter);
  // The filter list serves only the pick, so it is released here; the ids are read from the
  // selection itself.
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

// The first entity whose layer opens and is neither locked, frozen nor off.
QyDbObjectId FirstEditable(const QyArray<QyDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    // An entity or layer that does not open is passed over, so one failure does not end the
    // search; the null id means that none qualified.
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
    if (layer.openStatus() != Qycore::eOk) continue;
    if (!layer->isLocked() && !layer->isFrozen() && !layer->isOff()) return ids[i];
  }
  return QyDbObjectId();
}

}  // namespace

CWinMsg::~CWinMsg() {
  if (registered && control != nullptr && ControlAlive(control))
    KvDraw::UnRegisterFilterWinMsg(control, this);
}

int64_t CWinMsg::OnViewLButtonDblClk(UINT /*flags*/, QyGePoint2d point) {
  if (KvDraw::IsRuningCommand(nullptr) != 0 || KvDraw::IsBrowner(control) != 0 ||
      KvDraw::IsDisableEditText(control))
    return 0;
  const QyDbObjectId chosen = FirstEditable(PickedTexts(control, point));
  // Nothing editable under the cursor leaves the click unhandled, as do the conditions above.
  if (chosen.isNull()) return 0;
  QyDbObjectPointer<QyDbEntity> entity(chosen, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return 0;
  if (QyDbText* text = QyDbText::cast(entity.object())) {
    text->upgradeOpen();
    if (EditTextString(text)) {
      // Closed before the display update, so that the entity is no longer open for write while the
      // view redraws.
      entity.close();
      KvDraw::UpdateDisplay(control);
    }
    return 0;
  }
  bool edited = false;
  if (QyDbMText* text = QyDbMText::cast(entity.object())) {
    text->upgradeOpen();
    edited = EditMText(text);
  } else if (QyDbComment* comment = QyDbComment::cast(entity.object())) {
    comment->upgradeOpen();
    edited = EditComment(comment);
  } else {
    return 0;
  }
  if (edited) {
    entity.close();
    KvDraw::UpdateDisplay(control);
  }
  // A multi-line text or comment counts as handled even when its editor reports no change; the
  // display is then left as it is.
  return 1;
}

}  // namespace KvPropEdit
