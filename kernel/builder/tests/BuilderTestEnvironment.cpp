/*
 * Fills the shared kernel data with a host, scratch memory, fonts and vertex formats, and deletes
 * the host at the end.
 */
#include "kernel/builder/tests/BuilderTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/space/KvVBOObjectMakeFun.h"

namespace {

class Host : public IKernel {
 public:
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = KvKernelTest::kHostRed;
    green = KvKernelTest::kHostGreen;
    blue = KvKernelTest::kHostBlue;
  }
};

// The scratch block that the kernel's start-up asks for.
constexpr int32_t kTempMemoryBufferSize = 0x8000;

bool g_started = false;

}  // namespace

void KvKernelTest::StartBuilder() {
  if (g_started) return;
  // Set before the work, so a later call does nothing, even after a failed assertion or after
  // StopBuilder.
  g_started = true;
  KernelData& data = KernelData::Instance();
  data.m_host = new Host();
  // A failure returns from here at once, before the font manager and formats are set up.
  ASSERT_TRUE(data.m_tempMemoryBuffer->AllocBuffer(kTempMemoryBufferSize));
  data.m_shxFilesManager = std::make_shared<KvShxFilesManage>();
  data.m_shxFilesManager->Init();
  KvVBOObjectMakeFun::GetInstance().RegisterFormats();
}

void KvKernelTest::StopBuilder() {
  KernelData& data = KernelData::Instance();
  delete data.m_host;
  // Cleared so that a second call deletes null, which does nothing.
  data.m_host = nullptr;
}
