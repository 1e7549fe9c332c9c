#include "kernel/desktop/IIntelliCmd.h"

#include "kernel/desktop/KvMessageManager.h"

IIntelliCmd::~IIntelliCmd() {
  if (KvMessageManager* manager = Kv::FindDocMessageManager(m_document))
    manager->UnRegistIntelliCmd(this);
}
