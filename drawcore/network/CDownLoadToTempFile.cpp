#include "drawcore/network/CDownLoadToTempFile.h"

#include <unistd.h>

#include "drawcore/network/KvWebFile.h"
#include "platform/win/WinPath.h"

CDownLoadToTempFile::CDownLoadToTempFile(const CString& pathOrAddress) {
  m_path = GetWebFile(pathOrAddress, m_isTemp);
}

CDownLoadToTempFile::~CDownLoadToTempFile() {
  if (!m_isTemp || m_path.IsEmpty()) return;
  const std::string native = WinNativePath(m_path.GetString());
  if (::access(native.c_str(), F_OK) == 0) ::unlink(native.c_str());
}
