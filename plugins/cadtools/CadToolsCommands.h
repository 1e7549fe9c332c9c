#pragma once
// The plug-in's table of commands, in the order they are registered: each row's group, name
// (global and local alike) and flags, with the callback that runs it.
#include <cstdint>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"

namespace cadtools {

inline constexpr const TCHAR* kToolsGroup = _T("KvCADToolsCommand");
inline constexpr const TCHAR* kCloudGroup = _T("KvCloud");
// Where the help command's web address is kept. It has no default: the site is whatever the
// installation sets there.
inline constexpr const wchar_t* kSettingsSection = L"APPSET";
inline constexpr const wchar_t* kHelpAddressKey = L"HelpAddress";

struct CadToolsCommand {
  const TCHAR* group;
  const TCHAR* name;
  int32_t flags;
  QyRxFunctionPtr callback;
};

const std::vector<CadToolsCommand>& CadToolsCommands();

}  // namespace cadtools
