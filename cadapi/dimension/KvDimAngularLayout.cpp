#include "cadapi/dimension/KvDimAngularLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cadapi/dimension/DimensionData.h"
#include "cadapi/dimension/KvDimGeometry.h"

using namespace KvDimRules;

namespace {

struct Xyz {
  double v[3];
  explicit Xyz(const QyGePoint3d& p) : v{p.x, p.y, p.z} {}
};

double Distance(const QyGePoint3d& a, const QyGePoint3d& b) { return a.distanceTo(b); }

// The unsigned angle at the vertex between the directions to a and b.
double AngleAt(const QyGePoint3d& vertex, const QyGePoint3d& a, const QyGePoint3d& b) {
  const double v[2] = {vertex.x, vertex.y}, p[2] = {a.x, a.y}, q[2] = {b.x, b.y};
  return KvDim::AngleAtVertex(v, p, q);
}

// Whether x lies strictly between a and b along the axis on which a and b differ most.
bool LiesBetween(const QyGePoint3d& x, const QyGePoint3d& a, const QyGePoint3d& b) {
  const Xyz pa(a), pb(b), px(x);
  return KvDim::IsSameSideOnMainAxis(pa.v, pb.v, pa.v, px.v) &&
         KvDim::IsSameSideOnMainAxis(pa.v, pb.v, px.v, pb.v);
}

// An arccosine that never leaves its domain: values beyond [-1, 1] are clamped.
double ClampedAcos(double value) { return std::acos(std::clamp(value, -1.0, 1.0)); }

// The angle raised or lowered by whole turns into [from, from + 2 pi).
double AngleFrom(double angle, double from) {
  double a = from + NormalizeAngle(angle - from);
  if (a < from) a += kTwoPi;
  return a;
}

// The crossings of the segment a-b with the circle, as parameters along the segment.
int SegmentCircle(const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& centre,
                  double radius, double tolerance, double out[2]) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double fx = a.x - centre.x, fy = a.y - centre.y;
  const double qa = dx * dx + dy * dy;
  if (qa <= 0) return 0;
  const double qb = 2 * (fx * dx + fy * dy);
  const double qc = fx * fx + fy * fy - radius * radius;
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return 0;
  const double root = std::sqrt(disc);
  const double ts[2] = {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)};
  int n = 0;
  for (int i = 0; i < (root > 0 ? 2 : 1); ++i)
    if (ts[i] >= -tolerance && ts[i] <= 1 + tolerance) out[n++] = ts[i];
  return n;
}

// Whether the segment meets the arc of the circle from lo to hi (counter-clockwise).
bool ArcMeetsSegment(const QyGePoint3d& centre, double radius, double lo, double hi,
                     const QyGePoint3d& a, const QyGePoint3d& b) {
  double ts[2];
  const int n = SegmentCircle(a, b, centre, radius, 1e-11, ts);
  for (int i = 0; i < n; ++i) {
    const QyGePoint3d p(a.x + ts[i] * (b.x - a.x), a.y + ts[i] * (b.y - a.y), 0);
    const double angle = AngleFrom(std::atan2(p.y - centre.y, p.x - centre.x), lo - 1e-11);
    if (angle <= hi + 1e-11) return true;
  }
  return false;
}

// One dimension arc piece in DIMCLRD and DIMLWD, each angle first brought into -pi to pi.
bool AddDimArc(DimGeometryHost& host, const DimGeometryVars& v, const QyGePoint3d& centre,
               double radius, double from, double to) {
  return host.AddArc(v.clrd, v.lwd, centre, radius, std::atan2(std::sin(from), std::cos(from)),
                     std::atan2(std::sin(to), std::cos(to)));
}

struct ArcList {
  std::vector<double> angles;
  int count = 1;
  int crossings = 0;
};

struct Segment {
  QyGePoint3d start, end;
  bool needed = false;
};

class AngularLayout {
 public:
  AngularLayout(DimensionData& data, const DimGeometryVars& vars, int dragStatus, int dragValue,
                DimGeometryHost& host)
      : d(data), v(vars), drag(dragStatus), dragValue(dragValue), host(host) {}
  int Run();

