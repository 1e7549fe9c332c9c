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
