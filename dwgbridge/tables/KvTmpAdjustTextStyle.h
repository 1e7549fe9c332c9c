#pragma once
// While the entities of a write are converted, the kit's text styles with the typeface
// "Arial" (exactly so) carry "Microsoft YaHei"; "Arial" is back when the scope ends.
#include <map>

#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdString.h"

class KvOptDatabase;

class KvTmpAdjustTextStyle {
 public:
  explicit KvTmpAdjustTextStyle(KvOptDatabase* converter);
  KvTmpAdjustTextStyle(const KvTmpAdjustTextStyle&) = delete;
  KvTmpAdjustTextStyle& operator=(const KvTmpAdjustTextStyle&) = delete;
  virtual ~KvTmpAdjustTextStyle();

 private:
  std::map<OdDbObjectId, OdString> m_swapped;
  KvOptDatabase* m_converter;
};
