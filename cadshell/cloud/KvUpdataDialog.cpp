#include "cadshell/cloud/KvUpdataDialog.h"

#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/cloud/KvUpdataDownload.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Profile.h"
#include "platform/win/Trust.h"
#include "platform/win/WinChildProcess.h"

const wchar_t* const KvUpdataDialog::kServerInvalid = L"服务器地址无效";

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kMultiLineReadOnly = 0x0004 | 0x0800 | 0x0040;

const COLORREF kLink = RGB(0, 0, 255);
const COLORREF kVisited = RGB(128, 128, 128);
const COLORREF kHover = RGB(255, 0, 0);

void PrepareLink(CXTHyperLink& link, CWnd* dialog, UINT id, const CString& text,
                 const CString& address, const RECT& place) {
  link.Create(text.GetString(), WS_VISIBLE, place, dialog, id);
  link.SetURL(address.GetString());
  link.SetColors(kLink, kVisited, kHover);
  link.SetVisited(TRUE);
}

// A new file "cadsetup" in a new folder of this user's own inside the per-user temporary
// folder, opened for writing: no other user can have placed or can replace it, and the trust
// manifest names it by that one name.
std::FILE* NewSetupFile(std::string& path) {
  const std::string temp = WinTempFolder();
  if (temp.empty()) return nullptr;
  std::string folder = temp + "kvupdate-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return nullptr;
  const std::string name = folder + "/cadsetup";
  const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  std::FILE* file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    if (descriptor >= 0) ::close(descriptor);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return nullptr;
  }
  path = name;
  return file;
}

// Removes a downloaded setup file and its folder.
void RemoveSetup(const std::string& path) {
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
}

}  // namespace

void KvUpdataDialog::RegisterTemplate() {
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("CAD.KvCloud 新版本更新");
  t.style = DS_SETFONT;
  t.cx = 367;
  t.cy = 202;
  t.pointSize = 9;
  t.face = _T("宋体");
  t.items = {
      {_T("BUTTON"), IDOK, _T("退出"), kField | BS_DEFPUSHBUTTON, 300, 180, 56, 14},
      {_T("BUTTON"), 0, _T("有最新版本可以安装"), kShown | BS_GROUPBOX, 7, 4, 353, 170},
      {_T("STATIC"), 0, _T("更新版本："), kShown, 14, 18, 70, 10},
      {_T("STATIC"), 0, _T("新版本安装下载："), kShown, 14, 32, 70, 10},
      {_T("STATIC"), 0, _T("新版更新说明："), kShown, 14, 46, 70, 10},
      {_T("EDIT"), kNotes, _T(""), kShown | kMultiLineReadOnly, 14, 60, 340, 90},
      {_T("BUTTON"), kIgnoreBox, _T("不再提示该版本更新"), kField | BS_AUTOCHECKBOX, 14, 156, 120,
       12},
      {_T("BUTTON"), kStartButton, _T("开始更新"), kField, 236, 180, 56, 14},
  };
  UiRegisterDialogTemplate(nullptr, t);
}

std::atomic<bool>& KvUpdataDialog::CancelFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

KvUpdataDialog::KvUpdataDialog(CWnd* parent) : CMdUiDialog(IDD, parent) { CancelFlag() = false; }

KvUpdataDialog::~KvUpdataDialog() {
  CancelFlag() = true;
  if (m_thread.joinable()) m_thread.join();
}

BOOL KvUpdataDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  KvCADUpdata* update = KvCADUpdata::GetInstance();
  int version = 0;
  int build = 0;
  KvDraw::GetBulidVersion(version, build);
  CString versionText;
  versionText.Format(L"%d.%d", version, update->GetNewBuild());
  PrepareLink(m_version, this, kVersionLink, versionText, CString(), RECT{90, 18, 350, 30});
  PrepareLink(m_setup, this, kSetupLink, update->GetSetupAddress(), update->GetSetupAddress(),
              RECT{90, 32, 350, 44});
  PrepareLink(m_notesLink, this, kNotesLink, update->GetNotesAddress(), update->GetNotesAddress(),
              RECT{90, 46, 350, 58});
  m_progress.Create(0, RECT{14, 182, 230, 194}, this, kProgress);
  CString notes;
  for (const CString& line : update->GetNotes()) {
    // A blank line between lines; empty lines before the first text vanish.
    if (!notes.IsEmpty()) notes += L"\r\n\r\n";
    notes += line;
  }
  if (CWnd* box = GetDlgItem(kNotes)) box->SetWindowText(notes.GetString());
  return TRUE;
}

