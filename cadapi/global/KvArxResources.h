#pragma once
// The library's own resources: the pictures it enters into the window stand-in's resource table
// of its module when it loads (the API's application icon, resource 5) and takes out when it
// unloads. Desktop family only.
#include "platform/ui/UiResources.h"

namespace Kv {
// The instance handle of the library's module, which holds its resources.
HINSTANCE ArxModuleInstance();
// The picture of the application icon as the library carries it (32 x 32).
UiImage ArxIconPicture();
}  // namespace Kv
