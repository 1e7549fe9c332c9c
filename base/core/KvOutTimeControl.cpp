/*
 * Measures elapsed milliseconds as unsigned differences of the 32-bit tick count, either against a
 * set length or as a bare reading.
 */
#include "base/core/KvOutTimeControl.h"

#include "platform/win/Time.h"

KvOutTimeControl::KvOutTimeControl(DWORD timeoutMs, bool enable)
    : m_start(0), m_deadline(0), m_timeLen(timeoutMs), m_enable(enable) {
  init();
}

void KvOutTimeControl::init() {
  m_start = GetTickCount();
  m_deadline = m_start + m_timeLen;  // modulo 2^32
}

bool KvOutTimeControl::isOutTime() {
  if (!m_enable) return false;
  // A start of 0xFFFFFFF0 and a count of 0x10 give 0x20, 32 ms.
  const DWORD elapsed = GetTickCount() - m_start;
  return elapsed > m_timeLen;
}

bool KvOutTimeControl::isEnable() const { return m_enable; }

DWORD KvOutTimeControl::getTimeLen() const { return m_timeLen; }

GetRunTime::GetRunTime() : m_start(GetTickCount()) {}

void GetRunTime::init() { m_start = GetTickCount(); }

DWORD GetRunTime::get() { return GetTickCount() - m_start; }
