#include "cadapi/editor/QyApDocumentImp.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyRxClass.h"
// The input point manager is the desktop family's own member.
#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#endif

QYRX_DEFINE_MEMBERS(QyApDocumentImp, QyApDocument, nullptr)

QyApDocumentImp::QyApDocumentImp(KvDocArx* document)
    : m_document(document)
#ifndef KV_SERVER_FAMILY
      ,
      m_inputPointManager(std::make_unique<QyEdInputPointManagerImp>(document))
#endif
{
}

QyApDocumentImp::~QyApDocumentImp() = default;

QyDbDatabase* QyApDocumentImp::database() {
  return m_document != nullptr ? m_document->DataBase() : nullptr;
}

void QyApDocumentImp::SetFileName(const TCHAR* name) {
  m_fileName = name != nullptr ? name : _T("");
}

QyDbObjectId QyApDocumentImp::getAcitveViewportId() {
  return m_document != nullptr ? m_document->GetAcitveViewportId() : QyDbObjectId();
}