 private:
  // The stages of Run, in order.
  void Start();
  bool FindCentre();
  void FindSides();
  void PlaceExtensionLines();
  void PlaceDefaultText();
  void FindArrowTails();
  void MeasureText();
  bool FitText();

  double Theta(double chord) const {
    return r > 0 ? ClampedAcos(1 - chord * chord / (2 * r * r)) : 0;
  }
  // The arc between the arrow tails, cut where the text box crosses it within [lo, hi].
  ArcList SplitArcAtText(double lo, double hi) const;
  bool ShiftAngularText();
  void PlaceAngularTextOutside();
  Segment ExtensionSide(const QyGePoint3d& end, double angle, const QyGePoint3d& first,
                        const QyGePoint3d& other, const QyGePoint3d& outer,
                        bool centreBetweenTest) const;
  int EmitAngular();

  DimensionData& d;
  const DimGeometryVars& v;
  int drag;
  int dragValue;
  DimGeometryHost& host;

  bool threePoint = false;
  double s = 0, eo = 0, ee = 0, th = 0, gapAbs = 0, vshift = 0;
  QyGePoint3d C, arcPoint, P1, P2, J, K, textPos;
  double a1 = 0, a2 = 0, w = 0, r = 0;
  double lineDirs[4] = {0, 0, 0, 0};
  bool inside = false, small = false;
  double sStart = 0, sEnd = 0, tail1 = 0, tail2 = 0, am = 0, ak = 0;
  double measurement = 0, textRotation = 0, hw = 0, hh = 0;
  CString text;
  Segment ext[2];
  Segment leader;
  bool textOutside = false;
  double outsideRotation = 0;
  ArcList arcs;
};

int AngularLayout::Run() {
  Start();
  if (!FindCentre()) return 0;
  FindSides();
  PlaceExtensionLines();
  PlaceDefaultText();
  FindArrowTails();
  MeasureText();
  if (FitText()) PlaceAngularTextOutside();
  return EmitAngular();
}

// The drag value into the description; the scaled sizes.
void AngularLayout::Start() {
  threePoint = (d.typeFlags & 7) == 5;
  d.builderSwitch = dragValue;
  s = v.asz * v.scale;
  eo = v.exo * v.scale;
  ee = v.exe * v.scale;
  th = v.txt * v.scale;
  gapAbs = std::fabs(v.gap * v.scale);
  vshift = (std::fabs(v.gap) * (v.gap < 0 ? 2 : 1) + v.txt / 2) * v.scale;
}

// The centre of the arc and the arc point, moved with a dragged dimension line.
bool AngularLayout::FindCentre() {
  const QyGePoint3d& l1s = d.angularPoints[0];
  const QyGePoint3d& l1e = d.angularPoints[1];
  const QyGePoint3d& l2s = d.angularPoints[2];
  const QyGePoint3d& l2e = d.angularPoints[3];
  if (threePoint) {
    C = d.chordPoint;
    arcPoint = d.defPoint;
  } else {
    // The crossing of line 1 (start to end) and line 2 (end to start).
    const Xyz p(l1s), q(l1e), m(l2e), n(l2s);
    double out[3];
    if (KvDim::IntersectLines2d(p.v, q.v, m.v, n.v, out) == -1) return false;
    C = QyGePoint3d(out[0], out[1], out[2]);
    arcPoint = d.arcPoint;
  }
  w = Direction(C, arcPoint);
  if (drag == 2 && v.just != 3 && v.just != 4 && (dragValue == 1 || v.tmove == 0)) {
    arcPoint = Polar(C, w, Distance(C, d.textPosition));
    arcPoint.z = C.z;
  }
  return true;
}

