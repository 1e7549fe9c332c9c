#pragma once
// Files fetched from FTP servers for the control's web-file download.
#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

// Copies the remote file (a path on the server) to the local path over a passive, binary FTP
// connection, replacing an existing local file. Returns non-zero when the file arrived; else 0
// with "创建FTP连接失败!\n" (no connection) or "文件下载失败" (no transfer) in the message. The
// password is never written to the debug output.
int DownloadFromFtp(const CString& server, const CString& userName, const CString& password,
                    INTERNET_PORT port, const CString& remoteFile, const CString& localFile,
                    CString& message);
