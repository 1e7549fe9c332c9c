#pragma once
// The progress of a batch conversion: a hidden drawing control of its own reads one file a tick
// into itself and writes it into the output folder under the file's name with the batch's
// extension, so that the user's open drawing is never touched. The caption tells which file is
// being converted; a message at the end says how many could not be converted.
#include <set>
#include <vector>

#include "platform/ui/CDialog.h"

class COcxDlg;

class CKvShowRateDialog : public CDialog {
 public:
  enum : UINT { IDD = 15018, kFrame = 15070, kIcon = 15005, kStartTimer = 4, kFileTimer = 6 };
  // The time between two files unless a setting says otherwise.
  static constexpr UINT kDefaultTick = 1500;
  // Where that setting is kept (milliseconds).
  static constexpr const wchar_t* kSection = L"CDWGToPDFDialog";
  static constexpr const wchar_t* kTickEntry = L"BatchTick";

  CKvShowRateDialog(bool blackWhite, const CString& folder, const std::vector<CString>& files,
                    const CString& extension, const CString& password, CWnd* parent);
  ~CKvShowRateDialog() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The target's name: the source's name after its folder, up to and with its last dot (a dot
  // is added when it has none), then the extension; "-1", "-2" … before the dot for a name
  // taken already in this batch (compared without regard to case), which is then taken too.
  static CString TargetName(const CString& source, const CString& extension,
                            std::set<CString>& taken);
  int failures() const { return m_failures; }
  int converted() const { return m_converted; }

 private:
  void OnFileTick();
  bool ConvertOne(const CString& source);
  void Finish();

  bool m_blackWhite;
  CString m_folder;
  std::vector<CString> m_files;
  CString m_extension;
  CString m_password;
  COcxDlg* m_control = nullptr;
  COcxDlg* m_previous = nullptr;
  int m_counter = 1;
  size_t m_next = 0;
  int m_failures = 0;
  int m_converted = 0;
  bool m_finished = false;
  UINT m_tick = kDefaultTick;
  std::set<CString> m_taken;
};
