// The commands that read drawings: the read a drawing view asks for once its control exists,
// and the test run over every drawing of a folder.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvCADTest.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "drawcore/ui/KvChooseFolder.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"

namespace {

// The read flags the control's own open command uses.
constexpr int kReadFlags = 664920;

bool EndsWithNoCase(const CString& text, const wchar_t* tail) {
  const int length = static_cast<int>(wcslen(tail));
  return text.GetLength() >= length && text.Right(length).CompareNoCase(tail) == 0;
}

// A failed read closes the window it was meant for, after telling why; during a test run the
// reason goes to the debugger output only, so that the run goes on.
void Failed(CKvCADView* view, const CString& text) {
  if (KvCADTest::GetInstance()->testRunning) {
    OutputDebugStringW(text);
    return;
  }
  AfxMessageBox(text.GetString(), MB_OK);
  KvCADCommandPeers::CloseViewFrame(view);
}

CString ReadFailure(const CString& file) {
  CString text = KvDraw::GetLastError();
  if (text.IsEmpty()) text.Format(L"打开文件\"%s\"失败", file.GetString());
  return text;
}

// A new drawing window shows the dock-bar dialog the window before it showed.
void ShowRememberedDockbar() {
  if (CRuntimeClass* dockbar = KvCADCommandPeers::DockbarDialogClass())
    KvDraw::SwitchDockbarDialog(dockbar, KvDraw::GetCurOcxHandle());
}

}  // namespace

void KvCADCommands::ImpOpenDwg() {
  const resbuf* args = Kv::qyedGetArgs();
  if (args == nullptr || args->restype != KvRb::kString || args->resval.rstring == nullptr) return;
  const resbuf* asking = args->rbnext;
  if (asking == nullptr || asking->restype != KvRb::kObjectId) return;
  // Any script can send this command with any number: only a view that is alive now is taken,
  // and the number is compared before it is used as one.
  CKvCADView* view = KvCADCommandPeers::LiveView(asking->resval.mnLongPtr);
  if (view == nullptr) {
    OutputDebugStringW(L"Qy_ImpOpenDwg: the argument names no drawing view");
    return;
  }
  COcxDlg* control = KvCADCommandPeers::ViewControl(view);
  if (control == nullptr) return;
  const CString file(args->resval.rstring);

  if (EndsWithNoCase(file, L".pdf")) {
    const int page = KvCADCommandPeers::TakePendingPdfPage();
    if (KvDraw::ImportPdf(control, file, page) == 0) {
      CString text;
      text.Format(L"导入PDF文件\"%s\"失败", file.GetString());
      AfxMessageBox(text.GetString(), MB_OK);
      KvCADCommandPeers::CloseViewFrame(view);
      return;
    }
    ShowRememberedDockbar();
    return;
  }

  CString password;
  if (KvDraw::IsDefinePassword(file) && !KvDraw::ShowPasswordDialog(password)) return;
  if (KvDraw::ReadDwg(control, file, true, kReadFlags, password.GetString(), nullptr, 0, nullptr,
                      true, 0) == 0) {
    Failed(view, ReadFailure(file));
    return;
  }
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  if (database != nullptr && database->isHaveTzEntity())
    Kv::qyutPrintf(L"\n提示:当前图纸是天正图纸\n");
  ShowRememberedDockbar();
}

void KvCADCommands::TestOpen() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  const CString folder = KvChooseFolder();
  if (folder.IsEmpty()) return;
  // A run closes every drawing window without asking at each step: the user decides about
  // the changed drawings now (cancel: no run), and the windows open before the run close.
  if (!app->SaveAllModified()) return;
  app->CloseAllDocuments(FALSE);
  KvCADTest* runner = KvCADTest::GetInstance();
  runner->Clear();
  runner->ScanFolder(folder);
  runner->SetTotal(static_cast<int>(runner->Queued()));
  const CString first = runner->NextFile();
  if (!first.IsEmpty()) app->OpenDocumentFile(first.GetString());
}
