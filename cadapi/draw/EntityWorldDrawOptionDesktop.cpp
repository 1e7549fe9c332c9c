// The permanent grip markers of the world-draw road, drawn in the desktop family only: the
// server's entities have no grip data.
#include "cadapi/draw/EntityWorldDrawOption.h"

#include <memory>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"

namespace {

// The colour of a permanent grip marker, 0x00BBGGRR.
constexpr unsigned long kPermanentGripColor = 15570;

}  // namespace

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
