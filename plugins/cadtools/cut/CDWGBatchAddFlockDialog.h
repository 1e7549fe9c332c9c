#pragma once
// The batch encryption of chosen drawing files: each is written in the own format, sealed with
// the password typed. There is no built-in password and an empty one is refused; the password
// is remembered only in the user's protected form, never as text in the profile.
#include "plugins/cadtools/cut/CDWGBatchDialog.h"

class CDWGBatchAddFlockDialog : public CDWGBatchDialog {
 public:
  enum : UINT {
    IDD = 15019,
    kPasswordLabel = 15045,
    kPassword = 3104,
    kShowPassword = 15048,
    kReadOnly = 15049,
  };
  // The edit's style that shows '*' for each character.
  static constexpr DWORD kPasswordStyle = 0x0020;
  static constexpr const wchar_t* kSection = L"VipTool";
  static constexpr const wchar_t* kPasswordEntry = L"PassWord";

  explicit CDWGBatchAddFlockDialog(CWnd* parent = nullptr) : CDWGBatchDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
  void OnStartConvert() override;
  void OnExit() override;

  // The remembered password: empty when none is stored, or when what is stored is not this
  // user's protected form (a plain text there is never used).
  static CString LoadPassword();
  // Remembers the password protected for this user; an empty one forgets it.
  static void StorePassword(const CString& password);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CString Password() const override;

 private:
  void StoreSettings();
  void ShowPassword(bool show);
};
