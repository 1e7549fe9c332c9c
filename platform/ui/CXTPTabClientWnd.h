#pragma once
// The MDI tab client: a strip of tabs above the MDI frame's children, one for each child in the
// order they were made, titled with the child's text, the active child's tab selected. It
// follows the children as they come, go, are activated and retitled. A mouse press goes to the
// frame first (XTPWM_TABCLIENT_MOUSE); a left press the frame leaves activates the tab's child.
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/win/CString.h"

class CMDIChildWnd;
class CXTPMDIFrameWnd;

class CXTPTabClientWnd : public CWnd {
 public:
  static constexpr int kTabHeight = 24;
  static constexpr int kTabPadding = 16;

  struct Item {
    CString text;
    CMDIChildWnd* child;
    RECT rect;  // in the tab client's coordinates
  };

  CXTPTabClientWnd() = default;
  ~CXTPTabClientWnd() override;

  // Makes the strip in the frame and follows its children; FALSE when attached already or the
  // frame has no window.
  BOOL Attach(CXTPMDIFrameWnd* frame, BOOL enableGroups = FALSE);
  // Stops following and removes the strip.
  void Detach();
  BOOL IsAttached() const { return m_frame != nullptr; }
  // Takes the tabs from the children again.
  void Refresh();

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  const Item& UiItem(int index) const { return m_items.at(static_cast<size_t>(index)); }
  // The active child's tab; -1 without children.
  int GetSelectedIndex() const { return m_selected; }
  // The tab under the point (tab client coordinates); -1 for none.
  int HitTest(POINT point) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CXTPMDIFrameWnd* m_frame = nullptr;
  std::vector<Item> m_items;
  int m_selected = -1;
};
