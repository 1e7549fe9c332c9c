#pragma once
// The desk command window: a top-level window of its own, without a parent, that carries a
// second command line of the control's document. Closing it only hides it, so that it shows
// the same command line with the same contents when it is shown again.
#include <memory>

#include "drawcore/core/CKvDrawDialog.h"

class CCmdChildDlg;
class KvDocArx;

class CKvDeskCmdDialog : public CKvDrawDialog {
 public:
  static constexpr UINT kTemplateId = 4112;

  // The command line is made with the window, for the document, hearing its command face;
  // Enter or Space typed into it gives the focus back to the document's view.
  explicit CKvDeskCmdDialog(KvDocArx* document);
  ~CKvDeskCmdDialog() override;
  // Registers the window's template, once.
  static void RegisterTemplate();
  // Makes the window, hidden.
  BOOL Create();

  CCmdChildDlg* CommandLine() const { return m_commandLine.get(); }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  std::unique_ptr<CCmdChildDlg> m_commandLine;
};
