#pragma once
// Lets a compressed save return once its inner object stream is written, and its compression
// run on a thread of its own while the caller goes on with other work. The payload is one LZMA
// stream that a reader reads as one, so it cannot be cut into pieces compressed side by side;
// what can go on beside it is the caller's next step.
//
// While an object of this class lives on a thread, every compressed save (KvFileOpt::saveAs)
// made on that thread hands its compression over: the save writes the inner stream and opens
// the file beside the target as before (and fails at once when it cannot), then returns; the
// compression, and the rename over the target when every byte is on the disk, happen on the
// thread. A failed compression leaves the previous file as it was and no temporary file behind,
// as a save that fails does, and `wait` tells its status. A save or read of a target that is
// still being compressed first waits for that compression.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cadapi/runtime/QyDbTypes.h"

class KvFileCompressAhead {
 public:
  // `onThread` false: saves compress in turn, as without the object (where the process runs on
  // one processor, a thread of its own would only take turns with the caller, and the two
  // would drive each other's data out of the cache).
  explicit KvFileCompressAhead(bool onThread = MoreThanOneProcessor());
  KvFileCompressAhead(const KvFileCompressAhead&) = delete;
  KvFileCompressAhead& operator=(const KvFileCompressAhead&) = delete;
  // Waits for the compressions handed over; the thread's earlier object (if any) is current
  // again.
  ~KvFileCompressAhead();

  // Waits for every compression handed over so far: eOk, or the status of the first that failed
  // (as KvFileOpt::saveAs would have returned it), whose target `failedTarget` names.
  Qycore::ErrorStatus wait();
  const std::string& failedTarget() const { return m_failedTarget; }

  // The object of the calling thread that hands compressions over, or null.
  static KvFileCompressAhead* Current();
  static bool MoreThanOneProcessor();
  // Runs `compress` (a result of the LZMA encoder's kind, 0 for success) on a thread of its own.
  void hand(const std::string& target, std::function<int()> compress);
  // Waits for the compressions of `target` handed to any object of the calling thread; their
  // failure is kept for that object's `wait`.
  static void WaitFor(const std::string& target);

 private:
  struct Job {
    std::string target;
    int result = 0;
    std::thread thread;
  };
  void settle(Job& job);

  KvFileCompressAhead* m_outer;
  bool m_onThread;
  std::vector<std::unique_ptr<Job>> m_jobs;
  Qycore::ErrorStatus m_failure = Qycore::eOk;
  std::string m_failedTarget;
};
