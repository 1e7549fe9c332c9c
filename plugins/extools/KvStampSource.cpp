/*
 * Resolves a stamp's name to a local file and reads that file as picture pieces or as a block.
 * KvStampSource::Open picks among a download, a plain path and the stamp folder, and the source
 * must outlive the use of its path, since a downloaded file goes with it.
 */
#include "plugins/extools/KvStampSource.h"

#include <string>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "platform/win/WinPath.h"

namespace extools {
namespace {

bool IsAddress(const CString& name) {
  return name.Find(_T("http://")) >= 0 || name.Find(_T("https://")) >= 0;
}

}  // namespace

CString StampFolderPath(const CString& name) {
  const CString wanted = KvDraw::GetOcxAppPath() + _T("/blk/") + name;
  const std::string found = WinFindPathNoCase(WinNativePath(wanted.GetString()));
  // When nothing matches, the wanted path is still returned, so a missing file shows up only when
  // it is read.
  return found.empty() ? wanted : CString(WinWidePath(found).c_str());
}

bool IsBareFileName(const CString& name) {
  if (name.IsEmpty() || name == _T(".") || name == _T("..")) return false;
  return name.FindOneOf(_T("/\\:")) < 0;
}

bool IsPictureName(const CString& name) {
  // Only the last dot counts: "a.png.dwg" is a drawing and "a.dwg.PNG" a picture.
  const int dot = name.ReverseFind(_T('.'));
  if (dot < 0) return false;
  const CString kind = name.Mid(dot + 1);
  return kind.CompareNoCase(_T("jpg")) == 0 || kind.CompareNoCase(_T("bmp")) == 0 ||
         kind.CompareNoCase(_T("png")) == 0;
}

QyDbObjectId StampBlock(const CString& path, const CString& password, QyDbDatabase* database) {
  return KplDbgUtils::addBlockRecord(path.GetString(), nullptr, database,
                                     password.IsEmpty() ? nullptr : password.GetString(),
                                     Qycore::kReadAll);
}

// Defined here because the header only declares CDownLoadToTempFile, and the unique pointer needs
// the full type to delete it.
KvStampSource::KvStampSource() = default;
KvStampSource::~KvStampSource() = default;

bool KvStampSource::Open(const CString& name, bool inStampFolder) {
  // A source can be opened again: the earlier download and path are dropped first, so a failed
  // call leaves no old path behind.
  m_download.reset();
  m_path.Empty();
  if (IsAddress(name)) {
    m_download = std::make_unique<CDownLoadToTempFile>(name);
    m_path = m_download->Path();
    return !m_path.IsEmpty();
  }
  if (!inStampFolder) {
    m_path = name;
    return !m_path.IsEmpty();
  }
  // The name joins the folder's path: anything but a file name alone would lead out of it.
  if (!IsBareFileName(name)) return false;
  m_path = StampFolderPath(name);
  return true;
}

bool ReadStampPicture(const CString& path, KvStampPieces& pieces) {
  KvStampPieces read;
  // Reading into a local list leaves the caller's pieces untouched on failure and replaces them on
  // success. The limit of 32767 pieces of 128 bytes is 4,194,176 bytes.
  if (ImageFileToHexChunks(path, read) && read.size() <= kMostStampPieces) {
    pieces = std::move(read);
    return true;
  }
  Kv::qyutPrintf(L"\n 图片文件不能打开");
  return false;
}

}  // namespace extools
