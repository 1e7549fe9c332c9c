#pragma once
// Waiting in a test for something another process or thread does.
#include <chrono>
#include <functional>
#include <thread>

namespace kvtest {

// Looks again every 50 ms, `tries` times (200: some 10 s), and once more at the end.
inline bool WaitFor(const std::function<bool()>& done, int tries = 200) {
  for (int i = 0; i < tries; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

}  // namespace kvtest
