#pragma once
// The dock bar's frame: a child dialog without caption that holds the current panel under an
// etched line and a close button ("×") at its top right.
#include "platform/ui/CDialog.h"

class CKvDockbarManager;
class COcxDlg;

class CKvDockbarDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 4151;
  static constexpr int kLineId = 2016;
  static constexpr int kCloseId = 2004;

  explicit CKvDockbarDialog(CKvDockbarManager* manager);
  // Registers the frame's template, once.
  static void RegisterTemplate();
  // Made as a child of the control window.
  BOOL Create(CWnd* parent);

  // Places the close button, the line and the current panel for the client size; nothing
  // before the window is made, without an owner, or while the layout is not enabled.
  void Layout(int width, int height);
  void SetLayoutEnabled(bool enabled) { m_layoutEnabled = enabled; }
  bool IsLayoutEnabled() const { return m_layoutEnabled; }
  CKvDockbarManager* Manager() const { return m_manager; }
  CWnd* Line() const { return GetDlgItem(kLineId); }
  CWnd* CloseButton() const { return GetDlgItem(kCloseId); }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Enter and Esc never end the frame.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnClose();
  COcxDlg* m_control = nullptr;
  CKvDockbarManager* m_manager;
  bool m_layoutEnabled = false;
};
