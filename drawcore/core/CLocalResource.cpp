#include "drawcore/core/CLocalResource.h"

CLocalResource::CLocalResource() : m_saved(AfxGetResourceHandle()) {
  AfxSetResourceHandle(ControlResources());
}

CLocalResource::~CLocalResource() { AfxSetResourceHandle(m_saved); }

HINSTANCE CLocalResource::ControlResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&ControlResources)));
  return own;
}
