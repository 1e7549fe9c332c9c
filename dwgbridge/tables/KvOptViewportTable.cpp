#include "dwgbridge/tables/KvOptViewportTable.h"

#include <cmath>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/tables/KvOptTableRecord.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvOpenQy.h"
#include "geometry/kit/OdResultOf.h"
#include "platform/win/Debug.h"

namespace {

// Components this small are noise of the writer that made the file.
double Clean(double value) { return std::fabs(value) < 1e-10 ? 0.0 : value; }

// Sizes outside what a view can show are written as 1.
double SaneSize(double value) { return value < 1e-4 || value > 1e50 ? 1.0 : value; }

QyGePoint2d Qy(const OdGePoint2d& p) { return QyGePoint2d(p.x, p.y); }
QyGePoint3d Qy(const OdGePoint3d& p) { return QyGePoint3d(p.x, p.y, p.z); }
QyGeVector3d Qy(const OdGeVector3d& v) { return QyGeVector3d(v.x, v.y, v.z); }
OdGePoint2d Od(const QyGePoint2d& p) { return OdGePoint2d(p.x, p.y); }
OdGePoint3d Od(const QyGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); }
OdGeVector3d Od(const QyGeVector3d& v) { return OdGeVector3d(v.x, v.y, v.z); }

QyDbViewportTable* OpenQyTable(QyDbDatabase* db, QyDb::OpenMode mode) {
  return KvOpenQy<QyDbViewportTable>(db->imp()->viewportTableId(), mode);
}

void CopyOd2Qy(const OdDbViewportTableRecord& od, QyDbViewportTableRecord& qy) {
  qy.setLowerLeftCorner(Qy(od.lowerLeftCorner()));
  qy.setUpperRightCorner(Qy(od.upperRightCorner()));
  qy.setCenterPoint(Qy(od.centerPoint()));
  qy.setSnapBase(Qy(od.snapBase()));
  qy.setSnapIncrements(Qy(od.snapIncrements()));
  qy.setGridIncrements(Qy(od.gridIncrements()));
  const OdGeVector3d d = od.viewDirection();
  qy.setViewDirection(QyGeVector3d(Clean(d.x), Clean(d.y), Clean(d.z)));
  const OdGePoint3d t = od.target();
  qy.setTarget(QyGePoint3d(Clean(t.x), Clean(t.y), Clean(t.z)));
  qy.setHeight(od.height());
  qy.setWidth(od.width());
  qy.setLensLength(od.lensLength());
  qy.setFrontClipDistance(od.frontClipDistance());
  qy.setBackClipDistance(od.backClipDistance());
  qy.setSnapAngle(od.snapAngle());
  qy.setViewTwist(-od.viewTwist());
  qy.setPerspectiveEnabled(od.perspectiveEnabled());
  qy.setFrontClipEnabled(od.frontClipEnabled());
  qy.setBackClipEnabled(od.backClipEnabled());
  qy.setUcsFollowMode(od.ucsFollowMode());
  qy.setFrontClipAtEye(od.frontClipAtEye());
  qy.setCircleSides(static_cast<uint16_t>(od.circleSides()));
  qy.setFastZoomsEnabled(od.fastZoomsEnabled());
  qy.setIconEnabled(od.iconEnabled());
  qy.setIconAtOrigin(od.iconAtOrigin());
  qy.setSnapEnabled(od.snapEnabled());
  qy.setGridEnabled(od.gridEnabled());
  // The file's number: one beyond the enumeration is the value the file means without it.
  qy.setRenderMode(OdEnumValue(od.renderModeValue(), QyDbAbstractViewTableRecord::k2DOptimized,
                               QyDbAbstractViewTableRecord::kGouraudShadedWithWireframe,
                               QyDbAbstractViewTableRecord::k2DOptimized));
  qy.setDefaultLightingOn(od.isDefaultLightingOn());
  qy.setDefaultLightingType(od.defaultLightingType());
  qy.setGridAdaptive(od.isGridAdaptive());
  qy.setGridBoundToLimits(od.isGridBoundToLimits());
  qy.setGridFollow(od.isGridFollow());
  qy.setGridSubdivisionRestricted(od.isGridSubdivisionRestricted());
  qy.setGridMajor(od.gridMajor());
  qy.setSnapPair(od.snapPair());
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  od.getUcs(origin, xAxis, yAxis);
  qy.setUcs(Qy(origin), Qy(xAxis), Qy(yAxis));
  qy.setBrightness(od.brightness());
  qy.setContrast(od.contrast());
  qy.setElevation(od.elevation());
}

