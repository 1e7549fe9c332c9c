#pragma once
// The command aliases: an upper-cased alias maps to a command name (as the map stores it); an
// empty name means no alias. The command line's own aliases are filled in by the host.
#include <map>

#include "platform/win/CString.h"

class KvQuickCommand {
 public:
  static KvQuickCommand& Get();
  void SetAlias(const CString& alias, const CString& command);
  void Clear() { m_aliases.clear(); }
  // The command of the alias (any case), empty when there is none.
  CString Translate(const CString& text) const;

 private:
  std::map<CString, CString> m_aliases;
};
