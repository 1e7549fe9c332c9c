#include "dwgbridge/tables/KvOptLineTypeTable.h"

#include <cstdint>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvOptTableRecord.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

bool KvOptLineTypeTable::Od2Qy() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getLinetypeTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) {
    return false;
  }
  auto* qyTable = static_cast<QyDbLinetypeTable*>(table);
  OdDbLinetypeTablePtr odTable = odDb->getLinetypeTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = odTable->newIterator(); !it->done(); it->step()) {
    OdDbLinetypeTableRecordPtr od = it->getRecord();
    const CString name = KvOdText::ToCString(od->getName());
    QyDbLinetypeTableRecord* qy = nullptr;
    if (qyTable->getAt(name, qy, QyDb::kForWrite, true) == Qycore::eOk && qy != nullptr) {
      if (qy->isErased()) qy->erase(false);
    } else {
      qy = new QyDbLinetypeTableRecord();
      qy->setName(name);
    }
    // The QyDb record names a new pattern "custom" when its dashes are set: the description
    // follows them, or it would be lost.
    qy->setNumDashes(od->numDashes());
    qy->setComments(KvOdText::ToCString(od->comments()));
    qy->setPatternLength(od->patternLength());
    qy->setIsScaledToFit(od->isScaledToFit());
    for (int i = 0; i < od->numDashes(); ++i) {
      qy->setDashLengthAt(i, od->dashLengthAt(i));
      const auto shape = static_cast<uint16_t>(od->shapeNumberAt(i));
      const OdString text = od->textAt(i);
      if (shape == 0 && text.isEmpty()) continue;
      const QyDbObjectId style = m_converter->findTextStyleOd2Qy(od->shapeStyleAt(i));
      if (!style.isNull()) qy->setShapeStyleAt(i, style);
      qy->setShapeNumberAt(i, shape);
      const OdGeVector2d offset = od->shapeOffsetAt(i);
      qy->setShapeOffsetAt(i, QyGeVector2d(offset.x, offset.y));
      qy->setShapeScaleAt(i, od->shapeScaleAt(i));
      qy->setShapeIsUcsOrientedAt(i, od->shapeIsUcsOrientedAt(i));
      qy->setShapeRotationAt(i, od->shapeRotationAt(i));
      qy->setTextAt(i, KvOdText::ToCString(text));
    }
    if (qy->objectId().isNull() &&
        KvOptAddNewRecord(qyTable, qy, od->handle(), m_converter) != Qycore::eOk) {
      delete qy;
      continue;
    }
    m_converter->linetypes().recordOd2Qy(od->objectId(), qy->objectId());
    qy->close();
  }
  table->close();
  return true;
}

bool KvOptLineTypeTable::Qy2Od() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getLinetypeTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) {
    return false;
  }
  OdDbLinetypeTablePtr odTable = odDb->getLinetypeTableId().safeOpenObject(true);
  QyDbLinetypeTableIterator* it = nullptr;
  static_cast<QyDbLinetypeTable*>(table)->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbLinetypeTableRecord* qy = nullptr;
    if (it->getRecord(qy, QyDb::kForRead) != Qycore::eOk || qy == nullptr) continue;
    const TCHAR* qyName = nullptr;
    qy->getName(qyName);
    const OdString name = KvOdText::FromCString(qyName);
    // A name with "*" is not one the kit takes for a linetype.
    const OdDbObjectId odId = KvOptKitRecordFor<OdDbLinetypeTableRecord>(
        m_converter, odTable.get(), qy, name, _T("KvOptLineTypeTable::Qy2Od() Error"),
        name.utf8().find('*') != std::string::npos);
    m_converter->linetypes().recordQy2Od(qy->objectId(), odId);
    OdDbLinetypeTableRecordPtr od = odId.safeOpenObject(true, true);
    const TCHAR* comments = nullptr;
    qy->comments(comments);
    od->setComments(KvOdText::FromCString(comments));
    // A single dash draws as a continuous line.
    const int count = qy->numDashes() <= 1 ? 0 : qy->numDashes();
    od->setNumDashes(count);
    od->setPatternLength(qy->patternLength());
    od->setIsScaledToFit(qy->isScaledToFit());
    for (int i = 0; i < count; ++i) {
      od->setDashLengthAt(i, qy->dashLengthAt(i));
      const int shape = qy->shapeNumberAt(i);
      const TCHAR* text = nullptr;
      qy->textAt(i, text);
      if (shape == 0 && (text == nullptr || *text == 0)) continue;
      const OdDbObjectId style = m_converter->findTextStyleQy2Od(qy->shapeStyleAt(i));
      if (!style.isNull()) od->setShapeStyleAt(i, style);
      od->setShapeNumberAt(i, shape & 0xFFFF);
      const QyGeVector2d offset = qy->shapeOffsetAt(i);
      od->setShapeOffsetAt(i, OdGeVector2d(offset.x, offset.y));
      od->setShapeScaleAt(i, qy->shapeScaleAt(i));
      od->setShapeIsUcsOrientedAt(i, qy->shapeIsUcsOrientedAt(i));
      od->setShapeRotationAt(i, qy->shapeRotationAt(i));
      od->setTextAt(i, KvOdText::FromCString(text));
    }
    qy->close();
  }
  delete it;
  table->close();
  return true;
}
