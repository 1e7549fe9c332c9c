#include "platform/net/NetTransfer.h"

#include <algorithm>
#include <mutex>

#include "platform/net/CInternetException.h"
#include "platform/win/CodePage.h"

namespace {

// The library's global set-up is not safe against other threads; do it once, before the first
// handle of any session.
void NetGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string NetUtf8(const CString& text) {
#ifdef KV_SERVER_FAMILY
  return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
#else
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
#endif
}

void NetApplySession(CURL* curl, const NetTimes& times, const std::string& agent,
                     char* errorBuffer) {
  NetGlobalInit();
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  errorBuffer[0] = 0;
  // Peers are always checked: nothing in this layer turns that off.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  if (times.connectMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, times.connectMs);
  // A transfer that moves nothing for the longer of the send and receive times is given up, so
  // that a silent peer cannot hold the caller for ever.
  const long stallMs = std::max(times.sendMs > 0 ? times.sendMs : kDefaultStallMs,
                                times.receiveMs > 0 ? times.receiveMs : kDefaultStallMs);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, stallMs / 1000));
  if (times.direct) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
}

void NetThrowTransfer(CURLcode code, const char* errorBuffer) {
  const char* text =
      errorBuffer != nullptr && errorBuffer[0] != 0 ? errorBuffer : curl_easy_strerror(code);
  AfxThrowInternetException(CInternetException::kTransferBase + static_cast<DWORD>(code),
                            CString(text));
}
