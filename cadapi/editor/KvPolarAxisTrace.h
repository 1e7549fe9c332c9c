#pragma once
// Polar tracking of a drag: the cursor is pulled onto the ray from the last point whose angle
// is the nearest multiple of POLARANG (degrees) when it lies within twice the pick box of that
// ray. A dashed line shows the ray and a red cross the tracked point. Desktop family only.
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class KvDocArx;
class QyDbLine;

// An entity that is never added to a database; the drag's polar display data draws it.
class KvPolarAxisTrace : public QyDbEntity {
 public:
  KvPolarAxisTrace() = default;
  KvPolarAxisTrace(const KvPolarAxisTrace&) = delete;
  KvPolarAxisTrace& operator=(const KvPolarAxisTrace&) = delete;
  ~KvPolarAxisTrace() override;

  // At the start of a drag cycle: on when AUTOSNAP has 0x8, off again when GETPOINTESTATUS has
  // 0x10; the dashed linetype is kept when the database has it.
  void Start(KvDocArx* document);
  bool IsEnabled() const { return m_enabled && m_document != nullptr; }
  const QyDbObjectId& Linetype() const { return m_linetype; }

  // The angle (degrees) of the ray that tracks a direction t (degrees) with the increment inc
  // (positive): the nearest multiple, an exact half going up.
  static double TrackedAngle(double t, double inc);

  // The cursor in drawing coordinates. Afterwards IsTracked() tells whether it was tracked and
  // TrackedPoint() is the point on the ray in client coordinates of the view.
  void Trace(const QyGePoint3d& cursor);
  void ClearTempObjects();

  bool IsTracked() const { return m_tracked; }
  const QyGePoint3d& TrackedPoint() const { return m_trackedPoint; }
  const std::vector<QyDbLine*>& Lines() const { return m_lines; }
  const std::vector<QyDbLine*>& Cross() const { return m_cross; }

  bool worldDraw(QyGiWorldDraw* draw) override;

 private:
  KvDocArx* m_document = nullptr;
  std::vector<QyDbLine*> m_lines;
  QyDbObjectId m_linetype;
  QyGePoint3d m_trackedPoint;
  bool m_tracked = false;
  bool m_enabled = false;
  std::vector<QyDbLine*> m_cross;
};
