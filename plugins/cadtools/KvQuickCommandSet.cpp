#include "plugins/cadtools/KvQuickCommandSet.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace cadtools {
namespace {

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

std::string Narrow(const CString& text) {
  return WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_ACP);
}

CString Quoted(const CString& text) { return _T("\"") + text + _T("\""); }

}  // namespace

bool KvQuickCommandSet::Read(const CString& path) {
  m_aliases.clear();
  m_commands.clear();
  m_categories.clear();
  if (Kv::ReadQuickCommandFile(path, m_aliases, &m_commands, &m_categories) != 0) return true;
  m_aliases.clear();
  m_commands.clear();
  m_categories.clear();
  return false;
}

bool KvQuickCommandSet::IsValidAlias(const CString& alias) {
  if (alias.IsEmpty()) return false;
  for (int i = 0; i < alias.GetLength(); ++i) {
    const TCHAR c = alias[i];
    if (c == _T('"') || c == _T(' ') || c == _T('\t') || c == _T('\r') || c == _T('\n')) {
      return false;
    }
  }
  return true;
}

int KvQuickCommandSet::EndEdit(const CString& newText, const CString& previousText,
                               const CString& currentCommand, CString& message) {
  const CString alias = Upper(newText);
  const CString previous = Upper(previousText);
  if (!IsValidAlias(alias)) {
    message = kQuickCommandInvalid;
    return -1;
  }
  const auto used = m_aliases.find(alias);
  if (used != m_aliases.end()) {
    message.Format(_T("快捷命令:%s已经在命令:%s中使用"), alias.GetString(),
                   used->second.GetString());
    return -1;
  }
  CString command = currentCommand;
  const auto old = m_aliases.find(previous);
  if (!previous.IsEmpty() && old != m_aliases.end()) {
    command = old->second;
    m_aliases.erase(old);
  }
  m_aliases[alias] = command;
  SyncCommand(command);
  message.Empty();
  return 0;
}

bool KvQuickCommandSet::Remove(const CString& alias) {
  const auto found = m_aliases.find(Upper(alias));
  if (found == m_aliases.end()) return false;
  const CString command = found->second;
  m_aliases.erase(found);
  SyncCommand(command);
  return true;
}

void KvQuickCommandSet::SyncCommand(const CString& command) {
  const auto known = m_commands.find(command);
  if (known == m_commands.end()) return;
  std::vector<CString> list;
  list.push_back(known->second.empty() ? CString() : known->second.front());
  for (const CString& alias : AliasesOf(command)) list.push_back(alias);
  known->second = std::move(list);
}

std::vector<CString> KvQuickCommandSet::AliasesOf(const CString& command) const {
  std::vector<CString> aliases;
  for (const auto& [alias, owner] : m_aliases) {
    if (owner == command) aliases.push_back(alias);
  }
  return aliases;
}

bool KvQuickCommandSet::Write(const CString& path, CString& message) const {
  // Command -> description, then its aliases; commands the command map lacks are not written.
  std::map<CString, std::vector<CString>> rows;
  for (const auto& [alias, command] : m_aliases) {
    const auto known = m_commands.find(command);
    if (known == m_commands.end() || known->second.empty()) continue;
    std::vector<CString>& row = rows[command];
    if (row.empty()) row.push_back(known->second.front());
    row.push_back(alias);
  }
  std::string text;
  for (const auto& [category, commands] : m_categories) {
    text += Narrow(_T("(") + Quoted(category) + _T(")")) + "\r\n";
    for (const CString& command : commands) {
      const auto row = rows.find(command);
      if (row == rows.end()) continue;
      const CString& description = row->second.front();
      CString line =
          _T("(") + Quoted(description.IsEmpty() ? command : command + _T(",") + description);
      for (size_t i = 1; i < row->second.size(); ++i) line += _T(" ") + Quoted(row->second[i]);
      text += Narrow(line + _T(")")) + "\r\n";
    }
  }
  const std::string target = WinNativePath(std::wstring_view(path.GetString(), path.GetLength()));
  const std::string partial = target + ".partial";
  bool written = !target.empty();
  if (written) {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    written = static_cast<bool>(out);
  }
  if (written) written = std::rename(partial.c_str(), target.c_str()) == 0;
  if (!written) {
    (void)std::remove(partial.c_str());
    message = kQuickCommandWriteFailed;
    return false;
  }
  message.Empty();
  return true;
}

}  // namespace cadtools
