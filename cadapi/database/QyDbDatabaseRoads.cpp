// The document-name procedures through which the database's read and save roads name the
// document; the roads themselves are each family's (QyDbDatabaseImpDesktop.cpp,
// QyDbDatabaseServer.cpp).
#include "cadapi/database/QyDbDatabase.h"

#include <cstdio>
#include <cstring>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/runtime/ArxData.h"
#include "platform/win/CFile.h"

using Qycore::ErrorStatus;

namespace {

KvDocumentFileNameProc g_documentFileName = nullptr;
KvDocumentFileNameReadProc g_readDocumentFileName = nullptr;

}  // namespace

KvDocumentFileNameProc QyDbDatabaseImp::SetDocumentFileNameProc(KvDocumentFileNameProc procedure) {
  const KvDocumentFileNameProc previous = g_documentFileName;
  g_documentFileName = procedure;
  return previous;
}

void QyDbDatabaseImp::SetDocumentFileName(LPCTSTR fileName) {
  if (m_document != nullptr && g_documentFileName != nullptr)
    g_documentFileName(m_document, fileName != nullptr ? fileName : _T(""));
}

KvDocumentFileNameReadProc QyDbDatabaseImp::SetDocumentFileNameReadProc(
    KvDocumentFileNameReadProc procedure) {
  const KvDocumentFileNameReadProc previous = g_readDocumentFileName;
  g_readDocumentFileName = procedure;
  return previous;
}

CString QyDbDatabaseImp::GetDocumentFileName() const {
  if (m_document == nullptr || g_readDocumentFileName == nullptr) return CString();
  return g_readDocumentFileName(m_document);
}

void QyDbDatabaseImp::EndRead(bool success, LPCTSTR fileName) {
  if (m_document != nullptr) SetDocumentFileName(success ? fileName : _T(""));
  SetModifyed(false);
}
