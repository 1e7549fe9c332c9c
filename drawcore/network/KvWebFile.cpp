#include "drawcore/network/KvWebFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "base/core/KvDebug.h"
#include "drawcore/network/DownUpToFtp.h"
#include "drawcore/network/KvBlockWriter.h"
#include "kernel/desktop/KvDownLoad.h"
#include "platform/net/AfxParseURL.h"
#include "platform/net/CHttpConnection.h"
#include "platform/net/CHttpFile.h"
#include "platform/net/CInternetException.h"
#include "platform/net/CInternetSession.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

// The size of the blocks a download is written in.
constexpr UINT kBlockBytes = 20479;
// Numbers tried for a temporary name within one second.
constexpr int kTempNameTries = 10000;

struct FtpAccount {
  std::mutex lock;
  CString server;
  CString user;
  CString password;
  INTERNET_PORT port = 0;
};

FtpAccount& Ftp() {
  static FtpAccount account;
  return account;
}

void SetMessage(CString* message, const CString& text) {
  if (message != nullptr) *message = text;
}

bool DownloadFromFtpAddress(const CString& address, const CString& localPath, CString* message) {
  CString server, user, password;
  INTERNET_PORT port = 0;
  {
    std::lock_guard<std::mutex> hold(Ftp().lock);
    server = Ftp().server;
    user = Ftp().user;
    password = Ftp().password;
    port = Ftp().port;
  }
  if (server.IsEmpty() || user.IsEmpty()) {
    SetMessage(message, CString(_T("取网络路径失败")));
    return false;
  }
  const CString rest = address.Mid(6);
  const int slash = rest.Find(_T('/'));
  const CString remote = slash >= 0 ? rest.Mid(slash) : CString(_T("/"));
  CString failure;
  if (DownloadFromFtp(server, user, password, port, remote, localPath, failure) != 0) return true;
  CString text;
  text.Format(_T("下载ftp文件失败,%s"), failure.GetString());
  SetMessage(message, text);
  return false;
}

// Writes the answer beside the target and gives it the target's name once all of it is there.
bool WriteAnswer(CHttpFile& request, const CString& localPath) {
  const std::string target = WinNativePath(localPath.GetString());
  std::string partial = target + ".part-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) return false;
  bool written = true;
  {
    KvBlockWriter writer(fd);
    try {
      // Each block is read straight into the writer's batch: no copy between the two.
      for (;;) {
        char* room = writer.Space(kBlockBytes);
        if (room == nullptr) {
          written = false;
          break;
        }
        const UINT got = request.Read(room, kBlockBytes);
        if (got == 0) break;
        writer.Commit(got);
      }
    } catch (CInternetException*) {
      // An answer that breaks off leaves no part of itself behind.
      writer.Finish();
      ::close(fd);
      ::unlink(partial.c_str());
      throw;
    }
    written = writer.Finish() && written;
  }
  written = ::close(fd) == 0 && written && ::chmod(partial.c_str(), 0644) == 0 &&
            std::rename(partial.c_str(), target.c_str()) == 0;
  if (!written) ::unlink(partial.c_str());
  return written;
}

bool DownloadFromHttpAddress(const CString& address, const CString& localPath, CString* message) {
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  if (!AfxParseURL(address, service, server, object, port) ||
      (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS)) {
    CString text;
    text.Format(_T("AfxParseURL失败:%s"), address.GetString());
    SetMessage(message, text);
    return false;
  }
  CInternetSession session(_T("KvDraw Session"));
  try {
    const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(server, secure, port));
    std::unique_ptr<CHttpFile> request(
        connection->OpenRequest(HTTP_VERB_GET, object, nullptr, 1, nullptr, nullptr,
                                INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | secure));
    request->SendRequest();
    DWORD status = 0;
    request->QueryInfoStatusCode(status);
    if (status != HTTP_STATUS_OK) {
      SetMessage(message, CString(_T("读网络文件数据失败,HTTP_STATUS_FAILED")));
      return false;
    }
    if (!WriteAnswer(*request, localPath)) {
      SetMessage(message, CString(_T("读网络文件数据失败,HTTP_STATUS_FAILED")));
      return false;
    }
  } catch (CInternetException* e) {
    e->Delete();
    SetMessage(message, CString(_T("防问网络文件数据出现异常")));
    return false;
  }
  return true;
}

}  // namespace