// The directions and points of the two sides, the sector that holds the arc point and whether
// the arc point lies inside it.
void AngularLayout::FindSides() {
  const QyGePoint3d& l1s = d.angularPoints[0];
  const QyGePoint3d& l1e = d.angularPoints[1];
  const QyGePoint3d& l2s = d.angularPoints[2];
  const QyGePoint3d& l2e = d.angularPoints[3];
  if (threePoint) {
    P1 = d.xLine1Point;
    a1 = Direction(C, P1);
    P2 = d.xLine2Point;
    a2 = Direction(C, P2);
  } else {
    if (Distance(l1s, C) <= 1e-11) {
      P1 = C;
      a1 = Direction(C, l1e);
    } else {
      P1 = l1s;
      a1 = Direction(C, l1s);
    }
    a2 = Direction(l2s, l2e);
    P2 = Distance(l2s, C) <= 1e-11 ? l2s : l2e;
  }

  // The four directions of the two lines; the arc point's sector lies between two neighbours.
  lineDirs[0] = NormalizeAngle(a1);
  lineDirs[1] = NormalizeAngle(a2);
  lineDirs[2] = NormalizeAngle(a1 + std::numbers::pi);
  lineDirs[3] = NormalizeAngle(a2 + std::numbers::pi);
  const double wn = NormalizeAngle(w);
  if (!threePoint) {
    double sorted[4] = {lineDirs[0], lineDirs[1], lineDirs[2], lineDirs[3]};
    std::sort(sorted, sorted + 4);
    bool found = false;
    for (int i = 0; i < 3 && !found; ++i)
      if (wn > sorted[i] && wn < sorted[i + 1]) {
        a1 = sorted[i];
        a2 = sorted[i + 1];
        found = true;
      }
    if (!found && (wn > sorted[3] || wn < sorted[0])) {
      a1 = sorted[3];
      a2 = sorted[0];
    }
  }

  KvDim::KvNormalizeAngles(a1, a2);
  small = a2 - a1 <= std::numbers::pi;
  const double wFrom = AngleFrom(wn, a1);
  inside = wFrom > a1 && wFrom < a2;
}

// The radius, the arc ends, the extension lines and the measured angle.
void AngularLayout::PlaceExtensionLines() {
  const QyGePoint3d& l1s = d.angularPoints[0];
  const QyGePoint3d& l1e = d.angularPoints[1];
  const QyGePoint3d& l2s = d.angularPoints[2];
  const QyGePoint3d& l2e = d.angularPoints[3];
  r = Distance(C, arcPoint);
  const QyGePoint3d E1 = Polar(C, a1, r > Distance(C, P1) ? r + ee : r - ee);
  const QyGePoint3d E2 = Polar(C, a2, r > Distance(C, P2) ? r + ee : r - ee);
  J = Polar(C, a1, r);
  K = Polar(C, a2, r);

  if (threePoint) {
    ext[0] = {Polar(P1, r > Distance(C, P1) ? a1 : a1 + std::numbers::pi, eo), E1, true};
    ext[1] = {Polar(P2, r > Distance(C, P2) ? a2 : a2 + std::numbers::pi, eo), E2, true};
    measurement = AngleAt(C, P1, P2);
    if (small != inside) measurement = kTwoPi - measurement;
  } else {
    // Each side's defining segment: line 1 when its directions include the side's angle.
    const bool firstOnLine1 =
        KvDim::IsAngleEqual(a1, lineDirs[0], 1e-10) || KvDim::IsAngleEqual(a1, lineDirs[2], 1e-10);
    const QyGePoint3d* seg1[2] = {&l1s, &l1e};
    const QyGePoint3d* seg2[2] = {&l2e, &l2s};
    const QyGePoint3d* const* first = firstOnLine1 ? seg1 : seg2;
    const QyGePoint3d* const* second = firstOnLine1 ? seg2 : seg1;
    ext[0] = ExtensionSide(J, a1, *first[0], *first[1], E1, true);
    ext[1] = ExtensionSide(K, a2, *second[0], *second[1], E2, false);
    const Xyz ap(arcPoint), cp(C);
    measurement =
        KvDim::IsEqualPointRelative(ap.v, cp.v, 1e-11) ? AngleAt(C, l1s, l2e) : AngleAt(C, J, K);
  }
  d.measurement = measurement;
}