void CopyQy2Od(const QyDbViewportTableRecord& qy, OdDbViewportTableRecord& od) {
  od.setCenterPoint(Od(qy.centerPoint()));
  od.setSnapBase(Od(qy.snapBase()));
  od.setSnapIncrements(Od(qy.snapIncrements()));
  od.setGridIncrements(Od(qy.gridIncrements()));
  od.setViewDirection(Od(qy.viewDirection()));
  od.setTarget(Od(qy.target()));
  od.setHeight(SaneSize(qy.height()));
  od.setWidth(SaneSize(qy.width()));
  od.setLensLength(qy.lensLength());
  od.setFrontClipDistance(qy.frontClipDistance());
  od.setBackClipDistance(qy.backClipDistance());
  od.setSnapAngle(qy.snapAngle());
  od.setViewTwist(-qy.viewTwist());
  od.setIconEnabled(qy.iconEnabled());
  od.setIconAtOrigin(qy.iconAtOrigin());
  od.setSnapEnabled(qy.snapEnabled());
  od.setGridEnabled(qy.gridEnabled());
  od.setGridMajor(qy.gridMajor());
  od.setSnapPair(qy.snapPair());
  od.setBrightness(qy.brightness());
  od.setContrast(qy.contrast());
  od.setElevation(qy.elevation());
  QyGePoint3d origin(0, 0, 0);
  QyGeVector3d xAxis(0, 0, 0), yAxis(0, 0, 0);
  qy.getUcs(origin, xAxis, yAxis);
  od.setUcs(Od(origin), Od(xAxis), Od(yAxis));
}

}  // namespace

bool KvOptViewportTable::Od2Qy() {
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbViewportTable* qyTable = OpenQyTable(qyDb, QyDb::kForWrite);
  if (!qyTable) return false;
  OdDbViewportTablePtr odTable;
  OdDbSymbolTableIteratorPtr it;
  if (OdResultOf([&] {
        odTable = m_converter->odDatabase()->getViewportTableId().safeOpenObject();
        it = odTable->newIterator();
      }) != eOk) {
    OutputDebugString(_T("KvOptViewportTable::Od2Qy error"));
    qyTable->close();
    return true;
  }
  for (; !it->done(); it->step()) {
    OdDbViewportTableRecordPtr odRecord = it->getRecordId().safeOpenObject();
    const CString name = KvOdText::ToCString(odRecord->getName());
    QyDbViewportTableRecord* qyRecord = nullptr;
    if (qyTable->getAt(name, qyRecord, QyDb::kForWrite, true) == Qycore::eOk && qyRecord) {
      // A record of the name, erased or not, is brought back and reused.
      qyRecord->erase(false);
    } else {
      qyRecord = new QyDbViewportTableRecord();
      qyRecord->setName(name);
    }
    CopyOd2Qy(*odRecord, *qyRecord);
    if (qyRecord->objectId().isNull() &&
        KvOptAddNewRecord(qyTable, qyRecord, odRecord->handle(), m_converter) != Qycore::eOk) {
      delete qyRecord;
      continue;
    }
    m_converter->viewports().recordOd2Qy(odRecord->objectId(), qyRecord->objectId());
    qyRecord->close();
  }
  qyTable->close();
  return true;
}

bool KvOptViewportTable::Qy2Od() {
  QyDbViewportTable* qyTable = OpenQyTable(m_converter->qyDatabase(), QyDb::kForRead);
  if (!qyTable) return false;
  OdDbDatabase* odDb = m_converter->odDatabase();
  OdDbViewportTablePtr odTable = odDb->getViewportTableId().safeOpenObject(true);
  QyDbViewportTableIterator* it = nullptr;
  qyTable->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbViewportTableRecord* qyRecord = nullptr;
    if (it->getRecord(qyRecord, QyDb::kForRead) != Qycore::eOk || !qyRecord) continue;
    const TCHAR* qyName = nullptr;
    qyRecord->getName(qyName);
    const OdString name = KvOdText::FromCString(qyName ? qyName : _T(""));
    OdDbObjectId odId = odTable->getAt(name, true);
    if (odId.isNull()) {
      OdDbViewportTableRecordPtr created = OdDbViewportTableRecord::createObject();
      if (name.utf8().find('*') == std::string::npos) {
        try {
          created->setName(name);
        } catch (const OdError&) {
          OutputDebugString(_T("KvOptViewportTable::Qy2Od() Error"));
          created->setName(KvOptGuidName());
        }
      } else {
        try {
          created->setName("*U");
        } catch (const OdError&) {
          OutputDebugString(_T("KvOptViewportTable spOdRec->setName(_T(\"*U\")) Error"));
          created->setName(KvOptGuidName());
        }
      }
      m_converter->addOdObjectKeepHandle(qyRecord, created.get());
      odId = odTable->add(created.get());
    }
    m_converter->viewports().recordQy2Od(qyRecord->objectId(), odId);
    if (OdResultOf([&] {
          OdDbViewportTableRecordPtr odRecord = odId.safeOpenObject(true, true);
          CopyQy2Od(*qyRecord, *odRecord);
        }) != eOk) {
      OutputDebugString(_T("KvOptViewportTable::Qy2Od() Set Prop Error"));
    }
    qyRecord->close();
  }
  delete it;
  qyTable->close();
  return true;
}
