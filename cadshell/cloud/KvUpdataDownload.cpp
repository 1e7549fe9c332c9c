#include "cadshell/cloud/KvUpdataDownload.h"

#include <curl/curl.h>

#include "cadshell/cloud/KvCURL.h"
#include "platform/win/WinAddressRule.h"

namespace {

struct Watch {
  const std::atomic<bool>* stop;
  const KvUpdataDownload::Progress* progress;
  bool stopped = false;
};

int Report(void* data, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  Watch& watch = *static_cast<Watch*>(data);
  if ((watch.stop != nullptr && watch.stop->load()) ||
      (*watch.progress && !(*watch.progress)(total, received))) {
    watch.stopped = true;
    return 1;
  }
  return 0;
}

}  // namespace

KvUpdataDownload::Result KvUpdataDownload::Get(const std::string& url, std::FILE* file,
                                               const std::atomic<bool>* stop,
                                               const Progress& progress) {
  if (url.empty() || !WinAddressAllowed(url)) return Result::kFailed;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return Result::kFailed;
  Watch watch{stop, &progress};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, KvCURL::TransferSeconds());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, KvCURL::ConnectSeconds());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KvCURL::WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Report);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
  long status = 0;
  const bool done = curl_easy_perform(curl) == CURLE_OK &&
                    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
  curl_easy_cleanup(curl);
  if (watch.stopped) return Result::kStopped;
  return done && status == 200 ? Result::kDone : Result::kFailed;
}
