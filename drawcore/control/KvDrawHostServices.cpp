// Small services of the control for its host: user parameters and timers, message boxes,
// modules, font and drawing folders, memory, the shell's open and the password dialog.
#include "base/core/MemPoolAlloc.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/commands/CGetPasswordDialog.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/ui/CXTPMouseManager.h"
#include "platform/win/WinPath.h"
#include "platform/win/ShellExecute.h"

namespace {

// The numbered user timers run from 1 to 999 above the base: the control's timer handler tells
// the host of no other number.
bool IsUserTimerNumber(unsigned id) { return id >= 1 && id <= 999; }

COcxDlg* OrActive(COcxDlg* control) {
  if (control != nullptr) return control;
  auto* document = dynamic_cast<COcxDoc*>(Kv::ActiveArxDoc());
  return document != nullptr ? document->GetOcxDlg() : nullptr;
}

CString Upper(const CString& key) {
  CString upper = key;
  upper.MakeUpper();
  return upper;
}

}  // namespace

CString KvDraw::GetUserParam(COcxDlg* control, const CString& key) {
  control = OrActive(control);
  if (control == nullptr) return CString();
  const auto& params = control->GetDocument()->Host().userParams;
  const auto found = params.find(Upper(key));
  return found != params.end() ? found->second : CString();
}

int KvDraw::KvMessageBox(const CString& text, UINT type, CWnd* owner) {
  return Kv::KvMessageBox(text, type, owner != nullptr ? owner->GetSafeHwnd() : nullptr);
}

void KvDraw::LoadKvCADModule() {
  for (const TCHAR* name : {_T("cadpublic"), _T("cadtools"), _T("annotate")})
    Kv::qyrxLoadModule(name, false, false);
}

void KvDraw::AddExtShxPath(const CString& folder) {
  Kv::AddExtShxPath(WinNativePath(folder.GetString()));
}

void KvDraw::ClearExtShxPath() { Kv::ClearExtShxPath(); }

void KvDraw::AddDwgFileSearchPath(const CString& folder) { Kv::AddDwgFileSearchPath(folder); }

void KvDraw::ClearDwgFileSearchPath() { Kv::ClearDwgFileSearchPath(); }

CString KvDraw::FindDwgFilePath(const CString& file) { return Kv::FindDwgFilePath(file); }

void* KvDraw::Allocate(size_t size) { return MemPoolAlloc::allocate(size); }

void KvDraw::Deallocate(void* pointer, size_t size) {
  if (pointer != nullptr) MemPoolAlloc::deallocate(pointer, size);
}

bool KvDraw::GotoURL(const CString& file, int showCommand, const CString& parameters,
                     const CString& folder) {
  const HINSTANCE result = ShellExecuteW(
      nullptr, L"open", file.GetString(), parameters.IsEmpty() ? nullptr : parameters.GetString(),
      folder.IsEmpty() ? nullptr : folder.GetString(), showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool KvDraw::ShowPasswordDialog(CString& password) {
  const CKvDrawLocalResource resources;
  CGetPasswordDialog dialog;
  if (dialog.DoModal() != IDOK) return false;
  password = dialog.m_password;
  return true;
}

void KvDraw::SendTrackLost(COcxDlg* /*control*/) { XTPMouseManager()->SendTrackLost(); }

int KvDraw::IsBrowner(COcxDlg* control) {
  return control != nullptr ? control->GetDocument()->IsBrowner() : 0;
}

namespace Kv {

void AddUserParam(COcxDlg* control, const CString& key, const CString& value) {
  if (control == nullptr || key.IsEmpty()) return;
  control->GetDocument()->Host().userParams.emplace(Upper(key), value);
}

void StartUserTimer(COcxDlg* control, unsigned period) {
  if (control != nullptr && control->GetSafeHwnd() != nullptr)
    control->SetTimer(COcxDlg::kUserTimer, period, nullptr);
}

void StopUserTimer(COcxDlg* control) {
  if (control != nullptr && control->GetSafeHwnd() != nullptr)
    control->KillTimer(COcxDlg::kUserTimer);
}

bool StartUserTimerEx(COcxDlg* control, unsigned period, unsigned id) {
  if (control == nullptr || control->GetSafeHwnd() == nullptr || !IsUserTimerNumber(id))
    return false;
  control->SetTimer(COcxDlg::kUserTimerExBase + id, period, nullptr);
  control->GetDocument()->Host().userTimers.insert(id);
  return true;
}

bool StopUserTimerEx(COcxDlg* control, unsigned id) {
  if (control == nullptr || control->GetSafeHwnd() == nullptr || !IsUserTimerNumber(id))
    return false;
  control->KillTimer(COcxDlg::kUserTimerExBase + id);
  control->GetDocument()->Host().userTimers.erase(id);
  return true;
}

}  // namespace Kv
