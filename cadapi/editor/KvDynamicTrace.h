#pragma once
// Object snap tracking of a drag. A snap point the cursor rests on for the tracking timer's
// time is acquired (or released again when it was acquired already) and shown as a small
// plus sign. On later moves that snap to no entity, construction lines through the acquired
// points (horizontal, vertical, along the curve and across it) hold the cursor when it comes
// near one of them, or near the crossing of lines of two acquired points; the lines are drawn
// dashed, the tracked point gets an X and each acquired point used gets its snap marker.
// Desktop family only.
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class KvDocArx;
class QyDbLine;

// An acquired point: the entity, the point in drawing coordinates and its snap mode.
class KvDynamicTraceObject : public KvTempDisplayObjectNoBuffer {
  KV_DECLARE_DYNAMIC(KvDynamicTraceObject)

 public:
  KvDynamicTraceObject(void* display, const QyDbObjectId& id, const QyGePoint3d& point, int mode)
      : KvTempDisplayObjectNoBuffer(display), m_id(id), m_point(point), m_mode(mode) {}
  // Same class, entity and point; the mode is not compared.
  bool IsEqual(const KvTempDisplayObjectNoBuffer* other) const override;
  // An orange plus sign at the point.
  void Draw(CDC* dc) override;

  const QyDbObjectId& Id() const { return m_id; }
  const QyGePoint3d& Point() const { return m_point; }
  int Mode() const { return m_mode; }

 private:
  QyDbObjectId m_id;
  QyGePoint3d m_point;
  int m_mode;
};

// The tracking state of one drag cycle; an entity that is never added to a database, drawn by
// the drag's tracking display data.
class KvDynamicTrace : public QyDbEntity {
 public:
  // An acquired point that the current solution uses.
  struct Used {
    QyGePoint3d point;
    int mode;
  };
  // The timer of the view that acquires the resting snap point, and its time.
  static constexpr unsigned kTimerId = 32624;
  static constexpr unsigned kTimerMs = 350;

  KvDynamicTrace() = default;
  ~KvDynamicTrace() override;

  // At the start of a drag cycle: the document, the dashed linetype when the database has it,
  // and whether tracking is on (DYNTRACE set, GETPOINTESTATUS without 0x20).
  void Start(KvDocArx* document);
  KvDocArx* Document() const { return m_document; }
  bool IsEnabled() const { return m_enabled && m_document != nullptr; }

  // The snap point the cursor rests on.
  void SetPending(const QyDbObjectId& id, const QyGePoint3d& point, int mode);
  void ClearPending() { m_pendingId.setNull(); }
  const QyDbObjectId& PendingId() const { return m_pendingId; }
  const QyGePoint3d& PendingPoint() const { return m_pendingPoint; }

  // The timer fired: the pending point is acquired, or released when it was acquired.
  void AcquirePoint();
  // The cursor in drawing coordinates; true when a tracked point was found. Its point is then
  // ResultPoint() in client coordinates of the view, and the acquired points used show their
  // snap markers.
  bool Track(const QyGePoint3d& cursor);
  void ComputeTracking(const QyGePoint3d& cursor, std::vector<Used>& used);
  // The lines through one acquired point; false (no lines) when the cursor is closer to it
  // than twice the threshold.
  bool BuildTrackingLines(const KvDynamicTraceObject& acquired, const QyGePoint3d& cursor,
                          double threshold, double halfLength, std::vector<QyDbLine*>& lines);
  bool TrackPerpendicular(const QyGePoint3d& cursor, std::vector<Used>& used,
                          const std::vector<KvDynamicTraceObject*>& acquired, double nearDistance,
                          double halfLength, double markerSize);
  bool TrackAlongTangent(const QyGePoint3d& cursor, std::vector<Used>& used,
                         const std::vector<KvDynamicTraceObject*>& acquired, double nearDistance,
                         double halfLength, double markerSize);
  void AddCrossMarker(const QyGePoint3d& point, double size);
  // Deletes the lines and markers of the solution.
  void DeleteDisplayObjects();
  // Releases every acquired point and takes the solution's lines and markers off.
  void ClearTracking();
  // Before a new computation: no lines, markers or used-point markers, nothing found.
  void ResetSolution();

  bool IsFound() const { return m_found; }
  const QyGePoint3d& ResultPoint() const { return m_result; }
  const std::vector<QyDbLine*>& Lines() const { return m_lines; }
  const std::vector<QyDbLine*>& Markers() const { return m_markers; }

  bool worldDraw(QyGiWorldDraw* draw) override;

 private:
  bool TrackAlongCurve(const QyGePoint3d& cursor, std::vector<Used>& used,
                       const std::vector<KvDynamicTraceObject*>& acquired, double nearDistance,
                       double halfLength, double markerSize, bool across);
  void* Display() const;

  QyDbObjectId m_pendingId;
  QyGePoint3d m_pendingPoint;
  int m_pendingMode = 1;
  KvDocArx* m_document = nullptr;
  std::vector<QyDbLine*> m_lines;
  std::vector<QyDbLine*> m_markers;
  QyDbObjectId m_linetype;
  QyGePoint3d m_result;
  bool m_found = false;
  bool m_enabled = false;
};
