#pragma once
// The recent-file list: the last files opened, newest first, kept in the application profile as
// "File1", "File2", ... of its section.
#include <vector>

#include "platform/win/CString.h"

class CRecentFileList {
 public:
  CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size);

  // The path moves to the front (once in the list); the oldest drops off a full list.
  virtual void Add(LPCTSTR path);
  virtual void Remove(int index);
  int GetSize() const { return m_maxSize; }
  // The count of files held.
  int UiCount() const { return static_cast<int>(m_files.size()); }
  // The file at the index; empty past the end.
  CString operator[](int index) const;
  void ReadList();
  // Writes every file and removes the entries past the last one.
  void WriteList() const;
  virtual ~CRecentFileList() = default;

  UINT m_nStart;

 private:
  CString Key(int index) const;

  CString m_section;
  CString m_entryFormat;
  int m_maxSize;
  std::vector<CString> m_files;
};
