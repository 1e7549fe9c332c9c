#include "cadshell/cloud/KvCURL.h"

#include <curl/curl.h>

#include "drawcore/network/CMyUpFileCURL.h"
#include "platform/win/WinAddressRule.h"

namespace {

KvCURL* g_instance = nullptr;
std::atomic<long> g_connectSeconds{10};
std::atomic<long> g_transferSeconds{20};

size_t AppendText(char* data, size_t size, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

int StopOnFlag(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

CMyUpFileCURL::StopCheck CheckOf(const std::atomic<bool>* stop) {
  if (stop == nullptr) return {};
  return [stop] { return stop->load(); };
}

}  // namespace

KvCURL::KvCURL() = default;
KvCURL::~KvCURL() = default;

void KvCURL::Create() {
  if (g_instance == nullptr) g_instance = new KvCURL();
}

void KvCURL::Delete() {
  delete g_instance;
  g_instance = nullptr;
}

KvCURL* KvCURL::Get() { return g_instance; }

void KvCURL::SetTimeLimits(long connectSeconds, long transferSeconds) {
  g_connectSeconds = connectSeconds;
  g_transferSeconds = transferSeconds;
}

long KvCURL::TransferSeconds() { return g_transferSeconds; }
long KvCURL::ConnectSeconds() { return g_connectSeconds; }

bool KvCURL::GetToText(const std::string& url, std::string& text, const std::atomic<bool>* stop) {
  if (!WinAddressAllowed(url)) return false;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, TransferSeconds());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendText);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
  if (stop != nullptr) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopOnFlag);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
  } else {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
  }
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return code == CURLE_OK;
}

bool KvCURL::PostJson(const std::string& url, const std::string& json, std::string& output,
                      const std::atomic<bool>* stop) {
  return CMyUpFileCURL::PostJson(
      url, json, output,
      CMyUpFileCURL::PostLimits{ConnectSeconds(), TransferSeconds(), CheckOf(stop)});
}

bool KvCURL::CheckDownloadedFile(const std::string& path) {
  return CMyUpFileCURL::CheckDownloadedFile(path);
}

size_t KvCURL::WriteToFile(void* data, size_t size, size_t count, void* file) {
  if (file == nullptr || size == 0) return 0;
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}
