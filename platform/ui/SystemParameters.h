#pragma once
// The system's parameters that callers read: the non-client metrics of the virtual screen,
// whose status-bar font is 12 pixels of the device context's default face unless a test sets
// others (or makes the call fail).
#include "platform/ui/GdiTypes.h"

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
struct NONCLIENTMETRICS {
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONT lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONT lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
  int iPaddedBorderWidth;
};
// SPI_GETNONCLIENTMETRICS fills the structure when its cbSize is the structure's size; any other
// action or size, or a null pointer, fails.
BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);
// The metrics the call answers from now on; null makes it fail. UiResetNonClientMetrics puts
// the defaults back.
void UiSetNonClientMetrics(const NONCLIENTMETRICS* metrics);
void UiResetNonClientMetrics();

// The metrics of the virtual screen's scroll bars: 17 pixels across.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
// The screen's size for SM_CXSCREEN and SM_CYSCREEN; 0 for an index not listed here.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// The colours of the plain look: button faces, their shadow and highlight, window and text.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNHIGHLIGHT = 20;
// Black for an index not listed here.
COLORREF GetSysColor(int index);
