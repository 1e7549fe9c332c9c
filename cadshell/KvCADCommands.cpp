#include "cadshell/KvCADCommands.h"
#include "cadshell/KvSendCloudCommands.h"

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "cadshell/batch/CNewBatchPrintDialog.h"
#include "cadshell/batch/KvBatchPrintCommand.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"

namespace {

// The standard command numbers of the file menu.
constexpr UINT kFileNew = 57600;
constexpr UINT kFileOpen = 57601;
constexpr UINT kFileSave = 57603;
constexpr UINT kFileSaveAs = 57604;

struct Row {
  const wchar_t* group;
  const wchar_t* name;
  int32_t flags;
  QyRxFunctionPtr callback;
};

void Later(const wchar_t* name) {
  CString line;
  line.Format(L"%s: not available in this build", name);
  OutputDebugStringW(line);
}

}  // namespace

void KvCADCommands::Register() {
  const wchar_t* system = kSystemGroup;
  const wchar_t* cloud = kCloudGroup;
  const Row rows[] = {
      {system, L"Qy_Empty", 0, &Empty},
      {system, L"Kv_OpenKvg", 0, &OpenKvg},
      {system, L"OpenDwg", 0, &OpenDwg},
      {system, L"SaveDwg", 0, &SaveFile},
      {system, L"Qy_SaveFile", 0, &SaveFile},
      {system, L"Kv_SaveAsKvg", 0, &SaveAsKvg},
      {system, L"SaveAsDwg", 0, &SaveAsDwg},
      {system, L"Kv_New", 0, &New},
      {system, L"Qy_ImpOpenDwg", kNotRecent, &ImpOpenDwg},
      {system, L"Kv_VIPTool", 0, &VipTool},
      {system, L"Kv_ShowUpdataDialog", kNotRecent, &ShowUpdataDialog},
      {system, L"Kv_TestOpen", kNotRecent, &TestOpen},
      {system, L"KvVip_Login", 0, &VipLogin},
      {system, L"KvVip_MyPaper", 0, &Empty},
      {system, L"KvC_ShowRuler", 0, &ShowRuler},
      {system, L"KvC_ShowScaleBar", 0, &ShowScaleBar},
      {cloud, L"KvC_SwitchEditMode", 0, &SwitchEditMode},
      {cloud, L"Kv_SendCloud", 0, &SendCloud},
      {cloud, L"Kv_TestBatchSendCloud", 0, &TestBatchSendCloud},
      {cloud, L"KvC_BitchToPdf", 0, &BatchToPdf},
      {cloud, L"KvC_BitchPrint", 0, &BatchPrint},
      {cloud, L"KvC_OpenPdf", 0, &OpenPdf},
      {cloud, L"KvC_ExportLayoutToDWG", 0, &ExportLayoutToDwg},
  };
  QyEdCommandStack* table = Kv::qyedRegCmds();
  for (const Row& row : rows)
    table->addCommand(row.group, row.name, row.name, row.flags, row.callback, nullptr, nullptr);
}

void KvCADCommands::PostToMainWindow(UINT command) {
  CWnd* main = AfxGetMainWnd();
  if (main != nullptr && main->GetSafeHwnd() != nullptr) main->PostMessage(WM_COMMAND, command, 0);
}

void KvCADCommands::Empty() {}
void KvCADCommands::OpenKvg() { PostToMainWindow(kFileOpen); }
void KvCADCommands::OpenDwg() { PostToMainWindow(kOpenDwgFirst); }
void KvCADCommands::SaveFile() { PostToMainWindow(kFileSave); }
void KvCADCommands::SaveAsKvg() { PostToMainWindow(kFileSaveAs); }
void KvCADCommands::SaveAsDwg() { PostToMainWindow(kSaveAsDwg); }
void KvCADCommands::New() { PostToMainWindow(kFileNew); }
void KvCADCommands::OpenPdf() { PostToMainWindow(kImportPdf); }

void KvCADCommands::VipTool() { KvCADCommandPeers::SwitchPane(kAdvancedToolsTitle); }

void KvCADCommands::ShowUpdataDialog() {
  KvCADUpdata::GetInstance()->ShowUpdataDialog(AfxGetMainWnd());
}

void KvCADCommands::VipLogin() { Later(L"KvVip_Login"); }
void KvCADCommands::SendCloud() { SendCurrentDrawingToCloud(); }
void KvCADCommands::TestBatchSendCloud() { BatchSendFolderToCloud(); }
void KvCADCommands::BatchToPdf() {
  // The files wait for the new drawing window, whose control takes them once it exists.
  if (CKvPdfBatch::Instance().TakeArguments(Kv::qyedGetArgs())) PostToMainWindow(kFileNew);
}

void KvCADCommands::BatchPrint() {
  // The command shows the batch print dialog from its first run on.
  static const bool installed = (CNewBatchPrintDialog::Install(), true);
  (void)installed;
  KvBatchPrintCommand::Run(AfxGetMainWnd());
}
