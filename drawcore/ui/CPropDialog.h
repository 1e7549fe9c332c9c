#pragma once
// The property window's host dialog: an empty child of the control window into which a
// registered property editor puts its palette. Once a palette is in it, every resize is passed
// on to the editors so that the palette follows the dialog's client area.
#include "platform/ui/CDialog.h"

class COcxDlg;

class CPropDialog : public CDialog {
  DECLARE_DYNAMIC(CPropDialog)

 public:
  static constexpr UINT kTemplateId = 4120;

  CPropDialog();
  // Registers the dialog's template, once.
  static void RegisterTemplate();
  // Made hidden as a child of the control window.
  BOOL Create(CWnd* parent);

  COcxDlg* Control() const { return m_control; }
  void SetControl(COcxDlg* control) { m_control = control; }
  // Set once a property editor has put its palette into the dialog.
  bool IsAttached() const { return m_attached; }
  void SetAttached(bool attached) { m_attached = attached; }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnSize(int cx, int cy);
  COcxDlg* m_control = nullptr;
  bool m_attached = false;
};
