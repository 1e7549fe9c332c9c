#pragma once
// A button with a picture and a flat look: its picture comes from a bitmap resource whose pixels
// of the transparent colour are left out, it may show a tooltip, and made from a check box it
// stays a toggle (pressed while checked) that clicks turn. Clicks behave as those of a plain
// button; the plain look draws it.
#include "platform/ui/CButton.h"

class CBitmap;

class CButtonST : public CButton {
  DECLARE_DYNCREATE(CButtonST)

 public:
  CButtonST() = default;
  ~CButtonST() override;

  // The bitmap resources for the pressed (in) and the plain (out, 0: the same) look, their
  // pixels of the colours shown through. Answers 0, or 1 when a resource is missing (the button
  // then shows its text).
  DWORD SetBitmaps(UINT bitmapIn, COLORREF transparentIn, UINT bitmapOut = 0,
                   COLORREF transparentOut = 0);
  DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
  BOOL IsFlat() const { return m_flat; }
  DWORD DrawBorder(BOOL draw = TRUE, BOOL repaint = TRUE);
  BOOL IsBorderDrawn() const { return m_drawBorder; }
  void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);
  const CString& GetTooltipText() const { return m_tooltip; }
  BOOL IsTooltipActive() const { return m_tooltipActive; }
  // A toggle made from a check box.
  BOOL IsCheckBox() const;
  // The picture of the current look (pressed while checked), or null; its transparent colour.
  const CBitmap* UiPicture() const;
  COLORREF UiTransparentColor() const;

 private:
  void ReleaseBitmaps();
  CBitmap* m_in = nullptr;
  CBitmap* m_out = nullptr;
  COLORREF m_transparentIn = 0;
  COLORREF m_transparentOut = 0;
  BOOL m_flat = TRUE;
  BOOL m_drawBorder = TRUE;
  BOOL m_tooltipActive = FALSE;
  CString m_tooltip;
};
