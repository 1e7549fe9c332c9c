#pragma once
// The stroke the pencil drags: the accepted points so far and the cursor. Never added to a
// database; it draws the line from the last accepted point to the cursor.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "plugins/common/CPencilNamespace.h"

namespace KV_PENCIL_NAMESPACE {

class CPencilEnt : public QyDbEntity {
 public:
  CPencilEnt();
  ~CPencilEnt() override;
  // Nothing before the first accepted point; then the line from the last one to the cursor,
  // both on the XY plane.
  bool worldDraw(QyGiWorldDraw* draw) override;

  QyArray<QyGePoint3d> m_points;
  QyGePoint3d m_currentPoint;
};

}  // namespace KV_PENCIL_NAMESPACE
