#pragma once
// A file the control reads that may be named by a web address: the address is fetched into a
// temporary file for as long as the object lives, and that file is deleted when it goes. A local
// path is read in place and never deleted.
#include "platform/win/CString.h"

class CDownLoadToTempFile {
 public:
  explicit CDownLoadToTempFile(const CString& pathOrAddress);
  virtual ~CDownLoadToTempFile();
  CDownLoadToTempFile(const CDownLoadToTempFile&) = delete;
  CDownLoadToTempFile& operator=(const CDownLoadToTempFile&) = delete;

  // The path to read; empty when a download failed.
  const CString& Path() const { return m_path; }
  bool IsTemp() const { return m_isTemp; }

 private:
  CString m_path;
  bool m_isTemp = false;
};
