/*
 * Splits the performance counter into seconds and microseconds, and subtracts two such values in
 * milliseconds.
 */
#include "platform/server/KvTime.h"

#include "platform/win/Time.h"

int KvTime::gettimeofdayCocos2d(kv_timeval* tv, void* /*tz*/) {
  if (tv == nullptr) return 0;
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  // Keeps the divisions below from dividing by zero.
  const int64_t f = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
  const int64_t c = count.QuadPart;
  const int64_t seconds = c / f;
  tv->tv_sec = int32_t(seconds);
  // With f = 10000000 and c = 25000000, seconds is 2 and this is 2500000 - 2000000 = 500000.
  tv->tv_usec = int32_t(double(c) * 1000000.0 / double(f) - double(seconds) * 1000000.0);
  return 0;
}

double KvTime::timersubCocos2d(kv_timeval* start, kv_timeval* end) {
  if (start == nullptr || end == nullptr) return 0.0;
  return (double(end->tv_usec) / 1000.0 + double(end->tv_sec) * 1000.0) -
         (double(start->tv_usec) / 1000.0 + double(start->tv_sec) * 1000.0);
}
