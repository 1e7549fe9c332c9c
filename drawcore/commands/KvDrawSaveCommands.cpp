/*
 * Writes the active document's drawing to a file and tells the outcome in a message box. The path
 * is the document's own for a plain save and otherwise comes from a dialog; the writer then gets
 * it, and a nonzero result counts as success. The steps share the error object: it is cleared
 * before the writer runs and read only after a failure, so the order matters. Without an active
 * document, or after a cancelled dialog, a command ends silently.
 */
#include "drawcore/commands/KvDrawSaveCommands.h"

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/commands/KvNumberedBackup.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWnd.h"

namespace {

constexpr const wchar_t* kSaved = L"保存成功";
constexpr const wchar_t* kSaveFailed = L"保存文件失败!";
// Hide read-only and prompt before overwriting, in the new style.
constexpr DWORD kDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
constexpr int kOptionOne = 1;

void Say(const CString& text) { Kv::KvMessageBox(text, MB_OK, nullptr); }

// The failure text with the error object's reason, or the plain text without one.
void SayFailure(const wchar_t* withReason, const wchar_t* plain) {
  // The fallback passed in is empty, so an empty result means that no reason was left.
  const CString reason = KvDrawCommand::FailureText(CString());
  if (reason.IsEmpty()) {
    Say(plain);
    return;
  }
  CString text;
  // The format needs exactly one %s, which takes the reason.
  text.Format(withReason, reason.GetString());
  Say(text);
}

// Runs the save dialog from the key's remembered folder; the chosen path, empty when cancelled.
CString AskPath(const wchar_t* key, const wchar_t* extension, const CString& filter) {
  CFileDialog dialog(FALSE, extension, nullptr, kDialogFlags, filter.GetString(),
                     CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow()));
  const CString folder = KvDrawCommand::InitialFolder(key, false);
  // The dialog structure holds only a pointer, so the folder text must stay in a named local until
  // DoModal returns.
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  // A cancel leaves here, before the folder is remembered and the error object cleared, so both
  // stay as they were.
  if (dialog.DoModal() != IDOK) return CString();
  const CString path = dialog.GetPathName();
  KvDrawCommand::RememberFolder(key, path);
  // The reason of a failure is what this command's writer leaves, never an older one.
  Kv::ErrObj().Clear();
  return path;
}

CString KvgFilter() {
  CString filter;
  // Label and pattern are separated by a bar, and the double bar ends the list.
  filter.Format(L"%s (*.kvg)|*.kvg||", Kv::GetBulidName().GetString());
  return filter;
}

// Passes the writer's result on unchanged: zero is a failure.
int Save(KvDocArx* document, const CString& path, int version) {
  return KvDrawFileSave::SaveByExtension(document, path, nullptr, version, nullptr, nullptr,
                                         kOptionOne, false);
}

}  // namespace

namespace KvDrawSaveCommands {

void SaveDwg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr || document->DataBase() == nullptr) return;
  const CString path = document->DataBase()->imp()->GetDocumentFileName();
  // A drawing without a file name, or one named by a web address, cannot be saved in place, so the
  // user chooses a path instead.
  if (path.IsEmpty() || KvNumberedBackup::IsWebAddress(path)) {
    SaveAsDwg();
    return;
  }
  // This route does not go through AskPath, which clears the error object for the other commands,
  // so it is cleared here.
  Kv::ErrObj().Clear();
  // The write is handed over as a callback, so the backup step can place it in its own sequence.
  // The lambda refers to the locals and turns the writer's number into a bool.
  const bool saved = KvNumberedBackup::Save(path, KvDrawData::Get().autoBakFile, [&] {
    return Save(document, path, KvDrawFileSave::kDefaultDwgVersion) != 0;
  });
  if (saved)
    Say(kSaved);
  else
    SayFailure(L"保存文件失败!详细原因为：%s", kSaveFailed);
}

void SaveAsDwg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CString filter;
  filter.Format(L"dwg(*.dwg) | *.dwg|dxf(*.dxf) | *.dxf|%s (*.kvg)|*.kvg||",
                Kv::GetBulidName().GetString());
  const CString path = AskPath(L"SaveDwgDir", L"dwg", filter);
  if (path.IsEmpty()) return;
  // The version follows the chosen name: "a.dxf" is written with 31, while "a.dwg" and "a.kvg"
  // take the default.
  const bool dxf = KvDrawFileSave::Extension(path) == L"dxf";
  if (Save(document, path, dxf ? 31 : KvDrawFileSave::kDefaultDwgVersion) != 0) {
    Say(kSaved);
    return;
  }
  const CString reason = KvDrawCommand::FailureText(CString());
  // Here the reason is shown by itself, without the lead-in text that SayFailure puts around it.
  Say(reason.IsEmpty() ? CString(kSaveFailed) : reason);
}

void SaveAsKvg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const CString path = AskPath(L"SaveKvgDir", L"kvg", KvgFilter());
  if (path.IsEmpty()) return;
  if (Save(document, path, KvDrawFileSave::kDefaultDwgVersion) != 0)
    Say(kSaved);
  else
    SayFailure(L"保存文件失败! 详细原因为：%s", kSaveFailed);
}

void ExportDwf() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const CString path = AskPath(L"SaveDwfDir", L"dwf", L"dwf(*.dwf) | *.dwf||");
  if (path.IsEmpty()) return;
  if (KvDrawFileSave::ExportDwf(document->DataBase(), path) != 0)
    Say(L"导出dwf成功");
  else
    SayFailure(L"导出dwf文件失败!原因为：%s", L"导出dwf文件失败!");
}

void ExportPdf() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  // The key is the one the DWF export uses, so both exports start from the same remembered folder.
  const CString path = AskPath(L"SaveDwfDir", L"pdf", L"pdf(*.pdf) | *.pdf||");
  if (path.IsEmpty()) return;
  // The command's page is larger than the static face's default.
  if (KvDrawFileSave::ExportPdf(document->DataBase(), path, 2550.0, 3570.0, nullptr, 1, 0, nullptr,
                                nullptr) != 0)
    Say(L"导出Pdf成功");
  else
    SayFailure(L"导出Pdf文件失败!原因为：%s", L"导出Pdf文件失败!");
}

void ExportJpg() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  const CString path = AskPath(L"SaveJpgDir", L"jpg", L"jpg(*.jpg) | *.jpg | png(*.png) | *.png||");
  if (path.IsEmpty()) return;
  // The writer takes the colour by address, so it needs a named local that lives through the call.
  const COLORREF background = document->GetViewBkColor();
  // The chosen path goes to the writer as it is, also when it names a PNG file.
  if (KvDrawServices::PictureWriters().WriteJpg(document, path, -1, -1, &background) != 0)
    Say(kSaved);
  else
    SayFailure(L"保存Jpg文件失败!原因为：%s", L"保存Jpg文件失败!");
}

}  // namespace KvDrawSaveCommands
