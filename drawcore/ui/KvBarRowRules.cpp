/*
 * Decides whether a row becomes an item, from a command test and two switches held since
 * construction. Keeps sends the row to the tool bar or the menu rules, in which "Y" means opposite
 * things: it ties a tool bar button to its command but releases a menu bar item from it.
 */
#include "drawcore/ui/KvBarRowRules.h"

#include <utility>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/KvDrawData.h"

namespace {

bool IsPropertiesCommand(const CString& command) {
  return command.CompareNoCase(L"Kv_Properties") == 0;
}

}  // namespace

KvBarRowRules::KvBarRowRules(CommandTest registered, bool propertyWindow, bool saveItems)
    : m_registered(std::move(registered)),
      m_propertyWindow(propertyWindow),
      m_saveItems(saveItems) {}

KvBarRowRules KvBarRowRules::FromSystem() {
  KvDrawData& data = KvDrawData::Get();
  // The switch alone is not enough: there must be at least one reactor too.
  const bool propertyWindow =
      data.propertyEditWindow && data.propertyEditReactors &&
      data.propertyEditReactors->Begin() != data.propertyEditReactors->End();
  // The stack is asked at each call, so a command registered after the rules were made counts too,
  // unlike the two switches.
  CommandTest registered = [](const CString& command) {
    const QyEdCommandStack* stack = Kv::qyedRegCmds();
    return stack && !command.IsEmpty() && stack->lookupGlobalCmd(command.GetString());
  };
  return KvBarRowRules(std::move(registered), propertyWindow, data.enableSaveDwgButton);
}

bool KvBarRowRules::Registered(const CString& command) const {
  return m_registered && m_registered(command);
}

bool KvBarRowRules::Keeps(const KvBarRow& row) const {
  return row.format == KvBarFileFormat::kToolBar ? KeepsToolBarRow(row) : KeepsMenuRow(row);
}

bool KvBarRowRules::KeepsToolBarRow(const KvBarRow& row) const {
  if (row.IsSeparator()) return true;
  if (!m_saveItems && row.caption == L"保存dwg文件") return false;
  // "Y" makes the button depend on its command, unless a number runs it.
  if (!row.flagged) return true;
  // Comes before the number test, so a number does not keep the properties button without its
  // window.
  if (IsPropertiesCommand(row.command) && !m_propertyWindow) return false;
  return !row.numberText.IsEmpty() || Registered(row.command);
}

bool KvBarRowRules::KeepsMenuRow(const KvBarRow& row) const {
  if (HidesMenuCaption(row.caption)) return false;
  const bool menuBar = row.format == KvBarFileFormat::kMenuBar;
  // In a menu bar "Y" frees the item from its command; in a pop-up it does not.
  const bool freed = menuBar && row.flagged;
  if (IsPropertiesCommand(row.command) && !m_propertyWindow && !freed) return false;
  if (!row.numberText.IsEmpty() || freed) return true;
  // Redo, undo, OK and the like need no command in a pop-up; in a menu bar redo and undo go on to
  // the command test.
  if (!menuBar && row.kind != kBarItemPlain) return true;
  return Registered(row.command);
}

bool KvBarRowRules::KeepsTopMenu(const CString& command) const {
  // A top menu without a command is a plain group and stays.
  return command.IsEmpty() || Registered(command);
}

bool KvBarRowRules::HidesMenuCaption(const CString& caption) const {
  return !m_saveItems && (caption == L"保存" || caption == L"另存为");
}
