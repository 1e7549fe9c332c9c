#pragma once
// Creators the conversion tests register beside the registry's own: lines both ways through
// the common steps, and kit lines read as viewports (a line starting at x 1 gives a viewport
// marked not valid).
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/layout/QyDbViewport.h"
#include "dwgbridge/CEntityCreators.h"
#include "dwgbridge/CSetObjectHandle.h"
#include "dwgbridge/KvOptDatabase.h"

namespace bridgetest {

class LineCreator : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override {
    OdSmartPtr<OdDbLine> line = OdDbEntityPtr(entity);
    auto* qy = new QyDbLine(QyGePoint3d(line->startPoint().x, line->startPoint().y, 0),
                            QyGePoint3d(line->endPoint().x, line->endPoint().y, 0));
    ReadEntityDataOd2Kv(qy, line.get(), block, false, false);
    return qy;
  }
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override {
    auto* qy = QyDbLine::cast(entity);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(qy->startPoint().x, qy->startPoint().y, 0));
    line->setEndPoint(OdGePoint3d(qy->endPoint().x, qy->endPoint().y, 0));
    ReadEntityDataKv2Od(qy, line.get(), block, true, true);
    return line;
  }
};

class ViewportFromLineCreator : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override {
    OdSmartPtr<OdDbLine> line = OdDbEntityPtr(entity);
    auto* viewport = new QyDbViewport();
    viewport->setIsValid(line->startPoint().x != 1.0);
    block->appendAcDbEntity(viewport);
    return viewport;
  }
};

inline LineCreator& TestLineCreator() {
  static OdStaticRxObject<LineCreator> creator;
  return creator;
}

// Registers the line creator on the registry, bound to its conversion.
inline void AddLineCreator(CEntityCreators& registry) {
  TestLineCreator().m_pConverter = registry.converter();
  registry.addCreator(QyDbLine::desc(), OdDbLine::desc(), &TestLineCreator());
}

}  // namespace bridgetest
