#include "platform/net/CFtpConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/net/CInternetException.h"
#include "platform/net/CInternetSession.h"
#include "platform/net/NetTransfer.h"
#include "platform/win/WinPath.h"

namespace {

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

// The remote path as the address's path: each segment escaped, so that spaces and other
// characters reach the server as they are written.
std::string EscapedPath(CURL* curl, const std::string& path) {
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    if (!segment.empty()) {
      char* escaped = curl_easy_escape(curl, segment.c_str(), static_cast<int>(segment.size()));
      out += "/";
      out += escaped != nullptr ? escaped : "";
      curl_free(escaped);
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

CFtpConnection::CFtpConnection(CInternetSession* session, LPCTSTR server, LPCTSTR userName,
                               LPCTSTR password, INTERNET_PORT port, BOOL passive)
    : m_session(session),
      m_server(server),
      m_user(NetUtf8(CString(userName))),
      m_password(NetUtf8(CString(password))),
      m_passive(passive != FALSE) {
  if (m_server.IsEmpty() || m_server.FindOneOf(_T("/@ ")) >= 0)
    AfxThrowInternetException(CInternetException::kBadAddress, CString(_T("bad FTP server name")));
  const INTERNET_PORT usedPort = port == 0 ? INTERNET_DEFAULT_FTP_PORT : port;
  m_base = "ftp://" + NetUtf8(m_server) + ":" + std::to_string(usedPort);
  m_curl = curl_easy_init();
  if (m_curl == nullptr)
    AfxThrowInternetException(CInternetException::kNotConnected, CString(_T("no handle")));
  // Logging in and asking for the folder is enough to learn whether the user is taken.
  Prepare(m_base + "/");
  curl_easy_setopt(Handle(m_curl), CURLOPT_NOBODY, 1L);
  const CURLcode code = curl_easy_perform(Handle(m_curl));
  if (code != CURLE_OK) {
    curl_easy_cleanup(Handle(m_curl));
    m_curl = nullptr;
    NetThrowTransfer(code, m_error);
  }
}

CFtpConnection::~CFtpConnection() { Close(); }

void CFtpConnection::Prepare(const std::string& url) {
  CURL* curl = Handle(m_curl);
  curl_easy_reset(curl);
  NetTimes times;
  times.connectMs = static_cast<long>(m_session->GetOptionValue(INTERNET_OPTION_CONNECT_TIMEOUT));
  times.sendMs = static_cast<long>(m_session->GetOptionValue(INTERNET_OPTION_SEND_TIMEOUT));
  times.receiveMs = static_cast<long>(m_session->GetOptionValue(INTERNET_OPTION_RECEIVE_TIMEOUT));
  times.direct = m_session->IsDirect();
  NetApplySession(curl, times, NetUtf8(m_session->GetAgent()), m_error);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.empty() ? "anonymous" : m_user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.c_str());
  // The password must not cross the network in the clear where the server can do better.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  if (!m_passive) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
}

BOOL CFtpConnection::GetFile(LPCTSTR remoteFile, LPCTSTR localFile, BOOL failIfExists, DWORD, DWORD,
                             DWORD_PTR) {
  if (m_curl == nullptr)
    AfxThrowInternetException(CInternetException::kNotConnected, CString(_T("connection closed")));
  const CString remote(remoteFile);
  const CString local(localFile);
  if (remote.IsEmpty() || local.IsEmpty()) return FALSE;
  const std::string target = WinNativePath(local.GetString());
  if (failIfExists && ::access(target.c_str(), F_OK) == 0) return FALSE;
  // The file arrives under a private name beside the target and takes its name only when it is
  // complete, so that a broken transfer neither leaves half a file nor spoils the old one.
  std::string partial = target + ".part-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) return FALSE;
  FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(partial.c_str());
    return FALSE;
  }
  Prepare(m_base + EscapedPath(Handle(m_curl), NetUtf8(remote)));
  curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEDATA, file);
  const CURLcode code = curl_easy_perform(Handle(m_curl));
  const bool written = std::fclose(file) == 0;
  if (code != CURLE_OK || !written || ::chmod(partial.c_str(), 0644) != 0 ||
      std::rename(partial.c_str(), target.c_str()) != 0) {
    ::unlink(partial.c_str());
    return FALSE;
  }
  return TRUE;
}

void CFtpConnection::Close() {
  if (m_curl != nullptr) curl_easy_cleanup(Handle(m_curl));
  m_curl = nullptr;
}
