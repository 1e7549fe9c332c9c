#pragma once
// A docking tool bar of the program or a plug-in: a titled list of buttons, each running a
// command of the current drawing control. The docking tool bar manager gives it a pane; the
// title names the pane, so it is the key by which a command shows or hides it.
#include <vector>

#include "platform/ui/AtlTypes.h"
#include "platform/ui/XTPBarTypes.h"
#include "platform/win/CString.h"

struct KvCADDockingButton {
  CString caption;  // also the tip
  CString command;
  CString image;  // a file name; may be empty
};
// The name the plug-ins give a button entry.
using DockingToolbarItem = KvCADDockingButton;

class IKvCADDockingToolbar {
 public:
  virtual ~IKvCADDockingToolbar() = default;
  // The pane's first rectangle and side; the manager's defaults stay unless a bar changes them.
  virtual void getDefaultParam(CRect& rect, XTPDockingPaneDirection& direction) const {
    (void)rect;
    (void)direction;
  }
  // The pane's name: also its title and the key by which the manager finds it.
  virtual CString paneName() const = 0;
  // Whether the pane is shown the first time, before any state was saved. A pane stays closed
  // until asked for unless it says otherwise, so that a plug-in's many bars do not all open
  // over the drawing at the first start.
  virtual bool isDefaultShow() const { return false; }

  void AddButton(const CString& caption, const CString& command, const CString& image) {
    m_buttons.push_back(KvCADDockingButton{caption, command, image});
  }
  const std::vector<KvCADDockingButton>& GetButtons() const { return m_buttons; }

 protected:
  std::vector<KvCADDockingButton> m_buttons;
};
