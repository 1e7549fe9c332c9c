#include "plugins/cadtools/KvKvCADSet.h"

#include <cwchar>
#include <string>

#include "platform/win/Profile.h"
#include "plugins/cadtools/CadToolsCommands.h"

int KvKvCADSet::s_decimalPlaces = -1;
double KvKvCADSet::s_textHeight = -1.0;

KvKvCADSet& KvKvCADSet::Instance() {
  static KvKvCADSet settings;
  return settings;
}

int KvKvCADSet::GetPzDecimalPlaces() {
  if (s_decimalPlaces != -1) return s_decimalPlaces;
  const std::wstring text = WinGetProfileString(cadtools::kSettingsSection, L"PZXSW", L"2");
  s_decimalPlaces = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
  return s_decimalPlaces;
}

double KvKvCADSet::GetPzTextHeight() {
  if (s_textHeight > 0) return s_textHeight;
  const std::wstring text = WinGetProfileString(cadtools::kSettingsSection, L"PzTxtH", L"12");
  s_textHeight = std::wcstod(text.c_str(), nullptr);
  return s_textHeight;
}

void KvKvCADSet::ResetCaches() {
  s_decimalPlaces = -1;
  s_textHeight = -1.0;
}
