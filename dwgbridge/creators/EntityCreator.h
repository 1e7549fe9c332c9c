#pragma once
// The entity converters. One creator object per kit entity class converts an entity of that
// class both ways: GetKvEntity makes the CAD API entity of a kit entity, GetOdEntity the kit
// entity of a CAD API entity. Every creator ends with the common step of its direction, which
// carries colour, layer, visibility, line weight, linetype, linetype scale, extended data,
// the handle, the extension dictionary and the transparency. Transparency crosses the kit as
// extended data of "KvEntityTransparencyData" (one 1071 word), which reading prefers to the
// kit's own.
#include "dwgbridge/sdk/OdDbDatabase.h"

class KvOptDatabase;
class ProtocolExtension;
class QyDbBlockTableRecord;
class QyDbEntity;
class QyDbProxyEntity;

class EntityCreator : public OdRxObject {
 public:
  EntityCreator() = default;
  ~EntityCreator() override = default;

  // The kit class "EntityCreator" while a reading conversion has its registry; null otherwise.
  static OdRxClass* desc();
  OdRxClass* isA() const override;

  // Reading: a new CAD API entity, appended to the block record when one is given, still
  // open; null when nothing was made.
  virtual QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block);
  // Writing: a new kit entity; null when nothing is written.
  virtual OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block);

  // The common read step; bFilter also copies an extension dictionary with "ACAD_FILTER",
  // bXData reads extended data whatever the converter's option says.
  void ReadEntityDataOd2Kv(QyDbEntity* qy, const OdDbEntity* od, QyDbBlockTableRecord* block,
                           bool bFilter, bool bXData);
  // The common write step; bExtDict copies the extension dictionary, appending the kit entity
  // to the block record itself (the appended flag) when the entity has one.
  void ReadEntityDataKv2Od(const QyDbEntity* qy, OdDbEntity* od, OdDbBlockTableRecord* block,
                           bool bXData, bool bExtDict);

  // One piece of an exploded kit entity into the proxy's graphics: the first of block
  // reference, line, solid, ellipse, arc, lightweight, 2d and 3d polyline, circle, text,
  // multi-line text, hatch, spline and point that the piece is or derives from converts it, by
  // that class's read without a block record (no attributes, no handle kept); other pieces are
  // left out. Handles drawn meanwhile come from the database's temporary range, so the
  // drawing's own sequence is not used up. The proxy must be in a database. A converted piece
  // the proxy refuses is deleted. Kit errors reach the caller.
  void AddOdEntityToKvProxy(OdDbEntity* piece, QyDbProxyEntity* proxy);
  // Adds a converted piece to the proxy's graphics and closes it; deletes it when the proxy
  // refuses it. Whether it was added.
  static bool AddPieceToKvProxy(QyDbEntity* piece, QyDbProxyEntity* proxy);

  KvOptDatabase* m_pConverter = nullptr;
  bool m_bAppended = false;
  ProtocolExtension* m_pRegistry = nullptr;

 private:
  friend class CEntityCreators;
  static OdRxClass*& classSlot();
};
