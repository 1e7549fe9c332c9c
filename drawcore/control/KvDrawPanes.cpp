// The static face's context menus and panes of a control.
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/KvWebFile.h"
#include "drawcore/ui/KvBarWebHosts.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "kernel/core/KvKernel.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CWnd.h"
#include "platform/win/FileApi.h"

int KvDraw::TrackPopupMenu(COcxDlg* control, double x, double y, const CString& pathOrAddress) {
  if (control == nullptr || control->GetDocument() == nullptr) return 0;
  const KvViewData* view = control->GetDocument()->ViewData();
  CWnd* viewWindow = control->GetViewWnd();
  if (view == nullptr || viewWindow == nullptr) return 0;
  const QyGePoint3d pixel = view->DToV(QyGePoint3d(x, y, 0));
  POINT screen{static_cast<LONG>(pixel.x), static_cast<LONG>(view->GetVylong() - pixel.y)};
  viewWindow->ClientToScreen(&screen);
  const bool web = KvIsWebAddress(pathOrAddress);
  // The rows of a menu file run commands: an address of a host the settings do not list is a
  // failed fetch.
  if (web && !KvBarWebHosts::IsAllowed(pathOrAddress)) return 0;
  CString folder;
  if (web) {
    folder = pathOrAddress.Left(pathOrAddress.ReverseFind(L'/'));
    folder.MakeLower();
  }
  bool isTemp = false;
  const CString file = GetWebFile(pathOrAddress, isTemp);
  if (file.IsEmpty()) return 0;
  const int result = control->PopMenuBarManager()->TrackPopupMenu(
      screen.x, screen.y, QyGePoint3d(x, y, 0), file, folder);
  if (isTemp) DeleteFileW(file.GetString());
  return result;
}

QyDbObjectId KvDraw::GetPopupMenuPosEntity(COcxDlg* control, resbuf* filter) {
  if (control == nullptr) {
    Kv::qyutRelRb(filter);
    return QyDbObjectId();
  }
  return control->PopMenuBarManager()->GetEntityAtMenuPos(filter);
}

void KvDraw::ShowCommandWindow(COcxDlg* control, int show) {
  if (control == nullptr) {
    KvDrawData::Get().showCommandWindow = show != 0;
    return;
  }
  control->ShowCommandWindow(show != 0);
}

void KvDraw::ShowModelBar(COcxDlg* control, int show) {
  if (control == nullptr) {
    KvDrawData::Get().showModelBar = show != 0;
    return;
  }
  CWnd* tabs = control->TabControl();
  if (tabs == nullptr || tabs->GetSafeHwnd() == nullptr || control->IsTabBarShown() == (show != 0))
    return;
  control->ShowTabBar(show != 0);
}

void KvDraw::SetShowShortcutCommandString(COcxDlg* /*control*/, bool on) {
  Kv::SetShowShortcutCommandString(on);
}

void KvDraw::CalcChildWindowPos(COcxDlg* control) {
  if (control != nullptr) control->LayoutChildWindows();
}
