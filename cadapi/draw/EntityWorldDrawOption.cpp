/*
 * Draws single entities into a graph-unit writer and, on request, hands the resulting units to the
 * entity's display-data control. The constructor stacks a world draw on a geometry sink and a
 * traits object, and WorldDraw then primes the traits and the writer before the entity draws
 * itself through that stack. The background variant runs the same path and afterwards changes the
 * order of the units just written. The permanent-grip switch is shared by the whole process and is
 * read anew for each entity that reaches that test.
 */
#include "cadapi/draw/EntityWorldDrawOption.h"

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpTextToCurve.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "cadapi/runtime/QyRxClass.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "platform/win/KvFamily.h"

namespace {

bool g_permanentGrips = false;

}  // namespace

bool Kv::IsEnablePermanentGrid() { return g_permanentGrips; }
void Kv::SetEnablePermanentGrid(bool on) { g_permanentGrips = on; }

// The world draw receives m_sink and m_traits, and members are initialised in the order the class
// declares them, so those two must stay declared before m_worldDraw.
EntityWorldDrawOption::EntityWorldDrawOption(GraphUnitOpt* writer, QyDbDatabase* database,
                                             bool keepGraphUnits, bool textToCurve, bool dragging,
                                             double globalLinetypeScale, QyGiRegenType type)
    : m_writer(writer),
      m_database(database),
      m_sink(textToCurve ? new QyGiWorldGeometryImpTextToCurve(writer)
                         : new QyGiWorldGeometryImp(writer)),
      m_traits(new QyGiSubEntityTraitsImp(
          database, writer != nullptr ? writer->DisplayHandle() : nullptr, globalLinetypeScale)),
      m_worldDraw(new QyGiWorldDrawImp(m_sink, m_traits, dragging, type)),
      m_keepGraphUnits(keepGraphUnits) {}

EntityWorldDrawOption::~EntityWorldDrawOption() {
  // The world draw goes first because it was built over the other two objects.
  delete m_worldDraw;
  delete m_traits;
  delete m_sink;
}

QyGiWorldDraw* EntityWorldDrawOption::GetWorldDraw() const { return m_worldDraw; }

void EntityWorldDrawOption::WorldDraw(QyDbEntity* entity, bool releaseOld,
                                      const QyDbObjectId& owner) {
  if (entity == nullptr || m_writer == nullptr) return;
  KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity);
  if (releaseOld && control != nullptr) control->FreeGraphUnits();
  // The animation state as it stands before the entity draws.
  bool fast = false;
  if constexpr (!kv::kServerFamily) fast = KvAnimationStatus::Instance()->IsAnimation();
  // Traits and writer must be set up before the entity draws, or its units would be written under
  // the previous entity's properties and id.
  m_traits->setEntityTraits(entity, true);
  const QyDbObjectId& unitOwner = owner.isNull() ? entity->objectId() : owner;
  m_writer->ReInitOpt(KvEntityDisplayDataControl::UnitId(unitOwner));
  entity->worldDraw(m_worldDraw);
  if constexpr (!kv::kServerFamily) {
    // Markers are drawn after the entity and before the hand-over below, so they follow it in
    // drawing and come before the chain is taken.
    if (!fast && Kv::IsEnablePermanentGrid() && entity->isA() != nullptr &&
        !entity->isA()->IsSystemEntity())
      DrawPermanentGrips(entity);
  }
  // The writer offers the last unit, while the control is given the chain from its start.
  if (m_keepGraphUnits && control != nullptr)
    control->TakeDisplayData(SpaceData::getStart(m_writer->GetLastGraphUnitData()),
                             m_writer->DisplayHandle());
}

void EntityWorldDrawOption::WorldDrawForBackground(QyDbEntity* entity) {
  WorldDraw(entity, false, QyDbObjectId());
  if (m_writer != nullptr && m_writer->GetLastGraphUnitData() != nullptr)
    SpaceData::ModifyDisplayOrder(m_writer->GetLastGraphUnitData(), 0);
}
