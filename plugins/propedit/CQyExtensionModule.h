#pragma once
// The plug-in's own module: its instance handle, where its dialog templates and pictures are
// found, and the resource handle that was current when it attached. A library has no attach
// call of its own here, so the load message attaches it.
#include "platform/win/WinTypes.h"

namespace KvPropEdit {

class CQyExtensionModule {
 public:
  // The plug-in's one module object.
  static CQyExtensionModule& Get();

  // False when the module is attached already; otherwise keeps the current resource handle and
  // the instance and marks the module attached.
  bool Attach(HINSTANCE instance);
  void Detach();

  bool attached() const { return m_attached; }
  HINSTANCE defaultResource() const { return m_defaultResource; }
  HINSTANCE moduleResource() const { return m_moduleResource; }

 private:
  bool m_attached = false;
  HINSTANCE m_defaultResource = nullptr;
  HINSTANCE m_moduleResource = nullptr;
};

// Makes the module's resources current on the document manager for the scope, so that its
// dialogs and pictures are found, and gives the previous ones back however the scope ends.
class KvModuleResourceScope {
 public:
  KvModuleResourceScope();
  ~KvModuleResourceScope();
  KvModuleResourceScope(const KvModuleResourceScope&) = delete;
  KvModuleResourceScope& operator=(const KvModuleResourceScope&) = delete;

 private:
  bool m_pushed = false;
};

}  // namespace KvPropEdit
