#include "platform/ui/CRecentFileList.h"

#include <algorithm>

#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"

CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size)
    : m_nStart(start),
      m_section(section != nullptr ? section : _T("Recent File List")),
      m_entryFormat(entryFormat != nullptr ? entryFormat : _T("File%d")),
      m_maxSize(std::clamp(size, 0, 16)) {}

void CRecentFileList::Add(LPCTSTR path) {
  if (path == nullptr || *path == 0 || m_maxSize == 0) return;
  CString file(path);
  std::erase(m_files, file);
  m_files.insert(m_files.begin(), file);
  if (static_cast<int>(m_files.size()) > m_maxSize) m_files.resize(static_cast<size_t>(m_maxSize));
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= UiCount()) return;
  m_files.erase(m_files.begin() + index);
}

CString CRecentFileList::operator[](int index) const {
  if (index < 0 || index >= UiCount()) return CString();
  return m_files[static_cast<size_t>(index)];
}

CString CRecentFileList::Key(int index) const {
  CString key;
  key.Format(m_entryFormat.GetString(), index + 1);
  return key;
}

void CRecentFileList::ReadList() {
  m_files.clear();
  for (int index = 0; index < m_maxSize; ++index) {
    std::wstring value = WinGetProfileString(m_section.GetString(), Key(index).GetString(), L"");
    if (!value.empty() &&
        std::find(m_files.begin(), m_files.end(), CString(value.c_str())) == m_files.end()) {
      m_files.emplace_back(value.c_str());
    }
  }
}

void CRecentFileList::WriteList() const {
  for (int index = 0; index < m_maxSize; ++index) {
    std::wstring key = Key(index).GetString();
    if (index < UiCount()) {
      WinWriteProfileString(m_section.GetString(), key,
                            m_files[static_cast<size_t>(index)].GetString());
    } else {
      WritePrivateProfileStringW(m_section.GetString(), key.c_str(), nullptr,
                                 WinWidePath(WinProfilePath()).c_str());
    }
  }
}
