#pragma once
// The ortho constraint of a drag: with the Shift key down or ORTHOMODE set, and a base point
// to go from, the cursor is held to the horizontal or the vertical through the last point,
// whichever lies nearer in the view. Desktop family only.
#include "geometry/api/QyGePoint3d.h"

class QyEdImpJigCyc;

class QyEdImpJigOrtho {
 public:
  explicit QyEdImpJigOrtho(QyEdImpJigCyc* cycle) : m_cycle(cycle) {}

  // The cursor in view coordinates. Sets the applied flag and the constrained point (view
  // coordinates) when ortho is in force, else clears the flag.
  void ApplyOrtho(const QyGePoint3d& cursor);
  bool IsApplied() const { return m_applied; }
  double X() const { return m_x; }
  double Y() const { return m_y; }

 private:
  QyEdImpJigCyc* m_cycle;
  double m_x = 0.0;
  double m_y = 0.0;
  bool m_applied = false;
};
