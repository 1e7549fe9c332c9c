#pragma once
// The working data of one table search: the head units without repeats, the texts read by
// string and by id (the data owns the text records), and the rows found.
#include <map>
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/analysis/KvTableSearch.h"
#include "drawcore/analysis/KvTableSearchColumn.h"
#include "drawcore/analysis/KvTableSearchText.h"

class KvTableSearchData {
 public:
  // The units, a unit whose name an earlier one has left out.
  explicit KvTableSearchData(const std::vector<KvTableHeadUnit>& units);
  KvTableSearchData(const KvTableSearchData&) = delete;
  KvTableSearchData& operator=(const KvTableSearchData&) = delete;
  virtual ~KvTableSearchData() = default;

  void AddText(std::unique_ptr<KvTableSearchText> text);
  // The texts of the string, in reading order.
  std::vector<KvTableSearchText*> FindTexts(const CString& text) const;
  // Claims the texts in the band of the column's head into its sets and forms its chains;
  // whether either set received a text.
  bool CollectColumn(KvTableSearchColumn& column);

  std::vector<KvTableHeadUnit> units;
  std::multimap<CString, QyDbObjectId> byString;
  std::map<QyDbObjectId, std::unique_ptr<KvTableSearchText>> byId;
  std::vector<std::vector<CString>> rows;
};
