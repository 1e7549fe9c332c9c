#pragma once
// Row table files: line-oriented text files of list-text rows (see CStrList), with comment lines
// ("//" or ";") and empty lines that are not rows. Files are read and written in the application
// code page; lines end in CR LF (a lone LF is read too). Failures return 0 and leave a text on
// the process-wide error object.
#include "base/core/CStrList.h"
#include "platform/win/CStdioFile.h"
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

class CBiaoWJ {
 public:
  CBiaoWJ();
  virtual ~CBiaoWJ();
  CBiaoWJ(const CBiaoWJ&) = delete;
  CBiaoWJ& operator=(const CBiaoWJ&) = delete;

  // Closes an open output file, then reads the rows of `path`.
  int Open(CString path);
  int GetRowCount();
  // 0 when `index` is outside the rows; otherwise `row` holds the row (application code page).
  int GetRowAt(int index, CStrList& row);
  int GetAllRow(CStringArray& rows);

  // Opens a new output file; an existing one is replaced only when `overwrite` is not 0. An
  // empty path or an existing file that may not be replaced keeps the open output file open;
  // otherwise it is closed first.
  int Create(CString path, int overwrite);
  // Writes one row without its trailing blanks, and a line end.
  int WriteRow(CString row);
  int Close();

  static int Read(CString path, CStringArray& rows);
  static int Write(CString path, CStringArray& rows, int overwrite);

 private:
  static CStdioFile* OpenOutput(const CString& path, int overwrite);
  static int WriteRowTo(CStdioFile& file, const CString& path, CString row);

  CStdioFile* m_pFile;
  CString m_outPath;
  CStringArray m_rows;
};
