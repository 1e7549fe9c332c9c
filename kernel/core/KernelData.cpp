#include "kernel/core/KernelData.h"

#include "kernel/core/KvLog.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvTempMemoryBuffer.h"

KernelData::KernelData()
    : m_activeDoc(nullptr),
      m_systemEventManager(new KvSystemEventManager()),
      m_runStatus(Kv::kRunStatusStart),
      m_codePage(936),
      m_tempMemoryBuffer(new KvTempMemoryBuffer()),
      m_bufferDir("kvbuf"),
      m_log(new KvLog()),
      m_defaultCursorRectWidth(2.0f),
      m_defaultCursorCrossLong(0),
      m_host(nullptr),
      m_shxDir("fonts"),
      m_started(false) {}

KernelData::~KernelData() {
  m_shxFilesManager.reset();
  delete m_systemEventManager;
  m_systemEventManager = nullptr;
  delete m_tempMemoryBuffer;
  m_tempMemoryBuffer = nullptr;
  delete m_log;
  m_log = nullptr;
  // The host interface is not destroyed here: its code lives in the host's library, which
  // may be gone by the time this library unloads. Kv::UnInitKernel releases it.
}

KernelData& KernelData::Instance() {
  static KernelData data;
  return data;
}

namespace {
// Makes the record when the library loads, before any caller reaches it.
const KernelData& g_kernelDataAtLoad = KernelData::Instance();
}  // namespace
