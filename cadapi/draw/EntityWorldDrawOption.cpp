#include "cadapi/draw/EntityWorldDrawOption.h"

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpTextToCurve.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#ifndef KV_SERVER_FAMILY
#include <memory>

#include "cadapi/runtime/QyRxClass.h"
#include "kernel/desktop/KvAnimationStatus.h"
#endif

namespace {

bool g_permanentGrips = false;

// The colour of a permanent grip marker, 0x00BBGGRR.
constexpr unsigned long kPermanentGripColor = 15570;

}  // namespace

bool Kv::IsEnablePermanentGrid() { return g_permanentGrips; }
void Kv::SetEnablePermanentGrid(bool on) { g_permanentGrips = on; }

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
#ifndef KV_SERVER_FAMILY
  const bool fast = KvAnimationStatus::Instance()->IsAnimation();
#endif
  m_traits->setEntityTraits(entity, true);
  const QyDbObjectId& unitOwner = owner.isNull() ? entity->objectId() : owner;
  m_writer->ReInitOpt(KvEntityDisplayDataControl::UnitId(unitOwner));
  entity->worldDraw(m_worldDraw);
#ifndef KV_SERVER_FAMILY
  if (!fast && Kv::IsEnablePermanentGrid() && entity->isA() != nullptr &&
      !entity->isA()->IsSystemEntity())
    DrawPermanentGrips(entity);
#endif
  if (m_keepGraphUnits && control != nullptr)
    control->TakeDisplayData(SpaceData::getStart(m_writer->GetLastGraphUnitData()),
                             m_writer->DisplayHandle());
}

#ifndef KV_SERVER_FAMILY
void EntityWorldDrawOption::DrawPermanentGrips(QyDbEntity* entity) {
  QyArray<QyGePoint3d> points;
  QyArray<int> snapModes, geometryIds;
  if (entity->getGripPoints(points, snapModes, geometryIds) != Qycore::eOk) return;
  void* display = m_writer->DisplayHandle();
  const float width =
      KvDisplay::GetCursorRectWidth(display != nullptr ? KvDisplay::TraitsView(display) : nullptr);
  const int size = static_cast<int>(width / 2 + 1);
  for (int i = 0; i < points.length(); ++i) {
    const std::unique_ptr<QyDbGridPointData> data(entity->getGripPointData(i));
    if (data != nullptr && data->IsPermanentGrid())
      m_sink->PermanentGrid(points[i], kPermanentGripColor, size);
  }
}
#endif

void EntityWorldDrawOption::WorldDrawForBackground(QyDbEntity* entity) {
  WorldDraw(entity, false, QyDbObjectId());
  if (m_writer != nullptr && m_writer->GetLastGraphUnitData() != nullptr)
    SpaceData::ModifyDisplayOrder(m_writer->GetLastGraphUnitData(), 0);
}
