#pragma once
// The menu bars of the main frame, read from the program's menu files.
class CMenuBarManager {
 public:
  CMenuBarManager();
  ~CMenuBarManager();
  CMenuBarManager(const CMenuBarManager&) = delete;
  CMenuBarManager& operator=(const CMenuBarManager&) = delete;
};
