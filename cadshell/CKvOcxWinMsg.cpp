#include "cadshell/CKvOcxWinMsg.h"

#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"

void CKvOcxWinMsg::Show(const QyGePoint3d& at, const wchar_t* file) const {
  CString path;
  path.Format(L"%s\\%s", KvDraw::GetOcxAppPath().GetString(), file);
  KvDraw::TrackPopupMenu(m_control, at.x, at.y, path);
}

int64_t CKvOcxWinMsg::OnViewRButtonDown(UINT, QyGePoint2d point) {
  const CPoint pixel(static_cast<int>(point.x), static_cast<int>(point.y));
  const QyGePoint3d at = KvDraw::ViewToDocCoord(m_control, pixel);
  // While a command runs anywhere the menu offers its answers, and the selection, which the
  // command may be reading, is left alone.
  if (KvDraw::IsRuningCommand(nullptr) != 0) {
    Show(at, kCommandMenu);
    return 1;
  }
  const double pickSize = KvDraw::ViewLongToDocCoord(m_control, kPickPixels);
  QyArray<QyDbObjectId> ids;
  KplDbgUtils::findEntAtPoint(at, nullptr, ids, pickSize, nullptr);
  if (ids.length() > 0) {
    KvDraw::SetCurOcxHandle(m_control);
    KvDraw::ClearCurrentSelect(m_control, 1);
    QyArray<QyDbObjectId> first;
    first.append(ids[0]);
    KvDraw::AddCurrentSelect(m_control, first, 1, 1);
    Show(at, kEntityMenu);
  } else {
    Show(at, kGeneralMenu);
  }
  return 1;
}
