/*
 * Keeps one work-area rectangle for the process behind a mutex, and hands out single instances of
 * two toolkit classes.
 */
#include "base/core/KvToolkitUtil.h"

#include <mutex>

namespace {
std::mutex s_areaLock;
RECT s_workArea = {0, 0, 1920, 1080};
}  // namespace

CMySystemVersion::CMySystemVersion() = default;
CMySystemVersion::~CMySystemVersion() = default;

CMyModuleHandle::CMyModuleHandle() = default;
CMyModuleHandle::~CMyModuleHandle() = default;

CMyMultiMonitor::CMyMultiMonitor() = default;
CMyMultiMonitor::~CMyMultiMonitor() = default;

RECT CMyMultiMonitor::GetWorkArea() {
  // The rectangle is copied out under the lock, so a reader cannot see a half-written SetWorkArea.
  std::lock_guard<std::mutex> lock(s_areaLock);
  return s_workArea;
}

void CMyMultiMonitor::SetWorkArea(const RECT& area) {
  std::lock_guard<std::mutex> lock(s_areaLock);
  s_workArea = area;
}

CMySystemVersion* MySystemVersion() {
  static CMySystemVersion instance;
  return &instance;
}

CMyMultiMonitor* MyMultiMonitor() {
  static CMyMultiMonitor instance;
  return &instance;
}
