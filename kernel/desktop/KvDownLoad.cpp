/*
 * Fetches a web address into a new file of the temporary folder and takes addresses apart for file
 * names and logs. DownLoad checks the scheme, creates the file, lets libcurl pass the body to
 * Write through a Sink, and hands out the path only when transfer, writing and closing have all
 * succeeded. The transfer blocks the calling thread within the limits below.
 */
#include "kernel/desktop/KvDownLoad.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace KvT {

namespace {

constexpr curl_off_t kMostBytes = curl_off_t{1} << 30;
constexpr long kConnectMilliseconds = 5000;
constexpr long kTransferSeconds = 120;
constexpr long kMostRedirections = 5;

// Where the address's authority ends and its path begins: after "scheme://".
int AuthorityStart(const CString& address) {
  const int scheme = address.Find(_T("://"));
  return scheme < 0 ? 0 : scheme + 3;
}

// The address up to its query or fragment.
CString WithoutQuery(const CString& address) {
  int end = address.GetLength();
  const int query = address.Find(_T('?'));
  const int fragment = address.Find(_T('#'));
  if (query >= 0) end = query;
  // The earlier mark wins, as a fragment may itself hold a question mark: in "a#b?c" the query
  // mark is at 3 and the fragment at 1, so "a" is left.
  if (fragment >= 0 && fragment < end) end = fragment;
  return address.Left(end);
}

// The address's text as UTF-8 for the transfer library.
std::string Utf8(const CString& text) {
#ifdef KV_SERVER_FAMILY
  // Narrow text: each byte is taken as the character of the same number.
  std::wstring wide(text.GetString(), text.GetString() + text.GetLength());
  // Through unsigned char first, so that a byte above 0x7F does not become a negative character.
  for (wchar_t& c : wide) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
  return WinWideToMultiByte(wide, CP_UTF8);
#else
  return WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_UTF8);
#endif
}

// The extension of the address's file name when it is short and plain (letters and digits),
// with its dot; else empty. It lets the picture loaders see the kind the name gives.
CString PlainExtension(const CString& address) {
  const CString name = WebPathFileName(address);
  const int dot = name.ReverseFind(_T('.'));
  if (dot < 0) return CString();
  // Just the last extension counts: "a.tar.gz" gives ".gz".
  const CString extension = name.Mid(dot + 1);
  if (extension.IsEmpty() || extension.GetLength() > 8) return CString();
  for (int i = 0; i < extension.GetLength(); ++i) {
    const auto c = static_cast<uint32_t>(extension[i]);
    // The range test comes first because isalnum is defined only for unsigned char values and EOF.
    if (c > 0x7F || !std::isalnum(static_cast<int>(c))) return CString();
  }
  return _T(".") + extension;
}

struct Sink {
  int fd = -1;
  curl_off_t written = 0;
  bool failed = false;
};

// The write callback of libcurl: returning a count other than the bytes offered makes the transfer
// fail, and the flag tells DownLoad the same.
size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // Tested before writing, so the file never exceeds the limit even when the server announces no
  // length.
  if (sink->written + static_cast<curl_off_t>(bytes) > kMostBytes) {
    sink->failed = true;
    return 0;
  }
  size_t done = 0;
  // A write may take fewer bytes than asked, so the rest is offered again.
  while (done < bytes) {
    const ssize_t n = ::write(sink->fd, data + done, bytes - done);
    if (n <= 0) {
      sink->failed = true;
      return 0;
    }
    done += static_cast<size_t>(n);
  }
  sink->written += static_cast<curl_off_t>(bytes);
  return bytes;
}

bool InitTransfers() {
  // Set up once, on first use, even when several threads arrive together; a failure is remembered
  // and not tried again.
  static const bool ready = [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    std::atexit([] { curl_global_cleanup(); });
    return true;
  }();
  return ready;
}

