#pragma once
// The class library's shared colours, brushes and fonts that its controls draw with: the plain
// look's system colours and the regular font (the dialog font, 12 pixels).
#include "platform/ui/CDC.h"

struct AFX_GLOBAL_DATA {
  AFX_GLOBAL_DATA();
  COLORREF clrWindow;
  COLORREF clrWindowText;
  COLORREF clrBtnFace;
  COLORREF clrBtnText;
  COLORREF clrBtnShadow;
  COLORREF clrBtnHilite;
  COLORREF clrBarFace;
  COLORREF clrGrayedText;
  COLORREF clrHilite;
  COLORREF clrTextHilite;
  CBrush brBtnFace;
  CBrush brBarFace;
  CBrush brWindow;
  CFont fontRegular;
  CFont fontBold;
};

extern AFX_GLOBAL_DATA afxGlobalData;
