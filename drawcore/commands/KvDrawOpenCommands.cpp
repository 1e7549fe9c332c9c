#include "drawcore/commands/KvDrawOpenCommands.h"

#include <algorithm>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/CGetPasswordDialog.h"
#include "drawcore/commands/CGetWebFileDialog.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWnd.h"

namespace {

// Hide read-only and prompt before overwriting, in the new style.
constexpr DWORD kDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;

void Say(const CString& text) { Kv::KvMessageBox(text, MB_OK, nullptr); }

// The text with the path put in.
CString WithPath(const wchar_t* format, const CString& path) {
  CString text;
  text.Format(format, path.GetString());
  return text;
}

// The reason the read left, else the plain failure text with the path.
void SayReadFailure(const CString& path) {
  Say(KvDrawCommand::FailureText(WithPath(L"打开文件%s失败", path)));
}

CString OwnFormatFilter(const wchar_t* format) {
  CString filter;
  filter.Format(format, Kv::GetBulidName().GetString());
  return filter;
}

// After a confirmed dialog: the folder goes to the key, the file's name becomes the control
// window's text, and the reason of a failure is what this command's read leaves, never an
// older one.
void TakeChosenPath(const wchar_t* key, const CString& path) {
  const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
  if (slash >= 0) {
    KvDrawCommand::RememberFolder(key, path);
    if (CWnd* control = CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()))
      control->SetWindowText(path.Mid(slash + 1));
  }
  Kv::ErrObj().Clear();
}

// Runs the dialog from the folder; the chosen path, empty when it is not confirmed.
CString AskPath(CFileDialog& dialog, const wchar_t* key, bool useDefaultDirectory) {
  const CString folder = KvDrawCommand::InitialFolder(key, useDefaultDirectory);
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK) return CString();
  const CString path = dialog.GetPathName();
  if (!path.IsEmpty()) TakeChosenPath(key, path);
  return path;
}

CString AskPreviewPath(const wchar_t* key, const wchar_t* extension, const CString& filter,
                       bool useDefaultDirectory) {
  CPreviewFileDialog dialog(true, extension, kDialogFlags, filter.GetString(),
                            CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()));
  return AskPath(dialog, key, useDefaultDirectory);
}

// The whole drawing through the read service, read-only as the settings say; a failed read
// says why.
void ReadWhole(KvDocArx* document, const CString& path, const wchar_t* password, bool partialLoad) {
  if (KvDrawServices::DrawingReads().ReadDwg(document, path, KvDrawData::Get().onlyReadOpen,
                                             Qycore::kReadAll, password,
                                             partialLoad) == Kv::kReadDrawFailed)
    SayReadFailure(path);
}

// The password of an enciphered file: true with it when the dialog is confirmed.
bool AskPassword(CString& password) {
  // The dialog's template is the control library's.
  CKvDrawLocalResource resources;
  CGetPasswordDialog dialog(CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()));
  dialog.m_password.Empty();
  if (dialog.DoModal() != IDOK) return false;
  password = dialog.m_password;
  return true;
}

}  // namespace

namespace KvDrawOpenCommands {

void OpenDwg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const CString path = AskPreviewPath(
      L"OpenDir", L"dwg",
      OwnFormatFilter(L"DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf|%s (*.kvg)|*.kvg|Jpg "
                      L"files (*.jpg)|*.jpg|Png files (*.png)|*.png|BMP files (*.bmp)|*.bmp||"),
      true);
  if (path.IsEmpty()) return;
  ReadWhole(document, path, nullptr, KvDrawData::Get().partialLoad);
}

void OpenKvg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const CString path = AskPreviewPath(
      L"OpenDirKvg", L"kvg",
      OwnFormatFilter(L"%s (*.kvg)|*.kvg|DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf|Jpg "
                      L"files (*.jpg)|*.jpg|Png files (*.png)|*.png|BMP files (*.bmp)|*.bmp||"),
      true);
  if (path.IsEmpty()) return;
  CString password;
  if (CKvFileOpt().IsHavePassword(path.GetString()) && !AskPassword(password)) return;
  ReadWhole(document, path, password.GetString(), false);
}

void FastOpenDwg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const CString path = AskPreviewPath(L"OpenDir", L"dwg",
                                      L"DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf||", false);
  if (path.IsEmpty()) return;
  // Straight to the read routine: a ".dwf" name goes to the DWG module like any other.
  if (Kv::ReadDrawFileImp(document, path, KvDrawData::Get().onlyReadOpen, false, kFastReadContent,
                          nullptr, nullptr, 0, false, nullptr, false, 0, false,
                          0) == Kv::kReadDrawFailed)
    Say(WithPath(L"打开dwg文件%s失败", path));
}

void ImportDwf() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CFileDialog dialog(TRUE, L"dwf", nullptr, kDialogFlags, L"DWF files (*.dwf)|*.dwf||",
                     CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()));
  const CString path = AskPath(dialog, L"OpenDir", false);
  if (path.IsEmpty()) return;
  if (Kv::ReadDrawFileImp(document, path, false, true, Qycore::kReadAll, nullptr, nullptr, 0, false,
                          nullptr, false, 0, false, 0) == Kv::kReadDrawFailed)
    Say(WithPath(L"导入dwf文件%s失败", path));
}

void OpenWebDwg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CString address;
  {
    CKvDrawLocalResource resources;
    const CString sample = KvDrawData::Get().sampleUrl;
    CGetWebFileDialog dialog(sample, sample,
                             CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()));
    if (dialog.DoModal() != IDOK) return;
    address = dialog.m_address;
  }
  Kv::ErrObj().Clear();
  if (KvDrawServices::DrawingReads().OpenWebDwg(document, address, Qycore::kReadAll, nullptr,
                                                false) != Kv::kReadDrawFailed)
    return;
  CString text;
  text.Format(L"打开路径:%s 的文件失败,原因:%s", address.GetString(),
              Kv::ErrObj().Get().GetString());
  Say(text);
}

}  // namespace KvDrawOpenCommands
