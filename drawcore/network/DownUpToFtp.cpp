#include "drawcore/network/DownUpToFtp.h"

#include <memory>

#include "base/core/KvDebug.h"
#include "platform/net/CFtpConnection.h"
#include "platform/net/CInternetException.h"
#include "platform/net/CInternetSession.h"

namespace {

void FtpDebug(int line, const CString& text) {
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d",
                            KvDebug::ProcFilePath("downuptoftp.cpp").GetString(), line);
  Kv::BugObj().OutInfoEndNoFormat(text.GetString());
}

}  // namespace

int DownloadFromFtp(const CString& server, const CString& userName, const CString& password,
                    INTERNET_PORT port, const CString& remoteFile, const CString& localFile,
                    CString& message) {
  CInternetSession session(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS);
  std::unique_ptr<CFtpConnection> connection;
  try {
    connection.reset(session.GetFtpConnection(server, userName, password, port, TRUE));
  } catch (CInternetException* e) {
    e->Delete();
    message = _T("创建FTP连接失败!\n");
    FtpDebug(38, CString(_T("创建FTP连接失败 ")));
    session.Close();
    return 0;
  }
  if (!connection) {
    message = _T("创建FTP连接失败!\n");
    FtpDebug(27, CString(_T("创建FTP连接失败 ")));
    session.Close();
    return 0;
  }
  int result = 0;
  CString failure;
  failure.Format(_T("文件下载失败 %s"), remoteFile.GetString());
  try {
    result = connection->GetFile(remoteFile, localFile, FALSE, FILE_ATTRIBUTE_NORMAL,
                                 FTP_TRANSFER_TYPE_BINARY, 1)
                 ? 1
                 : 0;
    if (result == 0) {
      message = _T("文件下载失败");
      FtpDebug(59, failure);
    }
  } catch (CInternetException* e) {
    e->Delete();
    message = _T("文件下载失败");
    FtpDebug(67, failure);
    result = 0;
  }
  connection->Close();
  session.Close();
  return result;
}