// The per-user temporary folder, with its closing separator; empty when there is none.
CString TemporaryFolder() {
  TCHAR buffer[4096] = {};
  const DWORD n = ::GetTempPath(static_cast<DWORD>(std::size(buffer)), buffer);
  // With a buffer that is too small, GetTempPath returns the size it needs, so a count reaching
  // the buffer's size means no usable text.
  return n == 0 || n >= std::size(buffer) ? CString() : CString(buffer, static_cast<int>(n));
}

// A new file of the temporary folder named by the prefix, created exclusively; -1 when none
// could be made.
int NewTemporaryFile(const CString& prefix, const CString& extension, CString& path) {
  static std::atomic<unsigned> counter{0};
  const CString folder = TemporaryFolder();
  if (folder.IsEmpty()) return -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    CString name;
    // The process number separates running processes and the counter separates calls and threads
    // within one.
    name.Format(_T("%s%s%d-%u%s"), folder.GetString(), prefix.GetString(),
                static_cast<int>(::getpid()), counter.fetch_add(1), extension.GetString());
    // O_EXCL makes creation fail on a name that exists, links included, so no other file is
    // overwritten; the mode lets only the owner read or write it.
    const int fd = ::open(WinNativePath(name.GetString()).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      path = name;
      return fd;
    }
    // A taken name is worth another attempt with the next number; any other error would just
    // repeat.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

CString GetTmpFileNameEx(const CString& prefix) {
  CString path;
  const int fd = NewTemporaryFile(prefix, CString(), path);
  // The empty file stays behind to hold the name, and removing it is left to the caller.
  if (fd < 0) return CString();
  ::close(fd);
  return path;
}

bool IsWebPath(const CString& path) {
  // The scheme alone names nothing to fetch.
  return (path.Left(7).CompareNoCase(_T("http://")) == 0 && path.GetLength() > 7) ||
         (path.Left(8).CompareNoCase(_T("https://")) == 0 && path.GetLength() > 8);
}

// Drops the query, the fragment and any user name and password, so that they do not reach a log:
// an authority of "u:p@host" becomes "host".
CString WebPathForLog(const CString& address) {
  const CString bare = WithoutQuery(address);
  const int start = AuthorityStart(bare);
  int end = bare.Find(_T('/'), start);
  if (end < 0) end = bare.GetLength();
  const CString authority = bare.Mid(start, end - start);
  const int at = authority.ReverseFind(_T('@'));
  if (at < 0) return bare;
  return bare.Left(start) + authority.Mid(at + 1) + bare.Mid(end);
}

CString WebPathFileName(const CString& address) {
  const CString bare = WithoutQuery(address);
  const int start = AuthorityStart(bare);
  const int slash = bare.ReverseFind(_T('/'));
  if (slash < start) return CString();  // no path after the host
  const CString name = bare.Mid(slash + 1);
  // These names would stand for a folder, or hold a separator of Windows paths.
  if (name.IsEmpty() || name == _T(".") || name == _T("..") || name.Find(_T('\\')) >= 0)
    return CString();
  return name;
}

// On failure localFile is left as it was and the partial file is removed; on success the file
// belongs to the caller.
bool DownLoad(const CString& address, CString& localFile) {
  if (!IsWebPath(address) || !InitTransfers()) return false;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return false;
  CString path;
  Sink sink;
  sink.fd = NewTemporaryFile(_T("KvDownLoad"), PlainExtension(address), path);
  if (sink.fd < 0) {
    curl_easy_cleanup(curl);
    return false;
  }
  const std::string url = Utf8(address);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirections are held to the same schemes, since the check on the address covers just the
  // first request.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirections);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectMilliseconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, kMostBytes);
  // Without this an HTTP error page (status 400 and above) would be stored as if it were the file.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // Closed before the result is judged, as a write error may be reported only here.
  const bool closed = ::close(sink.fd) == 0;
  if (code != CURLE_OK || sink.failed || !closed) {
    ::unlink(WinNativePath(path.GetString()).c_str());
    return false;
  }
  localFile = path;
  return true;
}

}  // namespace KvT
