#include "plugins/propedit/CQyExtensionModule.h"

#include "cadapi/editor/QyApDocManager.h"
#include "platform/win/Module.h"
#include "plugins/propedit/PropEditDialogTemplates.h"

namespace KvPropEdit {

CQyExtensionModule& CQyExtensionModule::Get() {
  static CQyExtensionModule module;
  return module;
}

bool CQyExtensionModule::Attach(HINSTANCE instance) {
  if (m_attached) return false;
  m_defaultResource = AfxGetResourceHandle();
  m_moduleResource = instance;
  m_attached = true;
  return true;
}

void CQyExtensionModule::Detach() { m_attached = false; }

KvModuleResourceScope::KvModuleResourceScope() {
  if (QyApDocManager* manager = Kv::qyDocManager()) {
    // Before the load message attaches the module (a test linking its objects), the module
    // that holds this code is its own all the same.
    const CQyExtensionModule& module = CQyExtensionModule::Get();
    manager->pushResourceHandle(module.attached() ? module.moduleResource()
                                                  : PropEditDialogTemplates::Resources());
    m_pushed = true;
  }
}

KvModuleResourceScope::~KvModuleResourceScope() {
  if (!m_pushed) return;
  if (QyApDocManager* manager = Kv::qyDocManager()) manager->popResourceHandle();
}

}  // namespace KvPropEdit
