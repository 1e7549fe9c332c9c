#pragma once
// The tables whose row lines a crossing window selects (through an optional filter), read in a
// single pass. Column lines and cell texts are taken wherever they lie.
#include "plugins/sampleapp/KvTableGrid.h"

struct resbuf;

class CSearchTable2 {
 public:
  CSearchTable2() : selectedIds(0, 8) {}
  CSearchTable2(const CSearchTable2&) = delete;
  CSearchTable2& operator=(const CSearchTable2&) = delete;
  virtual ~CSearchTable2() = default;

  // The corners in world coordinates; the filter may be null.
  bool Search(const QyGePoint3d& first, const QyGePoint3d& second, sampleapp::TableRows& rows,
              const resbuf* filter);

  // The ids of the last selection, in selection order.
  QyArray<QyDbObjectId> selectedIds;
};
