#pragma once
// The desktop program's simple requests to its servers: a text fetched into memory, a JSON text
// posted, and the callbacks and check of a downloaded file. Every request has a time limit and
// a connect limit, and ends early when the caller's stop flag is set (seen at the transfer's
// next progress report, within about a second). Addresses pass the network rule first: an
// address it refuses makes no request. The operations run on any thread and share nothing but
// the transfer library.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <string>

class KvCURL {
 public:
  // Makes the process-wide object when there is none; Delete ends it (the program's exit).
  static void Create();
  static void Delete();
  static KvCURL* Get();

  virtual ~KvCURL();
  KvCURL(const KvCURL&) = delete;
  KvCURL& operator=(const KvCURL&) = delete;

  // Appends the body of a GET of the address to the text; true when the transfer ended well
  // (whatever status the server gave).
  static bool GetToText(const std::string& url, std::string& text,
                        const std::atomic<bool>* stop = nullptr);
  // Posts the JSON text with the header "Content-Type:application/json;charset=UTF-8"; every
  // piece of the answer is written to the output followed by a line break. False for an empty
  // text, a refused address or a failed, timed-out or stopped transfer.
  static bool PostJson(const std::string& url, const std::string& json, std::string& output,
                       const std::atomic<bool>* stop = nullptr);
  // A downloaded file is usable when it exists and its first line (at most 10240 bytes) is not
  // a "Not Found" page.
  static bool CheckDownloadedFile(const std::string& path);
  // The write callback of file downloads: writes the bytes to the open file (a FILE*) and
  // gives the count written, so that a short write ends the transfer.
  static size_t WriteToFile(void* data, size_t size, size_t count, void* file);

  // The longest a request may take (20 s) and its connect (10 s); tests shorten them.
  static void SetTimeLimits(long connectSeconds, long transferSeconds);
  static long TransferSeconds();
  static long ConnectSeconds();

 private:
  KvCURL();
};
