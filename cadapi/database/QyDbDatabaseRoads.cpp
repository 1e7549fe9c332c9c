// The document-name procedures through which the database's read and save roads name the
// document; the roads themselves are each family's (QyDbDatabaseImpDesktop.cpp,
// QyDbDatabaseServer.cpp).
#include "cadapi/database/QyDbDatabase.h"

#include <cstdio>
#include <cstring>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/win/CFile.h"

using Qycore::ErrorStatus;

void QyDbDatabaseImp::SetDocumentFileName(LPCTSTR fileName) {
  if (m_document != nullptr)
    KvServices::DocumentName().NameFile(m_document, fileName != nullptr ? fileName : _T(""));
}

CString QyDbDatabaseImp::GetDocumentFileName() const {
  if (m_document == nullptr) return CString();
  return KvServices::DocumentName().FileName(m_document);
}

void QyDbDatabaseImp::EndRead(bool success, LPCTSTR fileName) {
  if (m_document != nullptr) SetDocumentFileName(success ? fileName : _T(""));
  SetModifyed(false);
}
