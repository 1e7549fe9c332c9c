#pragma once
// Asks for the number of a new region. It opens on the number proposed by its creator and
// refuses, with a message and staying open, a number that a region of the drawing has already.
#include <cstdint>
#include <set>

#include "platform/ui/CDialog.h"

namespace sampleapp {

class CInBhDialog : public CDialog {
  DECLARE_DYNAMIC(CInBhDialog)

 public:
  enum : UINT { IDD = 5000, kNumberEdit = 5000 };

  explicit CInBhDialog(CWnd* parent = nullptr);
  ~CInBhDialog() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // OK: the typed number when no region has it; else "图上已经该编号" and the dialog stays.
  void OnClickedOk();

  // The number text shown and, after OK, typed.
  CString m_number = _T("0");
  // The numbers in use, filled in before the dialog is shown.
  std::set<int32_t> m_used;

 private:
  // Moves the number text between the member and the edit field (from the field when
  // `fromField`).
  void DoDataExchange(bool fromField);
};

// The number a text gives as the C run time reads it: leading white space skipped, an optional
// sign and the leading digits; 0 without digits.
int32_t NumberOfText(const CString& text);

}  // namespace sampleapp
