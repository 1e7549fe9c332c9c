#pragma once
// The update dialog: the new version, links to the setup program and the release notes, the
// notes themselves, a box not to be reminded of this build, and the button that downloads the
// setup program and starts it. The download runs on a thread of its own, which reaches the
// dialog only through window handles and the one cancel flag; a setup program starts only when
// the trust check accepts it, then the program is asked to close the normal way (which asks to
// save open drawings).
#include <atomic>
#include <string>
#include <thread>

#include "cadapi/global/CMdUiDialog.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CXTHyperLink.h"

constexpr UINT WM_KVUPDATA_FAILED = 0x5BD;

class KvUpdataDialog : public CMdUiDialog {
 public:
  enum { IDD = 327 };
  static constexpr UINT kVersionLink = 1007;
  static constexpr UINT kSetupLink = 1008;
  static constexpr UINT kNotesLink = 1009;
  static constexpr UINT kNotes = 1005;
  static constexpr UINT kIgnoreBox = 1006;
  static constexpr UINT kStartButton = 1010;
  static constexpr UINT kProgress = 1011;
  static const wchar_t* const kServerInvalid;

  explicit KvUpdataDialog(CWnd* parent = nullptr);
  ~KvUpdataDialog() override;
  KvUpdataDialog(const KvUpdataDialog&) = delete;
  KvUpdataDialog& operator=(const KvUpdataDialog&) = delete;

  // Registers the dialog's template (done once before the first dialog).
  static void RegisterTemplate();
  // The download's result: 0 done, 1 failed (with the error text), 2 cancelled. The file is a
  // new one of this user's in the temporary folder; progress goes to the bar's window.
  static int DownloadSetup(const CString& address, std::string& path, CString& error,
                           HWND progress);
  static std::atomic<bool>& CancelFlag();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CXTHyperLink& VersionLink() { return m_version; }
  CXTHyperLink& SetupLink() { return m_setup; }
  CXTHyperLink& NotesLink() { return m_notesLink; }
  CProgressCtrl& Progress() { return m_progress; }
  // Whether the download thread has ended (tests wait for it).
  bool DownloadEnded() const { return m_ended; }

 private:
  void StartUpdata();
  void OnClose();
  void OnUpdataFailed();
  static void UpdataThreadProc(HWND dialog, HWND progress, HWND mainWindow, CString address,
                               std::atomic<bool>* ended);

  CXTHyperLink m_version;
  CXTHyperLink m_setup;
  CXTHyperLink m_notesLink;
  CProgressCtrl m_progress;
  std::thread m_thread;
  std::atomic<bool> m_ended{false};
};
