#pragma once
// The tables drawn with lines and texts in a whole space. Passes run until one finds nothing;
// the tables of the pass whose rightmost table reaches farthest right are returned.
#include "plugins/sampleapp/KvTableGrid.h"

class CSearchTable {
 public:
  CSearchTable() = default;
  CSearchTable(const CSearchTable&) = delete;
  CSearchTable& operator=(const CSearchTable&) = delete;
  virtual ~CSearchTable() = default;

  // The current space; when it holds no table and a command runs, the model space, looked at
  // with its layout current and the caller's layout made current again afterwards.
  bool Search(sampleapp::TableRows& rows, sampleapp::TableTextIds& ids);
  bool SearchSpace(const QyDbObjectId& space, sampleapp::TableRows& rows,
                   sampleapp::TableTextIds& ids);
};
