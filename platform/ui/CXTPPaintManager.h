#pragma once
// The kit's paint manager: the paint theme every bar of the process is drawn in. The plain look
// has one look for every theme; the theme is kept for those who ask for it.
enum XTPPaintTheme {
  xtpThemeOffice2000 = 0,
  xtpThemeOfficeXP = 1,
  xtpThemeOffice2003 = 2,
  xtpThemeNativeWinXP = 3,
  xtpThemeWhidbey = 4,
};

class CXTPPaintManager {
 public:
  // Themes the kit does not know give the first one.
  static void SetTheme(int theme);
  static XTPPaintTheme GetCurrentTheme();
  // Releases the paint manager at shut-down: the theme goes back to the first one.
  static void Done();
};
