#include "drawcore/network/CMyUpFileCURL.h"

#include <curl/curl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/win/WinAddressRule.h"

namespace {

// An answer larger than this is not an upload reply; the transfer is ended.
constexpr size_t kMostReplyBytes = size_t{16} << 20;

std::atomic<long> g_connectSeconds{10};
std::atomic<long> g_transferSeconds{60};

size_t AppendReply(char* data, size_t size, size_t count, void* reply) {
  auto* text = static_cast<std::string*>(reply);
  const size_t bytes = size * count;
  if (text->size() + bytes > kMostReplyBytes) return 0;
  text->append(data, bytes);
  return bytes;
}

size_t AppendPiece(char* data, size_t size, size_t count, void* stream) {
  auto* out = static_cast<std::ostringstream*>(stream);
  const size_t bytes = size * count;
  if (static_cast<size_t>(out->tellp()) + bytes > kMostReplyBytes) return 0;
  out->write(data, static_cast<std::streamsize>(bytes));
  *out << '\n';
  return bytes;
}

// A progress report of a transfer: a non-zero answer ends it.
int StopOnRequest(void* check, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return (*static_cast<const CMyUpFileCURL::StopCheck*>(check))() ? 1 : 0;
}

// Options every transfer here gets: the address, peers checked, time limits, no signals, and
// the stop check asked at every progress report when there is one (libcurl reports at least
// once a second, so a transfer that moves nothing still ends).
void CommonOptions(CURL* curl, const std::string& url, long connectSeconds, long transferSeconds,
                   const CMyUpFileCURL::StopCheck* stopped) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, transferSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
  if (stopped != nullptr && *stopped) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopOnRequest);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stopped);
  }
}

struct Transfer {
  CURL* easy = nullptr;
  curl_mime* form = nullptr;
  curl_slist* headers = nullptr;
  curl_slist* resolve = nullptr;
  std::string reply;
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (resolve != nullptr) curl_slist_free_all(resolve);
    if (form != nullptr) curl_mime_free(form);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

CURLcode AddPart(curl_mime* form, const char* name, const std::string& value, bool file) {
  curl_mimepart* part = curl_mime_addpart(form);
  if (part == nullptr) return CURLE_OUT_OF_MEMORY;
  const CURLcode named = curl_mime_name(part, name);
  if (named != CURLE_OK) return named;
  return file ? curl_mime_filedata(part, value.c_str())
              : curl_mime_data(part, value.c_str(), value.size());
}

// The form of an item, or the code of what could not be made.
CURLcode MakeForm(curl_mime* form, const std::string& path, const std::string& fieldName,
                  const std::string& parameter) {
  if (form == nullptr) return CURLE_OUT_OF_MEMORY;
  CURLcode code = AddPart(form, "file", path, true);
  if (code == CURLE_OK) code = AddPart(form, "submit", "OK", false);
  if (code == CURLE_OK) code = AddPart(form, fieldName.c_str(), parameter, false);
  return code;
}

}  // namespace

void CMyUpFileCURL::SetTimeLimits(long connectSeconds, long transferSeconds) {
  g_connectSeconds = connectSeconds;
  g_transferSeconds = transferSeconds;
}

long CMyUpFileCURL::TransferSeconds() { return g_transferSeconds; }
long CMyUpFileCURL::ConnectSeconds() { return g_connectSeconds; }

CMyUpFileCURL::CMyUpFileCURL(const std::string& url, const std::string& fieldName)
    : m_url(url), m_fieldName(fieldName) {}

CMyUpFileCURL::~CMyUpFileCURL() = default;

void CMyUpFileCURL::AddItem(const std::string& path, const std::string& parameter) {
  m_items.push_back(Item{path, parameter, std::string()});
}

