/*
 * Finds the module through the address of its own function and makes it the current resource
 * source.
 */
#include "drawcore/core/CKvDrawLocalResource.h"

CKvDrawLocalResource::CKvDrawLocalResource() { AfxSetResourceHandle(ControlResources()); }

HINSTANCE CKvDrawLocalResource::ControlResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&ControlResources)));
  return own;
}
