// Which tool bar definition files a control loads: the files downloaded from the control's list
// first, then those of the resource folder that the list names, or in browser mode the browser
// file alone, or else every file of the folder.
#include <algorithm>
#include <filesystem>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarWebHosts.h"
#include "kernel/desktop/KvAnalyzeString.h"
#include "kernel/desktop/KvDownLoad.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

// The folder of an address as it was written: everything before its last "/".
CString WebFolderOfAddress(const CString& address) {
  CString lower = address;
  lower.MakeLower();
  if (lower.Find(L"http://") < 0 && lower.Find(L"ftp://") < 0 && lower.Find(L"https://") < 0)
    return CString();
  const int slash = address.ReverseFind(L'/');
  return slash < 0 ? CString() : address.Left(slash);
}

bool ExpressToolsLoaded() {
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  return linker != nullptr && linker->isModuleLoaded(CToolBarManager::kExpressToolsModule);
}

// The ".kvt" files of the folder (the extension in any case), with the folder's own path and
// "\" before each name.
std::vector<CString> DefinitionFilesIn(const CString& folder) {
  std::vector<CString> names;
  const std::string native = WinFindPathNoCase(WinNativePath(folder.GetString()));
  std::error_code error;
  if (native.empty() || !std::filesystem::is_directory(native, error)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(native, error)) {
    if (!entry.is_regular_file(error)) continue;
    const CString name(WinMultiByteToWide(entry.path().filename().string(), CP_UTF8).c_str());
    const int dot = name.ReverseFind(L'.');
    if (dot < 0) continue;
    CString extension = name.Mid(dot + 1);
    extension.MakeLower();
    if (extension == L"kvt") names.push_back(name);
  }
  return names;
}

}  // namespace

void CToolBarManager::SetToolBarFiles(const wchar_t* files) {
  m_filter.Empty();
  DeleteExtraFiles();
  m_webFolders.clear();
  std::vector<CString> entries;
  if (files != nullptr) KvT::AnalyzeString(CString(files), L",", entries);
  CString local;
  std::vector<CString> web;
  for (const CString& entry : entries) {
    if (KvT::IsWebPath(entry)) {
      web.push_back(entry);
      continue;
    }
    if (!local.IsEmpty()) local += L",";
    local += entry;
  }
  if (!local.IsEmpty()) {
    local.Replace(L",", L"><");
    m_filter = L"<" + local + L">";
    m_filter.MakeUpper();
  } else if (!web.empty()) {
    m_filter = kEmptyFilter;
  }
  for (const CString& address : web) {
    // The rows of a file run commands: an address of a host the setting does not list is a
    // failed fetch.
    if (!KvBarWebHosts::IsAllowed(address)) continue;
    auto download = std::make_unique<CDownLoadToTempFile>(address);
    if (download->Path().IsEmpty()) continue;
    const CString path = download->Path();
    m_extraFiles.push_back(path);
    m_downloads.push_back(std::move(download));
    const CString folder = WebFolderOfAddress(address);
    if (!folder.IsEmpty()) m_webFolders[path] = folder;
  }
}

bool CToolBarManager::GetToolBarFiles(std::vector<CString>& files) const {
  files = m_extraFiles;
  const CString folder = KvBarPaths::ResourceFolder();
  const bool browser = m_site.document != nullptr && m_site.document->IsBrowner() != 0;
  std::vector<CString> taken;
  for (const CString& name : DefinitionFilesIn(folder)) {
    CString test = name;
    test.MakeUpper();
    if (!m_filter.IsEmpty()) {
      if (m_filter.Find(L"<" + test + L">") >= 0) taken.push_back(folder + L"\\" + name);
    } else if (browser) {
      if (test == kBrowserFile) {
        taken.push_back(folder + L"\\" + name);
        break;
      }
    } else if (test != kBrowserFile && (test != kExpressToolsFile || ExpressToolsLoaded())) {
      taken.push_back(folder + L"\\" + name);
    }
  }
  std::sort(taken.begin(), taken.end(), [](const CString& a, const CString& b) { return b < a; });
  files.insert(files.end(), taken.begin(), taken.end());
  return !files.empty();
}

CString CToolBarManager::WebFolderOf(const CString& path) const {
  const auto found = m_webFolders.find(path);
  return found != m_webFolders.end() ? found->second : CString();
}

void CToolBarManager::DeleteExtraFiles() {
  // Each download deletes its temporary file as it goes.
  m_downloads.clear();
  m_extraFiles.clear();
}
