#pragma once
// The browser pane's document: it holds nothing but its modified flag; it is never loaded or
// saved.
#include "platform/ui/CDocument.h"

class CKvCloudDoc : public CDocument {
  DECLARE_DYNCREATE(CKvCloudDoc)

 public:
  static constexpr const wchar_t* kTitle = L"CAD.KvCloud";

  CKvCloudDoc();
  ~CKvCloudDoc() override;
  BOOL OnNewDocument() override;
};
