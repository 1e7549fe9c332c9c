/*
 * Keeps a document's path, title, modified flag and views, and carries out the steps that open,
 * save and close it. AddView and RemoveView change both the list and the view's pointer back, so
 * the two agree. A save runs from SaveModified through DoFileSave to DoSave, which calls the
 * overridable OnSaveDocument. Closing ends with the template deleting the object.
 */
#include "platform/ui/CDocument.h"

#include <fstream>

#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinPath.h"

IMPLEMENT_DYNCREATE(CDocument, CObject)

CDocument::~CDocument() {
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path) {
  if (path == nullptr || *path == 0) return FALSE;
  std::ifstream file(WinNativePath(path), std::ios::binary);
  if (!file) return FALSE;
  // Reached only once the file has opened, so a failed open leaves the old contents and flag
  // alone. The path name is not set here.
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path) {
  (void)path;
  return FALSE;
}

void CDocument::OnCloseDocument() {
  // The frames go first: each view leaves the list as its frame is destroyed.
  while (!m_views.empty()) {
    CMDIChildWnd* frame = m_views.front()->GetParentFrame();
    if (frame == nullptr) {
      // A view without a frame has nothing to destroy; it is unlinked by hand, or the loop would
      // never end.
      m_views.front()->m_pDocument = nullptr;
      m_views.erase(m_views.begin());
      continue;
    }
    frame->MDIDestroy();
  }
  // Has to come before RemoveDocument, after which no member may be touched.
  DeleteContents();
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);  // deletes it
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString prompt;
  prompt.Format(_T("Save changes to %s?"), m_strTitle.GetString());
  switch (AfxMessageBox(prompt.GetString(), MB_YESNOCANCEL)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return TRUE;
    // Cancel, or any other answer, keeps the document open.
    default:
      return FALSE;
  }
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.GetString(), TRUE); }

BOOL CDocument::DoSave(LPCTSTR path, BOOL replace) {
  // Copied because DoFileSave passes the buffer of m_strPathName, which SetPathName assigns to
  // below.
  CString target = path != nullptr ? CString(path) : CString();
  if (target.IsEmpty()) target = m_strPathName;
  if (target.IsEmpty()) return FALSE;
  if (!OnSaveDocument(target.GetString())) return FALSE;
  SetModifiedFlag(FALSE);
  if (replace) SetPathName(target.GetString(), TRUE);
  return TRUE;
}

void CDocument::SetTitle(LPCTSTR title) {
  m_strTitle = title != nullptr ? title : _T("");
  UpdateFrameTitles();
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToMRU) {
  m_strPathName = path != nullptr ? path : _T("");
  // The later of the two separators counts: in "C:\a/b.txt" they stand at 2 and 4, so the title is
  // "b.txt". With neither, -1 + 1 takes the whole path.
  int slash = std::max(m_strPathName.ReverseFind(_T('/')), m_strPathName.ReverseFind(_T('\\')));
  SetTitle(m_strPathName.Mid(slash + 1).GetString());
  if (addToMRU && !m_strPathName.IsEmpty() && AfxGetApp() != nullptr) {
    AfxGetApp()->AddToRecentFileList(m_strPathName.GetString());
  }
}

void CDocument::AddView(CView* view) {
  // A view already attached here is not listed twice.
  if (view == nullptr || view->m_pDocument == this) return;
  if (view->m_pDocument != nullptr) view->m_pDocument->RemoveView(view);
  view->m_pDocument = this;
  m_views.push_back(view);
}

void CDocument::RemoveView(CView* view) {
  std::erase(m_views, view);
  if (view != nullptr && view->m_pDocument == this) view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender) {
  // Walks a copy, so that an OnUpdate that adds or removes views does not upset the loop.
  for (CView* view : std::vector<CView*>(m_views)) {
    if (view != sender) view->OnUpdate(sender);
  }
}

void CDocument::UpdateFrameTitles() {
  for (CView* view : m_views) {
    if (CMDIChildWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
  }
}
