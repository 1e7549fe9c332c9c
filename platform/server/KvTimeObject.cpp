/*
 * Measures laps by keeping the start time on the heap; a null pointer means the watch was not
 * started, and one static switch governs the output of every watch.
 */
#include "platform/server/KvTimeObject.h"

#include "platform/server/KvPlatform.h"

bool KvTimeObject::m_isOutTimer = true;

KvTimeObject::KvTimeObject() = default;
KvTimeObject::~KvTimeObject() = default;

void KvTimeObject::ReSetTimer() {
  auto start = std::make_unique<kv_timeval>();
  KvTime::gettimeofdayCocos2d(start.get(), nullptr);
  m_start = std::move(start);
}

double KvTimeObject::GetLastTimer() {
  if (!m_start) return 0.0;
  kv_timeval now;
  KvTime::gettimeofdayCocos2d(&now, nullptr);
  const double lap = KvTime::timersubCocos2d(m_start.get(), &now);
  *m_start = now;
  return lap;
}

void KvTimeObject::OutLasetTimer(const char* name) {
  // Returning before the lap is taken leaves the start in place, so the next lap also covers the
  // silent time.
  if (!m_isOutTimer) return;
  const double lap = GetLastTimer();
  if (name != nullptr)
    Kv::BugEx("\n LasetTimer(%s) %f", name, lap);
  else
    Kv::BugEx("\n LasetTimer %f", lap);
}

void KvTimeObject::SetOut(bool on) { m_isOutTimer = on; }
