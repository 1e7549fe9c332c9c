#pragma once
// The resource modules a menu file names, while the file is read. A module is a resource table
// of the resource folder, read as data under the module's completed name and never loaded as
// code. Each name is tried once per file; a module that is not there is remembered as missing,
// and its items simply go without pictures.
#include <map>
#include <memory>
#include <string>

#include "platform/win/CString.h"

class KvBarResourceModule;

class KvMenuResourceModules {
 public:
  explicit KvMenuResourceModules(const CString& folder);
  ~KvMenuResourceModules();
  KvMenuResourceModules(const KvMenuResourceModules&) = delete;
  KvMenuResourceModules& operator=(const KvMenuResourceModules&) = delete;

  // The name with the family's version word and "x64" before its last dot (without a dot: the
  // name, the two words and a final dot), all upper-cased: icons.dll gives ICONS<word>X64.DLL.
  static CString CompletedName(const CString& name);

  // The module of the name as a file writes it; null for an empty name or one that does not
  // load.
  const KvBarResourceModule* Module(const CString& name);
  // How many names were looked for in the folder.
  int Attempts() const { return m_attempts; }

 private:
  CString m_folder;
  std::map<std::wstring, std::unique_ptr<KvBarResourceModule>> m_modules;
  int m_attempts = 0;
};
