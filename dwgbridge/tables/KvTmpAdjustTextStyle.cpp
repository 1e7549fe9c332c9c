#include "dwgbridge/tables/KvTmpAdjustTextStyle.h"

#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"

KvTmpAdjustTextStyle::KvTmpAdjustTextStyle(KvOptDatabase* converter) : m_converter(converter) {
  OdDbDatabase* db = m_converter != nullptr ? m_converter->odDatabase() : nullptr;
  if (db == nullptr) return;
  OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr style = it->getRecord(OdDb::kForWrite);
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style->font(typeface, bold, italic, charset, pitchAndFamily);
    if (typeface.utf8() != "Arial") continue;
    style->setFont(OdString("Microsoft YaHei"), bold, italic, charset, pitchAndFamily);
    m_swapped.emplace(style->objectId(), typeface);
  }
}

KvTmpAdjustTextStyle::~KvTmpAdjustTextStyle() {
  for (const auto& [id, typeface] : m_swapped) {
    OdDbTextStyleTableRecordPtr style = id.openObject(true);
    if (style.isNull()) continue;
    OdString current;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style->font(current, bold, italic, charset, pitchAndFamily);
    style->setFont(typeface, bold, italic, charset, pitchAndFamily);
  }
  m_swapped.clear();
}
