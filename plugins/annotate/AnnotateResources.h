#pragma once
// The plug-in's own resources: its dialog templates, found through its module handle.
#include "platform/win/Module.h"

namespace annotate {

// The module that holds the plug-in's code (the test program when it links the objects).
HINSTANCE AnnotateResources();
// Registers the plug-in's dialog templates and bitmaps with its module; a second call changes
// nothing.
void RegisterAnnotateTemplates();

}  // namespace annotate
