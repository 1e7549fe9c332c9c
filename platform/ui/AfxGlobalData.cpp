/*
 * Fills one shared set of colours, brushes and fonts when the global object is constructed.
 */
#include "platform/ui/AfxGlobalData.h"

#include "platform/ui/SystemParameters.h"

// Members are set in the order of their declaration, so the colours must stay declared before the
// brushes made from them.
AFX_GLOBAL_DATA::AFX_GLOBAL_DATA()
    : clrWindow(GetSysColor(COLOR_WINDOW)),
      clrWindowText(GetSysColor(COLOR_WINDOWTEXT)),
      clrBtnFace(GetSysColor(COLOR_BTNFACE)),
      clrBtnText(RGB(0, 0, 0)),
      clrBtnShadow(GetSysColor(COLOR_BTNSHADOW)),
      clrBtnHilite(GetSysColor(COLOR_BTNHIGHLIGHT)),
      clrBarFace(GetSysColor(COLOR_BTNFACE)),
      clrGrayedText(RGB(109, 109, 109)),
      clrHilite(GetSysColor(COLOR_HIGHLIGHT)),
      clrTextHilite(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      brBtnFace(clrBtnFace),
      brBarFace(clrBarFace),
      brWindow(clrWindow) {
  LOGFONT font = UiDefaultLogFont();
  font.lfHeight = -12;
  fontRegular.CreateFontIndirect(&font);
  font.lfWeight = FW_BOLD;
  fontBold.CreateFontIndirect(&font);
}

// Constructed before main, so the constructor can rely only on what works that early.
AFX_GLOBAL_DATA afxGlobalData;
