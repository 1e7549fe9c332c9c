/*
 * Learns from a downloaded text file whether a newer build is offered, and keeps what the file
 * says. CheckUpdata takes the file's address from the profile, has DownloadToTmpFile fetch it and
 * copies its rows into fields that the getters return under m_lock. StartupDecision tests the
 * profile's settings first and asks CheckUpdata only when they leave the question open.
 */
#include "cadshell/cloud/KvCADUpdata.h"

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCURL.h"
#include "cadshell/cloud/KvUpdataDialog.h"
#include "cadshell/cloud/KvUpdataDownload.h"
#include "drawcore/analysis/KvStrListFile.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/CStringArray.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "platform/win/WinAddressRule.h"
#include "platform/win/WinPath.h"

namespace {

std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

std::unique_ptr<KvCADUpdata>& Instance() {
  static std::unique_ptr<KvCADUpdata> instance;
  return instance;
}

// The error_code form does not throw for a file that is missing or cannot be removed; the result
// is ignored.
void RemoveFile(const std::string& native) {
  std::error_code error;
  std::filesystem::remove(native, error);
}

}  // namespace

KvCADUpdata* KvCADUpdata::GetInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  if (!Instance()) Instance().reset(new KvCADUpdata());
  return Instance().get();
}

void KvCADUpdata::DeleteInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  Instance().reset();
}

bool KvCADUpdata::DownloadToTmpFile(const CString& address, CString& path,
                                    const std::atomic<bool>* stop) {
  // Emptied first, so that each failure return leaves it empty; it is set only after the download
  // has passed its checks.
  path.Empty();
  const std::string url = WinWideToMultiByte(address.GetString(), CP_UTF8);
  if (url.empty() || !WinAddressAllowed(url)) return false;
  const CString tmp = KvDraw::GetTmpFileName(L"tmp");
  if (tmp.IsEmpty()) return false;
  const std::string native = WinNativePath(tmp.GetString());
  std::FILE* file = std::fopen(native.c_str(), "wb");
  if (file == nullptr) return false;
  bool good = KvUpdataDownload::Get(url, file, stop) == KvUpdataDownload::Result::kDone;
  // fclose stands on the left so that it runs even after a failed download. Its own failure counts
  // too, since buffered bytes may not have reached the disk.
  good = std::fclose(file) == 0 && good;
  // An error page or a short file is not what was asked for: it never stays as the download.
  if (good) good = KvCURL::CheckDownloadedFile(native);
  if (!good) {
    RemoveFile(native);
    return false;
  }
  path = tmp;
  return true;
}

bool KvCADUpdata::CheckUpdata(const std::atomic<bool>* stop) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_checkDone) return !m_notesAddress.IsEmpty();
    // Set before the download, so this object does not try again after a failure.
    m_checkDone = true;
  }
  const CString address(
      WinGetProfileString(KvCADSeverConfig::kSection, kUpdateFileAddressValue, L"").c_str());
  CString path;
  if (address.IsEmpty() || !DownloadToTmpFile(address, path, stop)) return false;
  CStringArray rows;
  KvStrListFile file;
  if (file.Open(path) == 1) file.GetAllRow(rows);
  // The rows are in memory by now, so the temporary file goes whether or not it could be read.
  RemoveFile(WinNativePath(path.GetString()));
  std::lock_guard<std::mutex> hold(m_lock);
  const int count = static_cast<int>(rows.GetSize());
  // Row 0 is the build number, row 2 the setup address, row 3 the notes address, and rows from 4
  // on are the notes; row 1 is not used. Six rows thus give two notes. Text without a leading
  // number gives build 0.
  if (count > 0) m_newBuild = static_cast<int>(std::wcstol(rows[0].GetString(), nullptr, 10));
  if (count > 2) m_setupAddress = rows[2];
  if (count > 3) m_notesAddress = rows[3];
  for (int i = 4; i < count; ++i) m_notes.push_back(rows[i]);
  return count > 3 && !m_setupAddress.IsEmpty() && !m_notesAddress.IsEmpty();
}

int KvCADUpdata::GetNewBuild() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_newBuild;
}

CString KvCADUpdata::GetSetupAddress() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_setupAddress;
}

CString KvCADUpdata::GetNotesAddress() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_notesAddress;
}

std::vector<CString> KvCADUpdata::GetNotes() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_notes;
}

bool KvCADUpdata::StartupDecision() {
  const wchar_t* section = KvCADSeverConfig::kSection;
  if (WinGetProfileInt(section, kNeedUpdata, 0) == 0) return false;
  int version = 0;
  int build = 0;
  KvDraw::GetBulidVersion(version, build);
  const int ignored = WinGetProfileInt(section, kIgnoreVersion, 0);
  // With build 100 running and 120 ignored, a needed version of 120 ends here, while 121 goes on
  // to the check.
  if (std::max(ignored, build) >= WinGetProfileInt(section, kNeedVersion, 0)) return false;
  if (!CheckUpdata() || build >= GetNewBuild()) {
    // Clearing the setting makes the next start return at the first test, without a download,
    // until it is set again.
    WinWriteProfileInt(section, kNeedUpdata, 0);
    return false;
  }
  return true;
}

void KvCADUpdata::ShowUpdataDialog(CWnd* parent) {
  // The static's initialiser registers the template on the first call only.
  static const bool registered = (KvUpdataDialog::RegisterTemplate(), true);
  (void)registered;
  KvUpdataDialog dialog(parent);
  dialog.DoModal();
}
