// The static face's tool bars of a control: loaded, removed, shown and changed through the
// control's tool bar manager, the bars laid out again after each change.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/KvWebFile.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvBarWebHosts.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

CToolBarManager* ManagerOf(COcxDlg* control) {
  return control != nullptr ? control->ToolBarManager() : nullptr;
}

}  // namespace

int KvDraw::ShowToolBar(COcxDlg* control, const CString& name, int show) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr) return 0;
  const int found = manager->ShowToolBar(name, show != 0);
  if (found) control->RecalcBarsLayout();
  return found;
}

int KvDraw::UnLoadToolBar(COcxDlg* control, const CString& name) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr || !manager->RemoveToolBar(name)) return 0;
  control->RecalcBarsLayout();
  return 1;
}

int KvDraw::ReLoadToolBars(COcxDlg* control, const wchar_t* files, int show) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr) return 0;
  const bool found = manager->ReLoadToolBars(files, show != 0);
  control->RecalcBarsLayout();
  return found ? 1 : 0;
}

int KvDraw::LoadToolBar(COcxDlg* control, const CString& pathOrAddress, int show) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr || pathOrAddress.IsEmpty()) return 0;
  const bool web = KvIsWebAddress(pathOrAddress);
  // The rows of a file run commands: an address of a host the settings do not list is a failed
  // fetch.
  if (web && !KvBarWebHosts::IsAllowed(pathOrAddress)) return 0;
  bool isTemp = false;
  const CString file = GetWebFile(pathOrAddress, isTemp);
  if (file.IsEmpty()) return 0;
  CString folder;
  if (web) {
    folder = pathOrAddress.Left(pathOrAddress.ReverseFind(L'/'));
    folder.MakeLower();
  }
  const int built = manager->LoadToolBar(file, show != 0, folder);
  if (isTemp) DeleteFileW(file.GetString());
  if (!built) return 0;
  control->RecalcBarsLayout();
  return 1;
}

void KvDraw::RemoveAllToolBars(COcxDlg* control) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr) return;
  manager->RemoveAllToolBars();
  control->RecalcBarsLayout();
}

void KvDraw::ShowToolBars(COcxDlg* control, int show) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr) {
    KvDrawData::Get().showToolBar = show != 0;
    return;
  }
  manager->ShowAllToolBars(show != 0);
  control->RecalcBarsLayout();
}

void KvDraw::EnableToolBarControl(COcxDlg* control, const CString& caption, bool enable) {
  if (CToolBarManager* manager = ManagerOf(control)) manager->EnableControl(caption, enable);
}

int KvDraw::HideToolBarControl(COcxDlg* control, const CString& name, const wchar_t* captions,
                               int hide, bool recompute) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr ||
      !manager->HideControls(name, captions != nullptr ? CString(captions) : CString(), hide != 0))
    return 0;
  if (recompute) control->RecalcBarsLayout();
  return 1;
}

int KvDraw::SetToolBarControlSeparator(COcxDlg* control, const CString& name,
                                       const wchar_t* captions, int on, bool recompute) {
  CToolBarManager* manager = ManagerOf(control);
  if (manager == nullptr || !manager->SetControlSeparator(
                                name, captions != nullptr ? CString(captions) : CString(), on != 0))
    return 0;
  if (recompute) control->RecalcBarsLayout();
  return 1;
}
