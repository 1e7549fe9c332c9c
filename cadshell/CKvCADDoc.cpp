#include "cadshell/CKvCADDoc.h"

#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADProfile.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/FileApi.h"
#include "platform/win/MessageBox.h"

IMPLEMENT_DYNCREATE(CKvCADDoc, CDocument)

namespace {
constexpr DWORD kDialogFlags = 6;  // hide read-only, ask before overwriting
constexpr int kVistaStyle = 1;
}  // namespace

CKvCADDoc::CKvCADDoc() {
  OnCommand(kSaveCommand, [this](UINT) { DoFileSave(); });
  OnCommand(kSaveAsCommand, [this](UINT) { OnSaveAs(L"kvg", kOwnFormatFilter); });
  OnCommand(kSaveAsDwgCommand, [this](UINT) { OnSaveAs(L"dwg", kDwgFirstFilter); });
}

CKvCADDoc::~CKvCADDoc() = default;

BOOL CKvCADDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

CKvCADView* CKvCADDoc::DrawingView() const {
  return UiViews().empty() ? nullptr : dynamic_cast<CKvCADView*>(UiViews().front());
}

COcxDlg* CKvCADDoc::Control() const {
  CKvCADView* view = DrawingView();
  return view != nullptr ? view->Control() : nullptr;
}

BOOL CKvCADDoc::OnOpenDocument(LPCTSTR path) {
  // Nothing is read here: the view reads once its control exists.
  CKvCADView* view = DrawingView();
  if (view == nullptr) return FALSE;
  view->openFile = path != nullptr ? path : L"";
  return TRUE;
}

BOOL CKvCADDoc::OnSaveDocument(LPCTSTR path) {
  if (DrawingView() == nullptr) return FALSE;
  const int saved = KvDraw::SaveDwg(Control(), CString(path != nullptr ? path : L""), nullptr,
                                    kDefaultVersion, nullptr, nullptr);
  if (saved == 0) {
    const CString reason = KvDraw::GetLastError();
    CString text;
    if (reason.IsEmpty()) {
      text = L"保存文件失败!";
    } else {
      text.Format(L"保存文件失败!详细原因为：%s", reason.GetString());
    }
    AfxMessageBox(text.GetString(), MB_OK);
  }
  return saved != 0 ? TRUE : FALSE;
}

BOOL CKvCADDoc::IsModified() {
  // The control's drawing knows whether it changed; the document's own flag is not kept.
  if (DrawingView() == nullptr) return FALSE;
  return KvDraw::IsModifyed(Control()) ? TRUE : FALSE;
}

CString CKvCADDoc::AskForFile(const wchar_t* extension, const wchar_t* filter) {
  const CString folder = KvCADProfile::OpenDir();
  const CString file =
      KvDraw::DoPreviewFileDialog(false, extension, nullptr, kDialogFlags, filter, AfxGetMainWnd(),
                                  folder.GetString(), kVistaStyle);
  if (!file.IsEmpty()) KvCADProfile::RememberOpenDir(file);
  return file;
}

BOOL CKvCADDoc::SaveTo(const CString& file) {
  CWaitCursor wait;
  if (!OnSaveDocument(file.GetString())) return FALSE;
  SetPathName(file.GetString(), TRUE);
  return TRUE;
}

void CKvCADDoc::OnSaveAs(const wchar_t* extension, const wchar_t* filter) {
  const CString file = AskForFile(extension, filter);
  if (!file.IsEmpty()) SaveTo(file);
}

BOOL CKvCADDoc::DoFileSave() {
  CString target = GetPathName();
  // A missing or empty path answers every attribute bit, read-only included.
  const DWORD attributes = GetFileAttributesW(target.GetString());
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    target = AskForFile(L"kvg", kOwnFormatFilter);
    if (target.IsEmpty()) return FALSE;
    return SaveTo(target);
  }
  // The own format is written next to the opened file.
  CString drive, folder, name, extension;
  KvDraw::SplitPath(target, drive, folder, name, extension);
  CString ownFile;
  ownFile.Format(L"%s%s%s.kvg", drive.GetString(), folder.GetString(), name.GetString());
  // Another file of that name would be lost without a word: it is replaced only when the user
  // agrees, otherwise the save dialog asks where to write.
  if (ownFile != target && GetFileAttributesW(ownFile.GetString()) != INVALID_FILE_ATTRIBUTES) {
    CString question;
    question.Format(L"%s 已存在。\n要替换它吗？", ownFile.GetString());
    if (AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      ownFile = AskForFile(L"kvg", kOwnFormatFilter);
      if (ownFile.IsEmpty()) return FALSE;
    }
  }
  return SaveTo(ownFile);
}
