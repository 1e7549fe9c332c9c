#pragma once
// The hidden host of the control that draws a second drawing behind a control's own: a child of
// the main control's parent, never shown, whose one control is made when the dialog is and
// fills its client area.
#include "platform/ui/CDialog.h"

class COcxDlg;

class CDrawBackgroundDialog : public CDialog {
 public:
  // The template: no caption and no controls.
  static constexpr UINT kTemplateId = 4102;

  explicit CDrawBackgroundDialog(COcxDlg* main);
  // Frees the background control.
  ~CDrawBackgroundDialog() override;
  CDrawBackgroundDialog(const CDrawBackgroundDialog&) = delete;
  CDrawBackgroundDialog& operator=(const CDrawBackgroundDialog&) = delete;

  // Enters the template into the control library's resources unless it is there.
  static void RegisterTemplate();

  // Makes the background control on the client area; without one the dialog keeps none.
  BOOL OnInitDialog() override;

  COcxDlg* BackgroundControl() const { return m_control; }
  COcxDlg* MainControl() const { return m_main; }

 protected:
  // A new size moves the background control onto the whole client area.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COcxDlg* m_main;
  COcxDlg* m_control = nullptr;
};
