#pragma once
// A file written beside its target under a name of its own and put over the target in one
// rename once it is complete, so that a write that fails half-way leaves the previous file as it
// was and no partial file under the target's name. The temporary name keeps the target's
// extension, as the writers pick their format by it.
#include "platform/win/CString.h"

class KvFileReplace {
 public:
  // Makes the temporary file, empty and exclusively, beside the target.
  explicit KvFileReplace(const CString& target);
  // Removes the temporary file unless it was put over the target.
  ~KvFileReplace();
  KvFileReplace(const KvFileReplace&) = delete;
  KvFileReplace& operator=(const KvFileReplace&) = delete;

  // Whether the temporary file was made.
  bool IsValid() const { return !m_temp.IsEmpty(); }
  // The path to write to; empty when none could be made.
  const CString& TempPath() const { return m_temp; }
  // Renames the written file over the target; false leaves the target as it was.
  bool Commit();

 private:
  CString m_target;
  CString m_temp;
};
