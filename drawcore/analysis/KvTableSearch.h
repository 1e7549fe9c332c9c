#pragma once
// The reading of tables drawn with single-line texts: given the column heads in their
// left-to-right order, Do finds every row of texts holding those heads in that order in a block
// of a drawing and reads the texts stacked above or below each head into rows. Lines play no
// part: positions and extents of the texts alone make the table.
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbDatabase;

// A column head: its text (compared exactly) and the width of its column's band as a multiple
// of the head text's own width.
struct KvTableHeadUnit {
  CString name;
  double widthFactor = 1.0;
};

class KvTableSearch {
 public:
  KvTableSearch() = default;
  KvTableSearch(const KvTableSearch&) = default;
  KvTableSearch& operator=(const KvTableSearch&) = default;
  virtual ~KvTableSearch() = default;

  // Appends a head unit; true.
  bool AddTableHeadUnit(const CString& name, double widthFactor);
  bool TableHeadIsEmpty() const { return m_units.empty(); }
  // Searches the block record of the name (null: "*Model_Space") of the database (null: the
  // working database). When tables are found their rows (one string per head unit, empty where
  // a column has no cell) replace the table's contents; otherwise the table stays. Whether the
  // table holds any row afterwards.
  bool Do(std::vector<std::vector<CString>>& table, QyDbDatabase* database = nullptr,
          const wchar_t* blockName = nullptr) const;
  // The second reading: the single-line and multi-line texts crossing the window between the
  // corners (in the active document), row by row from the top, each row a new vector of one
  // string per width (the caller frees them), appended to `rows`. A text's column follows from
  // its x against the boundaries x0, x0 + w1, ... (x0 the window's left). Only the texts of the
  // most common height are read. Whether `rows` holds any row afterwards.
  static bool Do2(QyGePoint3d first, QyGePoint3d second, const std::vector<double>& widths,
                  std::vector<std::vector<CString>*>& rows);

 private:
  std::vector<KvTableHeadUnit> m_units;
};
