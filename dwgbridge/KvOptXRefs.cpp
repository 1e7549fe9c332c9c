// External references loaded after the entities of a read.
#include <algorithm>
#include <cctype>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/app/KvOdDatabaseFile.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/values/KvFontFileName.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvDownLoadTo.h"
#include "platform/win/FileApi.h"

namespace {

CString Text(const char* utf8) { return KvOdText::ToCString(OdString(utf8)); }

int LastSeparator(const CString& path) {
  return std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
}

// The part after the last separator of either kind (the whole path when it has none).
CString FileNameOf(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

// How the visited set names a drawing: "/" for either separator, lower case.
std::string VisitedKey(const CString& path) {
  CString slashed(path);
  slashed.Replace(_T('\\'), _T('/'));
  std::string key = KvOdText::ToUtf8(slashed.GetString());
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

// The file of a bare name in the drawing's folder; empty for a name that is not bare and for a
// drawing without a folder (one read from memory), whose relative names would otherwise be
// looked for wherever the process happens to run.
CString InFolder(const CString& folder, const CString& name) {
  if (folder.IsEmpty() || !KvIsBareFileName(name.GetString())) return CString();
  return folder + _T("/") + name;
}

}  // namespace

int deleteTempFile(const CString& path) {
  if (path.IsEmpty()) return 0;
  if (KvIsExistingFile(path)) ::DeleteFile(path.GetString());
  return 1;
}

void KvOptDatabase::loadXRefs(VisitedDrawings& visited) {
  // Whether a drawing was visited is asked of the set as it came in: two references of this
  // drawing to one file are both loaded, a drawing further up the chain is not (no cycles).
  const VisitedDrawings seenAbove = visited;
  const CString failed = Text("\n 加载外部块引用文件失败:%s,详细原因:%s");
  for (QyDbBlockTableRecord* record : m_keptQy) {
    if (record == nullptr || !record->isFromExternalReference()) continue;
    const CString stored = record->blockImp()->pathName();
    if (stored.IsEmpty()) continue;
    CString path = stored;
    CString text;
    if (!Kv::isOpenNetworkFile() && (path.Find(_T("\\\\")) >= 0 || path.Left(2) == _T("//"))) {
      const CString local = InFolder(m_folder, FileNameOf(path));
      if (local.IsEmpty() || !KvIsExistingFile(local)) {
        text.Format(Text("\n 忽然加载外部块引用文件:%s").GetString(), stored.GetString());
        printString(text);
        continue;
      }
      path = local;
    }
    if (LastSeparator(path) < 0) {
      path = InFolder(m_folder, path);
    } else if (!KvIsExistingFile(path)) {
      path = InFolder(m_folder, FileNameOf(path));
    }
    if (path.IsEmpty()) {
      text.Format(failed.GetString(), stored.GetString(), Text("文件路径为空").GetString());
      printString(text);
      continue;
    }
    const std::string key = VisitedKey(path);
    if (seenAbove.count(key) != 0) continue;
    visited.insert(key);

    CString folder, error, download;
    if (!CheckReadFilePath(path.GetString(), folder, error)) {
      const CString name = FileNameOf(path);
      if (!m_webFolder.IsEmpty() && KvIsBareFileName(name.GetString())) {
        download = KvT::DownLoad2(m_webFolder + _T("/") + KvT::UrlEncode(name));
      }
      CString found;
      if (!download.IsEmpty()) {
        path = download;
      } else if (Kv::FindDwgFilePath2(path, found)) {
        path = found;
        GetFolderOfPath(found, folder);
      } else {
        text.Format(failed.GetString(), path.GetString(), error.GetString());
        printString(text);
        continue;
      }
    }
    QyDbDatabase* xrefDb = record->blockImp()->CreateExternalReferenceDatabase();
    if (xrefDb == nullptr) {
      deleteTempFile(download);
      continue;
    }
    xrefDb->imp()->ReInit();
    OdDbDatabasePtr kit;
    CString openError;
    const bool opened = OpenOdDatabase(path.GetString(), m_document, kit, openError, 64, true,
                                       nullptr, nullptr, 0, false, false, false);
    // A fetched drawing lives only until the kit has read it.
    deleteTempFile(download);
    if (!opened) {
      text.Format(failed.GetString(), path.GetString(), openError.GetString());
      printString(text);
      continue;
    }
    {
      KvOptDatabase nested(kit.get(), xrefDb, m_document, folder.GetString(), nullptr, nullptr,
                           nullptr);
      nested.m_messageSink = m_messageSink;
      nested.m_fontDownloader = m_fontDownloader;
      CString tip;
      tip.Format(Text("加块引用文件%s,正在进行数据转换... ....").GetString(), path.GetString());
      setTip(tip);
      if (!nested.Od2Qy(visited, m_readFlags)) {
        text.Format(failed.GetString(), path.GetString(), nested.errorText().GetString());
        printString(text);
      }
    }
    kit = OdDbDatabasePtr();
  }
}
