#pragma once
// The control's own tool bar class, made instead of the kit's when the settings ask for the
// extended tool tips ("UseExToolBarTip"): messages are pre-translated as a plain window's, not
// as the kit tool bar's.
#include "platform/ui/CXTPToolBar.h"

class CKvDrawToolBar : public CXTPToolBar {
 public:
  DECLARE_DYNCREATE(CKvDrawToolBar)

  CKvDrawToolBar() = default;
  BOOL PreTranslateMessage(MSG* msg) override;
};
