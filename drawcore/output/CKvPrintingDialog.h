#pragma once
// The printing status dialog a print job shows while its document is open: the document, the
// printer, its port and the page being printed, with a Cancel button that asks the job to stop
// at its next abort check. Modeless, made at once for its owner.
#include "platform/ui/CDialog.h"

class CKvPrintingDialog : public CDialog {
 public:
  // The template's number and its text fields.
  static constexpr UINT kTemplateId = 30722;
  static constexpr int kDocumentField = 201;
  static constexpr int kPrinterField = 202;
  static constexpr int kPortField = 203;
  static constexpr int kPageField = 204;

  // Makes the window for the owner (may be null) and clears the cancel flag.
  explicit CKvPrintingDialog(CWnd* owner);
  ~CKvPrintingDialog() override;
  CKvPrintingDialog(const CKvPrintingDialog&) = delete;
  CKvPrintingDialog& operator=(const CKvPrintingDialog&) = delete;

  // The caption is the program's name; the dialog is centred on its owner.
  BOOL OnInitDialog() override;
  // Sets the cancel flag, then closes as a dialog does.
  void OnCancel() override;

  void SetField(int id, const CString& text);
  CString Field(int id) const;

  // The process-wide cancel flag the abort procedure reads.
  static bool IsCancelled();
  static void SetCancelled(bool cancelled);
};
