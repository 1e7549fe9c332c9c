#pragma once
// The creator of custom entities (entity classes that plug-ins register). A drawing holds one
// as a reference to an anonymous block of the entity's exploded pieces, centred on their plan
// extents, tagged with extended data that carries the class name and the entity's own data;
// read back while the class is registered, the reference becomes an entity of the class again,
// its data handed to it once every entity is read. Asked before the creator of an entity's
// class: null sends the entity on to that creator.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorKvCustomEntity : public EntityCreator {
 public:
  // Null for anything but a tagged block reference of a registered, enabled entity class with
  // data, and without a block record; the reference is then read as an ordinary one.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  // Null for the CAD API's own classes and for entities that explode into nothing.
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
