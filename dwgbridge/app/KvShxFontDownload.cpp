#include "dwgbridge/app/KvShxFontDownload.h"

#include <iterator>

#include "dwgbridge/values/KvFontFileName.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvDownLoadTo.h"
#include "platform/win/FileApi.h"

namespace {

// The per-user temporary folder, with its closing separator.
CString TemporaryFolder() {
  TCHAR buffer[260] = {};
  const DWORD n = ::GetTempPath(static_cast<DWORD>(std::size(buffer)), buffer);
  return n == 0 || n >= std::size(buffer) ? CString() : CString(buffer, static_cast<int>(n));
}

}  // namespace

CString KvDownloadShxFont(const CString& webFolder, const CString& fileName) {
  if (fileName.IsEmpty() || !Kv::IsDownLoadFont()) return CString();
  // The name forms a path and an address: only a bare file name may.
  if (!KvIsBareFileName(fileName.GetString())) return CString();
  CString base = webFolder;
  const CString site = Kv::ShxWebsiteAddress2();
  if (!site.IsEmpty()) base = site;
  if (base.IsEmpty()) return CString();
  const CString folder = TemporaryFolder();
  if (folder.IsEmpty()) return CString();
  const CString local = folder + fileName;
  if (KvIsExistingFile(local)) return local;
  return KvT::DownLoad3(base + _T("/") + KvT::UrlEncode(fileName), local) ? local : CString();
}
