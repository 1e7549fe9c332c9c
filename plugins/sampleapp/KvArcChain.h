#pragma once
// The walk over a spline's samples that makes its chain of arcs and lines: each arc starts
// through three samples, grows while later samples stay near its circle and is refitted
// through three of the samples it covers; long gaps, and stretches where no arc starts, are
// lines.
#include <memory>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

namespace sampleapp {

// The walk over the samples: the points, the index both steps share and the lines and arcs
// made so far, in order (owned until they are handed over).
class KvArcChain {
 public:
  KvArcChain(std::vector<QyGePoint3d> points, double tol, double maxLen);

  // Walks every sample; true when at least one arc could be started.
  bool Run();
  // The lines and arcs made, in order; the chain keeps none.
  std::vector<std::unique_ptr<QyDbEntity>> Take() { return std::move(m_output); }

 private:
  // A new arc from the current index on, or null (lines to the end appended).
  std::unique_ptr<QyDbArc> StartArc();
  // Grows `arc` from the current index; the finished arc (or null), `arc` the next one.
  std::unique_ptr<QyDbArc> ExtendArc(std::unique_ptr<QyDbArc>& arc);
  // The arc through the first, middle and last of `list`; a copy of `arc` when that fails.
  static std::unique_ptr<QyDbArc> Refit(const std::vector<QyGePoint3d>& list, const QyDbArc& arc);
  // The covered stretch from `arc`'s farther end (as seen from the anchor) through the samples
  // after `c` up to, not including, `end`.
  std::vector<QyGePoint3d> Covered(const QyDbArc& arc, const QyGePoint3d& anchor, int c,
                                   int end) const;
  // `next` replaced by the arc that continues `finished` at `last` when its centre is near and
  // the continuation still passes the samples `next` spans.
  void Snap(std::unique_ptr<QyDbArc>& next, const QyDbArc& finished, const QyGePoint3d& last) const;
  // Whether every sample from `first` to `last` lies within the tolerance of the arc.
  bool Fits(const QyDbArc& arc, int first, int last) const;
  // `finished`, covering the samples from `first` to `last`, when it passes them all; otherwise
  // arcs through three samples each (lines between neighbours), halved until each passes its
  // own, appended in order, and the last of them when it is an arc (else null).
  std::unique_ptr<QyDbArc> Checked(std::unique_ptr<QyDbArc> finished, int first, int last,
                                   QyGePoint3d& end);
  void Pieces(int first, int last);
  void Line(const QyGePoint3d& from, const QyGePoint3d& to);
  int Count() const { return static_cast<int>(m_points.size()); }

  std::vector<QyGePoint3d> m_points;
  double m_tol;
  double m_maxLen;
  int m_index = 0;
  // The sample at which the current arc starts.
  int m_arcStart = 0;
  std::vector<std::unique_ptr<QyDbEntity>> m_output;
};

}  // namespace sampleapp
