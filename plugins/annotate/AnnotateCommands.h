#pragma once
// The plug-in's table of commands, in the order they are registered: each row's group, name
// (global and local alike) and flags, with the callback that runs it.
#include <cstdint>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"

namespace annotate {

inline constexpr const TCHAR* kEditGroup = _T("KvEditCommands");
// The layer tool's commands; the plug-in never removes them.
inline constexpr const TCHAR* kLayerToolGroup = _T("sampleapp");

struct AnnotateCommand {
  const TCHAR* group;
  const TCHAR* name;
  int32_t flags;
  QyRxFunctionPtr callback;
};

const std::vector<AnnotateCommand>& AnnotateCommands();

// Turns the dimension layer of the current drawing on, so that a dimension is never made on a
// hidden layer; a layer that cannot be opened is left as it is.
void ShowDimensionLayer();
// Kv_HideAnno: the dimension layer on when it is off, off when it is on, saying which.
void HideAnnoCommand();
// Kv_ShowAnnotation: the "测量" tool bar shown when hidden, hidden when shown.
void ShowAnnotationCommand();
// Kv_FixLength: nothing.
void FixLengthCommand();

}  // namespace annotate