// The default text position and the text rotation.
void AngularLayout::PlaceDefaultText() {
  if (drag != 2 && dragValue == 1)
    textPos = Polar(C, measurement / 2 + (inside ? a1 : a2), r + th / 2);
  else
    textPos = d.textPosition;

  if (v.tih) {
    textRotation = 0;
  } else {
    textRotation = Direction(C, textPos) - std::numbers::pi / 2;
    if (textRotation > std::numbers::pi / 2) textRotation -= std::numbers::pi;
  }
}

// The arc between the arrow tails and the directions of the arrows.
void AngularLayout::FindArrowTails() {
  // The sector that holds the arc point, counter-clockwise; J sits at its start when the arc
  // point lies inside (a1, a2), at its end otherwise.
  sStart = inside ? a1 : a2;
  sEnd = AngleFrom(inside ? a2 : a1, sStart);
  if (sEnd <= sStart) sEnd += kTwoPi;
  const double th1 = Theta(s);
  tail1 = sStart + th1;
  tail2 = sEnd - th1;
  const double tailJ = inside ? a1 + th1 : a1 - th1;
  const double tailK = inside ? a2 - th1 : a2 + th1;
  am = Direction(J, Polar(C, tailJ, r));
  ak = Direction(K, Polar(C, tailK, r));
}

void AngularLayout::MeasureText() {
  text = host.FormatMeasurement(measurement, false, nullptr);
  double extW = 0, extH = 0;
  host.MeasureText(text, 5, 0, th, extW, extH);
  hw = (extW + 2 * gapAbs) / 2;
  hh = (extH + 2 * gapAbs) / 2;
}

// The arc split at the text and whether the text fits between the arrows; true when it goes
// outside.
bool AngularLayout::FitText() {
  const double th1 = Theta(s), th2 = Theta(2 * s);
  const ArcList first = SplitArcAtText(sStart + th2, sEnd - th2);
  arcs = first;
  const double chord = Distance(Polar(C, tail1, r), Polar(C, tail2, r));
  const bool fits = !(chord < (v.tih ? 2 * hh : 2 * hw));
  bool outside = false;
  if (!fits && drag != 2) {
    outside = v.tmove == 0;
  } else if (v.tmove != 0 && first.crossings == 0 && drag == 2) {
    // The dragged text keeps the arc as split.
  } else if (first.crossings == 2) {
    if (ShiftAngularText()) arcs = ArcList{{tail1, tail2}, 1, 0};
  } else {
    arcs = SplitArcAtText(tail1, tail2);
    if (drag == 2) {
      // Two stubs reaching past the arrows; the whole arc between them only when the text
      // moved off it.
      arcs = ArcList{{sEnd - th1, sEnd + th2, sStart - th2, sStart + th1}, 3, 0};
      if (ShiftAngularText()) {
        arcs.angles.push_back(tail1);
        arcs.angles.push_back(tail2);
        arcs.count = 5;
      }
    } else if (v.tmove == 0) {
      outside = true;
    }
  }
  return outside;
}

Segment AngularLayout::ExtensionSide(const QyGePoint3d& end, double angle, const QyGePoint3d& first,
                                     const QyGePoint3d& other, const QyGePoint3d& outer,
                                     bool centreBetweenTest) const {
  const QyGePoint3d& near = Distance(end, first) <= Distance(end, other) ? first : other;
  if (ArcMeetsSegment(C, r, a1, a2, first, other)) return Segment{};
  if (LiesBetween(end, C, first)) return {Polar(near, angle + std::numbers::pi, eo), outer, true};
  if (Distance(end, near) < Distance(end, C) || (centreBetweenTest && LiesBetween(C, first, other)))
    return {Polar(near, angle, eo), outer, true};
  return {Polar(C, angle, eo), Polar(C, angle, r + eo), true};
}

