#pragma once
// The plug-in's table of commands, in the order they are registered: each row's group, name
// (global and local alike) and flags, with the callback that runs it. A row without a group is
// a step of the load that runs at its place between the commands.
#include <cstdint>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"

namespace cadtools {

inline constexpr const TCHAR* kToolsGroup = _T("KvCADToolsCommand");
inline constexpr const TCHAR* kCloudGroup = _T("KvCloud");
inline constexpr const TCHAR* kPropertyGroup = _T("KvPropertyEditor");
// Where the help command's web address is kept. It has no default: the site is whatever the
// installation sets there.
inline constexpr const wchar_t* kSettingsSection = L"APPSET";
inline constexpr const wchar_t* kHelpAddressKey = L"HelpAddress";

struct CadToolsCommand {
  const TCHAR* group;  // null: a load step, `callback` runs in its place
  const TCHAR* name;
  int32_t flags;
  QyRxFunctionPtr callback;
};

const std::vector<CadToolsCommand>& CadToolsCommands();
// Registers the table's commands and runs its steps, in the table's order.
void RegisterCadToolsCommands(QyEdCommandStack& stack);

}  // namespace cadtools
