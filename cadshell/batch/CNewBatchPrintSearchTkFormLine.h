#pragma once
// One search for frames drawn as loose lines and polylines: from an entity's start point it
// walks along touching entities on the same layer until it comes back to the entity's end
// point. Entities used by a found frame are not used again in the same search.
#include <set>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadshell/batch/BatchPrintFrame.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class CNewBatchPrintSearchTkFormLine {
 public:
  // Ends touch when they lie within the tolerance (the length of a screen pixel).
  explicit CNewBatchPrintSearchTkFormLine(double tolerance);
  virtual ~CNewBatchPrintSearchTkFormLine() = default;

  bool IsVisited(const QyDbObjectId& id) const;
  // The entities of the current attempt become used for the rest of the search.
  void CommitVisited();
  // A depth-first walk from `from` to `target` through entities passing the filter; the chain
  // lists them from the one that reaches the target back to the first one after `from`.
  bool WalkChain(const QyGePoint3d& from, const QyGePoint3d& target, QyArray<QyDbObjectId>& chain,
                 const resbuf* filter);
  // The frame closed by a chain that starts and ends at the seed's ends, with the extents of
  // all its entities; false when there is none or its proportions are not a sheet's.
  bool FindFrameFromSeed(const QyDbObjectId& seed, QyArray<QyDbObjectId>& chain,
                         QyGePoint3d& minimum, QyGePoint3d& maximum);
  // Four entities or more; three only when one is a polyline (three lines make a triangle).
  static bool IsValidChain(const QyArray<QyDbObjectId>& chain);
  // Every frame among the entities passing the filter, appended with rising numbers.
  void SearchAll(BatchPrintFrameList& frames, int& number, const resbuf* filter);

  double Tolerance() const { return m_tolerance; }

 private:
  // The ids the crossing selection finds about the point.
  QyArray<QyDbObjectId> Around(const QyGePoint3d& point, const resbuf* filter) const;
  // The far end of the entity when its near end touches `from`; false to skip it.
  bool NextPoint(const QyDbObjectId& id, const QyGePoint3d& from, QyGePoint3d& next) const;

  std::set<QyDbObjectId> m_doneSet;
  std::set<QyDbObjectId> m_pathSet;
  double m_tolerance;
};
