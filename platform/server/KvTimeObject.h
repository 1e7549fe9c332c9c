#pragma once
// A lap stop-watch: each lap measures the time since the previous one.
#include <memory>

#include "platform/server/KvTime.h"

class KvTimeObject {
 public:
  KvTimeObject();
  virtual ~KvTimeObject();
  // Owns its start time: not copyable.
  KvTimeObject(const KvTimeObject&) = delete;
  KvTimeObject& operator=(const KvTimeObject&) = delete;

  // Starts the watch now.
  void ReSetTimer();
  // 0 before the first ReSetTimer; otherwise the milliseconds since the start, after
  // which the next lap starts now.
  double GetLastTimer();
  // When output is on, takes a lap and writes it to the diagnostic output.
  void OutLasetTimer(const char* name);
  static void SetOut(bool on);

  // Whether OutLasetTimer writes anything (true at load).
  static bool m_isOutTimer;

 private:
  std::unique_ptr<kv_timeval> m_start;
};
