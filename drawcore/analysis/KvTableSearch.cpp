#include "drawcore/analysis/KvTableSearch.h"

#include "drawcore/analysis/KvTableSearchData.h"
#include "drawcore/analysis/KvTableSearchImp.h"

bool KvTableSearch::AddTableHeadUnit(const CString& name, double widthFactor) {
  m_units.push_back(KvTableHeadUnit{name, widthFactor});
  return true;
}

bool KvTableSearch::Do(std::vector<std::vector<CString>>& table, QyDbDatabase* database,
                       const wchar_t* blockName) const {
  KvTableSearchData data(m_units);
  if (!data.units.empty()) {
    KvTableSearchImp search(&data, database,
                            CString(blockName != nullptr ? blockName : L"*Model_Space"));
    if (search.ReadTexts()) {
      for (const std::vector<KvTableHeadCell>& headRow : search.FindHeadRows())
        search.BuildTable(headRow);
    }
  }
  if (!data.rows.empty()) table = data.rows;
  return !table.empty();
}
