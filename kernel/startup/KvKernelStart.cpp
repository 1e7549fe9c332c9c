#include "kernel/startup/KvKernelStart.h"

#include <memory>

#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvLog.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/space/KvVBOObjectMakeFun.h"
#include "kernel/units/KvGraphUnitBaseMakeFun.h"

namespace {
// The scratch block every start-up asks for.
constexpr int32_t kTempMemoryBufferSize = 0x8000;
}  // namespace

namespace Kv {

void InitKernel(IKernel* host) {
  KernelData& data = KernelData::Instance();
  // A start after a shut-down takes its host as the first start did; while a host is held the
  // object passed stays the caller's.
  if (data.m_host == nullptr) data.m_host = host;
  // The fonts, the kinds and the formats are made once per process.
  if (data.m_started) return;
  if (!data.m_tempMemoryBuffer->AllocBuffer(kTempMemoryBufferSize))
    Kv::ErrObj().Out(_T("%s"), _T("AllocBuffer failed"));
  // The record keeps the manager until the library unloads; it is made here, where its type
  // is known, so that the record needs only its name.
  data.m_shxFilesManager = std::make_shared<KvShxFilesManage>();
  data.m_shxFilesManager->Init();
  KvGraphUnitBaseMakeFun::GetInstance().RegisterKinds();
  KvVBOObjectMakeFun::GetInstance().RegisterFormats();
  data.m_started = true;
}

void UnInitKernel() {
  KernelData& data = KernelData::Instance();
  IKernel* host = data.m_host;
  data.m_host = nullptr;
  delete host;
}

}  // namespace Kv
