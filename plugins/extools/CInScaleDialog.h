#pragma once
// Asks for a stamp's scale: the value the caller sets shows in the edit field, and OK takes a
// typed number only from 0.01 to 10000; anything else keeps the dialog open with the class
// library's message, so that the member never holds a scale the stamp cannot be drawn at.
#include "platform/ui/CDialog.h"

class CInScaleDialog : public CDialog {
 public:
  enum : UINT { IDD = 1005, kEdit = 1001 };
  static constexpr double kLeast = 0.01;
  static constexpr double kMost = 10000.0;

  explicit CInScaleDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  double m_scale = 1.0;

 private:
  // The member into the edit field (save false) or the field's number into the member (save
  // true); false, with the message shown and the member unchanged, for a text that is no
  // number in the range.
  bool DoDataExchange(bool save);
};
