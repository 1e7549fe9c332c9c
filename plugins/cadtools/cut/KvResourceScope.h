#pragma once
// The plug-in's resources made current for the scope's life: the handle is popped however the
// scope is left.
#include "cadapi/editor/QyApDocManager.h"
#include "plugins/cadtools/CadToolsResources.h"

class KvResourceScope {
 public:
  KvResourceScope() : m_manager(Kv::qyDocManager()) {
    if (m_manager != nullptr) m_manager->pushResourceHandle(cadtools::CadToolsResources());
  }
  ~KvResourceScope() {
    if (m_manager != nullptr) m_manager->popResourceHandle();
  }
  KvResourceScope(const KvResourceScope&) = delete;
  KvResourceScope& operator=(const KvResourceScope&) = delete;

 private:
  QyApDocManager* m_manager;
};