BOOL KvUpdataDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    // Esc closes as the exit button does, so that a running download is cancelled too.
    case IDOK:
    case IDCANCEL:
      OnClose();
      return TRUE;
    case kStartButton:
      StartUpdata();
      return TRUE;
    default:
      return CMdUiDialog::OnCommand(wParam, lParam);
  }
}

LRESULT KvUpdataDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    OnClose();
    return 0;
  }
  if (message == WM_KVUPDATA_FAILED) {
    OnUpdataFailed();
    return 0;
  }
  return CMdUiDialog::WindowProc(message, wParam, lParam);
}

void KvUpdataDialog::StartUpdata() {
  if (m_thread.joinable()) return;
  if (CWnd* button = GetDlgItem(kStartButton)) button->EnableWindow(FALSE);
  m_progress.ShowWindow(SW_SHOW);
  CWnd* mainWindow = AfxGetMainWnd();
  m_ended = false;
  m_thread = std::thread(&KvUpdataDialog::UpdataThreadProc, GetSafeHwnd(), m_progress.GetSafeHwnd(),
                         mainWindow != nullptr ? mainWindow->GetSafeHwnd() : nullptr,
                         KvCADUpdata::GetInstance()->GetSetupAddress(), &m_ended);
}

void KvUpdataDialog::OnClose() {
  CancelFlag() = true;
  if (auto* box = dynamic_cast<CButton*>(GetDlgItem(kIgnoreBox)); box && box->GetCheck() != 0) {
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kIgnoreVersion,
                       KvCADUpdata::GetInstance()->GetNewBuild());
  }
  EndDialog(IDOK);
}

void KvUpdataDialog::OnUpdataFailed() {
  KvDraw::KvMessageBox(kServerInvalid, MB_OK, this);
  EndDialog(IDOK);
}

int KvUpdataDialog::DownloadSetup(const CString& address, std::string& path, CString& error,
                                  HWND progress) {
  error.Empty();
  const std::string url = WinWideToMultiByte(address.GetString(), CP_UTF8);
  std::FILE* file = NewSetupFile(path);
  if (file == nullptr) {
    error = kServerInvalid;
    return 1;
  }
  bool ranged = false;
  const auto report = [&](std::int64_t total, std::int64_t received) {
    if (CancelFlag()) return false;
    if (!ranged && total > 0) {
      ::PostMessage(progress, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
      ranged = true;
    }
    ::PostMessage(progress, PBM_SETPOS, static_cast<WPARAM>(received), 0);
    return true;
  };
  const KvUpdataDownload::Result result = KvUpdataDownload::Get(url, file, &CancelFlag(), report);
  const bool closed = std::fclose(file) == 0;
  if (result == KvUpdataDownload::Result::kStopped) return 2;
  if (result != KvUpdataDownload::Result::kDone || !closed) {
    error = kServerInvalid;
    return 1;
  }
  return 0;
}

void KvUpdataDialog::UpdataThreadProc(HWND dialog, HWND progress, HWND mainWindow, CString address,
                                      std::atomic<bool>* ended) {
  std::string path;
  CString error;
  const int result = DownloadSetup(address, path, error, progress);
  if (result == 1) {
    RemoveSetup(path);
    if (!CancelFlag() && ::IsWindow(dialog)) ::PostMessage(dialog, WM_KVUPDATA_FAILED, 0, 0);
  } else if (result == 0 && !CancelFlag()) {
    // Only a setup program the trust check accepts is started; its own close then asks to
    // save open drawings instead of the process being killed.
    if (!WinIsFileTrusted(path)) {
      KvDraw::WriteLogNew("the downloaded setup program is not trusted; not started", "Updata");
      RemoveSetup(path);
    } else {
      ::chmod(path.c_str(), S_IRWXU);
      WinChildProcess setup;
      if (setup.Start({path})) {
        setup.Detach();
        if (mainWindow != nullptr) ::PostMessage(mainWindow, WM_CLOSE, 0, 0);
        ::PostMessage(dialog, WM_CLOSE, 0, 0);
      }
    }
  }
  *ended = true;
}
