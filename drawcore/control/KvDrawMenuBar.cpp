// The static face's menu bar of a control: shown or hidden, read again from another menu file,
// and its items enabled, hidden or shown by caption.
#include <set>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/CMyKvMenuBar.h"

namespace {

// Passes a null control on as a null manager, so that one test covers both cases.
CKvMenuBarManager* ManagerOf(COcxDlg* control) {
  return control != nullptr ? control->MenuBarManager() : nullptr;
}

// Cuts the list at its commas. Empty pieces are dropped and repeats fall together, but blanks are
// kept: "File,,Edit, View" gives "File", "Edit" and " View".
std::set<CString> Captions(const wchar_t* text) {
  std::set<CString> captions;
  const CString list = text != nullptr ? text : L"";
  int start = 0;
  // Runs one step past the last character, so the end of the text closes the last caption as a
  // comma would.
  for (int i = 0; i <= list.GetLength(); ++i) {
    if (i < list.GetLength() && list.GetAt(i) != L',') continue;
    const CString caption = list.Mid(start, i - start);
    if (!caption.IsEmpty()) captions.insert(caption);
    start = i + 1;
  }
  return captions;
}

}  // namespace

// Without a control only the shared setting changes; no existing bar is touched.
void KvDraw::ShowMenuBar(COcxDlg* control, int show) {
  if (control == nullptr) {
    KvDrawData::Get().showMenuBar = show != 0;
    return;
  }
  CMyKvMenuBar* bar = ManagerOf(control)->GetMenuBar();
  if (bar == nullptr) return;
  bar->SetVisible(show != 0 ? TRUE : FALSE);
  control->RecalcBarsLayout();
}

int KvDraw::ReLoadMenu(COcxDlg* control, const CString& pathOrAddress) {
  CKvMenuBarManager* manager = ManagerOf(control);
  if (manager == nullptr || pathOrAddress.IsEmpty()) return 0;
  const bool built = manager->ReLoadMenu(pathOrAddress);
  // The bars are laid out again even when the build failed.
  control->RecalcBarsLayout();
  return built ? 1 : 0;
}

void KvDraw::EnableMenuBarControl(COcxDlg* control, const CString& caption, int enable) {
  CKvMenuBarManager* manager = ManagerOf(control);
  if (manager == nullptr || manager->GetMenuBar() == nullptr) return;
  manager->EnableItem(caption, enable != 0);
}

// Answers 1 only when HideMenuControls reports success; otherwise the layout is left alone. An
// empty list of captions is turned away before that.
int KvDraw::HideMenuBarControl(COcxDlg* control, const wchar_t* captions, int hide) {
  CKvMenuBarManager* manager = ManagerOf(control);
  if (manager == nullptr || manager->GetMenuBar() == nullptr) return 0;
  const std::set<CString> names = Captions(captions);
  if (names.empty()) return 0;
  if (!CKvMenuBarManager::HideMenuControls(manager->GetMenuBar()->GetControls(), names, hide != 0))
    return 0;
  control->RecalcBarsLayout();
  return 1;
}
