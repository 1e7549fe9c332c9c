#pragma once
// MFC's CFile over the Win32 file handles, and the file status record. Failures throw
// CFileException by pointer as MFC does, except Open, which reports through its result.
#include "platform/win/CFileException.h"
#include "platform/win/CString.h"
#include "platform/win/FileApi.h"
#include "platform/win/Time.h"
#include "platform/win/WinTypes.h"

struct CFileStatus {
  CTime m_ctime;                      // status change time (the file system keeps no creation time)
  CTime m_mtime;                      // last write
  CTime m_atime;                      // last access
  ULONGLONG m_size = 0;               // 0 for folders
  BYTE m_attribute = 0;               // CFile::Attribute bits
  TCHAR m_szFullName[MAX_PATH] = {};  // absolute path, cut to fit
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

  CFile();
  explicit CFile(HANDLE file);              // takes an open handle (not closed on destruction)
  CFile(LPCTSTR fileName, UINT openFlags);  // throws CFileException* on failure
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();  // closes the file, ignoring errors

  virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG length);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  virtual void Close();
  virtual void Abort();  // closes without throwing

  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;  // the name without its extension
  virtual void SetFilePath(LPCTSTR path) { m_strFileName = path; }
  BOOL GetStatus(CFileStatus& status) const;

  // By name. GetStatus is FALSE for a missing file; Remove and Rename throw on failure.
  static BOOL GetStatus(LPCTSTR fileName, CFileStatus& status);
  static void Remove(LPCTSTR fileName);
  static void Rename(LPCTSTR oldName, LPCTSTR newName);

  operator HANDLE() const { return m_hFile; }

  HANDLE m_hFile;
  BOOL m_bCloseOnDelete = FALSE;

 protected:
  virtual void ThrowLastError();
  CString m_strFileName;
};
