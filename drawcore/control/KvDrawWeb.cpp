// The static face's web addresses: drawings opened from addresses, files fetched to local paths,
// pictures inserted from addresses, and the FTP account and transport switches of the transfers.
#include <unistd.h>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CDesReadFileTmp.h"
#include "drawcore/network/KvNetSettings.h"
#include "drawcore/network/KvWebDwg.h"
#include "drawcore/network/KvWebFile.h"
#include "drawcore/network/KvWebImage.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {

// The block record an image goes into: the one given, else the current space of the drawing.
QyDbObjectId ImageSpace(QyDbDatabase* database, const QyDbObjectId& given) {
  if (!given.isNull()) return given;
  QyDbObjectId space;
  Kv::GetDatabaseDocument(database, space);
  return space.isNull() ? database->modelSpace() : space;
}

}  // namespace

int KvDraw::OpenWebDwg(COcxDlg* control, const CString& address, int content,
                       const wchar_t* password, bool partialLoad) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr) return 0;
  const CString plain = CDesReadFileTmp::DecryptFromHex(address);
  CString message;
  int result = 0;
  const auto read = [&](const CString& path, const CString& folder) {
    result = ReadDwg(control, path, false, content, password, nullptr, 0,
                     folder.IsEmpty() ? nullptr : folder.GetString(), partialLoad, 0);
    return result;
  };
  const auto name = [&](const CString& fileName) {
    document->SetFileName(fileName.GetString());
    if (QyDbDatabase* database = document->DataBase())
      database->imp()->SetDocumentFileName(fileName.GetString());
  };
  if (OpenWebDwgFile(plain, message, read, name)) return result;
  Kv::ErrObj().Set2(message.IsEmpty() ? _T("打开网上dwg文件失败") : message.GetString());
  return 0;
}

int KvDraw::DownLoad(const CString& address, CString& localPath, int option) {
  if (address.Find(_T("http://")) < 0 && address.Find(_T("ftp://")) < 0 &&
      address.Find(_T("https://")) < 0)
    return 0;
  const bool madeName = localPath.IsEmpty();
  if (madeName) localPath = MakeWebTempFileName();
  if (localPath.IsEmpty()) return 0;
  if (DownloadIfWebPath(address, localPath, option != 0)) return 1;
  // The temporary file made for the download goes with it.
  if (madeName) ::unlink(WinNativePath(localPath.GetString()).c_str());
  return 0;
}

QyDbObjectId KvDraw::DrawImage(COcxDlg* control, const CString& path, double x, double y,
                               double scale, double angleDegrees, const QyDbObjectId& spaceId,
                               const CString& imageName) {
  Kv::ErrObj().Clear();
  QyDbDatabase* database = GetDatabase(control);
  if (control == nullptr || database == nullptr) return QyDbObjectId();
  return AddRasterImageEntity(database, x, y, scale, angleDegrees, path,
                              ImageSpace(database, spaceId), imageName);
}

QyDbObjectId KvDraw::DrawImage(COcxDlg* control, const CString& path, const QyGePoint3d& first,
                               const QyGePoint3d& second, const QyGePoint3d& third,
                               const QyGePoint3d& fourth, const QyDbObjectId& spaceId,
                               const CString& imageName) {
  Kv::ErrObj().Clear();
  QyDbDatabase* database = GetDatabase(control);
  if (control == nullptr || database == nullptr) return QyDbObjectId();
  return AddRasterImageEntity2(database, first, second, third, fourth, path,
                               ImageSpace(database, spaceId), imageName);
}

void KvDraw::InitFtp(const CString& server, const CString& user, const CString& password,
                     int port) {
  // A port that does not fit a port number would reach another port once narrowed.
  if (port < 1 || port > 65535) {
    CString text;
    text.Format(_T("KvDraw::InitFtp: %d is no port, the FTP server is left as it was"), port);
    OutputDebugStringW(text.GetString());
    return;
  }
  KvDrawData& data = KvDrawData::Get();
  data.ftpServer = server;
  data.ftpUser = user;
  data.ftpPort = port;
  // The record keeps no copy of the password: the transfers' account is its only holder.
  data.ftpPassword.Empty();
  KvNetInitFtp(server, user, password, static_cast<INTERNET_PORT>(port));
}

void KvDraw::SetUseCurL(bool on) {
  KvDrawData::Get().useCurL = on;
  KvNetSetUseCurl(on);
}

CString KvDraw::GetLastError() { return Kv::ErrObj().Get(); }
