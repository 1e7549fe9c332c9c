#pragma once
// The command aliases: an upper-cased alias maps to a command name (as the map stores it); an
// empty name means no alias. The command line's own aliases are filled in by the host, and in
// the desktop family from quick-command files: the configured one and those of the library
// folder at start-up, or any file on request.
#include <map>
#include <vector>

#include "platform/win/CString.h"

class KvQuickCommand {
 public:
  using AliasMap = std::map<CString, CString>;
  // Command -> its description followed by its aliases; group -> the commands of its rows.
  using ListMap = std::map<CString, std::vector<CString>>;

  static KvQuickCommand& Get();
  void SetAlias(const CString& alias, const CString& command);
  void Clear() { m_aliases.clear(); }
  // The command of the alias (any case), empty when there is none.
  CString Translate(const CString& text) const;
  // The command of an alias given upper-cased (an exact match); empty when it is none.
  CString GetCommand(const CString& name) const;

#ifndef KV_SERVER_FAMILY
  // Reads a quick-command file into the maps, the alias map emptied first. Rows of one item open
  // a group; other rows name a command (with a description after a comma in the same item) and
  // up to 19 aliases, ended by the first empty one; the first definition of an alias wins. False
  // when the file does not open.
  static bool ReadFile(const CString& path, AliasMap& aliases, ListMap* commands, ListMap* groups);
  // Adds the aliases of a file; aliases already known keep their commands.
  bool MergeFile(const CString& path);
  // Reads the file into the aliases (ReadFile); in server mode reads nothing and gives 0.
  int LoadFromFile(const CString& path);
  // What the CAD API's start-up reads (nothing in server mode): the configured file with the
  // library folder's "QuickCommand.txt" merged into it; failing that "QuickCommand.ini" of the
  // library folder, then its "QuickCommand.txt".
  void LoadAtStart(const CString& configuredPath, const CString& libraryFolder);

 private:
  static bool ReadRows(const CString& path, AliasMap& aliases, ListMap* commands, ListMap* groups);
#endif

 private:
  AliasMap m_aliases;
};

#ifndef KV_SERVER_FAMILY
namespace Kv {
// Reads a quick-command file into the caller's maps (either list map may be null); non-zero
// when the file was read.
int ReadQuickCommandFile(const CString& path, KvQuickCommand::AliasMap& aliases,
                         KvQuickCommand::ListMap* commands, KvQuickCommand::ListMap* groups);
// Loads a quick-command file into the process-wide aliases.
int LoadQuickCommandFromFile(const CString& path);
}  // namespace Kv
#endif
