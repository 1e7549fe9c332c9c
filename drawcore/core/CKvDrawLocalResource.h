#pragma once
// The control library's resource scope: while one lives, the library's own resources are the
// current ones, so that its dialog templates, menus, bitmaps and strings are found instead of
// the host program's. The CAD API's scope keeps the handle current before and puts it back.
#include "cadapi/database/KvArxGuards.h"
#include "platform/win/Module.h"

class CKvDrawLocalResource : public CLocalResource {
 public:
  CKvDrawLocalResource();

  // The control library's own resource handle: the module that holds this code.
  static HINSTANCE ControlResources();
};
