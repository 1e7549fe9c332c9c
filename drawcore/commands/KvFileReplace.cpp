#include "drawcore/commands/KvFileReplace.h"

#include <algorithm>

#include "platform/win/FileApi.h"

namespace {

// The count of names tried before the folder is taken to refuse new files.
constexpr int kMaxTries = 1000;

// The target's path up to its extension and the extension with its dot (empty when the file
// name has none).
void SplitExtension(const CString& path, CString& stem, CString& extension) {
  const int dot = path.ReverseFind(L'.');
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  if (dot <= slash + 1) {
    stem = path;
    extension.Empty();
    return;
  }
  stem = path.Left(dot);
  extension = path.Mid(dot);
}

}  // namespace

KvFileReplace::KvFileReplace(const CString& target) : m_target(target) {
  if (target.IsEmpty()) return;
  CString stem, extension;
  SplitExtension(target, stem, extension);
  for (int n = 1; n <= kMaxTries; ++n) {
    CString candidate;
    candidate.Format(L"%s.~%d%s", stem.GetString(), n, extension.GetString());
    // Created new or not at all: a file of the name, or a link planted under it, is never
    // written through.
    HANDLE file = CreateFileW(candidate.GetString(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      m_temp = candidate;
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

KvFileReplace::~KvFileReplace() {
  if (!m_temp.IsEmpty()) DeleteFileW(m_temp.GetString());
}

bool KvFileReplace::Commit() {
  if (m_temp.IsEmpty()) return false;
  if (!MoveFileExW(m_temp.GetString(), m_target.GetString(), MOVEFILE_REPLACE_EXISTING))
    return false;
  m_temp.Empty();
  return true;
}
