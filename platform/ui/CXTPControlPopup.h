#pragma once
// A control that opens a pop-up bar of its own controls (a menu of the menu bar, or a sub-menu
// inside a pop-up). It owns the pop-up bar.
#include <memory>

#include "platform/ui/CXTPControl.h"

class CXTPPopupBar;
class CMenu;

class CXTPControlPopup : public CXTPControl {
 public:
  CXTPControlPopup();
  ~CXTPControlPopup() override;

  CXTPPopupBar* GetCommandBar() const { return m_popup.get(); }
  // The pop-up's controls as a window menu, sub-menus nested, hidden controls left out and
  // disabled ones greyed: what a person chooses from when the pop-up opens.
  void ToMenu(CMenu& menu) const;

 private:
  std::unique_ptr<CXTPPopupBar> m_popup;
};
