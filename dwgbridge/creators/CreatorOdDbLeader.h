#pragma once
// Leaders read as a proxy entity whose graphics are the leader's pieces as the kit explodes
// it: the arrowhead's block reference, the lines and the filled arrow; pieces of any other
// kind (a splined path) are left out. Written back, the proxy goes through the proxy write;
// this creator writes nothing itself.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbLeader : public EntityCreator {
 public:
  // The kit's wrong-class error for an entity that is not a leader.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
};
