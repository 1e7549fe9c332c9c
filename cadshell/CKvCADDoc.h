#pragma once
// A drawing document of the program: one drawing control's drawing.
#include "platform/ui/CDocument.h"

class CKvCADDoc : public CDocument {
  DECLARE_DYNCREATE(CKvCADDoc)

 public:
  CKvCADDoc();
  ~CKvCADDoc() override;
};
