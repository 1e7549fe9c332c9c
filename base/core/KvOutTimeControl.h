#pragma once
// A time-out watch on the 32-bit tick count, and a plain millisecond stop-watch.
#include "platform/win/WinTypes.h"

class KvOutTimeControl {
 public:
  KvOutTimeControl(DWORD timeoutMs, bool enable);
  // Restarts the watch with the same length.
  void init();
  // True once more than the length has passed since the start; never when disabled. The
  // elapsed time is the unsigned difference of tick counts, so the counter's wrap is harmless.
  bool isOutTime();
  bool isEnable() const;
  DWORD getTimeLen() const;

 private:
  DWORD m_start;
  DWORD m_deadline;
  DWORD m_timeLen;
  bool m_enable;
};

class GetRunTime {
 public:
  GetRunTime();
  void init();
  // Milliseconds since the start (correct across the counter's wrap).
  DWORD get();

 private:
  DWORD m_start;
};