std::string CMyUpFileCURL::MakeReply(int code, const std::string& answer) {
  // Written by a JSON writer so that quotes, backslashes and control characters in the
  // server's answer are escaped and the reply stays one valid object.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("curlecode");
  writer.Int(code);
  if (!answer.empty()) {
    writer.Key("rsp");
    writer.String(answer.data(), static_cast<rapidjson::SizeType>(answer.size()));
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

const std::string& CMyUpFileCURL::ItemReply(size_t index) const {
  static const std::string kNone;
  return index < m_items.size() ? m_items[index].reply : kNone;
}

bool CMyUpFileCURL::SendFiles() {
  m_reply.clear();
  m_stopped = false;
  for (Item& item : m_items) item.reply.clear();
  if (m_items.empty() || !WinAddressAllowed(m_url)) {
    m_reply = MakeReply(CURLE_URL_MALFORMAT, std::string());
    return false;
  }
  std::vector<std::unique_ptr<Transfer>> transfers;
  for (const Item& item : m_items) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->form = transfer->easy != nullptr ? curl_mime_init(transfer->easy) : nullptr;
    transfer->headers = curl_slist_append(nullptr, "Expect:");
    const CURLcode made = transfer->headers == nullptr
                              ? CURLE_OUT_OF_MEMORY
                              : MakeForm(transfer->form, item.path, m_fieldName, item.parameter);
    if (made != CURLE_OK) {
      m_reply = MakeReply(static_cast<int>(made), std::string());
      return false;
    }
    CURL* easy = transfer->easy;
    CommonOptions(easy, m_url, ConnectSeconds(), TransferSeconds(), &m_stop);
    curl_easy_setopt(easy, CURLOPT_HEADER, 0L);
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->form);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->reply);
    if (!m_resolve.empty()) {
      transfer->resolve = curl_slist_append(nullptr, m_resolve.c_str());
      curl_easy_setopt(easy, CURLOPT_RESOLVE, transfer->resolve);
    }
    transfers.push_back(std::move(transfer));
  }
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) return false;
  for (auto& transfer : transfers) curl_multi_add_handle(multi, transfer->easy);
  bool result = true;
  int running = 0;
  do {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = false;
      break;
    }
    if (m_stop && m_stop()) {
      m_stopped = true;
      result = false;
      break;
    }
    // Waits on the transfers' descriptors, or briefly when there are none yet.
    if (running > 0 && curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      result = false;
      break;
    }
  } while (running > 0);
  int code = 0;
  int left = 0;
  // After a stop the transfers' ends are of no interest: the upload failed.
  while (CURLMsg* message = m_stopped ? nullptr : curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    for (auto& transfer : transfers) {
      if (transfer->easy == message->easy_handle && message->data.result != CURLE_OK) {
        result = false;
        code = static_cast<int>(message->data.result);
      }
    }
  }
  if (running > 0) result = false;
  m_reply = MakeReply(code, transfers.front()->reply);
  for (size_t i = 0; i < transfers.size(); ++i) m_items[i].reply = std::move(transfers[i]->reply);
  for (auto& transfer : transfers) curl_multi_remove_handle(multi, transfer->easy);
  transfers.clear();
  curl_multi_cleanup(multi);
  return result;
}

bool CMyUpFileCURL::PostJson(const std::string& url, const std::string& json, std::string& output) {
  return PostJson(url, json, output, PostLimits{ConnectSeconds(), TransferSeconds(), {}});
}

bool CMyUpFileCURL::PostJson(const std::string& url, const std::string& json, std::string& output,
                             const PostLimits& limits) {
  if (json.empty() || !WinAddressAllowed(url)) return false;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return false;
  std::ostringstream stream;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type:application/json;charset=UTF-8");
  CommonOptions(curl, url, limits.connectSeconds, limits.transferSeconds, &limits.stopped);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendPiece);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &stream);
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  output = stream.str();
  curl_easy_cleanup(curl);
  return code == CURLE_OK;
}

bool CMyUpFileCURL::CheckDownloadedFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return false;
  std::string line(10240, '\0');
  file.getline(line.data(), static_cast<std::streamsize>(line.size()));
  if (file.gcount() == 0) return false;
  line.resize(static_cast<size_t>(file.gcount()));
  return line.find("<h1>Not Found</h1>") == std::string::npos;
}
