#pragma once
// The view of a drawing document: it holds the document's drawing control.
#include "platform/ui/CView.h"

class CKvCADView : public CView {
  DECLARE_DYNCREATE(CKvCADView)

 public:
  CKvCADView();
  ~CKvCADView() override;
};
