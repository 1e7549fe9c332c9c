#include "dwgbridge/tables/KvOptLayerTable.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvOptTableRecord.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

// The QyDb layer of the name, brought back when erased, or a new one added to the table; null
// when neither can be had.
QyDbLayerTableRecord* QyLayerFor(QyDbLayerTable* table, const CString& name,
                                 const OdDbHandle& handle, KvOptDatabase* converter) {
  QyDbLayerTableRecord* qy = nullptr;
  if (table->getAt(name, qy, QyDb::kForWrite, true) == Qycore::eOk && qy != nullptr) {
    if (qy->isErased()) qy->erase(false);
    return qy;
  }
  qy = new QyDbLayerTableRecord();
  qy->setName(name);
  if (KvOptAddNewRecord(table, qy, handle, converter) != Qycore::eOk) {
    delete qy;
    return nullptr;
  }
  return qy;
}

void ReportFailedLayer(const CString& name, KvOptDatabase* converter) {
  CString text;
  text.Format(_T("KvOptLayerTable::Od2Qy Error: %s\n"), static_cast<LPCTSTR>(name));
  OutputDebugString(text);
  converter->printString(text);
}

}  // namespace

bool KvOptLayerTable::Od2Qy() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getLayerTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) {
    return false;
  }
  auto* qyTable = static_cast<QyDbLayerTable*>(table);
  OdDbLayerTablePtr odTable = odDb->getLayerTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = odTable->newIterator(); !it->done(); it->step()) {
    // Each layer on its own: one that fails leaves the others to convert.
    CString name;
    QyDbLayerTableRecord* qy = nullptr;
    try {
      OdDbLayerTableRecordPtr od = it->getRecord();
      name = KvOdText::ToCString(od->getName());
      qy = QyLayerFor(qyTable, name, od->handle(), m_converter);
      if (qy == nullptr) {
        ReportFailedLayer(name, m_converter);
        continue;
      }
      qy->setIsFrozen(od->isFrozen());
      qy->setIsOff(od->isOff());
      qy->setIsLocked(od->isLocked());
      qy->setColor(OdColorToQyColor(od->color()));
      qy->setLineWeight(od->lineWeight());
      qy->setIsPlottable(od->isPlottable());
      qy->setVPDFLT(od->VPDFLT());
      qy->setPlotStyleName(KvOdText::ToCString(od->plotStyleName()));
      qy->setDescription(KvOdText::ToCString(od->description()));
      qy->setIsHidden(od->isHidden());
      m_converter->layers().recordOd2Qy(od->objectId(), qy->objectId());
      const QyDbObjectId linetype = m_converter->findLinetypeOd2Qy(od->linetypeObjectId());
      if (!linetype.isNull()) qy->setLinetypeObjectId(linetype);
    } catch (const OdError&) {
      ReportFailedLayer(name, m_converter);
    }
    if (qy != nullptr) qy->close();
  }
  table->close();
  return true;
}

bool KvOptLayerTable::Qy2Od() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getLayerTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) {
    return false;
  }
  OdDbLayerTablePtr odTable = odDb->getLayerTableId().safeOpenObject(true);
  QyDbLayerTableIterator* it = nullptr;
  static_cast<QyDbLayerTable*>(table)->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbLayerTableRecord* qy = nullptr;
    if (it->getRecord(qy, QyDb::kForRead) != Qycore::eOk || qy == nullptr) continue;
    const TCHAR* qyName = nullptr;
    qy->getName(qyName);
    const OdString name = KvOdText::FromCString(qyName);
    const OdDbObjectId odId = KvOptKitRecordFor<OdDbLayerTableRecord>(
        m_converter, odTable.get(), qy, name, _T("KvOptLayerTable::Qy2Od() Error"));
    m_converter->layers().recordQy2Od(qy->objectId(), odId);
    OdDbLayerTableRecordPtr od = odId.safeOpenObject(true, true);
    od->setIsFrozen(qy->isFrozen());
    od->setIsOff(qy->isOff());
    od->setIsLocked(qy->isLocked());
    od->setColor(QyColorToOdColor(qy->color()));
    const OdDbObjectId linetype = m_converter->findLinetypeQy2Od(qy->linetypeObjectId());
    if (!linetype.isNull()) od->setLinetypeObjectId(linetype);
    od->setLineWeight(static_cast<OdDb::LineWeight>(qy->lineWeight()));
    od->setIsPlottable(qy->isPlottable());
    od->setVPDFLT(qy->VPDFLT());
    od->setPlotStyleName(KvOdText::FromCString(qy->plotStyleNameConst()));
    // The description goes back as well, or a round trip would lose it.
    od->setDescription(KvOdText::FromCString(qy->descriptionConst()));
    od->setIsHidden(qy->isHidden());
    qy->close();
  }
  delete it;
  table->close();
  return true;
}
