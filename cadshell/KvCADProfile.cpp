#include "cadshell/KvCADProfile.h"

#include <algorithm>

#include "cadshell/KvCADCommands.h"
#include "platform/win/Profile.h"

namespace {
constexpr const wchar_t* kOpenDirDefault = L"C:\\";
}  // namespace

CString KvCADProfile::OpenDir() {
  return CString(WinGetProfileString(KvCADCommands::kFolderSection, KvCADCommands::kFolderValue,
                                     kOpenDirDefault)
                     .c_str());
}

void KvCADProfile::RememberOpenDir(const CString& file) {
  // Either separator ends the folder: the dialogs answer native paths, older profiles hold
  // backslashes.
  const int last = std::max(file.ReverseFind(L'\\'), file.ReverseFind(L'/'));
  if (last < 0) return;
  WinWriteProfileString(KvCADCommands::kFolderSection, KvCADCommands::kFolderValue,
                        file.Left(last + 1).GetString());
}

bool KvCADProfile::IsEditMode() {
  return WinGetProfileInt(KvCADCommands::kUiSection, KvCADCommands::kEditModeValue, 1) == 1;
}

bool KvCADProfile::ShowRuler() {
  return WinGetProfileInt(KvCADCommands::kViewSection, KvCADCommands::kRulerValue, 0) == 1;
}

bool KvCADProfile::ShowScaleBar() {
  return WinGetProfileInt(KvCADCommands::kViewSection, KvCADCommands::kScaleBarValue, 1) == 1;
}
