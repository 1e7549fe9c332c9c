#include "drawcore/network/CKvHttpUpload.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/core/KvNumeric.h"
#include "platform/win/Crt.h"
#include "platform/net/CHttpConnection.h"
#include "platform/net/CHttpFile.h"
#include "platform/net/CInternetException.h"
#include "platform/net/CInternetSession.h"

namespace {

// The text after the part named "submitted": which program sent the file.
constexpr const char* kSubmittedText = "kvdraw.local";

// A name as it may stand between the quotes of a disposition line: no quotes, no line breaks.
CString QuotedSafe(CString name) {
  name.Replace(_T("\""), _T("%22"));
  name.Replace(_T("\r"), _T(""));
  name.Replace(_T("\n"), _T(""));
  return name;
}

// Separates the server name and the port of an address as the upload dialogs write it.
void SplitServer(CString& text, int& port) {
  const bool https = text.Left(5) == _T("https");
  const CString www = https ? _T("https://www.") : _T("http://www.");
  const CString scheme = https ? _T("https://") : _T("http://");
  const CString keep = _T("\x01www\x01");
  text.Replace(www, keep);
  text.Replace(scheme, _T(""));
  const int colon = text.ReverseFind(_T(':'));
  if (colon >= 0 && port == 0) {
    const CString candidate = text.Mid(colon + 1);
    if (!candidate.IsEmpty() && KvT::IsNumerical(candidate)) {
      const int value = _wtoi(candidate);
      if (value > 0 && value <= 65535) {
        port = value;
        text = text.Left(colon);
      }
    }
  }
  text.Replace(keep, www);
}

}  // namespace

CKvHttpUpload::~CKvHttpUpload() { Close(); }

int CKvHttpUpload::SetServer(const CString& address, int port, int secureFlag) {
  CString text(address);
  text.MakeLower();
  const bool https = text.Left(5) == _T("https");
  SplitServer(text, port);
  const INTERNET_PORT newPort = static_cast<INTERNET_PORT>(port > 0 && port <= 65535 ? port : 0);
  if (m_connection != nullptr && text == m_serverName && newPort == m_port) return 1;
  m_serverName = text;
  m_port = newPort;
  m_secure = https ? 1 : secureFlag;
  return Connect();
}

int CKvHttpUpload::Connect() {
  Close();
  m_session = new CInternetSession(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS);
  m_session->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 5000);
  m_session->SetOption(INTERNET_OPTION_CONNECT_BACKOFF, 1000);
  m_session->SetOption(INTERNET_OPTION_CONNECT_RETRIES, 0);
  if (m_sendTimeOut != 0) m_session->SetOption(INTERNET_OPTION_SEND_TIMEOUT, m_sendTimeOut);
  try {
    m_connection = m_session->GetHttpConnection(m_serverName,
                                                m_secure != 0 ? INTERNET_FLAG_SECURE : 0, m_port);
  } catch (CInternetException* e) {
    e->Delete();
    m_connection = nullptr;
    return 0;
  }
  return 1;
}

void CKvHttpUpload::Close() {
  if (m_connection != nullptr) {
    m_connection->Close();
    delete m_connection;
    m_connection = nullptr;
  }
  if (m_session != nullptr) {
    m_session->Close();
    delete m_session;
    m_session = nullptr;
  }
}

CStringA CKvHttpUpload::MakeHead(const CString& fieldName, const CString& fileName,
                                 const CString& contentType) {
  CString head;
  head.Format(
      _T("--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n")
      _T("Content-Type: %s\r\nContent-Transfer-Encoding: binary\r\n\r\n"),
      kBoundary, QuotedSafe(fieldName).GetString(), QuotedSafe(fileName).GetString(),
      contentType.GetString());
  return CStringA(head);
}

CStringA CKvHttpUpload::MakeTail() {
  CString tail;
  tail.Format(_T("\r\n--%s\r\nContent-Disposition: form-data; name=\"submitted\"\r\n\r\n"),
              kBoundary);
  CStringA bytes(tail);
  bytes += kSubmittedText;
  bytes += "\r\n--";
  bytes += CStringA(kBoundary);
  bytes += "--\r\n";
  return bytes;
}

int CKvHttpUpload::SendFile(const void* data, DWORD count, const CString& contentType,
                            const CString& localPath, const CString& serverPath, const CString& tag,
                            CString& message, const CString& fieldName) {
  if (m_connection == nullptr) {
    message.Format(_T("连接服务器失败,服务器名:%s,端口:%d"), m_serverName.GetString(), int{m_port});
    return 0;
  }
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                      INTERNET_FLAG_KEEP_CONNECTION |
                      (m_secure != 0 ? INTERNET_FLAG_SECURE | INTERNET_FLAG_IGNORE_CERT_NONE : 0);
  const CString field = fieldName.IsEmpty() ? CString(_T("file")) : fieldName;
  const CStringA head = MakeHead(field, tag.IsEmpty() ? localPath : tag, contentType);
  const CStringA tail = MakeTail();
  std::unique_ptr<CHttpFile> request;
  std::string answer;
  try {
    request.reset(
        m_connection->OpenRequest(HTTP_VERB_POST, serverPath, nullptr, 1, nullptr, nullptr, flags));
    CString header;
    header.Format(_T("Content-Type: multipart/form-data; boundary=%s\r\n"), kBoundary);
    request->AddRequestHeaders(header, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    request->SendRequestEx(static_cast<DWORD>(head.GetLength()) + count +
                           static_cast<DWORD>(tail.GetLength()));
    request->Write(head.GetString(), static_cast<UINT>(head.GetLength()));
    if (count > 0) request->Write(data, count);
    request->Write(tail.GetString(), static_cast<UINT>(tail.GetLength()));
    request->EndRequest();
    request->QueryInfoStatusCode(m_statusCode);
  } catch (CInternetException* e) {
    e->Delete();
    if (request) request->Close();
    message.Format(_T("与服务器通信失败,服务器名:%s,端口:%d"), m_serverName.GetString(),
                   int{m_port});
    return 0;
  }
  if (m_statusCode != HTTP_STATUS_OK) {
    request->Close();
    message.Format(_T("服务器返回一些错误信息,服务器名:%s,端口:%d,错误码:%d"),
                   m_serverName.GetString(), int{m_port}, static_cast<int>(m_statusCode));
    return 0;
  }
  DWORD length = 0;
  if (!request->QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, length) ||
      length == 0)
    length = 4096;
  std::string piece;
  for (;;) {
    const DWORD wanted = std::min<DWORD>(length, std::max<DWORD>(request->GetLength(), 1));
    piece.resize(wanted);
    const UINT got = request->Read(piece.data(), wanted);
    if (got == 0) break;
    answer.append(piece.data(), got);
  }
  request->Close();
  // The answer is taken as text in the program's code page, as a whole so that no character is
  // cut between two pieces.
  message += CString(CStringA(answer.c_str(), static_cast<int>(answer.size())));
  if (message.IsEmpty()) message = _T("成功");
  return 1;
}
