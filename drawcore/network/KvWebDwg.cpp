#include "drawcore/network/KvWebDwg.h"

#include <unistd.h>

#include "drawcore/network/KvWebFile.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/win/WinPath.h"

namespace {

void DeleteIfThere(const CString& path) {
  const std::string native = WinNativePath(path.GetString());
  if (::access(native.c_str(), F_OK) == 0) ::unlink(native.c_str());
}

}  // namespace

CString WebDwgTempExtension(const CString& address) {
  CString name(address);
  const int query = name.Find(_T('?'));
  if (query >= 0) name = name.Left(query);
  const int dot = name.ReverseFind(_T('.'));
  if (dot >= 0) {
    const CString extension = name.Mid(dot + 1);
    CString kind(extension);
    kind.MakeLower();
    if (kind == _T("bmp") || kind == _T("jpg") || kind == _T("dwf") || kind == _T("png"))
      return extension;
  }
  return CString(_T(".~kvtmp~"));
}

bool OpenWebDwgFile(const CString& address, CString& message, const KvWebDwgReader& read,
                    const KvWebDwgNamer& name) {
  if (address.IsEmpty()) {
    message = _T("路径字符串为空");
    return read(CString(), CString()) != 0;
  }
  CString lower(address);
  lower.MakeLower();
  if (lower.Find(_T("http://")) < 0 && lower.Find(_T("ftp://")) < 0 &&
      lower.Find(_T("https://")) < 0)
    return read(address, CString()) != 0;
  const CString temp = MakeWebTempFileName(WebDwgTempExtension(address));
  bool fetched = false;
  if (!temp.IsEmpty()) {
    // Only the transfer waits under it; the read shows its own progress.
    CWaitCursor wait;
    fetched = DownloadWebFileToLocal(address, temp, true, &message);
  }
  if (!fetched) {
    DeleteIfThere(temp);
    return false;
  }
  const CString folder = address.Left(address.ReverseFind(_T('/')) + 1);
  const bool opened = read(temp, folder) != 0;
  if (!opened)
    message.Format(_T("网址:%s上的文件错误，不能被打开，可能是服务器需要账号登陆验证"),
                   address.GetString());
  name(address);
  // Deleted on every road: a drawing that failed to read is no more use than one that was read.
  DeleteIfThere(temp);
  return opened;
}
