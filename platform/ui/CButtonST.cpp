/*
 * Holds the pictures and look flags of a picture button. It owns m_in and m_out, which may be one
 * and the same bitmap, and UiPicture and UiTransparentColor choose between them by the same test,
 * so a picture goes with its own colour.
 */
#include "platform/ui/CButtonST.h"

#include <memory>

IMPLEMENT_DYNCREATE(CButtonST, CWnd)

CButtonST::~CButtonST() { ReleaseBitmaps(); }

void CButtonST::ReleaseBitmaps() {
  delete m_in;
  // A shared bitmap must be deleted only once.
  if (m_out != m_in) delete m_out;
  m_in = m_out = nullptr;
}

DWORD CButtonST::SetBitmaps(UINT bitmapIn, COLORREF transparentIn, UINT bitmapOut,
                            COLORREF transparentOut) {
  ReleaseBitmaps();
  auto in = std::make_unique<CBitmap>();
  if (!in->LoadBitmap(bitmapIn)) {
    Invalidate();
    return 1;
  }
  m_in = in.release();
  m_transparentIn = transparentIn;
  // Until a second resource is loaded, the plain look shares the first bitmap and its colour.
  m_out = m_in;
  m_transparentOut = transparentIn;
  if (bitmapOut != 0) {
    auto out = std::make_unique<CBitmap>();
    if (!out->LoadBitmap(bitmapOut)) {
      // A missing second resource drops the first one too, so a failure leaves no picture at all.
      ReleaseBitmaps();
      Invalidate();
      return 1;
    }
    m_out = out.release();
    m_transparentOut = transparentOut;
  }
  Invalidate();
  return 0;
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint) {
  m_flat = flat;
  if (repaint) Invalidate();
  return 0;
}

DWORD CButtonST::DrawBorder(BOOL draw, BOOL repaint) {
  m_drawBorder = draw;
  if (repaint) Invalidate();
  return 0;
}

void CButtonST::SetTooltipText(LPCTSTR text, BOOL activate) {
  m_tooltip = text == nullptr ? _T("") : text;
  m_tooltipActive = activate;
}

BOOL CButtonST::IsCheckBox() const {
  const DWORD type = GetButtonStyle();
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

const CBitmap* CButtonST::UiPicture() const {
  return IsCheckBox() && GetCheck() == BST_CHECKED ? m_in : m_out;
}

COLORREF CButtonST::UiTransparentColor() const {
  return IsCheckBox() && GetCheck() == BST_CHECKED ? m_transparentIn : m_transparentOut;
}
