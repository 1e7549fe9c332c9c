// The static face's context menus and panes of a control.
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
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

void KvDraw::EnableDeskCommandWindow(bool on) { KvDrawData::Get().deskCommandWindow = on; }

void KvDraw::ShowDeskCommandWindow(COcxDlg* /*control*/, int /*show*/) {
  // A control of this library makes no desk command window yet: there is none to show or move.
}

void KvDraw::SetShowShortcutCommandString(COcxDlg* /*control*/, bool on) {
  Kv::SetShowShortcutCommandString(on);
}

void KvDraw::CalcChildWindowPos(COcxDlg* control) {
  if (control != nullptr) control->LayoutChildWindows();
}

void KvDraw::EnablePropertyEditWindow(bool on) { KvDrawData::Get().propertyEditWindow = on; }

bool KvDraw::IsEnablePropertyEditWindow() {
  const KvDrawData& data = KvDrawData::Get();
  return data.propertyEditWindow && data.propertyEditReactors != nullptr &&
         data.propertyEditReactors->Begin() != data.propertyEditReactors->End();
}

void KvDraw::RegistPropertyEditReactor(IKvObjectProperty* reactor) {
  CPropManagerReactorControl* reactors = KvDrawData::Get().propertyEditReactors;
  if (reactor != nullptr && reactors != nullptr) reactors->RegisterReactor(reactor);
}

void KvDraw::ShowPropertyEditWindow(COcxDlg* control, int show) {
  if (control == nullptr || !IsEnablePropertyEditWindow() ||
      control->IsPropertyShown() == (show != 0))
    return;
  // The first provider that takes the pane keeps it.
  CPropManagerReactorControl* reactors = KvDrawData::Get().propertyEditReactors;
  for (auto it = reactors->Begin(); it != reactors->End(); ++it)
    if ((*it)->TakePane(control->PropertyPane(), control)) break;
  control->ShowPropertyPane(show != 0, control->IsPropertyRight());
  control->RecalcBarsLayout();
  control->RedrawWindow();
}

void KvDraw::SetPropertyWindowsPos(COcxDlg* control, int side) {
  if (control == nullptr) return;
  const bool right = side != 0;
  const auto shownWindow = [](CWnd* pane) {
    return pane != nullptr && pane->GetSafeHwnd() != nullptr;
  };
  if (control->IsPropertyRight() != right) {
    control->ShowPropertyPane(control->IsPropertyShown(), right);
    if (control->IsPropertyShown() && shownWindow(control->PropertyPane())) control->RedrawWindow();
  }
  if (control->IsDockBarRight() == right) {
    control->ShowDockBarPane(control->IsDockBarShown(), !right);
    if (control->IsDockBarShown() && shownWindow(control->DockBarPane())) control->RedrawWindow();
  }
}

int KvDraw::IsShowPropertyEditWindow(COcxDlg* control) {
  if (control == nullptr || !IsEnablePropertyEditWindow()) return 0;
  return control->IsPropertyShown() ? 1 : 0;
}
