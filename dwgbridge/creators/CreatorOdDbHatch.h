#pragma once
// Hatches both ways: style, pattern with its lines, gradient and loops. Writing makes an exact
// attempt first; when the kit refuses the pattern, a second attempt writes every edge loop as
// a polyline through sample points.
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbHatch.h"

class QyDbHatch;

class CreatorOdDbHatch : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
  // One write attempt; null when it gave up so that the approximating attempt follows.
  OdDbHatchPtr hatchQy2Od(QyDbHatch* hatch, OdDbBlockTableRecord* block, bool approximate);
  // Turns the lines from drawing form into definition form in place. A scale of 0 or one that
  // is not finite is taken as 1, so that no line divides by it.
  virtual void PatternLinesQy2Od(OdHatchPattern& lines, double scale, double angle);
};
