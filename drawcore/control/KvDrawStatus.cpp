// The static face's status information of a control: the host's reactors and the status bar's
// shown state.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvControlHostedControls.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/CStatusBarInformationManager.h"

namespace {

CStatusBarInformationManager* ManagerOf(COcxDlg* control) {
  if (control == nullptr || control->GetDocument() == nullptr) return nullptr;
  return control->GetDocument()->StatusInformation();
}

}  // namespace

void KvDraw::RegisterStatusBarInformationReactor(COcxDlg* control,
                                                 CStatusBarInformationReactor* reactor) {
  if (reactor == nullptr) return;
  if (CStatusBarInformationManager* manager = ManagerOf(control)) manager->RegisterReactor(reactor);
}

void KvDraw::RemoveStatusBarInformationReactor(COcxDlg* control,
                                               CStatusBarInformationReactor* reactor) {
  if (CStatusBarInformationManager* manager = ManagerOf(control)) manager->RemoveReactor(reactor);
}

void KvDraw::ShowStatusBar(COcxDlg* control, bool show) {
  // Without a control the call sets whether the controls made afterwards show their bar.
  if (control == nullptr) {
    KvDrawData::Get().showStatusBar = show;
    return;
  }
  control->ShowStatusBar(show);
}

void KvControlHostedControls::RegisterStatusReactor(COcxDlg* control,
                                                    CStatusBarInformationReactor* reactor) {
  KvDraw::RegisterStatusBarInformationReactor(control, reactor);
}

void KvControlHostedControls::RemoveStatusReactor(COcxDlg* control,
                                                  CStatusBarInformationReactor* reactor) {
  KvDraw::RemoveStatusBarInformationReactor(control, reactor);
}
