#pragma once
// The about dialog: the product's name and build, where the program lies, its web site and
// update history as links, and the update check.
#include "cadapi/global/CMdUiDialog.h"

class CKvAboutDialog : public CMdUiDialog {
 public:
  enum : UINT {
    IDD = 15001,
    kOk = 15002,
    kCheckUpdate = 3,
    kWebSite = 15001,
    kHistory = 15003,
    kHistoryLabel = 15006,
    kWebSiteLabel = 15007,
    kDateLabel = 15008,
    kBuildLabel = 15009,
    kSlogan = 15010,
    kProduct = 15011,
    kFolderLabel = 15012,
    kFolder = 15013,
    kPicture = 15060,
  };

  CKvAboutDialog(const CString& webSite, const CString& history, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static UiDialogTemplate Template();

 private:
  void OnCheckUpdate();
  void Open(const CString& address);

  CString m_webSite;
  CString m_history;
};
