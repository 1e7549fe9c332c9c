/*
 * Passes a release request on to the host held in KernelData, or answers 0 itself.
 */
#include "kernel/desktop/KvControlRelease.h"

#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"

int KvT::FreeOcx(KvDocBase* document) {
  IKernel* host = KernelData::Instance().m_host;
  if (host == nullptr || document == nullptr) return 0;
  return host->FreeOcxWindow(document);
}
