#pragma once
// One tool bar definition file read: its items in row order and what its first row says of the
// bar. The tool bar manager keeps it under its title and builds the kit's bar from it.
#include <memory>
#include <vector>

#include "drawcore/ui/BarItem.h"
#include "platform/win/CString.h"

class ToolBarInfo {
 public:
  ToolBarInfo() = default;
  virtual ~ToolBarInfo() = default;
  ToolBarInfo(const ToolBarInfo&) = delete;
  ToolBarInfo& operator=(const ToolBarInfo&) = delete;

  // Upper-cased; the bar's name in the kit and its key in the manager.
  CString title;
  std::vector<std::unique_ptr<BarItem>> items;
  // 0 top, 1 bottom, 2 left, 3 right.
  int dockSide = 0;
  bool floating = false;
  // Upper-cased title of a bar to dock beside; empty to dock at the side.
  CString dockBeside;
  // The bar's id for the kit's saved layout.
  int barId = 0;
  // The kit's bar once built; the kit's command bars own it.
  void* bar = nullptr;
};
