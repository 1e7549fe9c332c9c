#pragma once
// The resource scope: while one lives, the control library's own resources are the current
// ones, so that its dialog templates, menus, bitmaps and strings are found instead of the host
// program's. The resource handle current before is put back when it ends.
#include "platform/win/Module.h"

class CLocalResource {
 public:
  CLocalResource();
  ~CLocalResource();
  CLocalResource(const CLocalResource&) = delete;
  CLocalResource& operator=(const CLocalResource&) = delete;

  // The control library's own resource handle: the module that holds this code.
  static HINSTANCE ControlResources();

 private:
  HINSTANCE m_saved;
};
