// Reading quick-command files, which only the desktop family does.
#include "cadapi/editor/KvQuickCommand.h"

#include "base/core/CBiaoWJ.h"
#include "base/core/CStrList.h"
#include "base/core/KvBaseDll.h"

namespace {

// Counts the command's own item as well, so the alias loop runs over indexes 1 to 19.
constexpr int kMaxItems = 20;

// Splits at commas; runs of commas count as one and give no empty part.
std::vector<CString> SplitAtCommas(const CString& text) {
  // A part is stored only when it holds text: ",LINE,,draw," gives "LINE" and "draw", and a text
  // of nothing but commas gives an empty vector.
  std::vector<CString> parts;
  CString part;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == _T(',')) {
      if (!part.IsEmpty()) parts.push_back(part);
      part.Empty();
    } else {
      part += text[i];
    }
  }
  if (!part.IsEmpty()) parts.push_back(part);
  return parts;
}

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

CString InFolder(const CString& folder, LPCTSTR name) {
  CString path;
  path.Format(_T("%s/%s"), folder.GetString(), name);
  return path;
}

}  // namespace

bool KvQuickCommand::ReadFile(const CString& path, AliasMap& aliases, ListMap* commands,
                              ListMap* groups) {
  // The map is emptied before the file is opened, so a file that fails to open still leaves it
  // empty.
  aliases.clear();
  return ReadRows(path, aliases, commands, groups);
}

bool KvQuickCommand::ReadRows(const CString& path, AliasMap& aliases, ListMap* commands,
                              ListMap* groups) {
  if (path.IsEmpty()) return false;
  CBiaoWJ file;
  if (file.Open(path) == 0) return false;
  // Points into the caller's map, whose elements stay in place when later groups are inserted. A
  // group name met again goes on with its existing list.
  std::vector<CString>* group = nullptr;
  const int rows = file.GetRowCount();
  for (int r = 0; r < rows; ++r) {
    CStrList row;
    // A row that cannot be read ends the reading, yet the rows before it stay in the maps and the
    // result is still true.
    if (file.GetRowAt(r, row) == 0) break;
    const int count = row.GetCount();
    if (count == 1) {
      if (groups != nullptr) group = &(*groups)[row.GetStrAt(0)];
      continue;
    }
    const CString first = row.GetStrAt(0);
    CString command = first;
    CString description;
    const std::vector<CString> parts = SplitAtCommas(first);
    // Only an item of exactly two parts is divided: "LINE,draw" gives a command and a description,
    // while "A,B,C" stays whole as the command.
    if (parts.size() == 2) {
      command = parts[0];
      description = parts[1];
    }
    if (group != nullptr) group->push_back(command);
    std::vector<CString>* entry = nullptr;
    if (commands != nullptr) {
      auto found = commands->find(Upper(command));
      if (found == commands->end())
        found = commands->emplace(command, std::vector<CString>{description}).first;
      entry = &found->second;
    }
    for (int i = 1; i < count && i < kMaxItems; ++i) {
      const CString alias = Upper(row.GetStrAt(i));
      if (alias.IsEmpty()) break;
      // emplace leaves an alias that is already present alone, which also lets MergeFile add rows
      // without overriding earlier ones.
      aliases.emplace(alias, command);
      if (entry != nullptr) entry->push_back(alias);
    }
  }
  return true;
}

bool KvQuickCommand::MergeFile(const CString& path) {
  // Goes to ReadRows directly because ReadFile would empty the aliases first.
  return ReadRows(path, m_aliases, nullptr, nullptr);
}

int KvQuickCommand::LoadFromFile(const CString& path) {
  if (Kv::isServerMode()) return 0;
  return ReadFile(path, m_aliases, nullptr, nullptr) ? 1 : 0;
}

void KvQuickCommand::LoadAtStart(const CString& configuredPath, const CString& libraryFolder) {
  if (Kv::isServerMode()) return;
  const CString table = InFolder(libraryFolder, _T("QuickCommand.txt"));
  // The result of the merge is not looked at, so the configured aliases stand alone when the
  // library table does not open.
  if (!configuredPath.IsEmpty() && ReadFile(configuredPath, m_aliases, nullptr, nullptr)) {
    MergeFile(table);
    return;
  }
  if (ReadFile(InFolder(libraryFolder, _T("QuickCommand.ini")), m_aliases, nullptr, nullptr))
    return;
  ReadFile(table, m_aliases, nullptr, nullptr);
}

namespace Kv {

int ReadQuickCommandFile(const CString& path, KvQuickCommand::AliasMap& aliases,
                         KvQuickCommand::ListMap* commands, KvQuickCommand::ListMap* groups) {
  return KvQuickCommand::ReadFile(path, aliases, commands, groups) ? 1 : 0;
}

int LoadQuickCommandFromFile(const CString& path) {
  return KvQuickCommand::Get().LoadFromFile(path);
}

}  // namespace Kv
