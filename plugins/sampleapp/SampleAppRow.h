#pragma once
// One name the sample plug-in registers: a custom function of group "Samplesampleapp" or a
// command of group "sampleapp", with its callback. A row whose callback is still null belongs to
// a feature that is not built yet: it keeps its place in the order and is not registered.
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"

namespace sampleapp {

struct SampleAppRow {
  enum Kind { kFunction, kCommand };
  const TCHAR* name;
  Kind kind;
  KvCustomFunction function;
  QyRxFunctionPtr command;
};

// The group of the custom functions and the group of the commands.
extern const TCHAR* const kFunctionGroup;
extern const TCHAR* const kCommandGroup;

// Every row, in registration order.
const std::vector<SampleAppRow>& SampleAppRows();

}  // namespace sampleapp
