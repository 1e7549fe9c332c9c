#include "cadshell/KvCADFileCommands.h"

#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/KvCADProfile.h"
#include "cadshell/batch/KvPdfImport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWinApp.h"

namespace {

constexpr DWORD kDialogFlags = 6;  // hide read-only, ask before overwriting

// The open dialog; a chosen file's folder is remembered and the file opened. Cancel changes
// nothing.
void Open(CWinApp& app, const wchar_t* extension, const wchar_t* filter, int style) {
  const CString folder = KvCADProfile::OpenDir();
  const CString file = KvDraw::DoPreviewFileDialog(true, extension, nullptr, kDialogFlags, filter,
                                                   app.m_pMainWnd, folder.GetString(), style);
  if (file.IsEmpty()) return;
  KvCADProfile::RememberOpenDir(file);
  app.OpenDocumentFile(file.GetString());
}

}  // namespace

void KvCADFileCommands::Install(CWinApp& app) {
  app.OnCommand(kOpen, [&app](UINT) { OnFileOpen(app); });
  app.OnCommand(kOpenDwg, [&app](UINT) { OnOpenDwg(app); });
  app.OnCommand(kCloseAll, [&app](UINT) { OnCloseAll(app); });
  app.OnCommand(kImportPdf, [&app](UINT) { OnImportPdf(app); });
}

void KvCADFileCommands::OnFileOpen(CWinApp& app) { Open(app, L"kvg", kOwnFormatFirstFilter, 1); }

void KvCADFileCommands::OnOpenDwg(CWinApp& app) {
  Open(app, L"dwg", CKvCADDoc::kDwgFirstFilter, 0);
}

void KvCADFileCommands::OnImportPdf(CWinApp& app) {
  const CString folder = KvCADProfile::OpenDir();
  const CString file =
      KvDraw::DoPreviewFileDialog(true, L"pdf", nullptr, kDialogFlags, L"PDF files (*.pdf)|*.pdf||",
                                  app.m_pMainWnd, folder.GetString(), 0);
  if (file.IsEmpty()) return;
  KvCADProfile::RememberOpenDir(file);
  int page = 1;
  if (!KvPdfImport::AskPage(file, app.m_pMainWnd, page)) return;
  auto* program = dynamic_cast<CKvCADApp*>(&app);
  if (program == nullptr) return;
  // The new view's control imports the page when it opens the pending file.
  program->pendingPdfPage = page;
  program->pendingOpenFile = file;
  program->OnFileNew();
}

void KvCADFileCommands::OnCloseAll(CWinApp& app) {
  if (app.SaveAllModified()) app.CloseAllDocuments(FALSE);
}
