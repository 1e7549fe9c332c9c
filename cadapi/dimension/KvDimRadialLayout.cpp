/*
 * Works out where the line pieces, arrowheads and text of a radius or diameter dimension go, then
 * adds them to a block through the host. Run turns the record into a centre, two chord ends and
 * text box sizes, opens the block and lets DIMFIT pick a placement. The placements fill one shared
 * Layout and move the shared points and the angle x; the centre mark is the exception and goes to
 * the host at once. EmitRadial then draws the Layout and writes the final points back to the
 * record, so it has to run last.
 */
#include "cadapi/dimension/KvDimRadialLayout.h"

#include <cmath>
#include <numbers>

#include "cadapi/dimension/DimensionData.h"
#include "cadapi/dimension/KvDimGeometry.h"

using namespace KvDimRules;

namespace {

// One straight piece of the dimension line. Its ends may be set while it is off; EmitRadial skips
// such a piece.
struct Slot {
  bool on = false;
  QyGePoint3d start, end;
};

struct Layout {
  // Slots 0 and 1 are the halves of a line split by the text, 2 the main line or leader, 3 the
  // landing or underline at the text, 4 a second piece past the text or the far stub of a
  // diameter, 5 the line across the circle drawn for DIMTOFL.
  Slot slot[6];
  // Index 0 is the arrow at the far end, index 1 the one at the chord point. Both start on, so a
  // placement has to switch off what it does not want.
  bool arrowOn[2] = {true, true};
  QyGePoint3d arrowTip[2];
  // Decides in EmitRadial which way the arrowheads turn, so it must agree with the side of P on
  // which the leader runs.
  bool arrowsInside = true;
  double textRotation = 0;
};

struct Crossing {
  bool crosses = false;
  QyGePoint3d first, second;  // the first nearer the segment's start
};

class RadialLayout {
 public:
  RadialLayout(DimensionData& data, const DimGeometryVars& vars, DimGeometryHost& host)
      : d(data), v(vars), host(host) {}
  int Run();

 private:
  bool InRange(double angle, double offset) const;
  void NearestExtArcEnd();
  bool PlaceRadialFit();
  void PlaceRadialInside(const Crossing& crossing, const QyGePoint3d& T, const QyGePoint3d& Tf);
  bool PlaceRadialOutside();
  void PlaceRadialThroughCentre();
  void OffsetRadialText();
  bool PlaceCenterMarkOrLine();
  bool DrawCenterMark();
  bool PlaceRadialUserText();
  bool PlaceRadialNoLeader();
  bool PlaceRadialLeader();
  bool PlaceRadialHorizontalLeader();
  int EmitRadial();
  // Tests the segment against the text box at the current textPos, so textPos has to be set first.
  // The two points are filled in only when the box is crossed.
  Crossing Crosses(const QyGePoint3d& start, const QyGePoint3d& end, double rotation) const {
    Crossing c;
    const double centre[3] = {textPos.x, textPos.y, textPos.z};
    const double a[3] = {start.x, start.y, start.z}, b[3] = {end.x, end.y, end.z};
    double p[3], q[3];
    if (KvDim::DimTextBoxCrossesLine(boxW, boxH, rotation, centre, a, b, p, q) == 1) {
      c.crosses = true;
      c.first = QyGePoint3d(p[0], p[1], p[2]);
      c.second = QyGePoint3d(q[0], q[1], q[2]);
    }
    return c;
  }
  // The text rotation for a segment test: the user's, else 0 with DIMTIH, else the segment's.
  double SegmentRotation(const QyGePoint3d& from, const QyGePoint3d& to) const {
    return AutoTextRotation(userRotation, v.tih != 0, Direction(from, to));
  }

  // The layout keeps references to its three arguments and must not outlive them;
  // LayoutRadialDimension builds and runs it in one expression.
  DimensionData& d;
  const DimGeometryVars& v;
  DimGeometryHost& host;

