#pragma once
// The preview of an extended grip edit: a copy of every entity of the frame, drawn one entity a
// step, each step a fresh copy transformed as the handle dragged to the current point says. The
// copies are never added to a database.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/ExGripHandle.h"
#include "drawcore/commands/KvExGripFunctions.h"

class KvViewData;

class KvExGripDispEntity : public QyDbJigLargeNumbersEntity {
 public:
  KvExGripDispEntity(const ExGripCorners& corners, const ExGripHandle& handle,
                     const std::set<QyDbObjectId>& entities, KvViewData* view);
  ~KvExGripDispEntity() override;

  // Everything is drawn in steps.
  bool worldDraw(QyGiWorldDraw*) override { return true; }
  void ResetPos() override { m_step = 0; }
  // Draws the next copy transformed; 0 once every copy was drawn or when the point stands for
  // no transform.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  void SetCurrentPoint(const QyGePoint3d& point) { m_current = point; }
  const QyGePoint3d& CurrentPoint() const { return m_current; }
  size_t CopyCount() const { return m_copies.size(); }

 private:
  ExGripCorners m_corners;
  ExGripHandle m_handle;
  QyGePoint3d m_current;
  std::vector<std::unique_ptr<QyDbEntity>> m_copies;
  int32_t m_step = 0;
  KvViewData* m_view;
};

// The jig of an extended grip edit: each sampled point becomes the preview's current point.
class KvExGripJig : public QyEdJig {
 public:
  explicit KvExGripJig(KvExGripDispEntity* preview) : m_preview(preview) {}
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_preview; }

 private:
  KvExGripDispEntity* m_preview;
};

// A transformed copy of the entity: multi-line text through its own inner transform.
Qycore::ErrorStatus TransformExGripEntity(QyDbEntity* entity, const QyGeMatrix3d& transform);
