#pragma once
// A GET of an address into an open file for the update: peers verified, the request's time
// limits, and a progress report that may end the transfer. Only a finished transfer that the
// server answered with 200 counts: an error page is never taken for the file.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class KvUpdataDownload {
 public:
  // Called with the total length (0 while unknown) and the bytes received so far; answers
  // false to end the transfer.
  using Progress = std::function<bool(std::int64_t total, std::int64_t received)>;
  enum class Result { kDone, kFailed, kStopped };

  // Nothing is asked for an address the network rule refuses.
  static Result Get(const std::string& url, std::FILE* file, const std::atomic<bool>* stop,
                    const Progress& progress = {});
};
