#include "drawcore/commands/KvDrawCommandConventions.h"

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/global/KvGlobalInput.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

CString g_defaultDirectory;

// The running program's folder with its final separator.
CString ProgramFolder() {
  CString folder = Kv::GetAppPath();
  if (!folder.IsEmpty() && folder.Right(1) != _T("/") && folder.Right(1) != _T("\\"))
    folder += _T("/");
  return folder;
}

CString DefaultFolderOf(const wchar_t* key) {
  return CString(key) == _T("SaveJpgDir") ? Kv::GetDllPath() : ProgramFolder();
}

}  // namespace

namespace KvDrawCommand {

HWND ActiveControlWindow() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr || document->GetViewArx() == nullptr) return nullptr;
  const HWND view = document->GetViewWindow();
  return view != nullptr ? ::GetParent(view) : nullptr;
}

void PrintCancelled(const wchar_t* name) {
  if (Kv::ActiveArxDoc() == nullptr) return;
  Kv::qyutPrintf(_T("%s *取消*\n"), name);
}

CString FailureText(const CString& fallback) {
  const CString reason = Kv::ErrObj().Get();
  return reason.IsEmpty() ? fallback : reason;
}

CString InitialFolder(const wchar_t* key, bool useDefaultDirectory) {
  if (useDefaultDirectory && !g_defaultDirectory.IsEmpty()) return g_defaultDirectory;
  const CString fallback = DefaultFolderOf(key);
  // Without an application object there is no user profile.
  if (AfxGetApp() == nullptr) return fallback;
  return CString(WinGetProfileString(kFolderSection, key, fallback.GetString()).c_str());
}

void RememberFolder(const wchar_t* key, const CString& chosenPath) {
  const int end = chosenPath.ReverseFind(_T('/')) > chosenPath.ReverseFind(_T('\\'))
                      ? chosenPath.ReverseFind(_T('/'))
                      : chosenPath.ReverseFind(_T('\\'));
  if (end < 0 || AfxGetApp() == nullptr) return;
  WinWriteProfileString(kFolderSection, key, chosenPath.Left(end + 1).GetString());
}

bool RunTempCommand(KvDocArx* document, CTempMessageCommand*& command) {
  CTempMessageCommandManager* manager = Kv::GetDocTempMessageCommandManager(document);
  return manager != nullptr && manager->RunCmd(command);
}

}  // namespace KvDrawCommand

namespace Kv {

int KvMessageBox(const CString& text, UINT buttons, HWND owner) {
  if (Kv::isServerMode()) return 2;
  if (owner == nullptr) owner = KvDrawCommand::ActiveControlWindow();
  if (owner != nullptr) return MessageBoxW(owner, text.GetString(), GetBulidName(), buttons);
  return AfxMessageBox(text.GetString(), buttons);
}

CString DefaultDirectory() { return g_defaultDirectory; }

void SetDefaultDirectory(const CString& folder) { g_defaultDirectory = folder; }

}  // namespace Kv
