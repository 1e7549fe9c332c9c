/*
 * Checks that the lock works before Init, nested within one thread, and between threads.
 */
#include "base/core/KvThreadLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(KvThreadLock, UsableBeforeInitialisationAndRecursive) {
  {
    KvThreadLock outer;  // no Init yet: the section is created on first use
    KvThreadLock inner;
  }
  KvThreadLock::Init();
  KvThreadLock::Init();
  // A plain long, so 4 * 10000 increments add up reliably only if the lock excludes the other
  // threads.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&counter] {
      for (int i = 0; i < 10000; ++i) {
        KvThreadLock lock;
        ++counter;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
