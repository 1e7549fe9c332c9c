#pragma once
// The kit's status bar: a child window along the bottom of its parent with panes in order.
// Its layout gives every shown pane its width from the left, and the stretching panes
// (SBPS_STRETCH) share what is left. A click on a pane calls OnPaneClick, which sends a button
// pane's id to the owner (the parent) as a command; WM_IDLEUPDATECMDUI asks the owner for the
// button panes' states (WM_KIT_UPDATECOMMANDUI), as the bars do for their buttons.
#include <memory>
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/ui/CXTPStatusBarPane.h"

class CXTPStatusBar : public CWnd {
 public:
  DECLARE_DYNAMIC(CXTPStatusBar)

  CXTPStatusBar() = default;
  ~CXTPStatusBar() override;

  // A child window of the parent with the id, along its bottom; FALSE without a parent window.
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
  // Replaces the panes by one pane of each id, without text.
  BOOL SetIndicators(const UINT* ids, int count);
  // A new pane of the id before the index (-1: appended); an id there already gives that pane.
  CXTPStatusBarPane* AddIndicator(UINT id, int index = -1);
  BOOL RemoveIndicator(UINT id);
  void RemoveAll();
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  // Null out of range.
  CXTPStatusBarPane* GetPane(int index) const;
  CXTPStatusBarPane* FindPane(UINT id) const;
  // The pane's index; -1 for an id that has no pane.
  int CommandToIndex(UINT id) const;
  BOOL SetPaneText(int index, LPCTSTR text);
  CString GetPaneText(int index) const;

  // Places the panes over the bar's client area (done on WM_SIZE, and when a pane's width,
  // text or shown state changes).
  void PositionPanes();
  // Places the panes for a bar of the width; used by PositionPanes.
  void PositionPanes(int width);
  // The shown pane under the point (client coordinates); null for none.
  CXTPStatusBarPane* HitTest(POINT point) const;
  // A pane was clicked: a button pane's id goes to the owner as WM_COMMAND (sent).
  virtual void OnPaneClick(CXTPStatusBarPane* pane);
  // Asks the owner for every button pane's state (what WM_IDLEUPDATECMDUI does).
  void UpdateCommandUi();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<std::unique_ptr<CXTPStatusBarPane>> m_panes;
  CXTPStatusBarPane* m_pressed = nullptr;
};
