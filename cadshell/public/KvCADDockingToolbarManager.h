#pragma once
// The docking tool bars of the program and its plug-ins: registered before the main frame
// exists, each given a pane of the frame's docking panes when the frame is made. A pane gets its
// window of buttons when it is first shown. The panes' sides, sizes and shown states are kept in
// the profile from one run to the next.
#include <memory>
#include <vector>

#include "platform/win/CString.h"

class CWnd;
class CXTPDockingPaneManager;
class IKvCADDockingToolbar;
class KvCADDockingToolbarWnd;

class KvCADDockingToolbarManager {
 public:
  // The one manager; never null.
  static KvCADDockingToolbarManager* getInstance();
  // Forgets the panes and the tool bars (their owners keep them); the next getInstance makes a
  // new manager. Called once the frame that holds the panes is gone.
  static void DeleteInstance();

  static constexpr int kFirstPaneId = 0x6A00;
  static constexpr const wchar_t* kStateSection = L"KvCADDockingToolbars";

  // The caller keeps owning the tool bar. False for null, a tool bar registered before, or a
  // title another one has (the title is the key of its pane).
  bool Regist(IKvCADDockingToolbar* toolbar);
  // Makes a pane for every registered tool bar, once: its default rectangle and side, then the
  // state the profile kept; a bar without kept state shows when it asks to.
  void CreatePane(CXTPDockingPaneManager* panes, CWnd* frame);
  // Gives a shown pane without a window its tool bar's window; false for a pane of no tool bar.
  bool Attach(int paneId);
  // Shows the pane of the tool bar with the title when it is hidden, hides it when shown.
  bool SwitchShow(const CString& title);
  // Writes the panes' states to the profile, once. While the browser pane is active the panes
  // are closed for it, so the states remembered before are written instead.
  void SaveStatus(bool browserPaneActive);
  // The browser pane became active: remember which panes are shown, then close them; the
  // remembered state comes back when it stops being active.
  void updateTempStatus();
  void closePan();
  void restoreTempStatus();

  int GetToolbarCount() const { return static_cast<int>(m_entries.size()); }
  IKvCADDockingToolbar* GetToolbar(int index) const;
  int GetPaneId(const CString& title) const;
  KvCADDockingToolbarWnd* GetToolbarWnd(int paneId) const;

  ~KvCADDockingToolbarManager();

 private:
  struct Entry;
  KvCADDockingToolbarManager();
  Entry* FindEntry(int paneId) const;
  void MakePane(Entry& entry, bool loadState);

  std::vector<std::unique_ptr<Entry>> m_entries;
  CXTPDockingPaneManager* m_panes = nullptr;
  CWnd* m_frame = nullptr;
  bool m_panesMade = false;
  bool m_saved = false;
  bool m_tempKept = false;
};
