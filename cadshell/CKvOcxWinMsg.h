#pragma once
// The window-message filter of one drawing view's control: a right click opens the context
// menu that fits the moment (a running command, an entity under the cursor, empty space) from
// the menu files beside the control, so that a deployment can change the menus without a new
// build. The view makes it, registers it on its control and deletes it with itself.
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"

class CKvOcxWinMsg : public CKvDrawFilterWinMsgObject {
 public:
  explicit CKvOcxWinMsg(COcxDlg* control) : m_control(control) {}

  // Shows the menu and answers 1, so the control does nothing more with the button.
  int64_t OnViewRButtonDown(UINT flags, QyGePoint2d point) override;

  COcxDlg* Control() const { return m_control; }

  // The menu files, in the control's folder.
  static constexpr const wchar_t* kCommandMenu = L"kvpopmenucommand.mnu";
  static constexpr const wchar_t* kEntityMenu = L"kvpopmenuent.mnu";
  static constexpr const wchar_t* kGeneralMenu = L"kvpopmenu.mnu";
  // The pick box around the cursor, in pixels.
  static constexpr long kPickPixels = 15;

 private:
  void Show(const QyGePoint3d& at, const wchar_t* file) const;
  COcxDlg* m_control;
};
