#pragma once
// An arc being built from three pieces of input asked on the command line, with the arc drawn
// at the cursor while the last piece is dragged. The derived classes hold the input and work
// the arc out of it; the arc runs counter-clockwise from the start to the end angle on the XY
// plane, angles in radians from the X axis.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class QyDbArc;

namespace cadtools {

// The half turn as the arc commands count it (not the full double precision).
inline constexpr double kArcPi = 3.1415926;

class CKvDrawArc : public QyEdGetPointWorldDraw {
 public:
  ~CKvDrawArc() override = default;
  // The drag-draw: the derived classes keep the cursor, then draw through drawStep.
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override = 0;
  // Asks the input; non-zero when an arc came out of it (the fields then hold that arc).
  virtual int run() { return 0; }
  // Works the arc out of the input into the arc and the fields; non-zero when the input gives
  // one, and then only; a refused input leaves the fields as the last arc left them.
  virtual int compute(QyDbArc& arc) = 0;

  // Whether some input has given an arc yet.
  bool sampled() const { return m_sampled; }

  QyGePoint3d m_center;
  double m_radius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;

 protected:
  // Computes into a temporary arc and draws it when the input gives one.
  bool drawStep(QyGiWorldDraw* draw);
  // Sets the fields on the arc, when they are finite and the radius is positive.
  int store(QyDbArc& arc, const QyGePoint3d& center, double radius, double startAngle,
            double endAngle);
  // After the last point: the arc of that point, else the last arc the drag showed; 0 when no
  // input ever gave one, so that no arc is made of the starting zeros.
  int finishWithLastSample();

  bool m_sampled = false;
};

// The counter-clockwise angle of the vector from the X axis, in [0, 2 pi).
double ArcAngleOf(const QyGeVector3d& vector);
// A point the prompts gave (current user system) in world coordinates.
QyGePoint3d ArcWorldPoint(const QyGePoint3d& ucsPoint);
// Appends the arc of the object's fields to the current space when its prompts completed.
void AddArcOf(CKvDrawArc& drawArc);

}  // namespace cadtools
