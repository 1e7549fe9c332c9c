#pragma once
// The procedure of one table search over the texts of one block record.
#include <vector>

#include "drawcore/analysis/KvTableSearchColumn.h"
#include "platform/win/CString.h"

class KvTableSearchData;
class QyDbDatabase;

class KvTableSearchImp {
 public:
  KvTableSearchImp(KvTableSearchData* data, QyDbDatabase* database, const CString& blockName);
  KvTableSearchImp(const KvTableSearchImp&) = delete;
  KvTableSearchImp& operator=(const KvTableSearchImp&) = delete;
  virtual ~KvTableSearchImp() = default;

  // The single-line texts of the block that have extents and a string; whether any was read.
  bool ReadTexts();
  // The rows of texts that hold the heads in their order, in the order found.
  std::vector<std::vector<KvTableHeadCell>> FindHeadRows();
  // Appends the rows of the head row's table; false when no column has a cell.
  bool BuildTable(const std::vector<KvTableHeadCell>& headRow);

 private:
  bool HeadRowOf(KvTableSearchText* head, std::vector<KvTableHeadCell>& row);

  KvTableSearchData* m_data;
  QyDbDatabase* m_database;
  CString m_blockName;
};
