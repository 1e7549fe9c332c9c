/*
 * Runs the upload dialog by polling: a 200 ms timer reads the worker's progress and paints it, so
 * the worker itself needs no access to the windows. OnInitDialog starts the worker and the timer,
 * OnTimer calls ShowProgress until the worker has finished, and Finish then joins it, reports and
 * ends the dialog. The button, Esc and the close request all lead to OnStop, which only asks the
 * worker to stop; the dialog still ends through the timer.
 */
#include "cadshell/CSendCloudDialog.h"

#include "cadapi/global/KvGlobalInput.h"
#include "cadshell/IKvSendCloudPage.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr DWORD kShown = WS_VISIBLE;

void ShowItem(CWnd* dialog, UINT id, bool shown) {
  if (CWnd* item = dialog->GetDlgItem(id)) item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

// The progress line starts without the visible style because it has text in step 3 only. The two
// bars are not part of the template; OnInitDialog creates them.
void CSendCloudDialog::RegisterTemplate() {
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("发送图纸显示数据到手机...");
  t.style = DS_SETFONT;
  t.cx = 260;
  t.cy = 120;
  t.pointSize = 9;
  t.face = _T("宋体");
  t.items = {
      {_T("STATIC"), 0, _T("只发送图纸的显示数据到云服务器，不发送DWG图纸文件本身"), kShown, 10, 8,
       240, 10},
      {_T("STATIC"), kStatusLine, _T("正在发送"), kShown, 10, 24, 240, 10},
      {_T("STATIC"), kProgressLine, _T(""), 0, 10, 56, 240, 10},
      {_T("BUTTON"), IDOK, _T("终止发送"), kShown | WS_TABSTOP, 190, 98, 60, 14},
  };
  UiRegisterDialogTemplate(nullptr, t);
}

CSendCloudDialog::CSendCloudDialog(const CString& sourcePath, const CString& hashPath,
                                   const CString& fileName, const CString& filePathId,
                                   const CString& tzDataPath)
    : CMdUiDialog(IDD),
      m_thread(std::make_unique<CSendCloudThread>(sourcePath, hashPath, fileName, filePathId,
                                                  tzDataPath)) {
  RegisterTemplate();
}

// The worker is joined before the thread object goes.
CSendCloudDialog::~CSendCloudDialog() = default;

BOOL CSendCloudDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  m_mainBar.Create(WS_VISIBLE, RECT{15, 60, 375, 75}, this, kMainBar);
  m_mainBar.SetRange32(0, 6);
  m_detailBar.Create(0, RECT{15, 100, 375, 115}, this, kDetailBar);
  if (!m_title.IsEmpty()) SetWindowText(m_title.GetString());
  // The worker may have been started through GetThread() before the dialog opened; it is then
  // watched, not started again.
  if (!m_thread->HasWorker()) m_thread->Start();
  SetTimer(kTimer, kTimerMilliseconds, nullptr);
  return TRUE;
}

BOOL CSendCloudDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    // Esc stops as the button does: the dialog never goes before its worker.
    case IDOK:
    case IDCANCEL:
      // Returning without the base class keeps the dialog open, since the default handling of
      // these two ids would end it.
      OnStop();
      return TRUE;
    default:
      return CMdUiDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CSendCloudDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    OnStop();
    return 0;
  }
  if (message == WM_TIMER && wParam == kTimer) {
    OnTimer(wParam);
    return 0;
  }
  return CMdUiDialog::WindowProc(message, wParam, lParam);
}

void CSendCloudDialog::ShowProgress(const CSendCloudThread::Progress& progress) {
  // The text is set only when it changed, which spares the line a repaint on every tick.
  if (progress.statusText != m_shownStatus) {
    m_shownStatus = progress.statusText;
    if (CWnd* line = GetDlgItem(kStatusLine)) line->SetWindowText(m_shownStatus.GetString());
  }
  // The worker also reports steps 7 and 8, sent and failed; both are shown as a full bar at 6.
  m_mainBar.SetPos(progress.step < 6 ? progress.step : 6);
  if (progress.step != 3) {
    ShowItem(this, kProgressLine, false);
    m_detailBar.ShowWindow(SW_HIDE);
    return;
  }
  m_thread->ReadConversionProgress();
  CString text;
  int total = -1;
  int done = -1;
  m_thread->GetConversionProgress(text, total, done);
  // Without a text the line and the detail bar stay as the last tick left them, so one failed read
  // does not make them flicker.
  if (text.IsEmpty()) return;
  if (CWnd* line = GetDlgItem(kProgressLine)) {
    line->SetWindowText(text.GetString());
    line->ShowWindow(SW_SHOW);
  }
  // -1 means that the progress report gave no total: the text is shown without a bar.
  if (total == -1) {
    m_detailBar.ShowWindow(SW_HIDE);
    return;
  }
  m_detailBar.ShowWindow(SW_SHOW);
  m_detailBar.SetRange32(0, static_cast<int16_t>(total));
  m_detailBar.SetPos(done);
}

void CSendCloudDialog::OnTimer(UINT_PTR id) {
  if (id != kTimer) return;
  const CSendCloudThread::Progress progress = m_thread->GetProgress();
  if (m_thread->HasWorker() && !progress.finished) {
    ShowProgress(progress);
    return;
  }
  Finish();
}

void CSendCloudDialog::Finish() {
  // The worker sets its finished flag as its last step, so this join hardly waits.
  m_thread->Join();
  // The timer has to go before any message box: the box runs its own message loop, and a further
  // tick there would enter Finish a second time.
  KillTimer(kTimer);
  // Success is asked before the stop request, so an upload that got through despite a late stop
  // still counts as sent. A stopped upload that failed is closed without a message, and the last
  // status stays 0.
  if (m_thread->Succeeded()) {
    if (m_batchMode) {
      m_succeeded = true;
    } else if (IKvSendCloudPage* page = CSendCloudThread::GetPage()) {
      page->ShowAddress(m_thread->GetShareUrl());
    }
  } else if (!m_thread->IsStopRequested()) {
    m_lastStatus = m_thread->GetStatus();
    m_errorText = m_thread->ErrorText();
    if (m_batchMode) {
      Kv::qyutPrompt((CString(L"\n") + m_errorText).GetString());
      OutputDebugStringW(m_errorText.GetString());
    } else {
      AfxMessageBox(m_errorText.GetString(), MB_OK);
    }
  }
  EndDialog(IDOK);
}

// A second request while the worker is winding down only gets a notice. Confirming the first one
// sets the flag and wakes the worker; the window stays until a later tick finds it finished.
void CSendCloudDialog::OnStop() {
  if (m_thread->IsStopRequested()) {
    AfxMessageBox(L"正在终止..", MB_OK);
    return;
  }
  if (AfxMessageBox(L"正在发送图纸，是否需要终止", MB_YESNO) != IDYES) return;
  m_userStopped = true;
  m_thread->RequestStop();
}
