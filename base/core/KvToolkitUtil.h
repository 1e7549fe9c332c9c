#pragma once
// The three utility classes of the user-interface toolkit that the library exports, in their
// least form: the system version, a module handle holder, and one monitor whose work area is a
// setting of the process.
#include "platform/win/WinTypes.h"

class CMySystemVersion {
 public:
  CMySystemVersion();
  virtual ~CMySystemVersion();
};

class CMyModuleHandle {
 public:
  CMyModuleHandle();
  virtual ~CMyModuleHandle();
  CMyModuleHandle(const CMyModuleHandle&) = delete;
  CMyModuleHandle& operator=(const CMyModuleHandle&) = delete;
};

class CMyMultiMonitor {
 public:
  CMyMultiMonitor();
  virtual ~CMyMultiMonitor();

  // The work area (left, top, right, bottom, screen coordinates) of the monitor under the
  // cursor: the one monitor of the process.
  RECT GetWorkArea();

  // The setting: 0, 0, 1920, 1080 until it is set.
  static void SetWorkArea(const RECT& area);
};

// The process-wide instances, created on first use.
CMySystemVersion* MySystemVersion();
CMyMultiMonitor* MyMultiMonitor();
