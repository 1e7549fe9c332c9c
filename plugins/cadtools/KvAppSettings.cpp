#include "plugins/cadtools/KvAppSettings.h"

#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadshell/public/KvCAD.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/KvKvCADSet.h"

namespace cadtools {
namespace {

// A colour stored as unsigned decimal text; anything else is colour 0.
COLORREF StoredColor(const wchar_t* key) {
  const std::wstring text = WinGetProfileString(kSettingsSection, key, L"0");
  return static_cast<COLORREF>(std::wcstoul(text.c_str(), nullptr, 10));
}

bool IsFolder(const CString& folder) {
  if (folder.IsEmpty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(
      WinNativePath(std::wstring_view(folder.GetString(), folder.GetLength())), error);
}

}  // namespace

int CrossHairLength(int cursorSize) { return cursorSize == 100 ? 0 : (cursorSize + 1) * 5; }

void applyAppSettings() {
  const COLORREF view = StoredColor(L"BKColor");
  const COLORREF layout = StoredColor(L"LYColor");
  const bool fixedIcon = WinGetProfileInt(kSettingsSection, L"ConSurPos", 0) != 0;
  const int cross = CrossHairLength(WinGetProfileInt(kSettingsSection, L"ConSurSize", 30));
  const int pickBox = WinGetProfileInt(kSettingsSection, L"PickRect", 6);
  CString shx(WinGetProfileString(kSettingsSection, L"ShxPath", L"").c_str());
  if (!IsFolder(shx)) shx.Empty();
  std::vector<COcxDlg*> controls;
  KvCAD::GetAllKvDraw(controls);
  (void)KvDraw::SetViewColor(nullptr, view, true);
  for (COcxDlg* control : controls) (void)KvDraw::SetViewColor(control, view, true);
  KvDraw::SetFixedPosDrawCoord(nullptr, fixedIcon);
  for (COcxDlg* control : controls) KvDraw::SetFixedPosDrawCoord(control, fixedIcon);
  (void)KvDraw::SetCursorCrossLong(nullptr, cross, false);
  for (COcxDlg* control : controls) (void)KvDraw::SetCursorCrossLong(control, cross, true);
  KvDraw::SetLayoutViewColor(layout, true);
  KvDraw::AddExtShxPath(shx);
  (void)KvDraw::SetCursorPickRect(KvDraw::GetCurOcxHandle(), pickBox);
  Kv::SetDrawLayoutBackground(WinGetProfileInt(kSettingsSection, L"IsDrawLayoutBackground", 1) ==
                              1);
  KvDraw::EnableLogNew(KvDraw::GetProfileBOOL(_T("IsEnableLog"), 0) != 0);
}

bool StoreAnnotationHeight(const CString& text, CString& stored) {
  if (!KvDraw::IsNumerical(text)) return false;
  double height = std::wcstod(text.GetString(), nullptr);
  if (height <= 0) height = 1;
  if (height > 100) height = 100;
  stored.Format(_T("%.2f"), height);
  KvKvCADSet::ResetCaches();
  WinWriteProfileString(kSettingsSection, L"PzTxtH", stored.GetString());
  return true;
}

}  // namespace cadtools
