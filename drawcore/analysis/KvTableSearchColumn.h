#pragma once
// A head row's cell (the unit it stands for and its head text) and one column while its table is
// read: the texts gathered above and below its head by distance, and the cells of the direction
// the table is read in, nearest first.
#include <map>
#include <vector>

#include "drawcore/analysis/KvTableSearchText.h"
#include "platform/win/CString.h"

struct KvTableHeadCell {
  CString name;
  double widthFactor = 1.0;
  KvTableSearchText* head = nullptr;
};

struct KvTableSearchColumn {
  int index = 0;
  std::map<double, KvTableSearchText*> above;
  std::map<double, KvTableSearchText*> below;
  std::vector<KvTableSearchText*> cells;
  std::vector<double> distances;
  CString name;
  double widthFactor = 1.0;
  KvTableSearchText* head = nullptr;
};
