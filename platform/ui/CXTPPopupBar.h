#pragma once
// The bar a pop-up control opens: its controls are the items of a menu.
#include "platform/ui/CXTPCommandBar.h"

class CXTPPopupBar : public CXTPCommandBar {
 public:
  CXTPPopupBar() { m_position = xtpBarPopup; }
};
