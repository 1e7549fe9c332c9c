/*
 * Carries one request from its announced body to its answer, over libcurl. SendRequestEx opens it,
 * Write fills m_body and EndRequest sends it, so the calls must come in that order. A GET then
 * runs through a Stream: Pump drives the transfer, TakeBody appends to m_answer, and Read empties
 * it from m_read onward, pumping again when nothing is left. Other verbs block in EndRequest until
 * the whole answer is in m_answer, and Read just copies it out. Failed transfers drop the buffered
 * answer before they throw.
 */
#include "platform/net/CHttpFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/net/CHttpConnection.h"
#include "platform/net/CInternetException.h"
#include "platform/net/CInternetSession.h"
#include "platform/net/NetTransfer.h"
#include "platform/win/WinAddressRule.h"

namespace {

// Five redirections are followed, hops 0 to 4; one more, met at hop 5, fails the request.
constexpr long kMostRedirections = 5;
constexpr long kStreamPieceBytes = 256 * 1024;

size_t TakeAnswer(char* data, size_t size, size_t count, void* answer) {
  auto* text = static_cast<std::string*>(answer);
  const size_t bytes = size * count;
  // Returning fewer bytes than were offered makes libcurl stop with a write error. An answer of
  // exactly the limit still passes.
  if (text->size() + bytes > CHttpFile::kMostAnswerBytes) return 0;  // ends the transfer
  text->append(data, bytes);
  return bytes;
}

// The name in a form fit for comparing: "Accept : x" and "accept:y" both give "accept".
std::string HeaderName(const std::string& line) {
  std::string name = line.substr(0, line.find(':'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 may be as plain char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

CHttpFile::CHttpFile(CHttpConnection* connection, int verb, const CString& address)
    : m_connection(connection), m_verb(verb), m_address(address) {}

CHttpFile::~CHttpFile() { Close(); }

BOOL CHttpFile::AddRequestHeaders(LPCTSTR headers, DWORD flags, int length) {
  CString all = length < 0 ? CString(headers) : CString(headers, length);
  std::string text = NetUtf8(all);
  bool added = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    // This also skips the empty lines that doubled line ends leave.
    if (line.find(':') == std::string::npos) continue;
    const std::string name = HeaderName(line);
    // Lines added earlier in this same call count too, so a name repeated within the text is kept
    // once under the flag. Without the flag, repeated names are all kept.
    const bool present = std::any_of(m_headers.begin(), m_headers.end(),
                                     [&](const std::string& h) { return HeaderName(h) == name; });
    if (present && (flags & HTTP_ADDREQ_FLAG_ADD_IF_NEW) != 0) continue;
    m_headers.push_back(line);
    added = true;
  }
  return added ? TRUE : FALSE;
}

BOOL CHttpFile::SendRequestEx(DWORD totalLength, DWORD, DWORD_PTR) {
  const std::string address = NetUtf8(m_address);
  // The check comes before any member changes, so a refused address leaves the previous request's
  // state as it was.
  if (!WinAddressAllowed(address))
    AfxThrowInternetException(CInternetException::kBadAddress, CString(_T("address not allowed")));
  m_total = totalLength;
  m_body.clear();
  m_body.reserve(m_total);
  m_started = true;
  // Opens the object for a further request and hides the status and length of the previous one,
  // since the queries look at m_done. Header lines added earlier stay.
  m_done = false;
  return TRUE;
}

void CHttpFile::Write(const void* data, UINT count) {
  // Also refuses a write before SendRequestEx or after EndRequest. With 10 bytes announced and 6
  // written, a write of 5 would make 11 and throws with nothing appended.
  if (!m_started || m_done || m_body.size() + count > m_total)
    AfxThrowInternetException(CInternetException::kBadRequest,
                              CString(_T("body longer than announced")));
  m_body.append(static_cast<const char*>(data), count);
}

BOOL CHttpFile::SendRequest() {
  SendRequestEx(0);
  return EndRequest();
}

namespace {

// A handle with the session's options, the address and the request's header lines.
CURL* NewHandle(const CInternetSession* session, const std::string& address,
                const std::vector<std::string>& lines, char* error, curl_slist*& headers) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr)
    AfxThrowInternetException(CInternetException::kNotConnected, CString(_T("no handle")));
  NetTimes times;
  times.connectMs = static_cast<long>(session->GetOptionValue(INTERNET_OPTION_CONNECT_TIMEOUT));
  times.sendMs = static_cast<long>(session->GetOptionValue(INTERNET_OPTION_SEND_TIMEOUT));
  times.receiveMs = static_cast<long>(session->GetOptionValue(INTERNET_OPTION_RECEIVE_TIMEOUT));
  times.direct = session->IsDirect();
  NetApplySession(curl, times, NetUtf8(session->GetAgent()), error);
  // libcurl copies this string, so the address may be a temporary of the caller.
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  for (const std::string& line : lines) headers = curl_slist_append(headers, line.c_str());
  // The whole body goes at once; the handshake for large bodies only adds a round trip.
  headers = curl_slist_append(headers, "Expect:");
  // The list is not copied: libcurl keeps the pointer, so the caller must keep the list until the
  // transfer is over and then free it. The error buffer must outlive the transfer in the same way.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  return curl;
}

}  // namespace

// The transfer of a GET's answer while its reader takes it: the multi interface moves it on only
// when the reader has emptied what was taken in, and pauses it a read-ahead past the reader.
struct CHttpFile::Stream {
  CURLM* multi = nullptr;
  CURL* curl = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  CHttpFile* file = nullptr;
  bool added = false;
  bool headDone = false;  // the head of an answer other than an interim one is in
  bool paused = false;
  bool ended = false;
  CURLcode result = CURLE_OK;

