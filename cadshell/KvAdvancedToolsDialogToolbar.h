#pragma once
// The program's own docking tool bar, "高级工具": a pane 200 pixels wide of the program's
// advanced commands (mode switch, text search, exports, version conversion, cut, compare,
// batch print, PDF import, layout export), shown the first time. The command "Kv_VIPTool"
// shows or hides it by its title.
#include "cadshell/public/IKvCADDockingToolbar.h"

class KvAdvancedToolsDialogToolbar : public IKvCADDockingToolbar {
 public:
  static constexpr int kPaneWidth = 200;
  static constexpr const wchar_t* kTitle = L"高级工具";

  KvAdvancedToolsDialogToolbar();

  // The pane is kPaneWidth wide from the rectangle's left edge; the side stays the manager's.
  void getDefaultParam(CRect& rect, XTPDockingPaneDirection& direction) const override;
  CString paneName() const override { return kTitle; }
  bool isDefaultShow() const override { return true; }
};
