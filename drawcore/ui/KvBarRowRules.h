#pragma once
// Which rows of a definition file become items: rows whose command is not available and the
// hidden save items are left out, taking no id. The system's answers (registered commands, the
// property window, the "EnableSaveDwgButton" setting) are read once when the rules are made.
#include <functional>

#include "drawcore/ui/KvBarRow.h"
#include "platform/win/CString.h"

class KvBarRowRules {
 public:
  // Whether a command of that global name is registered.
  using CommandTest = std::function<bool(const CString& command)>;

  KvBarRowRules(CommandTest registered, bool propertyWindow, bool saveItems);
  // The rules of the running system: the global command stack, the property window switch with
  // its reactors, and the save items setting.
  static KvBarRowRules FromSystem();

  // Whether the item row is kept in a file of its format.
  bool Keeps(const KvBarRow& row) const;
  // Whether a top-level "POPMENUS" row of a menu bar with that command column is built.
  bool KeepsTopMenu(const CString& command) const;
  // Whether a menu row of that caption is a hidden save item.
  bool HidesMenuCaption(const CString& caption) const;

 private:
  bool Registered(const CString& command) const;
  bool KeepsToolBarRow(const KvBarRow& row) const;
  bool KeepsMenuRow(const KvBarRow& row) const;

  CommandTest m_registered;
  bool m_propertyWindow;
  bool m_saveItems;
};
