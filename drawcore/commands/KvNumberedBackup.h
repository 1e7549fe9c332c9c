#pragma once
// The numbered backups of a drawing saved back to its own file: the previous file becomes
// "<file><n>.bak" with the first n from 1 whose file does not exist, hidden once the save has
// succeeded and put back under its name when the save fails. Older backups are never
// overwritten.
#include <functional>

#include "platform/win/CString.h"

class KvNumberedBackup {
 public:
  // The first free backup name of the file.
  static CString FreeName(const CString& path);
  // Whether the name is a web address ("http://", "ftp://" or "https://" in any case): a drawing
  // opened from one is never saved back.
  static bool IsWebAddress(const CString& name);
  // Whether a file (or folder) of the path exists.
  static bool Exists(const CString& path);
  // Saves the file through `save` with the backup rule: when `backup` is on and the file
  // exists it is renamed to its free backup name first (a failed rename writes "CFile::Rename
  // failed" to the debugger output and the save goes on without a backup). The free name is
  // searched in every case. The result of the save.
  static bool Save(const CString& path, bool backup, const std::function<bool()>& save);
};