ArcList AngularLayout::SplitArcAtText(double lo, double hi) const {
  ArcList list;
  const double c = std::cos(textRotation), sn = std::sin(textRotation);
  const double local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  QyGePoint3d corner[4];
  for (int i = 0; i < 4; ++i)
    corner[i] = QyGePoint3d(textPos.x + local[i][0] * c - local[i][1] * sn,
                            textPos.y + local[i][0] * sn + local[i][1] * c, 0);
  std::vector<double> found;
  if (r > 0) {
    for (int i = 0; i < 4; ++i) {
      const QyGePoint3d& a = corner[i];
      const QyGePoint3d& b = corner[(i + 1) % 4];
      double ts[2];
      const int n = SegmentCircle(a, b, C, r, 1e-11, ts);
      for (int k = 0; k < n; ++k) {
        const double x = a.x + ts[k] * (b.x - a.x), y = a.y + ts[k] * (b.y - a.y);
        const double angle = AngleFrom(std::atan2(y - C.y, x - C.x), lo - 1e-11);
        if (angle > hi + 1e-11) continue;
        bool seen = false;
        for (double f : found)
          if (std::fabs(f - angle) <= 1e-12) seen = true;
        if (!seen) found.push_back(angle);
      }
    }
  }
  // The pieces always run between the arrow tails; only the crossings depend on the range.
  list.angles.push_back(tail1);
  for (double f : found) list.angles.push_back(f);
  list.angles.push_back(tail2);
  for (double& a : list.angles)
    if (a < tail1) a += kTwoPi;
  std::sort(list.angles.begin(), list.angles.end());
  list.crossings = static_cast<int>(found.size());
  list.count = 1 + list.crossings;
  return list;
}

bool AngularLayout::ShiftAngularText() {
  const double u = Direction(C, textPos);
  auto near = [u](double target) { return std::fabs(u - target) <= 1e-11; };
  if (!v.tih) {
    if (vshift == 0) return false;
    if (v.tad == 1 || v.tad == 3) {
      textPos = Polar(textPos, u < std::numbers::pi ? u : u + std::numbers::pi, vshift);
      return true;
    }
    if (v.tad == 2) {
      textPos = Polar(textPos, u, vshift);
      return true;
    }
    return false;
  }
  // Horizontal text: lifted by v over the top or bottom of the arc, else set beside the point
  // where the arc meets the gap, toward the text's side.
  double m = r + std::fabs(v.gap);
  QyGePoint3d o = Polar(C, u, m);
  const double z = textPos.z;
  if (v.tad == 1) {
    if (near(kQuarter) || near(kThreeQuarter)) {
      textPos.y += vshift;
      return true;
    }
    return false;
  }
  if (v.tad != 2 && v.tad != 3) return false;
  if (near(0) || near(std::numbers::pi)) {
    textPos.x -= vshift;
  } else if (u < 1.570796326785) {
    textPos = QyGePoint3d(o.x + hw, o.y + hh, z);
  } else if (near(kQuarter)) {
    textPos.y += vshift;
  } else if (u < 3.141592653579793) {
    textPos = QyGePoint3d(o.x - hw, o.y + hh, z);
  } else if (v.tad == 2) {
    if (u >= 4.712388980375) {
      if (near(kThreeQuarter))
        textPos.y -= vshift;
      else
        textPos = QyGePoint3d(o.x + hw, o.y - hh, z);
    } else {
      textPos = QyGePoint3d(o.x - hw, o.y - hh, z);
    }
  } else {
    m = r - std::fabs(v.gap);
    o = Polar(C, u, m);
    if (near(kThreeQuarter))
      textPos.y += vshift;
    else if (u >= 4.712388980375)
      textPos = QyGePoint3d(o.x - hw, o.y + hh, z);
    else
      textPos = QyGePoint3d(o.x + hw, o.y + hh, z);
  }
  return true;
}

