#pragma once
// A document template: the document, child frame and view classes of one kind of document. It
// makes, opens and keeps the documents and their frames in the application's MDI frame.
#include <memory>
#include <vector>

#include "platform/ui/CObject.h"
#include "platform/win/CString.h"

class CDocument;
class CMDIFrameWnd;

class CMultiDocTemplate {
 public:
  CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                    CRuntimeClass* viewClass);
  ~CMultiDocTemplate();
  CMultiDocTemplate(const CMultiDocTemplate&) = delete;
  CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

  // Null path: a new document titled with the base name and its number ("Untitled1", ...). A
  // path already open activates that document's frame. A document that fails to open is
  // closed again and null answered. The frame is the application's main window.
  CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
  // Closes every document (the application asked about saving before).
  void CloseAllDocuments(BOOL endSession);
  // Asks each modified document; FALSE as soon as one is cancelled.
  BOOL SaveAllModified();
  const std::vector<CDocument*>& UiDocuments() const { return m_documents; }
  // Forgets and deletes the document (its frames are gone).
  void RemoveDocument(CDocument* document);

  UINT m_nIDResource;
  CString m_untitledName = _T("Untitled");

 private:
  CMDIFrameWnd* Frame() const;
  bool MakeFrame(CDocument* document, CMDIFrameWnd* frame);

  CRuntimeClass* m_documentClass;
  CRuntimeClass* m_frameClass;
  CRuntimeClass* m_viewClass;
  std::vector<CDocument*> m_documents;  // owned
  int m_untitledCount = 0;
};
