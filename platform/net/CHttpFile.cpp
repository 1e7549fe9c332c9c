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

constexpr long kMostRedirections = 5;

size_t TakeAnswer(char* data, size_t size, size_t count, void* answer) {
  auto* text = static_cast<std::string*>(answer);
  const size_t bytes = size * count;
  if (text->size() + bytes > CHttpFile::kMostAnswerBytes) return 0;  // ends the transfer
  text->append(data, bytes);
  return bytes;
}

std::string HeaderName(const std::string& line) {
  std::string name = line.substr(0, line.find(':'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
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
    if (line.find(':') == std::string::npos) continue;
    const std::string name = HeaderName(line);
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
  if (!WinAddressAllowed(address))
    AfxThrowInternetException(CInternetException::kBadAddress, CString(_T("address not allowed")));
  m_total = totalLength;
  m_body.clear();
  m_body.reserve(m_total);
  m_started = true;
  m_done = false;
  return TRUE;
}

void CHttpFile::Write(const void* data, UINT count) {
  if (!m_started || m_done || m_body.size() + count > m_total)
    AfxThrowInternetException(CInternetException::kBadRequest,
                              CString(_T("body longer than announced")));
  m_body.append(static_cast<const char*>(data), count);
}

BOOL CHttpFile::SendRequest() {
  SendRequestEx(0);
  return EndRequest();
}

BOOL CHttpFile::EndRequest(DWORD, void*, DWORD_PTR) {
  if (!m_started || m_done || m_body.size() != m_total)
    AfxThrowInternetException(CInternetException::kBadRequest,
                              CString(_T("body shorter than announced")));
  m_done = true;
  CURL* curl = curl_easy_init();
  if (curl == nullptr)
    AfxThrowInternetException(CInternetException::kNotConnected, CString(_T("no handle")));
  char error[CURL_ERROR_SIZE] = {};
  const CInternetSession* session = m_connection->GetSession();
  NetTimes times;
  times.connectMs = static_cast<long>(session->GetOptionValue(INTERNET_OPTION_CONNECT_TIMEOUT));
  times.sendMs = static_cast<long>(session->GetOptionValue(INTERNET_OPTION_SEND_TIMEOUT));
  times.receiveMs = static_cast<long>(session->GetOptionValue(INTERNET_OPTION_RECEIVE_TIMEOUT));
  times.direct = session->IsDirect();
  NetApplySession(curl, times, NetUtf8(session->GetAgent()), error);
  const std::string address = NetUtf8(m_address);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_slist* headers = nullptr;
  for (const std::string& line : m_headers) headers = curl_slist_append(headers, line.c_str());
  // The whole body goes at once; the handshake for large bodies only adds a round trip.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (m_verb == HTTP_VERB_POST) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
  }
  m_read = 0;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TakeAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m_answer);
  CURLcode code = CURLE_OK;
  // Redirections are followed for reads only, one by one, so that each new address passes the
  // same rule as the first: http or https, plain http only where it is allowed.
  for (long hop = 0;; ++hop) {
    m_answer.clear();
    code = curl_easy_perform(curl);
    char* next = nullptr;
    if (code != CURLE_OK || m_verb == HTTP_VERB_POST ||
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || next == nullptr)
      break;
    const std::string target(next);
    if (hop >= kMostRedirections || !WinAddressAllowed(target)) {
      code = CURLE_TOO_MANY_REDIRECTS;
      break;
    }
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
  }
  curl_off_t length = -1;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  m_length = length;
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  m_body.clear();
  if (code != CURLE_OK) {
    m_answer.clear();
    NetThrowTransfer(code, error);
  }
  return TRUE;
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
      value = static_cast<DWORD>(std::min<long long>(m_length, 0xffffffffLL));
      return TRUE;
    default:
      return FALSE;
  }
}

DWORD CHttpFile::GetLength() const { return static_cast<DWORD>(m_answer.size() - m_read); }

UINT CHttpFile::Read(void* buffer, UINT count) {
  const size_t n = std::min<size_t>(count, m_answer.size() - m_read);
  if (n > 0) std::memcpy(buffer, m_answer.data() + m_read, n);
  m_read += n;
  return static_cast<UINT>(n);
}

void CHttpFile::Close() {
  m_answer.clear();
  m_read = 0;
  m_body.clear();
}
