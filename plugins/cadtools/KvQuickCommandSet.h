#pragma once
// What the quick-command settings edit: aliases by command, commands by category, and the file
// layout the quick-command reader takes back.
#include "cadapi/editor/KvQuickCommand.h"
#include "platform/win/CString.h"

namespace cadtools {

inline constexpr const TCHAR* kQuickCommandInvalid = _T("快捷命令无效");
inline constexpr const TCHAR* kQuickCommandWriteFailed = _T("写配制文件失败");

class KvQuickCommandSet {
 public:
  // Replaces the maps with a file's; false (maps left empty) when it cannot be read.
  bool Read(const CString& path);
  // The end of an edit of a quick-command row: the new and previous texts. 0 when taken; -1
  // when refused, with the message to show in `message`.
  int EndEdit(const CString& newText, const CString& previousText, const CString& currentCommand,
              CString& message);
  // Removes an alias (any case); false when it was none.
  bool Remove(const CString& alias);
  // Writes the maps; false with the failure text in `message` when the file cannot be written.
  // The previous file stays whole until the new one is complete.
  bool Write(const CString& path, CString& message) const;

  // The aliases of a command, upper-cased, in the alias map's order.
  std::vector<CString> AliasesOf(const CString& command) const;
  const KvQuickCommand::AliasMap& Aliases() const { return m_aliases; }
  const KvQuickCommand::ListMap& Commands() const { return m_commands; }
  const KvQuickCommand::ListMap& Categories() const { return m_categories; }

  // An alias the file can hold: not empty, no blank and no double quote (either would end the
  // field early when read back).
  static bool IsValidAlias(const CString& alias);

 private:
  // The command map's list of the command: its description, then its aliases as they are now.
  void SyncCommand(const CString& command);

  KvQuickCommand::AliasMap m_aliases;
  KvQuickCommand::ListMap m_commands;
  KvQuickCommand::ListMap m_categories;
};

}  // namespace cadtools
