#include "drawcore/control/KvControlDisplaySwitches.h"

#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"

bool KvControlDisplaySwitches::IsHighQualityDraw(COcxDlg* control) {
  return control != nullptr && control->GetDocument()->Settings().highQuality;
}

bool KvControlDisplaySwitches::IsShowLineWeight(COcxDlg* control) {
  return control != nullptr && KvDraw::GetIsShowWeight(control) != 0;
}

void KvControlDisplaySwitches::SetHighQualityDraw(COcxDlg* control, bool on) {
  // A null control would change the default of later controls, which no command means.
  if (control != nullptr) KvDraw::SetHightQualityDraw(control, on);
}

void KvControlDisplaySwitches::SetShowLineWeight(COcxDlg* control, bool on) {
  if (control != nullptr) KvDraw::SetIsShowWeight(control, on ? 1 : 0);
}

void KvControlDisplaySwitches::SetViewColor(COcxDlg* control, COLORREF colour) {
  if (control != nullptr) KvDraw::SetViewColor(control, colour, true);
}

void KvControlDisplaySwitches::RefreshAerialView(COcxDlg* control) {
  if (control != nullptr && control->DsViewer() != nullptr) control->DsViewer()->Refresh();
}

void KvControlDisplaySwitches::SetFullScreen(COcxDlg* control, int mode) {
  if (control != nullptr) control->SetFullScreen(mode);
}

bool KvControlDisplaySwitches::CustomizeToolbars(COcxDlg* /*control*/) { return false; }

KvControlDisplaySwitches& KvControlDisplaySwitches::Get() {
  static KvControlDisplaySwitches switches;
  return switches;
}
