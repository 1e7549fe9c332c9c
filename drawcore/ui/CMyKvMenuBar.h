#pragma once
// The control's menu bar: the kit's menu bar under a class of its own, so that the kit makes
// the control's menu bar as this class.
#include "platform/ui/CXTPMenuBar.h"

class CMyKvMenuBar : public CXTPMenuBar {
 public:
  DECLARE_DYNCREATE(CMyKvMenuBar)

  CMyKvMenuBar() = default;
  ~CMyKvMenuBar() override = default;
};
