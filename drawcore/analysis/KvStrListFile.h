#pragma once
// A text file read as rows, each row a list text (KvStrList): the rows of the last file opened,
// without its empty lines and its comment lines ("//" or ";"). Reading goes through the one row
// reader of the base library that the file owns.
#include <memory>

#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

class CBiaoWJ;
class KvStrList;

class KvStrListFile {
 public:
  KvStrListFile();
  virtual ~KvStrListFile();
  KvStrListFile(const KvStrListFile&) = delete;
  KvStrListFile& operator=(const KvStrListFile&) = delete;

  // Drops the rows read before and reads the file: 1, or 0 with the reason in the error object
  // ("文件名为空!", "打开文件:%s失败!") and no rows.
  int Open(CString path);
  // Always 1; the rows stay.
  int Close();
  int GetRowCount();
  // 1 with the row as the list's text; 0 for a row outside the rows, the list unchanged.
  int GetRowAt(int row, KvStrList& list);
  // Always 1: `rows` holds every row in file order.
  int GetAllRow(CStringArray& rows);

 private:
  std::unique_ptr<CBiaoWJ> m_file;
};
