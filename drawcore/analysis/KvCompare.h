#pragma once
// The comparison of the drawings of two controls that a host runs: the entities of the first
// drawing that have no equal entity at the same place in the second, each with its position (in
// the first drawing's coordinates) and what differs, and the flags that mark them.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class COcxDlg;
class KvCompareImp;
class QyGeMatrix3d;
struct resbuf;

class KvCompare {
 public:
  KvCompare();
  KvCompare(const KvCompare&) = delete;
  KvCompare& operator=(const KvCompare&) = delete;
  virtual ~KvCompare();

  // Forgets the last comparison and compares: `points` (two corners of a window, or a polygon)
  // limits the first drawing's entities, `filter` applies to every selection in both drawings,
  // `matrix` maps the first drawing's coordinates into the second. False when the two controls
  // are the same (both null too) or the second has no drawing to compare against; true
  // otherwise, also when nothing was selected. The second control's document is active after.
  bool Do(COcxDlg* first, COcxDlg* second, QyArray<QyGePoint3d>* points = nullptr,
          resbuf* filter = nullptr, QyGeMatrix3d* matrix = nullptr);
  // The entities found different, in the order they were examined.
  const std::vector<QyDbObjectId>& GetCurveIdsOfTheDifferent() const;
  // The position of the difference; the origin for an id that is none.
  QyGePoint3d GetPos(QyDbObjectId id) const;
  // Whether the difference is an entity absent from the second drawing.
  bool IsErase(QyDbObjectId id) const;
  // Marks the differences in the first drawing (see KvCompareImp::DrawFlag).
  void DrawFlag(double size, bool flag);
  // The state of the last comparison: every record with its code.
  const KvCompareImp& State() const { return *m_imp; }

 private:
  std::unique_ptr<KvCompareImp> m_imp;
};
