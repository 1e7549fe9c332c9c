#pragma once
// A spline the kit refuses to save, for the tests of what a save does with such an entity.
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace bridgetest {

// A spline through three fit points whose fit tolerance is below 0, which the kit refuses,
// appended to the database's model space; a null id when the append fails.
inline QyDbObjectId AppendRefusedSpline(QyDbDatabase* db) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
  if (space.openStatus() != Qycore::eOk) return QyDbObjectId();
  auto* spline = new QyDbSpline();
  QyArray<QyGePoint3d> fit;
  for (int i = 0; i < 3; ++i) fit.append(QyGePoint3d(i, i % 2, 0));
  spline->setFitData(fit, 3, -1.0, QyGeVector3d(), QyGeVector3d(), false, true);
  if (space->appendAcDbEntity(spline) != Qycore::eOk) {
    delete spline;
    return QyDbObjectId();
  }
  const QyDbObjectId id = spline->objectId();
  spline->close();
  return id;
}

}  // namespace bridgetest
