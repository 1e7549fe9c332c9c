#pragma once
// A case that needs a process nothing ran in before it (a first start-up, a state before any
// start, a class tree no other case changed) joins its folder's test program and runs its body
// in a process of its own: the program runs itself again with a filter that picks the case
// alone, and the outer case passes when that run passes.
//
//   TEST(Start, KeepsTheFirstCallback) {
//     KV_IN_FRESH_PROCESS();
//     ... the body, run in the fresh process only ...
//   }
//
// The fixture's SetUp and TearDown run in both processes; only the body is the fresh one's.
// A program whose environment starts something skips it in the fresh run (IsFreshRun()).
namespace kvtest {

// In the fresh run of the current case: true, and the body goes on. Anywhere else: runs the
// case in a fresh process, records a failure when that run fails or never reaches the case,
// and gives false.
bool InFreshProcess();

// Whether this process is a fresh run made for one case.
bool IsFreshRun();

}  // namespace kvtest

#define KV_IN_FRESH_PROCESS()                \
  do {                                       \
    if (!::kvtest::InFreshProcess()) return; \
  } while (false)
