#pragma once
// Time values with microsecond resolution taken from the performance counter.
#include <cstdint>

struct kv_timeval {
  int32_t tv_sec;   // seconds
  int32_t tv_usec;  // microseconds within that second

  kv_timeval() : tv_sec(0), tv_usec(0) {}
};

class KvTime {
 public:
  KvTime() = default;
  KvTime(const KvTime&) = default;
  KvTime& operator=(const KvTime&) = default;
  KvTime& operator=(KvTime&&) = default;

  // Fills `tv` (when not null) with the current performance-counter time; `tz` is not
  // used. Always 0.
  static int gettimeofdayCocos2d(kv_timeval* tv, void* tz);
  // Milliseconds from `start` to `end`; 0 when either is null.
  static double timersubCocos2d(kv_timeval* start, kv_timeval* end);
};
