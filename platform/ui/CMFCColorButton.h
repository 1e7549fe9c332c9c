#pragma once
// A colour button, headless: a push button that shows one colour. A click opens the full colour
// chooser (the "other colours" button's dialog) at the button's colour; a colour taken there
// becomes the button's before the parent hears BN_CLICKED, as the window system's control
// tells its parent after a choice. A cancelled chooser leaves the colour.
#include "platform/ui/CButton.h"
#include "platform/ui/GdiTypes.h"

class CMFCColorButton : public CButton {
 public:
  CMFCColorButton() = default;
  void SetColor(COLORREF color, BOOL redraw = TRUE);
  COLORREF GetColor() const { return m_color; }
  // The label of the button that opens the full chooser; empty: no such button.
  void EnableOtherButton(LPCTSTR label) { m_otherLabel = label != nullptr ? label : _T(""); }
  const CString& OtherButtonLabel() const { return m_otherLabel; }
  // Paints the colour inside a grey frame.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Click() override;

 private:
  COLORREF m_color = 0;
  CString m_otherLabel;
};
