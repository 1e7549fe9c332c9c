#pragma once
// What the update check read from the update file: the newest release's build number, the
// address of its setup program, the address of its release notes and the note lines. The
// update file's address is a profile setting, empty by default (then nothing is asked). One
// instance per process.
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/win/CString.h"

class CWnd;

class KvCADUpdata {
 public:
  static KvCADUpdata* GetInstance();
  static void DeleteInstance();

  // Runs the check once per process: true when the file had its four rows and both addresses.
  // A later call asks nothing and answers whether the notes address is set. The stop flag,
  // when given, ends the download early.
  bool CheckUpdata(const std::atomic<bool>* stop = nullptr);
  int GetNewBuild();
  CString GetSetupAddress();
  CString GetNotesAddress();
  std::vector<CString> GetNotes();

  // The start-up's decision, before the main window exists: true when the update dialog is to
  // be shown. A check that fails or finds nothing newer sets "NeedUpdata" back to 0.
  bool StartupDecision();
  // Shows the update dialog modally with what the check read.
  void ShowUpdataDialog(CWnd* parent);

  // Downloads the address into a new temporary file of this user; false (and no file left)
  // when the transfer fails, the server answers anything but 200, or the body is a "Not Found"
  // page.
  static bool DownloadToTmpFile(const CString& address, CString& path,
                                const std::atomic<bool>* stop = nullptr);

  static constexpr const wchar_t* kUpdateFileAddressValue = L"KvUpdateFileAddress";
  static constexpr const wchar_t* kNeedUpdata = L"NeedUpdata";
  static constexpr const wchar_t* kNeedVersion = L"NeedVersion";
  static constexpr const wchar_t* kIgnoreVersion = L"IgnoreVersion";

 private:
  KvCADUpdata() = default;

  std::mutex m_lock;
  bool m_checkDone = false;
  int m_newBuild = 0;
  CString m_setupAddress;
  CString m_notesAddress;
  std::vector<CString> m_notes;
};