void AngularLayout::PlaceAngularTextOutside() {
  const double t = r > 0 ? ClampedAcos(1 - s * s / (r * r)) : 0;
  // The arc is extended out of the sector beyond the arrow at its start, back to the side.
  const double outer = sStart - t;
  double side;
  if (threePoint) {
    side = Direction(C, inside ? P1 : P2);
  } else {
    side = lineDirs[0];
    double best = kTwoPi + 1;
    for (double dir : lineDirs) {
      const double delta = AngleFrom(dir, outer) - outer;
      if (delta < best) best = delta, side = dir;
    }
  }
  const double sideEnd = AngleFrom(side, outer);
  arcs = ArcList{{tail1, tail2, outer, sideEnd}, 3, 0};
  const QyGePoint3d L = Polar(C, outer, r);
  const double arrowAtStart = inside ? am : ak;
  double q;
  QyGePoint3d base = L;
  if (v.toh) {
    q = NormalizeAngle(outer) > std::numbers::pi ? std::numbers::pi : 0;
    base = Polar(L, q, s);
    leader = {L, base, true};
  } else {
    q = 2 * side - arrowAtStart;
  }
  textPos = Polar(base, q, hw);
  const double qn = NormalizeAngle(q);
  bool shifted = false;
  if (v.toh) {
    if (vshift != 0 && (v.tad == 1 || v.tad == 3)) {
      textPos.y += vshift;
      shifted = true;
    } else if (vshift != 0 && v.tad == 2) {
      textPos.y += qn < std::numbers::pi ? vshift : -vshift;
      shifted = true;
    }
  } else if (v.tad == 1 || v.tad == 3) {
    textPos = Polar(textPos, qn < std::numbers::pi ? q - kQuarter : q + kQuarter, vshift);
    shifted = true;
  } else if (v.tad == 2) {
    textPos = Polar(textPos, q + kQuarter, vshift);
    shifted = true;
  }
  if (shifted) leader = {L, Polar(base, q, 2 * hw), true};
  textOutside = true;
  outsideRotation = q;
}

int AngularLayout::EmitAngular() {
  CString arrow1, arrow2;
  host.ResolveArrowNames(arrow1, arrow2);
  if (!host.OpenBlock()) return 0;
  double rotation = textOutside ? outsideRotation : textRotation;
  if (rotation > 4.71238898038469) rotation -= kTwoPi;
  if (rotation > std::numbers::pi / 2) rotation -= std::numbers::pi;
  d.textPosition = textPos;
  if (!host.AddText(textPos, rotation, th, text)) return 0;

  if (threePoint) {
    for (const QyGePoint3d& p : {P1, P2, C})
      if (!host.AddDefPoint(v.clre, p)) return 0;
  } else {
    for (int i : {3, 0, 1, 2})
      if (!host.AddDefPoint(v.clre, d.angularPoints[i])) return 0;
  }

  // Without a radius there is no arc for arrows or pieces to sit on.
  if (r > 0) {
    if (!(inside ? v.sd1 : v.sd2) && !host.AddArrow(1, arrow1, J, am - std::numbers::pi, 0))
      return 0;
    if (!(inside ? v.sd2 : v.sd1) && !host.AddArrow(2, arrow2, K, ak - std::numbers::pi, 0))
      return 0;
  }
  const bool swapped = threePoint && !inside;
  const bool suppress[2] = {swapped ? v.se2 != 0 : v.se1 != 0, swapped ? v.se1 != 0 : v.se2 != 0};
  for (int i = 0; i < 2; ++i)
    if (ext[i].needed && !suppress[i] && !host.AddLine(v.clre, v.lwe, ext[i].start, ext[i].end))
      return 0;
  if (r > 0) {
    const int size = static_cast<int>(arcs.angles.size());
    for (int i = 0; i < arcs.count && i + 1 < size; i += 2) {
      if (!AddDimArc(host, v, C, r, arcs.angles[i], arcs.angles[i + 1])) return 0;
    }
  }
  if (leader.needed && !host.AddLine(v.clrd, v.lwd, leader.start, leader.end)) return 0;
  if (v.scale * v.gap < 0 && !AddTextFrame(host, v, textPos, 2 * hw, 2 * hh, rotation)) return 0;
  return 1;
}

}  // namespace

int LayoutAngularDimension(DimensionData& data, const DimGeometryVars& vars, int dragStatus,
                           int dragValue, DimGeometryHost& host) {
  return AngularLayout(data, vars, dragStatus, dragValue, host).Run();
}
