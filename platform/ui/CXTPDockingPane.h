#pragma once
// A docking pane: a frame window of the site with a caption strip (its title and a close
// button) over the window attached to it, docked at one side of the site with its size across
// that side (a width at the left or right, a height at the top or bottom). Closed panes are
// hidden and keep their place for when they are shown again. The manager owns its panes; the
// attached window stays the caller's and is moved below the caption.
#include "platform/ui/CWnd.h"
#include "platform/ui/XTPBarTypes.h"

class CXTPDockingPaneManager;

class CXTPDockingPane : public CWnd {
 public:
  CXTPDockingPane(CXTPDockingPaneManager* manager, int id, XTPDockingPaneDirection direction,
                  int size)
      : m_manager(manager), m_id(id), m_direction(direction), m_size(size) {}

  int GetID() const { return m_id; }
  CString GetTitle() const { return m_title; }
  void SetTitle(LPCTSTR title);
  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  void SetDirection(XTPDockingPaneDirection direction) { m_direction = direction; }
  int GetSize() const { return m_size; }
  // Sizes below the caption's height are raised to it, those above kMaxItemWidth lowered.
  void SetSize(int size);
  BOOL IsClosed() const { return m_closed; }
  BOOL IsHidden() const { return m_closed; }
  void Attach(CWnd* window);
  CWnd* GetChild() const { return m_child; }
  // The pane's rectangle in the site's client coordinates (caption included), as the last layout
  // gave it; empty while closed.
  CRect GetPaneRect() const { return m_rect; }
  // The caption's close button, in the pane's client coordinates.
  CRect GetCloseButtonRect() const;
  // Places the pane (site coordinates) and its attached window below the caption.
  void PlaceAt(const RECT& rect);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CXTPDockingPaneManager;
  CXTPDockingPaneManager* m_manager;
  int m_id;
  XTPDockingPaneDirection m_direction;
  int m_size;
  CString m_title;
  BOOL m_closed = FALSE;
  CWnd* m_child = nullptr;
  CRect m_rect;
};
