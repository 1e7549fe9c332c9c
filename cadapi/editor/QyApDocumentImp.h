#pragma once
// The API document of one KvDocArx: made and deleted by it, it answers for the document
// towards plug-ins. It keeps the file name the readers give the drawing and, in the desktop
// family, owns the document's input point manager.
#include <memory>

#include "cadapi/editor/QyApDocument.h"
#include "platform/win/CString.h"

class QyEdInputPointManagerImp;

class QyApDocumentImp : public QyApDocument {
  QYRX_DECLARE_MEMBERS(QyApDocumentImp)
 public:
  // The document is not owned.
  explicit QyApDocumentImp(KvDocArx* document);
  ~QyApDocumentImp() override;

  KvDocArx* Doc() override { return m_document; }
  // The working database of the document's host services.
  QyDbDatabase* database() override;
#ifndef KV_SERVER_FAMILY
  QyEdInputPointManager* inputPointManager() override;
  QyEdInputPointManagerImp* inputPointManagerImp() const { return m_inputPointManager.get(); }
#endif
  const TCHAR* fileName() override { return m_fileName.GetString(); }
  // Null empties the name.
#ifndef KV_SERVER_FAMILY
  void SetFileName(const TCHAR* name);
#else
  void SetFileName(const TCHAR* name) override;
#endif
  // The view record of the active viewport of the document's current layout.
  QyDbObjectId getAcitveViewportId() override;

 private:
  KvDocArx* m_document;
#ifndef KV_SERVER_FAMILY
  std::unique_ptr<QyEdInputPointManagerImp> m_inputPointManager;
#endif
  CString m_fileName;
};
