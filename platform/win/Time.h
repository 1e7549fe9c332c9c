#pragma once
// Clocks and dates: the tick counts (with a test clock), the performance counter, local and
// system time, Sleep, the run-time library's 64-bit time calls and a small CTime.
#include "platform/win/WinTypes.h"

#include <compare>
#include <ctime>

using __time64_t = int64_t;

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// Milliseconds of a monotonic clock; GetTickCount wraps at 2^32 like the Windows one.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// Test clock. WinTestClockSet freezes the tick clock at `ms` (it moves only with
// WinTestClockAdvance); WinTestClockAdvance moves the clock, frozen or running; WinTestClockReset
// returns to the real clock.
void WinTestClockSet(ULONGLONG ms);
void WinTestClockAdvance(LONGLONG ms);
void WinTestClockReset();

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);  // 10 MHz

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);  // UTC
void Sleep(DWORD milliseconds);

__time64_t _time64(__time64_t* out);
// The local time of t in a per-thread record; null when t cannot be represented.
struct tm* _localtime64(const __time64_t* t);
int _localtime64_s(struct tm* out, const __time64_t* t);

// MFC's CTime: seconds since 1970 with local-time parts.
class CTime {
 public:
  CTime() = default;
  CTime(__time64_t t) : m_time(t) {}
  CTime(int year, int month, int day, int hour, int minute, int second);  // local time
  static CTime GetCurrentTime();
  __time64_t GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  bool operator==(const CTime& o) const { return m_time == o.m_time; }
  auto operator<=>(const CTime& o) const { return m_time <=> o.m_time; }

 private:
  struct tm local() const;
  __time64_t m_time = 0;
};