  bool diametric = false;
  // C is the centre and P the chord point that carries arrow 1. F is the centre for a radius and
  // the opposite chord point for a diameter, so a placement that turns P must turn F with it when
  // diametric.
  QyGePoint3d C, P, F, textPos;
  // r is the radius, s the scaled arrow size, vshift the lift of text set above its line, x the
  // direction of the dimension line from the centre, in radians.
  double r = 0, s = 0, vshift = 0, x = 0, userRotation = 0;
  // boxW and boxH are measured at the user's rotation and serve the fitting; box0W and box0H are
  // measured unrotated for the frame, which is given the text rotation separately.
  double boxW = 0, boxH = 0, box0W = 0, box0H = 0;
  double extStart = 0, extEnd = kTwoPi;
  CString text;
  Layout lay;
};

int RadialLayout::Run() {
  // The type sits in the low three bits, so higher flag bits are masked off: 163 & 7 is 3, a
  // diameter.
  diametric = (d.typeFlags & 7) == 3;
  s = v.asz * v.scale;
  // Half the text height plus the gap, with the gap doubled when it is negative and a frame is
  // drawn. With DIMTXT 0.18 and scale 1, a gap of 0.09 gives 0.18 and a gap of -0.09 gives 0.27.
  vshift = (std::fabs(v.gap) * (v.gap < 0 ? 2 : 1) + v.txt / 2) * v.scale;
  userRotation = d.textRotation;
  // Equal angles mean there is no extension arc; the range then stays a whole turn and any
  // direction from 0 to 2 pi is on the arc.
  if (d.extArcStartAngle != d.extArcEndAngle) {
    extStart = d.extArcStartAngle;
    extEnd = d.extArcEndAngle;
  }

  d.textPosition.z = 0;
  d.xLine2Point.z = 0;
  // Unless DIMTMOVE is 2, the second point holds the text position and replaces the stored one.
  if (v.tmove != 2) {
    d.textPosition.x = d.xLine2Point.x;
    d.textPosition.y = d.xLine2Point.y;
  }
  textPos = d.textPosition;
  P = d.chordPoint;
  F = d.defPoint;
  if (diametric) {
    C = QyGePoint3d((F.x + P.x) / 2, (F.y + P.y) / 2, (F.z + P.z) / 2);
    if (v.tmove != 2) F = Polar(C, Direction(C, P) - std::numbers::pi, P.distanceTo(C));
  } else {
    C = F;
  }
  // With DIMTMOVE 2 the angle starts at 0, and PlaceRadialNoLeader works out its own from C to P.
  x = v.tmove != 2 ? Direction(F, P) : 0;
  const double measurement = F.distanceTo(P);
  r = diametric ? measurement / 2 : measurement;
  d.measurement = measurement;
  d.radius = r;

  text = host.FormatMeasurement(measurement, true, diametric ? _T("D") : _T("R"));
  // The box is measured with text and gap a tenth larger than drawn, which keeps lines a little
  // clear of the letters.
  const double height = 1.1 * v.scale * v.txt;
  const double gap = std::fabs(1.1 * v.scale * v.gap);
  double ew = 0, eh = 0;
  host.MeasureText(text, 7, userRotation, height, ew, eh);
  boxW = ew + 2 * gap;
  boxH = eh + 2 * gap;
  host.MeasureText(text, 7, 0, height, ew, eh);
  box0W = ew + 2 * gap;
  box0H = eh + 2 * gap;

  if (diametric) C = QyGePoint3d((F.x + P.x) / 2, (F.y + P.y) / 2, (F.z + P.z) / 2);
  d.centre = C;

  // The block must be open before the switch, because a placement can add centre mark lines
  // directly.
  if (!host.OpenBlock()) return 0;
  bool placed = true;
  switch (v.fit) {
    case 0:
    case 1:
    case 2:
      placed = PlaceRadialFit();
      break;
    case 3:
      placed = PlaceRadialUserText();
      break;
    case 4:
      placed = PlaceRadialLeader();
      break;
    case 5:
      placed = PlaceRadialNoLeader();
      break;
    default:
      // No placement: the block keeps only the text and the definition points.
      for (Slot& slot : lay.slot) slot.on = false;
      lay.arrowOn[0] = lay.arrowOn[1] = false;
      break;
  }
  if (!placed) return 0;
  return EmitRadial();
}

// Whether the angle lies in the extension arc's range turned by the offset; an end beyond a
// whole turn lets the angle be tested one turn up.
bool RadialLayout::InRange(double angle, double offset) const {
  // With an arc from 1.75 pi to 2.25 pi, an angle of 0.1 pi is tested as 2.1 pi and lies inside.
  // An offset of pi asks whether the point opposite the angle is on the arc.
  const double lo = extStart + offset, hi = extEnd + offset;
  double a = angle;
  if (hi > kTwoPi && a + kTwoPi < hi) a += kTwoPi;
  return a >= lo && a <= hi;
}

// Used when neither the text's direction nor its opposite meets the arc: the dimension is moved to
// the arc end nearer the text. Equal distances choose the end angle. P, x and, for a diameter, F
// change together.
void RadialLayout::NearestExtArcEnd() {
  const QyGePoint3d atStart = Polar(C, extStart, r), atEnd = Polar(C, extEnd, r);
  if (atStart.distanceTo(textPos) < atEnd.distanceTo(textPos)) {
    P = atStart;
    x = extStart;
  } else {
    P = atEnd;
    x = extEnd;
  }
  if (diametric) F = Polar(C, x + std::numbers::pi, r);
}

bool RadialLayout::PlaceRadialFit() {
  // From here x follows the text, not the stored chord point, so P and F are rebuilt from it in
  // each branch below.
  x = Direction(C, textPos);
  if (InRange(x, 0)) {
    const QyGePoint3d T = Polar(C, x, r - s);
    QyGePoint3d Tf;
    if (diametric) {
      textPos = C;
      Tf = Polar(C, x - std::numbers::pi, r - s);
    } else {
      textPos = Polar(C, x, r / 2);
      Tf = C;
    }
    lay.slot[2] = {true, T, Tf};
    const Crossing crossing = Crosses(Tf, T, AutoTextRotation(userRotation, v.tih != 0, x));
    // The arrows take 2 * s of the measurement: a radius of 2 with s 0.18 leaves 1.64 for the
    // text. The box is compared with r for a diameter too, so a text wider than half the diameter
    // goes outside.
    if (boxW > r || !crossing.crosses ||
        d.measurement < 2 * s + crossing.first.distanceTo(crossing.second)) {
      // The text does not fit between the arrows: it goes outside in its own direction.
      lay.arrowsInside = false;
      P = Polar(C, x, r);
      if (diametric) F = Polar(C, x + std::numbers::pi, r);
      return PlaceRadialOutside();
    }
    PlaceRadialInside(crossing, T, Tf);
    return true;
  }
  // The text lies across the centre from the arc. For an arc from 0 to 90 degrees and text at 225,
  // the shifted range is 180 to 270, so P goes to 45 degrees and the line runs through the centre.
  if (InRange(x, std::numbers::pi)) {
    P = Polar(C, x + std::numbers::pi, r);
    if (diametric) F = Polar(C, x, r);
    PlaceRadialThroughCentre();
    return true;
  }
  NearestExtArcEnd();
  return PlaceRadialOutside();
}

void RadialLayout::PlaceRadialInside(const Crossing& crossing, const QyGePoint3d& T,
                                     const QyGePoint3d& Tf) {
  P = Polar(C, x, r);
  bool moved = false;
  // Text in the line, or kept horizontal, splits the line at the two box crossings. Otherwise the
  // text is lifted off by vshift and the line stays whole.
  if (!v.tad || v.tih) {
    const bool firstNearer = crossing.first.distanceTo(Tf) <= crossing.second.distanceTo(Tf);
    const QyGePoint3d& nearTf = firstNearer ? crossing.first : crossing.second;
    const QyGePoint3d& other = firstNearer ? crossing.second : crossing.first;
    lay.slot[0] = {true, Tf, nearTf};
    if (diametric)
      lay.slot[1] = {true, T, other};
    else
      lay.slot[2] = {true, T, other};
  } else {
    // The lift goes to the side that is up for the reader, so the perpendicular flips when x would
    // turn the text upside down.
    textPos = Polar(
        textPos, IsTextUpsideDown(x) ? x - std::numbers::pi / 2 : x + std::numbers::pi / 2, vshift);
    lay.slot[2] = {true, T, Tf};
    moved = true;
  }
  lay.slot[3].on = false;
  // The suppressions come after the geometry and have the last word on what is drawn. For a
  // diameter each flag removes one half with its arrow; for a radius DIMSD1 removes the inner
  // half, while the outer half with the arrow stays unless both flags are set.
  if (v.sd1 && v.sd2) {
    lay.slot[0].on = lay.slot[1].on = lay.slot[2].on = false;
    lay.arrowOn[0] = lay.arrowOn[1] = false;
  } else if (moved) {
    lay.slot[2].on = true;
    lay.slot[0].on = lay.slot[1].on = false;
    lay.arrowOn[0] = diametric;
    lay.arrowOn[1] = true;
  } else if (diametric) {
    lay.slot[2].on = false;
    lay.slot[0].on = lay.arrowOn[0] = !v.sd1;
    lay.slot[1].on = lay.arrowOn[1] = !v.sd2;
  } else {
    lay.slot[2].on = true;
    lay.slot[0].on = !v.sd1;
    lay.slot[1].on = false;
    lay.arrowOn[0] = false;
    lay.arrowOn[1] = true;
  }
  lay.arrowTip[0] = Polar(C, x - std::numbers::pi, r);
  lay.arrowTip[1] = P;
  lay.textRotation = AutoTextRotation(userRotation, v.tih != 0, x);
}

bool RadialLayout::PlaceRadialOutside() {
  lay.arrowsInside = false;
  lay.slot[0].on = lay.slot[1].on = false;
  const bool suppressed = v.sd1 && v.sd2;
  lay.slot[2].on = lay.arrowOn[1] = !suppressed;
  lay.arrowTip[1] = P;
  // The arrowhead fills r to r + s, so the stub runs from r + s to r + 2 * s and the text starts
  // at its end.
  lay.slot[2].start = Polar(C, x, r + s);
  lay.slot[2].end = Polar(C, x, r + 2 * s);
  lay.slot[3].start = lay.slot[3].end = lay.slot[2].end;
  textPos = lay.slot[2].end;
  // This must follow the arrow settings above, because for a diameter with DIMTOFL it sets both
  // arrows again.
  if (!PlaceCenterMarkOrLine()) return false;
  lay.textRotation = AutoTextRotation(userRotation, v.toh != 0, x);
  OffsetRadialText();
  return true;
}

void RadialLayout::PlaceRadialThroughCentre() {
  lay.arrowsInside = false;
  lay.arrowOn[0] = false;
  lay.slot[0].on = lay.slot[1].on = false;
  if (v.sd1 && v.sd2) {
    lay.slot[2].on = lay.arrowOn[1] = false;
  } else {
    // Starts behind the arrowhead at P, passes the centre and ends at the text; x points to the
    // text here, so P is at x + pi.
    lay.slot[2] = {true, Polar(C, x + std::numbers::pi, r - s), textPos};
    lay.slot[3].start = lay.slot[3].end = textPos;
    lay.arrowOn[1] = true;
    lay.arrowTip[1] = Polar(C, x + std::numbers::pi, r);
  }
  lay.textRotation = AutoTextRotation(userRotation, v.toh != 0, x);
  OffsetRadialText();
}

void RadialLayout::OffsetRadialText() {
  const bool upside = IsTextUpsideDown(x);
  // Horizontal text grows left when the leader points left and right otherwise; other text carries
  // on along x.
  const double along = v.toh ? (upside ? std::numbers::pi : 0) : x;
  const double across =
      v.toh ? std::numbers::pi / 2 : (upside ? x - std::numbers::pi / 2 : x + std::numbers::pi / 2);
  // textPos comes in as the end of the leader and leaves as the middle of the text. A box 1 wide
  // behind a landing of 0.18 moves it 0.68.
  double half = boxW / 2;
  if (v.tad) {
    // An underline the width of the text.
    lay.slot[3].on = true;
    lay.slot[3].end = Polar(lay.slot[3].end, along, boxW);
  } else if (v.toh && IsSteepAngle(x)) {
    // A horizontal landing off a steep leader.
    lay.slot[3].on = true;
    lay.slot[3].end = Polar(lay.slot[3].end, along, s);
    half += s;
  }
  // The landing hangs on the leader, so it goes when both dimension lines are suppressed.
  if (!lay.slot[2].on) lay.slot[3].on = false;
  textPos = Polar(textPos, along, half);
  if (v.tad) textPos = Polar(textPos, across, vshift);
}

bool RadialLayout::PlaceCenterMarkOrLine() {
  lay.arrowOn[0] = false;
  if (!v.tofl) return DrawCenterMark();
  const double opposite = Direction(C, P) + std::numbers::pi;
  // A radius has its inner line end at the centre; a diameter runs to the opposite side and gets a
  // second arrow with its own stub outside the circle.
  const QyGePoint3d far = diametric ? Polar(C, opposite, r) : C;
  lay.slot[5] = {true, P, far};
  if (diametric) {
    if (v.sd1 && v.sd2) {
      lay.arrowOn[0] = lay.arrowOn[1] = false;
    } else {
      lay.arrowOn[0] = lay.arrowOn[1] = true;
      lay.arrowTip[0] = far;
      lay.arrowTip[1] = P;
      lay.slot[4] = {true, Polar(C, opposite, r + s), Polar(C, opposite, r + 2 * s)};
    }
  }
  return true;
}

bool RadialLayout::DrawCenterMark() {
  // The cross reaches m each way. A negative DIMCEN adds four lines from 2 * m to m + r: with
  // -0.09, scale 1 and radius 2 they run from 0.18 to 2.09. They are left out when 2 * m is
  // greater than the radius.
  const double m = std::fabs(v.cen) * v.scale;
  auto line = [&](double x0, double y0, double x1, double y1) {
    return host.AddLine(v.clre, v.lwe, QyGePoint3d(x0, y0, C.z), QyGePoint3d(x1, y1, C.z));
  };
  if (!line(C.x - m, C.y, C.x + m, C.y) || !line(C.x, C.y + m, C.x, C.y - m)) return false;
  if (v.cen < 0 && !(2 * m - r > 1e-11)) {
    if (!line(C.x - (m + r), C.y, C.x - 2 * m, C.y) ||
        !line(C.x + (m + r), C.y, C.x + 2 * m, C.y) ||
        !line(C.x, C.y + (m + r), C.x, C.y + 2 * m) || !line(C.x, C.y - (m + r), C.x, C.y - 2 * m))
      return false;
  }
  return true;
}

bool RadialLayout::PlaceRadialUserText() {
  lay.arrowsInside = false;
  // Makes the same three-way choice as PlaceRadialFit, but without trying to fit the text between
  // the arrows.
  x = Direction(C, textPos);
  if (InRange(x, 0)) {
    P = Polar(C, x, r);
    if (diametric) F = Polar(C, x + std::numbers::pi, r);
    return PlaceRadialLeader();
  }
  if (InRange(x, std::numbers::pi)) {
    P = Polar(C, x + std::numbers::pi, r);
    if (diametric) F = Polar(C, x, r);
    PlaceRadialThroughCentre();
    return true;
  }
  NearestExtArcEnd();
  return PlaceRadialLeader();
}

bool RadialLayout::PlaceRadialNoLeader() {
  lay.arrowsInside = true;
  lay.slot[0].on = lay.slot[1].on = false;
  lay.slot[2].on = true;
  x = Direction(C, P);
  auto covers = [&](const QyGePoint3d& point) {
    return PointInTextBox(boxW, boxH, textPos,
                          AutoTextRotation(userRotation, v.tih != 0, Direction(C, point)), point);
  };
  auto crossed = [&](const QyGePoint3d& a, const QyGePoint3d& b) {
    return Crosses(a, b, SegmentRotation(a, b)).crosses;
  };
  // The text is never moved here; the arrows go outside if it would touch the room they need. The
  // tests cover the chord point, then the arrow length at each end in turn.
  bool outside = s + boxW > r || covers(P);
  if (!outside && diametric) {
    const QyGePoint3d tail = Polar(C, x, C.distanceTo(P) - s);
    outside = covers(tail) || crossed(P, tail);
  }
  if (!outside) {
    const QyGePoint3d Q =
        diametric ? Polar(C, Direction(C, F), C.distanceTo(F) - s) : Polar(C, x, s);
    outside = covers(F) || covers(Q) || crossed(F, Q);
  }
  if (!outside) {
    const QyGePoint3d Tf = diametric ? Polar(C, x - std::numbers::pi, r - s) : C;
    const QyGePoint3d T = Polar(C, x, r - s);
    lay.slot[2] = {true, Tf, T};
    const Crossing crossing = Crosses(Tf, T, SegmentRotation(Tf, T));
    if (crossing.crosses) {
      // The first crossing is the one nearer Tf, so slot 2 ends there and slot 4 covers the rest
      // from T back to the text.
      lay.slot[2].end = crossing.first;
      lay.slot[4] = {true, T, crossing.second};
    }
    lay.arrowOn[0] = diametric;
    lay.arrowTip[0] = F;
  } else {
    lay.arrowsInside = false;
    lay.slot[2] = {true, Polar(P, x, s), Polar(P, x, 2 * s)};
    if (!PlaceCenterMarkOrLine()) return false;
  }
  lay.arrowOn[1] = true;
  lay.arrowTip[1] = P;
  if (v.sd1 && v.sd2) {
    // Clears slot 5 as well, which PlaceCenterMarkOrLine may just have set; a centre mark is
    // already in the block and stays.
    for (Slot& slot : lay.slot) slot.on = false;
    lay.arrowOn[0] = lay.arrowOn[1] = false;
  } else {
    lay.textRotation = AutoTextRotation(userRotation, v.tih != 0, x);
  }
  return true;
}

bool RadialLayout::PlaceRadialLeader() {
  lay.arrowsInside = false;
  const double savedZ = P.z;
  P.z = 0;
  // The leader is worked out at z 0. The destructor puts the height of P back on every return,
  // including the failures and the horizontal case.
  struct RestoreZ {
    QyGePoint3d& p;
    double z;
    ~RestoreZ() { p.z = z; }
  } restore{P, savedZ};

  // Reduces x to a half turn to find a horizontal line. The 1e-7 inside floor matters just below
  // pi: x = pi - 5e-8 becomes -5e-8 and is caught, where a plain floor would leave it near pi.
  double reduced = x - std::floor((x + 1e-7) / std::numbers::pi) * std::numbers::pi;
  if (std::fabs(reduced) <= 1e-7) return PlaceRadialHorizontalLeader();

  bool hz = v.toh != 0;
  const double ux = std::cos(x), uy = std::sin(x);
  // The centre's side of the perpendicular through P, and P's side of the one through F.
  auto centreSide = [&](double px, double py) { return (px - P.x) * ux + (py - P.y) * uy < 0; };
  bool between = false;
  if (centreSide(textPos.x, textPos.y)) {
    lay.arrowsInside = true;
    // Text between F and P counts as inside and follows DIMTIH; elsewhere DIMTOH applies.
    if ((textPos.x - F.x) * ux + (textPos.y - F.y) * uy > 0) {
      between = true;
      hz = v.tih != 0;
    }
  }
  // The elbow: where the dimension line meets the line through the text, horizontal or across.
  QyGePoint3d I = textPos;
  {
    const double p[3] = {P.x, P.y, 0}, c[3] = {C.x, C.y, 0};
    const double dir = hz ? 0 : x + std::numbers::pi / 2;
    const double t0[3] = {textPos.x, textPos.y, textPos.z};
    const double t1[3] = {textPos.x + std::cos(dir), textPos.y + std::sin(dir), textPos.z};
    double out[3];
    if (KvDim::IntersectLines2d(p, c, t0, t1, out) != -1) I = QyGePoint3d(out[0], out[1], out[2]);
  }
  // The elbow, not the text, decides the side of a horizontal leader. With centre (0, 0), P (3, 4)
  // and text (-4, 8), the text is on the centre's side but the elbow (6, 8) lies beyond P.
  if (hz) lay.arrowsInside = centreSide(I.x, textPos.y);

  double a2 = x;
  if (lay.arrowsInside) {
    lay.arrowOn[0] = false;
    a2 = x + std::numbers::pi;
  } else if (!PlaceCenterMarkOrLine()) {
    return false;
  }
  const double w = boxW, t = 2 * s;
  // Leaves room for the arrow and an equally long line, plus half the text when it sits on the
  // leader itself.
  const double minimum = hz ? t : t + w / 2;
  if (I.distanceTo(P) < minimum) I = Polar(P, a2, minimum);
  lay.slot[2] = {true, Polar(P, a2, s), I};
  lay.slot[3] = {false, I, I};

  bool left = false;
  double A;
  if (hz) {
    const double toText = Direction(C, textPos);
    // Text in line with the leader has no side of its own, so it is put on the elbow and its side
    // follows from the leader's direction.
    if (KvDim::IsAngleEqual(toText, x, 1e-11) ||
        KvDim::IsAngleEqual(toText, x - std::numbers::pi, 1e-11)) {
      textPos = I;
      d.xLine2Point.y = I.y;
      left = between != IsTextUpsideDown(Direction(P, I));
    } else {
      left = I.x > textPos.x;
    }
    A = textPos.distanceTo(I);
  } else {
    A = P.distanceTo(I);
  }

  // Underlined text. With elbow x 6 and width 2, text at x 9 keeps its place and the line runs
  // from 6 to 10; text at 6.5 is too near, so it moves to 7 and the line ends at 8.
  if (v.tad && hz) {
    lay.slot[3].on = true;
    const double c = left ? -w / 2 : w / 2;
    if (std::fabs(c) <= A) {
      lay.slot[3].end.x = textPos.x + c;
    } else {
      lay.slot[3].end.x = I.x + 2 * c;
      textPos.x = I.x + c;
    }
    textPos.y = I.y + vshift;
  } else if (v.tad) {
    lay.slot[3].on = false;
    if (t + w / 2 <= A) {
      lay.slot[2].end = Polar(P, a2, w / 2 + A);
      textPos = I;
    } else {
      textPos = Polar(P, a2, t + w / 2);
      lay.slot[2].end = Polar(P, a2, w + t);
    }
    textPos = Polar(
        textPos, IsTextUpsideDown(x) ? x - std::numbers::pi / 2 : x + std::numbers::pi / 2, vshift);
  } else if (hz) {
    const bool steep = IsSteepAngle(a2);
    lay.slot[3].on = steep;
    // c is the landing and b half the text, both negative to the left. With s 0.18 and width 2, a
    // text nearer than 1.18 to the elbow of a steep leader is pushed out to that distance.
    double c = steep ? s : 0, b = w / 2;
    if (left) c = -c, b = -b;
    if (std::fabs(b + c) <= A) {
      lay.slot[3].end.x = textPos.x - b;
    } else {
      lay.slot[3].end.x += c;
      textPos.x = I.x + b + c;
    }
    textPos.y = I.y;
  } else {
    lay.slot[3].on = false;
    if (w / 2 + t <= A) {
      // The leader stops at the near edge of the text, which is centred on the elbow.
      lay.slot[2].end = Polar(P, a2, A - w / 2);
      textPos = I;
    } else {
      textPos = Polar(P, a2, w / 2 + t);
      lay.slot[2].end = Polar(P, a2, t);
    }
  }

  lay.slot[0].on = lay.slot[1].on = false;
  if (v.sd1 && v.sd2) {
    lay.slot[2].on = lay.slot[3].on = lay.arrowOn[1] = false;
  } else {
    lay.slot[2].on = lay.arrowOn[1] = true;
    lay.arrowTip[1] = P;
  }
  lay.textRotation = AutoTextRotation(userRotation, hz, a2);
  return true;
}

bool RadialLayout::PlaceRadialHorizontalLeader() {
  bool between;
  // For a line pointing left the comparisons are mirrored, so inside still means towards the
  // centre from P.
  if (IsTextUpsideDown(NormalizeAngle(x))) {
    lay.arrowsInside = P.x < textPos.x;
    between = textPos.x < F.x;
  } else {
    lay.arrowsInside = P.x > textPos.x;
    between = F.x < textPos.x;
  }
  QyGePoint3d elbow(textPos.x, C.y, 0);
  double a2 = x;
  if (lay.arrowsInside) {
    lay.arrowOn[0] = false;
    a2 = x + std::numbers::pi;
  } else if (!PlaceCenterMarkOrLine()) {
    return false;
  }
  const double t = boxW / 2, minimum = 2 * s + t;
  if (elbow.distanceTo(P) < minimum) elbow = Polar(P, a2, minimum);
  // Read before textPos is overwritten by the elbow below.
  const bool chordRight = P.x > textPos.x;
  lay.slot[2] = {true, Polar(P, a2, s), elbow};
  textPos = elbow;
  d.xLine2Point.x = textPos.x;
  d.xLine2Point.y = textPos.y;
  // e points away from P. With P at x 5, s 0.18, width 1 and text at 5.3, the elbow moves to 5.86;
  // the line ends at 5.36 before the text, or at 6.36 under it with DIMTAD.
  const double e = chordRight ? -t : t;
  if (v.tad) {
    lay.slot[2].end.x += e;
    textPos.y += vshift;
  } else {
    lay.slot[2].end.x -= e;
  }
  lay.slot[0].on = lay.slot[1].on = lay.slot[3].on = false;
  if (v.sd1 && v.sd2) {
    lay.slot[2].on = lay.arrowOn[1] = false;
  } else {
    lay.slot[2].on = lay.arrowOn[1] = true;
    lay.arrowTip[1] = P;
  }
  lay.textRotation = AutoTextRotation(userRotation, (between ? v.tih : v.toh) != 0, a2);
  return true;
}

int RadialLayout::EmitRadial() {
  CString arrow1, arrow2;
  host.ResolveArrowNames(arrow1, arrow2);
  for (const Slot& slot : lay.slot)
    if (slot.on && !host.AddLine(v.clrd, v.lwd, slot.start, slot.end)) return 0;
  // The arrows turn on this truncated half turn, as they always have.
  const double xp = x + 3.1415926535;
  if (lay.arrowOn[0]) {
    const double rotation =
        arrow1.IsEmpty() || lay.arrowsInside ? x - std::numbers::pi : xp - std::numbers::pi;
    if (!host.AddArrow(1, arrow1, lay.arrowTip[0], rotation, lay.arrowsInside ? 0 : 1)) return 0;
  }
  if (lay.arrowOn[1]) {
    const double rotation =
        !arrow2.IsEmpty() && lay.arrowsInside ? xp - std::numbers::pi : x - std::numbers::pi;
    if (!host.AddArrow(2, arrow2, lay.arrowTip[1], rotation, lay.arrowsInside ? 1 : 0)) return 0;
  }
  // The record takes the placed points before the text is added, so a later failure leaves them
  // changed.
  d.textPosition = textPos;
  d.chordPoint = P;
  d.defPoint = F;
  if (!host.AddText(textPos, lay.textRotation, v.txt * v.scale, text)) return 0;
  if (!host.AddDefPoint(v.clrd, F) || !host.AddDefPoint(v.clrd, P)) return 0;
  if (v.scale * v.gap < 0 && !AddTextFrame(host, v, textPos, box0W, box0H, lay.textRotation))
    return 0;
  return 1;
}

}  // namespace

int LayoutRadialDimension(DimensionData& data, const DimGeometryVars& vars, DimGeometryHost& host) {
  return RadialLayout(data, vars, host).Run();
}
