/*
 * Aliases are stored in a map under upper-cased keys and found by exact key, so SetAlias and
 * Translate fold the case first while GetCommand relies on its caller for that.
 */
#include "cadapi/editor/KvQuickCommand.h"

KvQuickCommand& KvQuickCommand::Get() {
  static KvQuickCommand aliases;
  return aliases;
}

void KvQuickCommand::SetAlias(const CString& alias, const CString& command) {
  CString key = alias;
  key.MakeUpper();
  m_aliases[key] = command;
}

CString KvQuickCommand::Translate(const CString& text) const {
  CString key = text;
  key.MakeUpper();
  auto it = m_aliases.find(key);
  return it == m_aliases.end() ? CString() : it->second;
}

CString KvQuickCommand::GetCommand(const CString& name) const {
  auto it = m_aliases.find(name);
  return it != m_aliases.end() ? it->second : CString();
}
