#include "drawcore/control/KvDrawCallbacks.h"

#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/KvDrawIKvArx.h"
#include "kernel/core/KernelData.h"

// The kernel keeps its host until it shuts down and takes one only while it holds none: an
// object made for a kernel that holds one would be neither kept nor freed.
IKernel* KvDrawCallbacks::MakeKernelInterface() {
  return KernelData::Instance().m_host != nullptr ? nullptr : new KernelInterface;
}

// The CAD API keeps the first object it is given for the life of the process and ignores any
// later one, so the control makes one only.
IKvArx* KvDrawCallbacks::MakeArxInterface() {
  static IKvArx* const arx = new KvDrawIKvArx;
  return arx;
}

KvDrawCallbacks& KvDrawCallbacks::Get() {
  static KvDrawCallbacks callbacks;
  return callbacks;
}
