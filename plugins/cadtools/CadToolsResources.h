#pragma once
// The plug-in's own resources: its dialog templates, found through its module handle.
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace cadtools {

// The module that holds the plug-in's code (the test program when it links the objects).
HINSTANCE CadToolsResources();
// The write-block dialog's "no target" mark, white where it is transparent.
inline constexpr UINT kNoTargetBitmap = 15047;
// Registers the plug-in's dialog templates and pictures with its module; a second call changes
// nothing.
void RegisterCadToolsTemplates();

}  // namespace cadtools
