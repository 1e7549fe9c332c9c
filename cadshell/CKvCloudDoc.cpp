#include "cadshell/CKvCloudDoc.h"

IMPLEMENT_DYNCREATE(CKvCloudDoc, CDocument)

CKvCloudDoc::CKvCloudDoc() = default;
CKvCloudDoc::~CKvCloudDoc() = default;

BOOL CKvCloudDoc::OnNewDocument() {
  CDocument::OnNewDocument();
  SetTitle(kTitle);
  return TRUE;
}
