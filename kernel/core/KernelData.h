#pragma once
// The one process-wide record of kernel state. It exists from the moment the library is loaded
// until it is unloaded; Kv's functions (KvKernel.h) read and change it.
#include <memory>
#include <string>
#include <vector>

#include "kernel/core/KvKernel.h"

class IKernel;
class KvDocBase;
class KvLog;
class KvShxFilesManage;
class KvSystemEventManager;
class KvTempMemoryBuffer;

class KernelData {
 public:
  KernelData();
  virtual ~KernelData();
  KernelData(const KernelData&) = delete;
  KernelData& operator=(const KernelData&) = delete;

  // The library's record, made when the library loads.
  static KernelData& Instance();

  KvDocBase* m_activeDoc;
  // Made by the start-up; shared ownership lets the record release it without knowing the type.
  std::shared_ptr<KvShxFilesManage> m_shxFilesManager;
  KvSystemEventManager* m_systemEventManager;
  Kv::RunStatus m_runStatus;
  int32_t m_codePage;
  KvTempMemoryBuffer* m_tempMemoryBuffer;
  std::string m_workDir;
  std::string m_bufferDir;
  KvLog* m_log;
  float m_defaultCursorRectWidth;
  int m_defaultCursorCrossLong;
  IKernel* m_host;
  std::string m_shxDir;
  // A folder of SHX files the host names in place of the one below the library folder; empty
  // until it names one.
  std::string m_shxFileDir;
  std::vector<std::string> m_extShxPaths;
  // Set by the first start-up; never cleared.
  bool m_started;
};
