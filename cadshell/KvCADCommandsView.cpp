// The view switches: rulers and scale bar of every drawing window, and the mode of the current
// one (browse mode, where the left button pans, or edit mode).
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/KvCADCommands.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Profile.h"

namespace {

// Reads a shown-or-hidden value and writes it back inverted; answers the new one.
bool Toggle(const wchar_t* value, int defaultValue) {
  const bool shown = WinGetProfileInt(KvCADCommands::kViewSection, value, defaultValue) == 1;
  WinWriteProfileInt(KvCADCommands::kViewSection, value, shown ? 0 : 1);
  return !shown;
}

std::vector<COcxDlg*> LiveControls() {
  std::vector<COcxDlg*> controls;
  KvDraw::getAllKvDraw(controls);
  return controls;
}

}  // namespace

void KvCADCommands::ShowRuler() {
  const bool show = Toggle(kRulerValue, 0);
  for (COcxDlg* control : LiveControls()) KvDraw::ShowRulerWindow(control, show, 1);
}

void KvCADCommands::ShowScaleBar() {
  const bool show = Toggle(kScaleBarValue, 1);
  for (COcxDlg* control : LiveControls()) KvDraw::SetDrawScaleBar(control, show);
}

void KvCADCommands::SwitchEditMode() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  if (control == nullptr) return;
  const bool browse = KvDraw::IsFirstRunPanStaus(control);
  WinWriteProfileInt(kUiSection, kEditModeValue, browse ? 1 : 0);
  Kv::setAutoShowCommandWindows(!browse);
  KvDraw::EnableCustomDeskCommandWindow(!browse);
  KvDraw::CalcChildWindowPos(control);
  KvDraw::SetFirstRunPan(control, !browse, false);
  KvDraw::ReLoadToolBars(control, browse ? kEditToolBars : kBrowseToolBars, 1);
  KvCADCommandPeers::LoadModeMenu(browse);
}
