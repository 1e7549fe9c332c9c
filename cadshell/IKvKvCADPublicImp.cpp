#include "cadshell/IKvKvCADPublicImp.h"

#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CWinApp.h"

bool IKvKvCADPublicImp::NeedUpdata() {
  KvCADUpdata* update = KvCADUpdata::GetInstance();
  if (!update->CheckUpdata()) return false;
  int major = 0;
  int build = 0;
  KvDraw::GetBulidVersion(major, build);
  return build < update->GetNewBuild();
}

void IKvKvCADPublicImp::ShowUpdataDialog() {
  KvCADUpdata::GetInstance()->ShowUpdataDialog(AfxGetMainWnd());
}

void IKvKvCADPublicImp::GetAllKvDraw(std::vector<COcxDlg*>& controls) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  for (const auto& documentTemplate : app->UiDocTemplates()) {
    for (CDocument* document : documentTemplate->UiDocuments()) {
      if (dynamic_cast<CKvCADDoc*>(document) == nullptr || document->UiViews().empty()) continue;
      auto* view = dynamic_cast<CKvCADView*>(document->UiViews().front());
      // A view whose control is not made yet has nothing to hand out.
      if (COcxDlg* control = KvCADCommandPeers::ViewControl(view)) controls.push_back(control);
    }
  }
}

COcxDlg* IKvKvCADPublicImp::GetCurrentKvDraw() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive() : nullptr;
  auto* view = child != nullptr ? dynamic_cast<CKvCADView*>(child->GetActiveView()) : nullptr;
  return KvCADCommandPeers::ViewControl(view);
}

bool IKvKvCADPublicImp::IsDebug() { return KvCADSeverConfig::GetInstance()->IsDebug(); }
