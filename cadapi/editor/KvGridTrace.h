#pragma once
// Grid snap of a drag: the cursor is pulled onto the nearest point of the SNAPUNIT grid when
// that point lies within twice the pick box, and a small red cross marks it. Desktop family
// only.
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class KvDocArx;
class QyDbLine;

// An entity that is never added to a database; the drag's grid display data draws it.
class KvGridTrace : public QyDbEntity {
 public:
  KvGridTrace() = default;
  KvGridTrace(const KvGridTrace&) = delete;
  KvGridTrace& operator=(const KvGridTrace&) = delete;
  ~KvGridTrace() override;

  // At the start of a drag cycle: on when GRIDMODE is a non-zero integer, off again when
  // GETPOINTESTATUS has 0x40.
  void Start(KvDocArx* document);
  bool IsEnabled() const { return m_enabled && m_document != nullptr; }

  // The nearest multiple of the spacing s to a; an exact half goes toward zero.
  static double NearestMultiple(double a, double s);

  // The cursor in drawing coordinates (its z is taken as 0). Afterwards IsSnapped() tells
  // whether it snapped and SnappedPoint() is the grid point in client coordinates of the view.
  void Trace(const QyGePoint3d& cursor);
  void ClearTempObjects();

  bool IsSnapped() const { return m_snapped; }
  const QyGePoint3d& SnappedPoint() const { return m_snappedPoint; }
  const std::vector<QyDbLine*>& Lines() const { return m_lines; }

  bool worldDraw(QyGiWorldDraw* draw) override;

 private:
  KvDocArx* m_document = nullptr;
  std::vector<QyDbLine*> m_lines;
  QyGePoint3d m_snappedPoint;
  bool m_snapped = false;
  bool m_enabled = false;
};
