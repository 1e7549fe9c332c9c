#pragma once
// The procedure of one table search over the texts of one block record.
#include <set>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/analysis/KvTableSearchColumn.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvTableSearchData;
class QyDbDatabase;
class QyDbEntity;

// The texts of one height, within a fifth of it: their ids and the height of the first.
struct KvTableHeightGroup {
  double height = 0;
  std::vector<QyDbObjectId> ids;
};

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

  // --- The reading of a window by column widths ---
  // The centre of a text's extents; without extents the alignment point of a single-line text
  // or the location of a multi-line one; false for other entities.
  static bool TextCentre(const QyDbEntity* entity, QyGePoint3d& centre);
  static bool TextHeight(const QyDbEntity* entity, double& height);
  // The candidates whose text position lies strictly inside the window, by height: each joins
  // the first group within a fifth of its own height; the largest group (the first on a tie);
  // false without any.
  static bool GroupTextsByHeight(const QyArray<QyDbObjectId>& candidates, const QyGePoint3d& low,
                                 const QyGePoint3d& high, KvTableHeightGroup& chosen);
  // The top row of the group's unused texts within the tolerance of the highest line, its texts
  // put into the columns of the widths from x0 on; false when no text was left.
  static bool ReadRow(const KvTableHeightGroup& group, std::set<QyDbObjectId>& used,
                      const std::vector<double>& widths, double x0, double tolerance,
                      std::vector<CString>& row, bool& received);

 private:
  bool HeadRowOf(KvTableSearchText* head, std::vector<KvTableHeadCell>& row);

  KvTableSearchData* m_data;
  QyDbDatabase* m_database;
  CString m_blockName;
};
