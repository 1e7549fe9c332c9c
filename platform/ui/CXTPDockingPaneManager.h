#pragma once
// The docking panes of a site window: panes by id, each docked at a side with its size, shown
// or closed. RecalcLayout places the shown panes in the area the site gives it, in the order
// they were made, each taking its size from its side of what is left, and gives the rest.
// SaveState and LoadState keep every pane's side, size and shown state in the application
// profile, under a section the caller names.
#include <memory>
#include <vector>

#include "platform/ui/CXTPDockingPane.h"

class CXTPDockingPaneManager {
 public:
  CXTPDockingPaneManager() = default;
  ~CXTPDockingPaneManager();
  CXTPDockingPaneManager(const CXTPDockingPaneManager&) = delete;
  CXTPDockingPaneManager& operator=(const CXTPDockingPaneManager&) = delete;

  // The site the panes are made in (their frames are its child windows).
  void InstallDockingPanes(CWnd* site) { m_site = site; }
  CWnd* GetSite() const { return m_site; }

  // A new shown pane of the id at the side; its size is the rectangle's width (left, right) or
  // height (top, bottom). An id made before gives null.
  CXTPDockingPane* CreatePane(int id, const RECT& rect, XTPDockingPaneDirection direction);
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  CXTPDockingPane* GetPaneAt(int index) const;
  CXTPDockingPane* FindPane(int id) const;
  // The first pane with the title; null for none.
  CXTPDockingPane* FindPane(LPCTSTR title) const;
  void ShowPane(int id);
  void ClosePane(int id);
  void HidePane(int id) { ClosePane(id); }
  // Shows a closed pane, closes a shown one; FALSE for an unknown id.
  BOOL TogglePane(int id);
  BOOL DestroyPane(int id);

  // Places the shown panes over the area (site client coordinates); the rectangle left.
  CRect RecalcLayout(const RECT& area);

  // Writes the panes' states to the profile section; FALSE when the profile could not be
  // written.
  BOOL SaveState(LPCTSTR section) const;
  // Reads the states of the panes made so far from the profile section; a pane the section
  // does not hold, or holds a damaged value for, keeps its state. FALSE when the section holds
  // no pane.
  BOOL LoadState(LPCTSTR section);

  // Called by a pane whose close button a person clicked.
  void OnPaneClosed(CXTPDockingPane* pane);

 private:
  CWnd* m_site = nullptr;
  std::vector<std::unique_ptr<CXTPDockingPane>> m_panes;
};
