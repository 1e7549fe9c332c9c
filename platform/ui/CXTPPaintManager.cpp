#include "platform/ui/CXTPPaintManager.h"

#include <atomic>

namespace {
std::atomic<int> s_theme{xtpThemeOffice2000};
}  // namespace

void CXTPPaintManager::SetTheme(int theme) {
  s_theme = theme >= xtpThemeOffice2000 && theme <= xtpThemeWhidbey ? theme : xtpThemeOffice2000;
}

XTPPaintTheme CXTPPaintManager::GetCurrentTheme() {
  return static_cast<XTPPaintTheme>(s_theme.load());
}

void CXTPPaintManager::Done() { s_theme = xtpThemeOffice2000; }
