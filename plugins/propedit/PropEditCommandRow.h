#pragma once
// The property editor's commands as they are registered, in their order, and the custom
// function the drawing control calls to edit a multi-line text.
#include <cstdint>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"

namespace KvPropEdit {

struct PropEditCommandRow {
  const TCHAR* name;  // global and local name alike
  int32_t flags;
  QyRxFunctionPtr function;
};

// Leaves the current selection in place around the command, so the palette keeps showing it.
constexpr int32_t kKeepSelection = 0x8000000;
// The command takes an argument list.
constexpr int32_t kTakesArguments = 0x4000000;
// The command runs without the in-command mark.
constexpr int32_t kNoCommandMark = 0x1000000;

extern const TCHAR* const kCommandGroup;
extern const TCHAR* const kFunctionGroup;
extern const TCHAR* const kShowMTextDialogName;

const std::vector<PropEditCommandRow>& PropEditCommandRows();

// Registers every command of the table and the custom function; a registration that is
// already there is kept.
void RegisterPropEditCommands();

}  // namespace KvPropEdit
