/*
 * Saves over a file while keeping its previous contents: the old file is renamed aside, the
 * caller's function writes the new one, and the rename is undone if that fails.
 */
#include "drawcore/commands/KvNumberedBackup.h"

#include "platform/win/CFile.h"
#include "platform/win/CFileException.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

constexpr const wchar_t* kRenameFailed = L"CFile::Rename failed";

bool Rename(const CString& from, const CString& to) {
  try {
    CFile::Rename(from.GetString(), to.GetString());
    return true;
  } catch (CFileException* e) {
    // MFC throws this exception by pointer, so the handler must delete it.
    e->Delete();
    OutputDebugString(kRenameFailed);
    return false;
  }
}

}  // namespace

bool KvNumberedBackup::IsWebAddress(const CString& name) {
  CString lower = name;
  lower.MakeLower();
  return lower.Find(L"http://") >= 0 || lower.Find(L"ftp://") >= 0 || lower.Find(L"https://") >= 0;
}

bool KvNumberedBackup::Exists(const CString& path) {
  return GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

CString KvNumberedBackup::FreeName(const CString& path) {
  CString name;
  for (int n = 1;; ++n) {
    // For a.dwg with a.dwg1.bak present the result is a.dwg2.bak. A gap in the numbers is filled
    // first, so a higher number need not mean a newer backup.
    name.Format(L"%s%d.bak", path.GetString(), n);
    if (!Exists(name)) return name;
  }
}

bool KvNumberedBackup::Save(const CString& path, bool backup, const std::function<bool()>& save) {
  const CString backupName = FreeName(path);
  // True just when the file was really moved; both the hiding and the putting back depend on that.
  const bool madeBackup = backup && Exists(path) && Rename(path, backupName);
  if (save()) {
    if (madeBackup) {
      const DWORD attributes = GetFileAttributesW(backupName.GetString());
      if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(backupName.GetString(), attributes | FILE_ATTRIBUTE_HIDDEN);
    }
    return true;
  }
  // The writers put a file over the target only once it is complete, so the name is free again.
  if (madeBackup) Rename(backupName, path);
  return false;
}
