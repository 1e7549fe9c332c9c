#pragma once
// Asks which page of a PDF file is imported: the pages "1" to the page count in a list, the
// first chosen at the start.
#include "cadapi/global/CMdUiDialog.h"
#include "platform/ui/CComboBox.h"

class CKvInPdfParamDialog : public CMdUiDialog {
 public:
  enum { IDD = 340 };
  static constexpr UINT kPageList = 1042;
  static constexpr UINT kLabel = 1041;

  explicit CKvInPdfParamDialog(int pageCount, CWnd* parent = nullptr);

  // Registers the dialog's template (once per process is enough; again changes nothing).
  static void RegisterTemplate();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  int m_pageCount = 0;
  int m_page = 1;

 private:
  CComboBox m_pages;
};
