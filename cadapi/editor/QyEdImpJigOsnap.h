#pragma once
// Object snap of a drag: on every mouse move the jig's message cycle asks for a snap point near
// the cursor. The entities the display finds under the cursor (and at the jig's snap offsets)
// give their snap points of the enabled modes, in a fixed order of priority; entities under the
// cursor are also intersected pairwise. The winner is shown as a snap marker whose point a
// click takes; candidates farther away but within the view leave small crosses the cursor can
// snap to later. Desktop family only.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class KvDocArx;
class KvOsmodeTipObject;
class QyDbDatabase;
class QyDbEntity;
class QyEdImpJigCyc;

class QyEdImpJigOsnap {
 public:
  struct Row {
    uint32_t mask;  // OSMODE bit
    int mode;       // snap mode number asked of the entities
    bool needsBase;
  };
  // An entity the display found at a point, with the entities it is drawn through: the nested
  // entity first, then the block references that hold it, innermost first (empty when the
  // entity is not nested).
  struct Unit {
    QyDbObjectId id;
    std::vector<QyDbObjectId> path;
  };
  struct Candidate {
    QyGePoint3d point;
    int mode = 7;
    double distance = -1.0;
    bool withinAperture = false;
  };

  explicit QyEdImpJigOsnap(QyEdImpJigCyc* cycle);

  // The search of a mouse move: the cursor in view coordinates, the jig's snap offsets (null:
  // none) and the ids never snapped to (null: none). The results: the snapped entity (null
  // when none, or for a snap found at an offset position), the point in drawing coordinates and
  // the mode number (1 when nothing was found).
  void FindSnapPoint(const QyGePoint3d& cursor, const std::vector<QyGeVector3d>* offsets,
                     const std::vector<QyDbObjectId>* excluded, QyDbObjectId& id,
                     QyGePoint3d& point, int& mode);
  // The same under the one-shot mask of the snap menu: every entity under the cursor is asked,
  // and no far crosses are left.
  void FindSnapPointWithOverride(const QyGePoint3d& cursor,
                                 const std::vector<QyGeVector3d>* offsets,
                                 const std::vector<QyDbObjectId>* excluded, QyDbObjectId& id,
                                 QyGePoint3d& point, int& mode);

  // The candidate of one found unit: the entity's own, or that of its nested entity in world
  // position when that one is strictly closer. False when neither gave one.
  bool GetEntitySnapPoint(const Unit& unit, uint32_t mask, const QyGePoint3d& at,
                          const QyGePoint3d* base, double aperture, double viewSize,
                          bool offsetPosition, std::vector<KvOsmodeTipObject*>& far,
                          bool overrideSearch, Candidate& candidate) const;
  // The candidate of one open entity; far candidates of some kinds become crosses (new
  // objects the caller owns) in `far`.
  bool CollectEntitySnapPoints(const QyDbEntity* entity, const QyDbObjectId& id, uint32_t mask,
                               const QyGePoint3d& at, const QyGePoint3d* base, double aperture,
                               double viewSize, bool offsetPosition,
                               std::vector<KvOsmodeTipObject*>& far, bool overrideSearch,
                               Candidate& candidate) const;

  const std::vector<Row>& Table() const { return m_table; }
  int OverrideMask() const;

  // What the search reads of a document: the database it shows (its own, else the active
  // one), the point-input status (the document's bits and the database's GETPOINTESTATUS), the
  // aperture and the view size in drawing units (0 without a view).
  static QyDbDatabase* Database(KvDocArx* document);
  static int PointStatus(KvDocArx* document);
  static double Aperture(KvDocArx* document);
  static double ViewSize(KvDocArx* document);
  // The entities the document's display finds at the drawing point, in its order; block
  // references are given as the entities they hold near the point.
  static std::vector<Unit> UnitsAt(KvDocArx* document, const QyGePoint3d& point, double aperture);
  // Whether a mouse message waits in the thread's queue (left there).
  static bool MouseMessageWaiting();

 private:
  void Find(const QyGePoint3d& cursor, const std::vector<QyGeVector3d>* offsets,
            const std::vector<QyDbObjectId>* excluded, QyDbObjectId& id, QyGePoint3d& point,
            int& mode, bool overrideSearch);

  QyEdImpJigCyc* m_cycle;
  std::vector<Row> m_table;
};
