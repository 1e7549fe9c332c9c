/*
 * Builds a document with its child frame and views from three run-time class records, and owns the
 * documents until they are closed. OpenDocumentFile first looks for the path among the open
 * documents, then creates the document, its frame and its content, in that order. A failure after
 * the document is listed goes through OnCloseDocument, while RemoveDocument is where a listed
 * document is erased and deleted.
 */
#include "platform/ui/CMultiDocTemplate.h"

#include <algorithm>

#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass,
                                     CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : m_nIDResource(resourceId),
      m_documentClass(documentClass),
      m_frameClass(frameClass),
      m_viewClass(viewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  for (CDocument* document : m_documents) {
    // The link is cut before the delete, so nothing the deletion runs can reach this template
    // through it and change the list being walked.
    document->m_pDocTemplate = nullptr;
    delete document;
  }
}

// Null when there is no main window or it is not an MDI frame; OpenDocumentFile then gives up
// before making anything.
CMDIFrameWnd* CMultiDocTemplate::Frame() const {
  return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
}

bool CMultiDocTemplate::MakeFrame(CDocument* document, CMDIFrameWnd* frame) {
  CObject* made = m_frameClass != nullptr ? m_frameClass->CreateObject() : nullptr;
  auto* child = dynamic_cast<CMDIChildWnd*>(made);
  if (child == nullptr) {
    // An object of the wrong class is deleted here; deleting null, when nothing was made, does
    // nothing.
    delete made;
    return false;
  }
  if (!child->LoadFrame(frame, document, m_viewClass)) {
    // A child the frame took is the frame's to destroy.
    if (std::find(frame->UiMDIChildren().begin(), frame->UiMDIChildren().end(), child) !=
        frame->UiMDIChildren().end()) {
      frame->UiDestroyChild(child);
    } else {
      delete child;
    }
    return false;
  }
  return true;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
  CMDIFrameWnd* frame = Frame();
  if (frame == nullptr || m_documentClass == nullptr) return nullptr;
  if (path != nullptr && *path != 0) {
    for (CDocument* open : m_documents) {
      // A document without views has no frame to bring forward, so it does not count as already
      // open.
      if (open->GetPathName() != path || open->UiViews().empty()) continue;
      if (CMDIChildWnd* child = open->UiViews().front()->GetParentFrame()) child->MDIActivate();
      return open;
    }
  }
  CObject* made = m_documentClass->CreateObject();
  auto* document = dynamic_cast<CDocument*>(made);
  if (document == nullptr) {
    delete made;
    return nullptr;
  }
  // The link and the list entry are set before the frame is made, so that closing the document
  // after a failure finds both in place.
  document->m_pDocTemplate = this;
  m_documents.push_back(document);
  if (!MakeFrame(document, frame)) {
    document->OnCloseDocument();
    return nullptr;
  }
  if (path == nullptr || *path == 0) {
    CString title;
    // The number is used up even if OnNewDocument then fails: after a failed "Untitled1" the next
    // new document is "Untitled2".
    title.Format(_T("%s%d"), m_untitledName.GetString(), ++m_untitledCount);
    document->SetTitle(title.GetString());
    if (!document->OnNewDocument()) {
      document->OnCloseDocument();
      return nullptr;
    }
  } else {
    if (!document->OnOpenDocument(path)) {
      document->OnCloseDocument();
      return nullptr;
    }
    document->SetPathName(path, TRUE);
  }
  CMDIChildWnd* child = document->UiViews().front()->GetParentFrame();
  // Views are told only once the document has its content. The loop walks a copy, because a view's
  // first update may change the document's own list.
  for (CView* view : std::vector<CView*>(document->UiViews())) view->OnInitialUpdate();
  if (makeVisible && child != nullptr) child->MDIActivate();
  return document;
}

// The last document is fetched afresh on each pass, because closing one changes the list. The loop
// ends only if each OnCloseDocument takes its document off the list.
void CMultiDocTemplate::CloseAllDocuments(BOOL endSession) {
  (void)endSession;
  while (!m_documents.empty()) m_documents.back()->OnCloseDocument();
}

BOOL CMultiDocTemplate::SaveAllModified() {
  // Walks a copy, so a save that changes the list does not upset the loop. Documents handled
  // before a refusal are not rolled back.
  for (CDocument* document : std::vector<CDocument*>(m_documents)) {
    if (!document->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document) {
  auto place = std::find(m_documents.begin(), m_documents.end(), document);
  if (place == m_documents.end()) return;
  // Erased before the delete, so the list never holds a dead pointer. The caller's pointer is
  // invalid afterwards; a document not on the list is left alone.
  m_documents.erase(place);
  delete document;
}
