#pragma once
// The property window of one control window: an empty child dialog into which the property
// editor puts its palette, and the splitter bar between the view and that dialog by which the
// user drags the window's width. Hidden at creation, at the right of the view.
#include <memory>

#include "platform/ui/GdiTypes.h"

class CPropDialog;
class CPropWindowSplitterWnd;
class IKvPanelHost;

class CPropManager {
 public:
  // The width the control reads from the host's profile: default and least.
  static constexpr int kDefaultWidth = 160;
  static constexpr int kMinWidth = 160;

  CPropManager();
  // Deletes the dialog and the splitter bar.
  ~CPropManager();
  CPropManager(const CPropManager&) = delete;
  CPropManager& operator=(const CPropManager&) = delete;

  // Makes the dialog and the splitter, hidden, as children of the owner's window; the bar
  // shows the cursor. False when either could not be made.
  bool CreateWindows(IKvPanelHost* owner, const RECT& client, HCURSOR cursor);

  bool IsShown() const { return m_shown != 0; }
  void SetShown(bool shown) { m_shown = shown ? 1 : 0; }
  int GetWidth() const { return m_width; }
  void SetWidth(int width) { m_width = width; }
  bool IsRight() const { return m_right; }
  void SetRight(bool right) { m_right = right; }
  CPropDialog* Dialog() const { return m_dialog.get(); }
  CPropWindowSplitterWnd* Splitter() const { return m_splitter.get(); }
  IKvPanelHost* Owner() const { return m_owner; }

 private:
  std::unique_ptr<CPropDialog> m_dialog;
  int m_shown = 0;
  int m_width = kDefaultWidth;
  std::unique_ptr<CPropWindowSplitterWnd> m_splitter;
  IKvPanelHost* m_owner = nullptr;
  bool m_right = true;
};
