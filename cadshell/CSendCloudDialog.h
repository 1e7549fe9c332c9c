#pragma once
// The cloud upload's small modal dialog: it starts the upload's worker, shows its step, the
// cloud-data program's own progress in step 3 and a stop button, and when the worker has ended
// reports the outcome once (a message box, or the command line in batch mode) or shows the
// share link in the browser pane. It stays open until the worker has ended.
#include <memory>

#include "cadapi/global/CMdUiDialog.h"
#include "cadshell/CSendCloudThread.h"
#include "platform/ui/CProgressCtrl.h"

class CSendCloudDialog : public CMdUiDialog {
 public:
  enum { IDD = 334 };
  static constexpr UINT kStatusLine = 1012;
  static constexpr UINT kMainBar = 1013;
  static constexpr UINT kProgressLine = 1014;
  static constexpr UINT kDetailBar = 1015;
  static constexpr UINT_PTR kTimer = 6554;
  static constexpr UINT kTimerMilliseconds = 200;

  CSendCloudDialog(const CString& sourcePath, const CString& hashPath, const CString& fileName,
                   const CString& filePathId, const CString& tzDataPath);
  ~CSendCloudDialog() override;
  CSendCloudDialog(const CSendCloudDialog&) = delete;
  CSendCloudDialog& operator=(const CSendCloudDialog&) = delete;

  // Registers the dialog's template (done once before the first dialog).
  static void RegisterTemplate();

  CSendCloudThread& GetThread() { return *m_thread; }
  void SetBatchMode(bool batchMode) { m_batchMode = batchMode; }
  void SetTitle(const CString& title) { m_title = title; }
  bool Succeeded() const { return m_succeeded; }
  bool UserStopped() const { return m_userStopped; }
  int LastStatus() const { return m_lastStatus; }
  const CString& GetErrorText() const { return m_errorText; }
  CProgressCtrl& MainBar() { return m_mainBar; }
  CProgressCtrl& DetailBar() { return m_detailBar; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnTimer(UINT_PTR id);
  void ShowProgress(const CSendCloudThread::Progress& progress);
  void Finish();
  void OnStop();

  CProgressCtrl m_mainBar;
  CProgressCtrl m_detailBar;
  std::unique_ptr<CSendCloudThread> m_thread;
  bool m_batchMode = false;
  bool m_succeeded = false;
  bool m_userStopped = false;
  int m_lastStatus = 0;
  CString m_errorText;
  CString m_title;
  CString m_shownStatus;
};
