#pragma once
// The dock bar of one control window: a frame at the right (or left) edge of the view that
// shows one panel at a time, a splitter between view and frame by which the user drags the
// bar's width, and the panels made so far. Hidden after creation; a switch to a panel shows it.
#include <memory>

#include "platform/ui/GdiTypes.h"

class CKvDockbarChildManager;
class CKvDockbarDialog;
class CKvDockbarSplitterWnd;
class COcxDlg;
class IKvPanelHost;

class CKvDockbarManager {
 public:
  // The width, splitter included, the control reads from the host's profile: default and least.
  static constexpr int kDefaultWidth = 300;
  static constexpr int kMinWidth = 150;

  CKvDockbarManager();
  // Deletes the panels, the frame and the splitter.
  ~CKvDockbarManager();
  CKvDockbarManager(const CKvDockbarManager&) = delete;
  CKvDockbarManager& operator=(const CKvDockbarManager&) = delete;

  // Makes the frame and the splitter, hidden, as children of the owner's window over the
  // rectangle; the splitter shows the cursor. False when either could not be made.
  bool CreateWindows(IKvPanelHost* owner, const RECT& client, HCURSOR cursor);
  // Shows or hides the frame and the splitter and has the control window placed and redrawn;
  // nothing when the state does not change.
  void SetShow(bool show);
  bool IsShown() const { return m_shown != 0; }
  int GetWidth() const { return m_width; }
  void SetWidth(int width) { m_width = width; }
  // Whether the bar stands at the right of the view.
  bool IsRight() const { return m_right != 0; }
  void SetRight(bool right) { m_right = right ? 1 : 0; }
  // A disabled dock bar ignores switches.
  bool IsEnabled() const { return m_enabled != 0; }
  void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

  CKvDockbarDialog* Frame() const { return m_frame.get(); }
  CKvDockbarSplitterWnd* Splitter() const { return m_splitter.get(); }
  CKvDockbarChildManager* ChildManager() const { return m_children.get(); }
  IKvPanelHost* Owner() const { return m_owner; }

  // Places and repaints the control window, when there is one.
  void RelayoutOwner();
  // The dock bar of the control window; null when none is live.
  static CKvDockbarManager* Of(COcxDlg* control);

 private:
  std::unique_ptr<CKvDockbarDialog> m_frame;
  int m_shown = 0;
  int m_width = kDefaultWidth;
  std::unique_ptr<CKvDockbarSplitterWnd> m_splitter;
  IKvPanelHost* m_owner = nullptr;
  int m_right = 1;
  std::unique_ptr<CKvDockbarChildManager> m_children;
  int m_enabled = 1;
};
