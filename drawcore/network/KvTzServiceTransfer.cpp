#include "drawcore/network/KvTzServiceTransfer.h"

#include <curl/curl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kQuestionSeconds = 60;
// A transfer that moves less than a byte a second for this long has stalled.
constexpr long kStallSeconds = 30;
// The first line of a download is looked at up to this many bytes.
constexpr size_t kFirstLineLimit = 10240;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

using Easy = std::unique_ptr<CURL, void (*)(CURL*)>;

int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* stopped = static_cast<const KvTzServiceTransfer::StopTest*>(data);
  return (*stopped && (*stopped)()) ? 1 : 0;
}

size_t AppendText(char* bytes, size_t size, size_t count, void* data) {
  static_cast<std::string*>(data)->append(bytes, size * count);
  return size * count;
}

// A handle with the limits every transfer of the service keeps.
Easy Open(const std::string& url, const KvTzServiceTransfer::StopTest& stopped) {
  GlobalInit();
  Easy easy(curl_easy_init(), &curl_easy_cleanup);
  if (!easy) return easy;
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<KvTzServiceTransfer::StopTest*>(&stopped));
  return easy;
}

long Status(CURL* h) {
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

struct DownloadSink {
  FILE* file = nullptr;
  std::string firstLine;
  bool lineDone = false;
};

size_t WriteDownload(char* bytes, size_t size, size_t count, void* data) {
  auto* sink = static_cast<DownloadSink*>(data);
  const size_t n = size * count;
  for (size_t i = 0; i < n && !sink->lineDone; ++i) {
    if (bytes[i] == '\n' || sink->firstLine.size() >= kFirstLineLimit) {
      sink->lineDone = true;
    } else {
      sink->firstLine += bytes[i];
    }
  }
  return std::fwrite(bytes, 1, n, sink->file);
}

}  // namespace

bool KvTzServiceTransfer::PostJson(const std::string& url, const std::string& body,
                                   std::string& reply, const StopTest& stopped) {
  reply.clear();
  Easy easy = Open(url, stopped);
  if (!easy) return false;
  CURL* h = easy.get();
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
      curl_slist_append(nullptr, "Content-Type: application/json"), &curl_slist_free_all);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT, kQuestionSeconds);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendText);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  return curl_easy_perform(h) == CURLE_OK && Status(h) == 200;
}

bool KvTzServiceTransfer::Upload(const std::string& url, const std::string& file,
                                 const std::string& field, const std::string& json,
                                 std::string& result, const StopTest& stopped) {
  std::string reply;
  CURLcode code = CURLE_FAILED_INIT;
  long status = 0;
  if (Easy easy = Open(url, stopped)) {
    CURL* h = easy.get();
    std::unique_ptr<curl_mime, void (*)(curl_mime*)> form(curl_mime_init(h), &curl_mime_free);
    curl_mimepart* part = curl_mime_addpart(form.get());
    curl_mime_name(part, "file");
    code = curl_mime_filedata(part, file.c_str());
    part = curl_mime_addpart(form.get());
    curl_mime_name(part, "submit");
    curl_mime_data(part, "OK", CURL_ZERO_TERMINATED);
    part = curl_mime_addpart(form.get());
    curl_mime_name(part, field.c_str());
    curl_mime_data(part, json.data(), json.size());
    // No wait for a "100 Continue" that a plain server never sends.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
        curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendText);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    if (code == CURLE_OK) code = curl_easy_perform(h);
    status = Status(h);
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("curlecode");
  writer.Int(static_cast<int>(code));
  writer.Key("rsp");
  writer.String(reply.data(), static_cast<rapidjson::SizeType>(reply.size()));
  writer.EndObject();
  result.assign(buffer.GetString(), buffer.GetSize());
  return code == CURLE_OK && status == 200;
}

bool KvTzServiceTransfer::Download(const std::string& url, const std::string& target,
                                   const StopTest& stopped) {
  std::string temporary = target + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    std::remove(target.c_str());
    return false;
  }
  DownloadSink sink;
  sink.file = ::fdopen(descriptor, "wb");
  bool done = false;
  if (sink.file == nullptr) {
    ::close(descriptor);
  } else {
    if (Easy easy = Open(url, stopped)) {
      CURL* h = easy.get();
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteDownload);
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
      done = curl_easy_perform(h) == CURLE_OK && Status(h) == 200 &&
             sink.firstLine.find("<h1>Not Found</h1>") == std::string::npos;
    }
    done = std::fclose(sink.file) == 0 && done;
  }
  if (done && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  std::remove(target.c_str());
  return false;
}
