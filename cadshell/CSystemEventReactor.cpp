#include "cadshell/CSystemEventReactor.h"

#include "cadapi/editor/QyApDocument.h"
#include "cadshell/CAskWhetherToConvertTzDialog.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Module.h"
#include "platform/win/Profile.h"

namespace {

constexpr const wchar_t* kSection = L"KvCloud";
constexpr const wchar_t* kAskValue = L"IsConvertTz_PopMessaBol";
constexpr const wchar_t* kConvertValue = L"IsConvertTz";

bool& AddressesPending() {
  static bool pending = true;
  return pending;
}

// Makes MFC's resource handle the program's own module while the question is shown.
class OwnResources {
 public:
  OwnResources() : m_previous(AfxGetResourceHandle()) {
    m_own = WinModuleFromAddress(reinterpret_cast<const void*>(&AddressesPending));
    AfxSetResourceHandle(m_own);
  }
  ~OwnResources() { AfxSetResourceHandle(m_previous); }
  OwnResources(const OwnResources&) = delete;
  OwnResources& operator=(const OwnResources&) = delete;
  HINSTANCE Own() const { return m_own; }

 private:
  HINSTANCE m_previous;
  HINSTANCE m_own;
};

// The user's answer: true for yes; the profile keeps it as the dialog says.
bool Ask() {
  OwnResources resources;
  CAskWhetherToConvertTzDialog::RegisterTemplate(resources.Own());
  CAskWhetherToConvertTzDialog dialog;
  dialog.m_dontAskAgain = TRUE;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    WinWriteProfileInt(kSection, kConvertValue, 1);
    WinWriteProfileInt(kSection, kAskValue, dialog.m_dontAskAgain ? 0 : 1);
    return true;
  }
  if (result == IDCANCEL) WinWriteProfileInt(kSection, kConvertValue, 0);
  return false;
}

}  // namespace

CSystemEventReactor::~CSystemEventReactor() { KvDraw::UnRegistSystemEventReactor(this); }

void CSystemEventReactor::ForgetAddressesHandedOver() { AddressesPending() = true; }

void CSystemEventReactor::OcxDlgCreateComplete(QyApDocument* document) {
  if (document == nullptr) return;
  COcxDlg* control = KvDraw::GetOcxHandleFormDatabase(document->database());
  auto* view = control != nullptr ? dynamic_cast<CKvCADView*>(control->GetParent()) : nullptr;
  if (view == nullptr) return;
  // A pending PDF batch takes this window and nothing else starts in it.
  if (CKvPdfBatch& batch = CKvPdfBatch::Instance(); !batch.files.empty()) {
    view->batchFiles = std::move(batch.files);
    batch.files.clear();
    view->batchIndex = 0;
    view->batchSucceeded = 0;
    view->SetTimer(CKvCADView::kPdfBatchTimer, CKvCADView::kPdfBatchPeriod, nullptr);
    return;
  }
  CKvCADApp* app = KvCADGetApp();
  if (app != nullptr) {
    const CString pending = app->pendingOpenFile;
    app->pendingOpenFile.Empty();
    if (!pending.IsEmpty() && view->openFile.IsEmpty()) view->openFile = pending;
  }
  if (!view->openFile.IsEmpty()) {
    view->SetTimer(CKvCADView::kReadTimer, CKvCADView::kReadPeriod, nullptr);
  } else {
    view->SetTimer(CKvCADView::kDockbarTimer, CKvCADView::kDockbarPeriod, nullptr);
  }
  // The start command runs once, in the first view whose control exists, and on the drawing
  // it reads when it reads one: the read starts it then.
  if (app != nullptr && !app->startCommand.IsEmpty()) {
    view->startCommand = app->startCommand;
    app->startCommand.Empty();
    if (view->openFile.IsEmpty())
      view->SetTimer(CKvCADView::kStartCommandTimer, CKvCADView::kStartCommandPeriod, nullptr);
  }
}

void CSystemEventReactor::OpenFileComplete(QyApDocument* document) {
  if (document == nullptr) return;
  const TCHAR* name = document->fileName();
  if (name != nullptr && *name != 0) KvCADUsersData::GetInstance()->AddOpenFile(CString(name));
}

bool CSystemEventReactor::askWhetherToConvertTz() {
  KvCADSeverConfig* config = KvCADSeverConfig::GetInstance();
  const CString server = config->GetTzFileServerAddress();
  const CString download = config->GetTzFileDownloadServerAddress();
  if (server.IsEmpty()) {
    KvDraw::WriteLogNew("askWhetherToConvertTz TzServerAddress IsEmpty");
    return false;
  }
  const bool answer = WinGetProfileInt(kSection, kAskValue, 1) == 1
                          ? Ask()
                          : WinGetProfileInt(kSection, kConvertValue, 0) == 1;
  if (answer) {
    if (AddressesPending()) {
      KvDraw::SetProcessTzServer(server);
      KvDraw::SetDownloadTzServer(download);
    }
    AddressesPending() = false;
  }
  return answer;
}
