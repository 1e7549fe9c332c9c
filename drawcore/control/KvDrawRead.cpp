// The static face's opening and importing of drawings: each member chooses the road and hands
// the read routine its arguments.
#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "cadapi/database/KvFileModules.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvFileKinds.h"

namespace {

CString ExtensionOf(const CString& path) {
  const int dot = path.ReverseFind(_T('.'));
  return dot < 0 ? CString() : path.Mid(dot + 1);
}

KvDocArx* DocumentOf(COcxDlg* control) {
  return control != nullptr ? control->GetDocument() : nullptr;
}

void LogOutcome(int result) {
  if (result != Kv::kReadDrawFailed) {
    KvDraw::WriteLogNew("Read Ok");
    return;
  }
  CString line;
  line.Format(_T("Read Failed %s"), Kv::ErrObj().Get().GetString());
  KvDraw::WriteLogNew(line);
}

}  // namespace

int KvDraw::ReadDwg(COcxDlg* control, const CString& path, bool readOnly, int content,
                    const wchar_t* password, unsigned char* data, int32_t length,
                    const wchar_t* webFolder, bool partialLoad, unsigned long timeOut) {
  WriteLogNew("ReadDwg");
  WriteLogNew(path);
  CString extension = ExtensionOf(path);
  if (extension.IsEmpty() && KvT::IsDwfFile(path)) extension = _T("dwf");
  KvDocArx* document = DocumentOf(control);
  int result = Kv::kReadDrawFailed;
  if (extension.CompareNoCase(_T("dwf")) == 0) {
    result = Kv::ReadDrawFileImp(document, path, false, true, Qycore::kReadAll, nullptr, nullptr, 0,
                                 false, nullptr, false, 0, false, 0);
  } else if (extension.CompareNoCase(_T("bmp")) == 0 || extension.CompareNoCase(_T("jpg")) == 0 ||
             extension.CompareNoCase(_T("png")) == 0) {
    result = Kv::OpenImageFileAsDrawing(document, path) ? Kv::kReadDrawOk : Kv::kReadDrawFailed;
  } else {
    result =
        Kv::ReadDrawFileImp(document, path, readOnly, false, content, password, data, length, false,
                            webFolder, partialLoad, static_cast<uint32_t>(timeOut), false, 0);
  }
  LogOutcome(result);
  return result;
}

int KvDraw::ReadKvg(COcxDlg* control, const CString& path, const wchar_t* password,
                    unsigned char* data, int32_t length) {
  WriteLogNew("ReadKvg");
  WriteLogNew(path);
  return Kv::ReadDrawFileImp(DocumentOf(control), path, false, false, Qycore::kReadAll, password,
                             data, length, true, nullptr, false, 0, false, 0);
}

int KvDraw::ImportDwf(COcxDlg* control, const CString& path) {
  return Kv::ReadDrawFileImp(DocumentOf(control), path, false, true, Qycore::kReadAll, nullptr,
                             nullptr, 0, false, nullptr, false, 0, false, 0);
}

int KvDraw::ImportPdf(COcxDlg* control, const CString& path, int page) {
  return Kv::ReadDrawFileImp(DocumentOf(control), path, false, false, Qycore::kReadAll, _T(""),
                             nullptr, 0, false, nullptr, false, 0, true, page);
}

void KvDraw::SetPartialLoad(bool partial) { KvDrawData::Get().partialLoad = partial; }

void KvDraw::SetIsAutoZoomAll(bool on) { KvDrawData::Get().autoZoomAll = on; }

bool KvDraw::IsAutoZoomAll() { return KvDrawData::Get().autoZoomAll; }

void KvDraw::SetDefaultShowModle(COcxDlg* control, bool keepModelSpace) {
  if (control == nullptr) control = GetCurOcxHandle();
  if (control != nullptr) control->GetDocument()->SetKeepModelSpace(keepModelSpace);
}

bool KvDraw::IsDefaultShowModle(COcxDlg* control) {
  if (control == nullptr) control = GetCurOcxHandle();
  return control != nullptr && control->GetDocument()->IsKeepModelSpace();
}

void Kv::SetIsHideKvDraw(COcxDlg* control, bool hidden) {
  if (control != nullptr) control->GetDocument()->SetHiddenByHost(hidden);
}

int KvDraw::MyReadDxfFile(COcxDlg* control, const CString& path) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr || document->DataBase() == nullptr) return 0;
  Kv::ErrObj().Clear();
  const Qycore::ErrorStatus status = document->DataBase()->imp()->MyReadDxfFile(path.GetString());
  return Kv::FinishDxfRead(document, status == Qycore::eOk, path) ? 1 : 0;
}

bool KvDraw::getPdfProperties(const CString& path, int& pageCount) {
  return COdDbOptNew2().getPdfProperties(path.GetString(), pageCount);
}

void KvDraw::SetAppCodePage(unsigned codePage) { Kv::SetAppCodePage(codePage); }

bool KvDraw::IsModifyed(COcxDlg* control) {
  if (control == nullptr) control = GetCurOcxHandle();
  QyDbDatabase* database = control != nullptr ? control->GetDocument()->DataBase() : nullptr;
  return database != nullptr && database->imp()->IsModifyed();
}

void KvDraw::SetIsModifyed(bool modified, COcxDlg* control) {
  if (control == nullptr) control = GetCurOcxHandle();
  QyDbDatabase* database = control != nullptr ? control->GetDocument()->DataBase() : nullptr;
  if (database != nullptr) database->imp()->SetModifyed(modified);
}

void KvDraw::ClearAllData(COcxDlg* control) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr || document->DataBase() == nullptr) return;
  document->DataBase()->imp()->ReInit();
  Kv::ShowDocumentLayout(document);
  Kv::BulidSpaceData(document->QyApDoc(), QyDbObjectId(), -1.0);
}

bool KvDraw::IsDefinePassword(const CString& path) {
  return CKvFileOpt().IsHavePassword(path.GetString());
}

CString KvDraw::DoPreviewFileDialog(bool open, const wchar_t* defaultExtension,
                                    const wchar_t* /*fileName*/, DWORD flags, const wchar_t* filter,
                                    CWnd* parent, const wchar_t* initialFolder, int style) {
  CPreviewFileDialog dialog(open, defaultExtension, flags, filter, parent, style != 0);
  const CString folder = initialFolder != nullptr ? CString(initialFolder) : CString();
  if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