  // The easy handle leaves the multi handle before either is cleaned up, and the header list goes
  // last because the easy handle points to it. Members still null after a failed start are
  // tolerated.
  ~Stream() {
    if (added) curl_multi_remove_handle(multi, curl);
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (multi != nullptr) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }
  static size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto* stream = static_cast<Stream*>(user);
    CHttpFile& file = *stream->file;
    // The test precedes the append, so the unread bytes may pass the limit by one delivery. On a
    // pause nothing is stored, because libcurl offers the same bytes again after resuming.
    if (file.m_answer.size() - file.m_read >= kReadAheadBytes) {
      stream->paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    file.m_answer.append(data, size * count);
    return size * count;
  }
  static size_t TakeHeadLine(char* data, size_t size, size_t count, void* user) {
    auto* stream = static_cast<Stream*>(user);
    const size_t bytes = size * count;
    // An empty line closes a head. After a status such as 100 another head follows, so only 200
    // and above count as the answer's own.
    if ((bytes == 2 && data[0] == '\r' && data[1] == '\n') || (bytes == 1 && data[0] == '\n')) {
      long status = 0;
      curl_easy_getinfo(stream->curl, CURLINFO_RESPONSE_CODE, &status);
      if (status >= 200) stream->headDone = true;
    }
    return bytes;
  }
  // Starts a hop with fresh flags. A failed add is recorded as an ended stream, so callers handle
  // it like a failed transfer.
  void Add() {
    headDone = paused = ended = false;
    result = CURLE_OK;
    added = curl_multi_add_handle(multi, curl) == CURLM_OK;
    if (!added) {
      ended = true;
      result = CURLE_FAILED_INIT;
    }
  }
  void Remove() {
    if (added) curl_multi_remove_handle(multi, curl);
    added = false;
  }
};

BOOL CHttpFile::EndRequest(DWORD, void*, DWORD_PTR) {
  if (!m_started || m_done || m_body.size() != m_total)
    AfxThrowInternetException(CInternetException::kBadRequest,
                              CString(_T("body shorter than announced")));
  // Set before the transfer, so even a failed request needs a new SendRequestEx before it can be
  // sent again.
  m_done = true;
  m_stream.reset();
  m_answer.clear();
  m_read = 0;
  if (m_verb == HTTP_VERB_GET) {
    StartStream();
    return TRUE;
  }
  char error[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  CURL* curl = NewHandle(m_connection->GetSession(), NetUtf8(m_address), m_headers, error, headers);
  if (m_verb == HTTP_VERB_POST) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl reads the body from m_body without copying it, so it must stay unchanged until the
    // transfer returns. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TakeAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m_answer);
  const CURLcode code = curl_easy_perform(curl);
  // Stays -1 when the server gives no length, which QueryInfo reports as FALSE.
  curl_off_t length = -1;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  m_length = length;
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  m_body.clear();
  // The handle and list are already released here, so throwing leaks nothing.
  if (code != CURLE_OK) {
    m_answer.clear();
    NetThrowTransfer(code, error);
  }
  return TRUE;
}

void CHttpFile::StartStream() {
  m_stream = std::make_unique<Stream>();
  Stream& stream = *m_stream;
  stream.file = this;
  stream.curl = NewHandle(m_connection->GetSession(), NetUtf8(m_address), m_headers, stream.error,
                          stream.headers);
  stream.multi = curl_multi_init();
  curl_easy_setopt(stream.curl, CURLOPT_WRITEFUNCTION, &Stream::TakeBody);
  curl_easy_setopt(stream.curl, CURLOPT_WRITEDATA, &stream);
  curl_easy_setopt(stream.curl, CURLOPT_HEADERFUNCTION, &Stream::TakeHeadLine);
  curl_easy_setopt(stream.curl, CURLOPT_HEADERDATA, &stream);
  // Large pieces from the socket: fewer calls into the reader's buffer for a large file.
  curl_easy_setopt(stream.curl, CURLOPT_BUFFERSIZE, kStreamPieceBytes);
  // Redirections are followed one by one, so that each new address passes the same rule as the
  // first: http or https, plain http only where it is allowed.
  for (long hop = 0;; ++hop) {
    // Drops any body bytes that came with a redirecting answer, so the reader gets only the final
    // one.
    m_answer.clear();
    m_read = 0;
    if (stream.multi != nullptr) {
      stream.Add();
    } else {
      stream.ended = true;
      stream.result = CURLE_OUT_OF_MEMORY;
    }
    // Stops at the head, leaving the rest of the body to be taken in by Read.
    while (!stream.headDone && Pump()) {
    }
    // An answer that breaks off after its head fails its reads instead.
    if (stream.ended && stream.result != CURLE_OK && !stream.headDone) EndStream();
    char* next = nullptr;
    if (curl_easy_getinfo(stream.curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || next == nullptr)
      break;
    // Copied because the string belongs to the handle, whose address is about to change.
    const std::string target(next);
    if (hop >= kMostRedirections || !WinAddressAllowed(target)) {
      stream.ended = true;
      stream.result = CURLE_TOO_MANY_REDIRECTS;
      // EndStream destroys the stream and throws, so the reference must not be used after it.
      EndStream();
    }
    stream.Remove();
    curl_easy_setopt(stream.curl, CURLOPT_URL, target.c_str());
  }
  curl_off_t length = -1;
  curl_easy_getinfo(stream.curl, CURLINFO_RESPONSE_CODE, &m_status);
  curl_easy_getinfo(stream.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  m_length = length;
}

bool CHttpFile::Pump() {
  Stream& stream = *m_stream;
  if (stream.ended) return false;
  if (stream.paused && m_answer.size() - m_read < kReadAheadBytes) {
    // Cleared before resuming, because curl_easy_pause may call TakeBody at once and that call may
    // pause again.
    stream.paused = false;
    curl_easy_pause(stream.curl, CURLPAUSE_CONT);
  }
  int running = 0;
  if (curl_multi_perform(stream.multi, &running) != CURLM_OK) {
    stream.ended = true;
    stream.result = CURLE_RECV_ERROR;
    return false;
  }
  int left = 0;
  // The transfer's own result arrives only as a message here; curl_multi_perform reports just
  // failures of the multi handle.
  while (CURLMsg* message = curl_multi_info_read(stream.multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == stream.curl) {
      stream.ended = true;
      stream.result = message->data.result;
    }
  }
  // Waits up to a second for network activity instead of spinning. A paused transfer returns at
  // once so that the reader can make room.
  if (!stream.ended && !stream.paused) curl_multi_poll(stream.multi, nullptr, 0, 1000, nullptr);
  return !stream.ended;
}

// Ends a failed stream: what was taken in is dropped and the failure thrown.
void CHttpFile::EndStream() {
  // Code and text are copied first because they live in the stream that is destroyed next.
  const CURLcode code = m_stream->result;
  const std::string text = m_stream->error;
  m_stream.reset();
  m_answer.clear();
  m_read = 0;
  NetThrowTransfer(code, text.c_str());
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& status) const {
  status = m_done && m_status > 0 ? static_cast<DWORD>(m_status) : HTTP_STATUS_FAILED;
  return m_done && m_status > 0 ? TRUE : FALSE;
}

BOOL CHttpFile::QueryInfo(DWORD level, DWORD& value) const {
  switch (level & ~HTTP_QUERY_FLAG_NUMBER) {
    case HTTP_QUERY_STATUS_CODE:
      return QueryInfoStatusCode(value);
    case HTTP_QUERY_CONTENT_LENGTH:
      if (!m_done || m_length < 0) return FALSE;
      // Lengths beyond 32 bits are capped: 5 GiB is reported as 0xffffffff.
      value = static_cast<DWORD>(std::min<long long>(m_length, 0xffffffffLL));
      return TRUE;
    default:
      return FALSE;
  }
}

// For a GET this is what is buffered now, not what remains of the whole answer.
DWORD CHttpFile::GetLength() const { return static_cast<DWORD>(m_answer.size() - m_read); }

// With 300 bytes buffered and 1000 asked for, it copies 300, empties the buffer and pumps until
// 700 more have come or the answer ends.
UINT CHttpFile::Read(void* buffer, UINT count) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    if (m_read == m_answer.size()) {
      if (m_stream == nullptr) break;
      m_answer.clear();
      m_read = 0;
      // Looked at only once the buffer is empty, so bytes that arrived before a break are handed
      // out before the failure is thrown.
      if (m_stream->ended) {
        if (m_stream->result != CURLE_OK) EndStream();
        break;
      }
      // The result can be ignored: the next pass sees any new bytes or the ended flag.
      Pump();
      continue;
    }
    const size_t n = std::min<size_t>(count - done, m_answer.size() - m_read);
    std::memcpy(out + done, m_answer.data() + m_read, n);
    m_read += n;
    done += n;
  }
  return static_cast<UINT>(done);
}

// Status and length stay, so they can still be queried after closing, while reads return 0.
void CHttpFile::Close() {
  m_stream.reset();
  m_answer.clear();
  m_read = 0;
  m_body.clear();
}
