#pragma once
// The window a docking pane shows for a tool bar: its buttons one under the other, the width of
// the pane. A click runs the button's command in the current drawing control.
#include <memory>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CWnd.h"

class IKvCADDockingToolbar;

class KvCADDockingToolbarWnd : public CWnd {
 public:
  static constexpr int kButtonHeight = 26;
  static constexpr UINT kFirstButtonId = 1000;

  explicit KvCADDockingToolbarWnd(const IKvCADDockingToolbar* toolbar) : m_toolbar(toolbar) {}
  // A child of the pane, filling it, with a button per entry of the tool bar.
  BOOL Create(CWnd* pane);
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  CButton* GetButton(int index) const;
  // The button's command, with a blank that ends it, to the current control.
  bool RunButton(int index) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PlaceButtons();

  const IKvCADDockingToolbar* m_toolbar;
  std::vector<std::unique_ptr<CButton>> m_buttons;
};
