/*
 * Builds the Win32 and run-time library time calls on the POSIX clocks. Tick counts and the
 * performance counter read the monotonic clock, which a change of the system's date does not set
 * back; dates read the wall clock. One locked TestClock can freeze or shift the tick counts, but
 * it leaves the performance counter, the dates and Sleep alone. CTime keeps only seconds and works
 * out its local parts anew at each getter call.
 */
#include "platform/win/Time.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <sys/time.h>
#include <thread>

namespace {

struct TestClock {
  std::mutex lock;
  bool frozen = false;
  ULONGLONG frozenValue = 0;
  LONGLONG offset = 0;
};

TestClock& testClock() {
  static TestClock c;
  return c;
}

ULONGLONG realMs() {
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // The rest of a millisecond is cut, not rounded: 5 s and 250999999 ns give 5250.
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec / 1000000);
}

void fill(SYSTEMTIME* st, const struct tm& t, long ms) {
  // struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The
  // weekday stays 0 for Sunday, while CTime::GetDayOfWeek gives 1.
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ms);
}

}  // namespace

ULONGLONG GetTickCount64() {
  TestClock& c = testClock();
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.frozen) return c.frozenValue;
  return static_cast<ULONGLONG>(static_cast<LONGLONG>(realMs()) + c.offset);
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void WinTestClockSet(ULONGLONG ms) {
  TestClock& c = testClock();
  std::lock_guard<std::mutex> guard(c.lock);
  c.frozen = true;
  c.frozenValue = ms;
}

void WinTestClockAdvance(LONGLONG ms) {
  TestClock& c = testClock();
  std::lock_guard<std::mutex> guard(c.lock);
  // A frozen clock moves its held value, a running one its offset. The signed sum lets a negative
  // step go back: frozen at 1000, a step of -200 gives 800.
  if (c.frozen)
    c.frozenValue = static_cast<ULONGLONG>(static_cast<LONGLONG>(c.frozenValue) + ms);
  else
    c.offset += ms;
}

void WinTestClockReset() {
  TestClock& c = testClock();
  std::lock_guard<std::mutex> guard(c.lock);
  c.frozen = false;
  // The offset must go too, or steps made while the clock ran would still shift the real time.
  c.offset = 0;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // One tick is 100 ns, to match QueryPerformanceFrequency: 2 s and 500 ns give 20000005.
  count->QuadPart = static_cast<LONGLONG>(ts.tv_sec) * 10000000LL + ts.tv_nsec / 100;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  frequency->QuadPart = 10000000LL;
  return TRUE;
}

void GetLocalTime(SYSTEMTIME* st) {
  if (st == nullptr) return;
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  ::localtime_r(&ts.tv_sec, &t);
  fill(st, t, ts.tv_nsec / 1000000);
}

void GetSystemTime(SYSTEMTIME* st) {
  if (st == nullptr) return;
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t;
  ::gmtime_r(&ts.tv_sec, &t);
  fill(st, t, ts.tv_nsec / 1000000);
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0xFFFFFFFFu) milliseconds = 0x7FFFFFFF;  // INFINITE: as long as it gets
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

__time64_t _time64(__time64_t* out) {
  __time64_t t = static_cast<__time64_t>(::time(nullptr));
  if (out != nullptr) *out = t;
  return t;
}

int _localtime64_s(struct tm* out, const __time64_t* t) {
  if (out == nullptr) return EINVAL;
  if (t == nullptr || *t < 0) {
    std::memset(out, 0xFF, sizeof *out);  // as the run-time library marks a failed call
    return EINVAL;
  }
  time_t tt = static_cast<time_t>(*t);
  if (::localtime_r(&tt, out) == nullptr) return EINVAL;
  return 0;
}

struct tm* _localtime64(const __time64_t* t) {
  // The next call on the same thread overwrites this record, so a caller that needs it longer must
  // copy it.
  thread_local struct tm result;
  return _localtime64_s(&result, t) == 0 ? &result : nullptr;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value lets mktime find out whether summer time holds on that date. mktime also
  // carries parts that are out of range, so month 14 of 2023 becomes February 2024.
  t.tm_isdst = -1;
  m_time = static_cast<__time64_t>(::mktime(&t));
}

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

struct tm CTime::local() const {
  struct tm t = {};
  time_t tt = static_cast<time_t>(m_time);
  ::localtime_r(&tt, &t);
  return t;
}

int CTime::GetYear() const { return local().tm_year + 1900; }
int CTime::GetMonth() const { return local().tm_mon + 1; }
int CTime::GetDay() const { return local().tm_mday; }
int CTime::GetHour() const { return local().tm_hour; }
int CTime::GetMinute() const { return local().tm_min; }
int CTime::GetSecond() const { return local().tm_sec; }
int CTime::GetDayOfWeek() const { return local().tm_wday + 1; }