bool KvIsWebAddress(const CString& text) {
  CString lower(text);
  lower.MakeLower();
  return lower.Find(_T("http://")) >= 0 || lower.Find(_T("ftp://")) >= 0 ||
         lower.Find(_T("https://")) >= 0;
}

CString MakeWebTempFileName(const CString& extension) {
  const std::string folder = WinTempFolder();
  if (folder.empty()) return CString();
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  CString stem;
  stem.Format(_T("%04d%02d%02d%02d%02d"), parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
              parts.tm_min, parts.tm_sec);
  for (int n = 1; n <= kTempNameTries; ++n) {
    CString name;
    name.Format(_T("%s-%d"), stem.GetString(), n);
    if (!extension.IsEmpty()) name += CString(_T(".")) + extension;
    const CString path = WinFromNativePath<TCHAR>(folder).c_str() + name;
    // Made here, empty and exclusively: another process of the user that asks in the same
    // second gets the next number instead of the same file, which one of the two would delete
    // under the other.
    const int fd = ::open(WinNativePath(path.GetString()).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  return CString();
}

bool DownloadWebFileToLocal(const CString& address, const CString& localPath, bool,
                            CString* message) {
  CString lower(address);
  lower.MakeLower();
  if (lower.Find(_T("ftp://")) == 0) return DownloadFromFtpAddress(address, localPath, message);
  return DownloadFromHttpAddress(address, localPath, message);
}

void KvNetInitFtp(const CString& server, const CString& user, const CString& password,
                  INTERNET_PORT port) {
  std::lock_guard<std::mutex> hold(Ftp().lock);
  Ftp().server = server;
  Ftp().user = user;
  Ftp().password = password;
  Ftp().port = port;
}

void KvNetGetFtp(CString& server, CString& user, INTERNET_PORT& port) {
  std::lock_guard<std::mutex> hold(Ftp().lock);
  server = Ftp().server;
  user = Ftp().user;
  port = Ftp().port;
}

CString GetWebFile(const CString& pathOrAddress, bool& isTemp) {
  isTemp = false;
  if (!KvIsWebAddress(pathOrAddress)) return pathOrAddress;
  CString extension = pathOrAddress.Mid(pathOrAddress.ReverseFind(_T('.')) + 1);
  extension = extension.Left(extension.FindOneOf(_T("?#")) >= 0 ? extension.FindOneOf(_T("?#"))
                                                                : extension.GetLength());
  CString kind(extension);
  kind.MakeLower();
  const bool picture = kind == _T("bmp") || kind == _T("jpg") || kind == _T("png");
  const CString temp = MakeWebTempFileName(picture ? extension : CString());
  bool fetched = false;
  if (!temp.IsEmpty()) {
    // Without a progress meter the wait cursor is all the user sees of the transfer.
    CWaitCursor wait;
    fetched = DownloadWebFileToLocal(pathOrAddress, temp, false);
  }
  if (fetched) {
    isTemp = true;
    return temp;
  }
  Kv::BugObj().Out(L"GetWebFile Failed,%s,%s", KvT::WebPathForLog(pathOrAddress).GetString(),
                   temp.GetString());
  if (!temp.IsEmpty()) ::unlink(WinNativePath(temp.GetString()).c_str());
  return CString();
}

bool DownloadIfWebPath(const CString& address, const CString& localPath, bool progress) {
  if (address.Find(_T("http://")) < 0 && address.Find(_T("ftp://")) < 0 &&
      address.Find(_T("https://")) < 0)
    return false;
  const CString target = localPath.IsEmpty() ? MakeWebTempFileName() : localPath;
  if (target.IsEmpty()) return false;
  CWaitCursor wait;
  if (DownloadWebFileToLocal(address, target, progress)) return true;
  // The name made here for the download goes with it.
  if (localPath.IsEmpty()) ::unlink(WinNativePath(target.GetString()).c_str());
  return false;
}
