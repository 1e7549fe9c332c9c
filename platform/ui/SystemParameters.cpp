/*
 * Answers queries about system metrics and colours from fixed values, with no real desktop behind
 * them except the virtual screen's size. Only the non-client metrics can change: they live in one
 * shared object, and the query, the setter and the reset all take its lock.
 */
#include "platform/ui/SystemParameters.h"

#include <mutex>

#include "platform/ui/CDC.h"
#include "platform/ui/WinMessage.h"

namespace {

NONCLIENTMETRICS DefaultMetrics() {
  NONCLIENTMETRICS m{};
  m.cbSize = sizeof(NONCLIENTMETRICS);
  m.iBorderWidth = 1;
  m.iScrollWidth = m.iScrollHeight = 17;
  m.iCaptionWidth = m.iCaptionHeight = 23;
  m.iSmCaptionWidth = m.iSmCaptionHeight = 17;
  m.iMenuWidth = m.iMenuHeight = 19;
  LOGFONT font = UiDefaultLogFont();
  // By the Win32 convention a negative height gives the character height, not the cell height.
  font.lfHeight = -12;
  m.lfCaptionFont = m.lfSmCaptionFont = m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = font;
  return m;
}

struct Metrics {
  std::mutex lock;
  bool available = true;
  NONCLIENTMETRICS value = DefaultMetrics();
};

Metrics& TheMetrics() {
  // Built on first use, so it is ready even for a caller running during static initialisation.
  static Metrics metrics;
  return metrics;
}

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* data, UINT) {
  if (action != SPI_GETNONCLIENTMETRICS || data == nullptr) return FALSE;
  auto* out = static_cast<NONCLIENTMETRICS*>(data);
  Metrics& m = TheMetrics();
  std::lock_guard<std::mutex> lock(m.lock);
  // The caller must fill in cbSize beforehand; on failure its structure is left untouched.
  if (out->cbSize != sizeof(NONCLIENTMETRICS) || !m.available) return FALSE;
  *out = m.value;
  return TRUE;
}

void UiSetNonClientMetrics(const NONCLIENTMETRICS* metrics) {
  Metrics& m = TheMetrics();
  std::lock_guard<std::mutex> lock(m.lock);
  // Null only switches the answers off; the stored value stays but is unreachable until a set or a
  // reset.
  m.available = metrics != nullptr;
  if (metrics != nullptr) {
    m.value = *metrics;
    // Corrected here, so a caller may pass metrics whose cbSize was never set.
    m.value.cbSize = sizeof(NONCLIENTMETRICS);
  }
}

void UiResetNonClientMetrics() {
  Metrics& m = TheMetrics();
  std::lock_guard<std::mutex> lock(m.lock);
  m.available = true;
  m.value = DefaultMetrics();
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return UiGetVirtualScreen().right;
    case SM_CYSCREEN:
      return UiGetVirtualScreen().bottom;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return 17;
    default:
      return 0;
  }
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
      return RGB(0, 120, 215);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
      return RGB(160, 160, 160);
    default:
      return RGB(0, 0, 0);
  }
}
