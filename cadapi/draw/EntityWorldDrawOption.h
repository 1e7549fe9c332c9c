#pragma once
// What one regeneration draws entities with: the graph-unit writer it was given and, owned by
// this object, the geometry sink over that writer, the sub-entity traits and the world draw
// that binds them. Every display road (space regeneration, drawing into a device context, a
// jig, the close of an entity) draws single entities through WorldDraw. With "keep graph
// units" each entity's display-data control takes the chain of units just written, so that a
// later change of the entity can drop or re-style them. An option set belongs to one thread.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/draw/QyGiWorldDraw.h"

namespace Kv {
// Whether grips that entities of plug-in classes ask to keep shown are drawn with them (off
// at start). The switch exists in both families, but only the desktop draws such grips: the
// server family's entities carry no grip data to ask.
bool IsEnablePermanentGrid();
void SetEnablePermanentGrid(bool on);
}  // namespace Kv

class GraphUnitOpt;
class QyDbDatabase;
class QyDbEntity;
class QyGiSubEntityTraitsImp;
class QyGiWorldGeometryImp;

class EntityWorldDrawOption {
 public:
  // The sink over the writer (one that writes texts as the curves of their strokes with
  // `textToCurve`), the traits for (database, the writer's display handle, global linetype
  // scale) and the world draw (sink, traits, dragging, type).
  EntityWorldDrawOption(GraphUnitOpt* writer, QyDbDatabase* database, bool keepGraphUnits,
                        bool textToCurve, bool dragging, double globalLinetypeScale,
                        QyGiRegenType type);
  EntityWorldDrawOption(const EntityWorldDrawOption&) = delete;
  EntityWorldDrawOption& operator=(const EntityWorldDrawOption&) = delete;
  // Destroys the world draw, the traits and the sink; the writer stays the caller's.
  virtual ~EntityWorldDrawOption();

  QyGiWorldDraw* GetWorldDraw() const;
  QyGiSubEntityTraitsImp* GetEntityTraits() const { return m_traits; }
  GraphUnitOpt* GetWriter() const { return m_writer; }
  bool IsKeepGraphUnits() const { return m_keepGraphUnits; }

  // Draws one entity: with `releaseOld` the units its control holds are freed first (for an
  // entity outside a database); the traits take the entity's properties and draw order; the
  // writer starts a new entity whose units carry the owner's id record (the entity's own when
  // the owner is null); the entity draws itself; grips it asks to keep shown become grip
  // markers (desktop, permanent grips on, a plug-in's class, not while an animation runs);
  // with "keep graph units" its control takes the units just written.
  void WorldDraw(QyDbEntity* entity, bool releaseOld, const QyDbObjectId& owner);
  // WorldDraw without an owner, then the units just written go to display order 0, behind
  // everything else.
  void WorldDrawForBackground(QyDbEntity* entity);

 private:
  // The markers of the grips the entity asks to keep shown. Desktop family only (the server's
  // entities have no grip data): declared in both so that WorldDraw names it in one source.
  void DrawPermanentGrips(QyDbEntity* entity);

  GraphUnitOpt* m_writer;
  QyDbDatabase* m_database;
  QyGiWorldGeometryImp* m_sink;
  QyGiSubEntityTraitsImp* m_traits;
  QyGiWorldDrawImp* m_worldDraw;
  bool m_keepGraphUnits;
};
