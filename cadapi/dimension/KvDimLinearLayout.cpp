// The layout of rotated and aligned dimensions: direction, extension lines, the parts of the
// dimension line, where arrows and text go, and the entities appended for them. Everything is
// worked out in a frame of the dimension (origin at the first extension point, x along the
// dimension line, y across it, the positive side up) and turned into the world at emission.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/dimension/DimensionTextFormat.h"
#include "cadapi/dimension/KvDimArrowHead.h"
#include "cadapi/dimension/KvDimLinearLayout.h"
#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

constexpr double kHalfPi = 1.570796326795;

using P = LinearDimensionLayout::P;
using Layout = LinearDimensionLayout::Geometry;

bool Zero(double v) { return std::fabs(v) <= 1e-11; }

// a relative to b within 1e-11 of the larger magnitude: -1, 0 or 1.
int Cmp(double a, double b) {
  const double scale = std::max({std::fabs(a), std::fabs(b), 1.0});
  if (std::fabs(a - b) <= 1e-11 * scale) return 0;
  return a < b ? -1 : 1;
}

// The crossings (x values) of the box of centre c, width w, height h turned by angle with the
// line y = level; false when the box does not reach the line.
bool BoxCrossings(const P& c, double w, double h, double angle, double level, double& c1,
                  double& c2) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  P corners[4];
  const double hx[4] = {-w / 2, w / 2, w / 2, -w / 2}, hy[4] = {-h / 2, -h / 2, h / 2, h / 2};
  for (int i = 0; i < 4; ++i) {
    corners[i].x = c.x + hx[i] * cs - hy[i] * sn;
    corners[i].y = c.y + hx[i] * sn + hy[i] * cs;
  }
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const P& a = corners[i];
    const P& b = corners[(i + 1) % 4];
    if ((a.y - level) * (b.y - level) > 0) continue;
    double x;
    if (std::fabs(b.y - a.y) < 1e-300) {
      if (std::fabs(a.y - level) > 1e-11) continue;
      for (double v : {a.x, b.x}) {
        if (!any) c1 = c2 = v;
        c1 = std::min(c1, v);
        c2 = std::max(c2, v);
        any = true;
      }
      continue;
    }
    x = a.x + (level - a.y) * (b.x - a.x) / (b.y - a.y);
    if (!any) c1 = c2 = x;
    c1 = std::min(c1, x);
    c2 = std::max(c2, x);
    any = true;
  }
  return any && w > 0 && h > 0;
}

double NormalizedAngle(double a) {
  KvNormalizeAngles(a);
  return a;
}

int CurrentLineWeight(QyDbDatabase* database) {
  resbuf rb{};
  if (database == nullptr || CKvSysVar::qyedGetVar(_T("CELWEIGHT"), &rb, database) != KvRb::kNormal)
    return -1;
  return rb.restype == KvRb::kShort ? rb.resval.rint : rb.resval.rlong;
}

QyDbObjectId TextStyleFor(const KvDimVarTable& t, QyDbDatabase* database) {
  if (!t[kDIMTXSTY].id.isNull()) return t[kDIMTXSTY].id;
  if (database == nullptr) return QyDbObjectId();
  QyDbObjectId id;
  QyDbSymbolTable* styles = nullptr;
  if (!t.Text(kDIMTXSTY).IsEmpty() &&
      database->getTextStyleTable(styles, QyDb::kForRead) == Qycore::eOk && styles != nullptr) {
    styles->getAt(t.Text(kDIMTXSTY).GetString(), id);
    styles->close();
  }
  return id.isNull() ? database->textstyle() : id;
}

}  // namespace

void LinearDimensionLayout::Geometry::Frame(double angle, const DimensionDescription& d) {
  r = angle;
  ux = std::cos(r);
  uy = std::sin(r);
  if (Zero(ux)) ux = 0;
  if (Zero(uy)) uy = 0;
  origin = d.xLine1Point;
  auto along = [&](const QyGePoint3d& p) { return (p.x - origin.x) * ux + (p.y - origin.y) * uy; };
  auto across = [&](const QyGePoint3d& p) {
    return -(p.x - origin.x) * uy + (p.y - origin.y) * ux;
  };
  M = along(d.xLine2Point);
  H = across(d.xLine2Point);
  U = along(d.defPoint);
  I = across(d.defPoint);
  W = along(d.textPosition);
  J = across(d.textPosition);
}

QyGePoint3d LinearDimensionLayout::Geometry::World(const P& p) const {
  const double y = flip ? -p.y : p.y;
  return QyGePoint3d(origin.x + p.x * ux - y * uy, origin.y + p.x * uy + y * ux, origin.z);
}

bool DimTextBoxCrossesLine(const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& centre,
                           double width, double height, double angle) {
  // In the frame of the box: the segment against the rectangle (Liang-Barsky clipping).
  const double cs = std::cos(angle), sn = std::sin(angle);
  auto local = [&](const QyGePoint3d& p) {
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return P{dx * cs + dy * sn, -dx * sn + dy * cs};
  };
  const P p = local(a), q = local(b);
  const double dx = q.x - p.x, dy = q.y - p.y;
  double t0 = 0, t1 = 1;
  const double hw = width / 2, hh = height / 2;
  const double ps[4] = {-dx, dx, -dy, dy};
  const double qs[4] = {p.x + hw, hw - p.x, p.y + hh, hh - p.y};
  for (int i = 0; i < 4; ++i) {
    if (ps[i] == 0) {
      if (qs[i] < 0) return false;
      continue;
    }
    const double t = qs[i] / ps[i];
    if (ps[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

namespace {

// Appends every entity of the finished layout.
int Emit(MakeDimensions& builder, DimensionData& d, const Layout& L, const KvDimVarTable& t,
         QyDbDatabase* database, const CString& text, double height, double angle) {
  CString end1, end2;
  Kv::GetDimArrowBlockName(database, t, end1, end2);
  QyDbBlockTableRecord* block = builder.Block();
  if (block == nullptr) return 0;
  block->setOrigin(QyGePoint3d(0, 0, 0));
  const int clre = t.Int(kDIMCLRE), clrd = t.Int(kDIMCLRD);
  const int lwe = t.Int(kDIMLWE), lwd = t.Int(kDIMLWD);
  const int celweight = CurrentLineWeight(database);
  const TCHAR* defpoints = _T("DEFPOINTS");
  if (builder.DimBlockAddPoint(d.xLine1Point, clre, celweight, defpoints) != KvRb::kNormal ||
      builder.DimBlockAddPoint(d.xLine2Point, clre, celweight, defpoints) != KvRb::kNormal)
    return 0;
  auto extension = [&](const P& s, const P& e) {
    QyGePoint3d a = L.World(s);
    const QyGePoint3d b = L.World(e);
    if (t.Int(kDIMFXLON) != 0) {
      // A fixed length, in drawing units: DIMSCALE does not apply.
      QyGeVector3d v(a.x - b.x, a.y - b.y, a.z - b.z);
      const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
      if (length > 0) {
        const double f = t.Real(kDIMFXL) / length;
        a = QyGePoint3d(b.x + v.x * f, b.y + v.y * f, b.z + v.z * f);
      }
    }
    return builder.DimBlockAddLine(a, b, clre, lwe) == KvRb::kNormal;
  };
  if (t.Int(kDIMSE1) == 0 && !extension(L.ext1s, L.ext1e)) return 0;
  if (t.Int(kDIMSE2) == 0 && !extension(L.ext2s, L.ext2e)) return 0;
  auto line = [&](const P& a, const P& b) {
    return builder.DimBlockAddLine(L.World(a), L.World(b), clrd, lwd) == KvRb::kNormal;
  };
  const bool sd1 = t.Int(kDIMSD1) != 0, sd2 = t.Int(kDIMSD2) != 0;
  if (!L.suppressed) {
    if (!sd1 && !sd2) {
      if (!line(L.part1s, L.part1e)) return 0;
      if (L.part2Separate && !line(L.part2s, L.part2e)) return 0;
    } else if (sd1 != sd2) {
      // One line from the kept end toward the suppressed one: past the text to the far side
      // of its box when the box stands on the line short of the suppressed end, else all the
      // way to that end.
      const bool keepFirst = !sd1;
      const P& from = keepFirst ? L.part1s : L.part2s;
      P to = keepFirst ? L.tip2 : L.tip1;
      // The box where the text finally stands: a text lifted off the line leaves it free.
      const double turn = angle - L.r;
      double c1 = 0, c2 = 0;
      const double reach =
          std::fabs(L.boxW / 2 * std::sin(turn)) + std::fabs(L.boxH / 2 * std::cos(turn));
      const bool crosses = std::fabs(L.text.y - L.I) < reach - 1e-9 &&
                           BoxCrossings(L.text, L.boxW, L.boxH, L.flip ? -turn : turn, L.I, c1, c2);
      const double farSide = keepFirst ? c2 : c1;
      const bool boxOnTheWay = crosses && (keepFirst ? farSide > from.x && farSide < to.x
                                                     : farSide < from.x && farSide > to.x);
      if (boxOnTheWay) to = P{farSide, to.y};
      if (!line(from, to)) return 0;
    }
  }
  const QyGePoint3d origin = L.origin;
  const QyGeVector3d u(L.ux, L.uy, 0);
  if (!L.suppressed) {
    // The arrowheads work in the unmirrored frame of the block: tips are given as they stand.
    auto arrow = [&](const P& tip, const CString& name, double sign, bool flipArrow) {
      const QyGePoint3d w = L.World(tip);
      const QyGePoint3d from(w.x + sign * L.ux, w.y + sign * L.uy, w.z);
      const double a = std::atan2(w.y - from.y, w.x - from.x);
      const QyGePoint3d local((w.x - origin.x) * L.ux + (w.y - origin.y) * L.uy,
                              -(w.x - origin.x) * L.uy + (w.y - origin.y) * L.ux, 0);
      return builder.DimBlockAddArrowhead(local, name, origin, u, a, flipArrow) == KvRb::kNormal;
    };
    const double s1 = L.arrowsInside ? 1 : -1;
    if (!sd1 && !arrow(L.tip1, end1, s1, !L.arrowsInside)) return 0;
    if (!sd2 && !arrow(L.tip2, end2, -s1, L.arrowsInside)) return 0;
  }
  if (L.insideDrawn && !line(L.insideS, L.insideE)) return 0;
  if (L.inside2Drawn && !line(L.insideS2, L.insideE2)) return 0;
  if (L.leaderDrawn && !line(L.leaderS, L.leaderE)) return 0;
  if (L.landingDrawn && !line(L.leaderE, L.landingE)) return 0;
  const QyGePoint3d where = L.World(L.text);
  d.textPosition = where;
  if (builder.DimBlockAddText(where, text, height, angle, t[kDIMTXSTY].id, t.Text(kDIMTXSTY),
                              t.Int(kDIMCLRT), d.lineWeight) != KvRb::kNormal)
    return 0;
  if (t.Real(kDIMGAP) < 0) {
    const double cs = std::cos(angle), sn = std::sin(angle);
    auto corner = [&](double x, double y) {
      return QyGePoint3d(where.x + x * cs - y * sn, where.y + x * sn + y * cs, where.z);
    };
    const double hw = L.boxW / 2, hh = L.boxH / 2;
    if (builder.DimBlockAddQuadOutline(corner(-hw, -hh), corner(hw, -hh), corner(-hw, hh),
                                       corner(hw, hh), clrd, lwd) != KvRb::kNormal)
      return 0;
  }
  return 1;
}

}  // namespace

LinearDimensionLayout::LinearDimensionLayout(MakeDimensions& builder, DimensionDescription& d,
                                             int16_t firstBuild, KvDimVarTable& t,
                                             QyDbDatabase* database)
    : builder(builder),
      d(d),
      firstBuild(firstBuild),
      t(t),
      database(database),
      kind(d.typeFlags & kDimKindMask) {}

int LinearDimensionLayout::Run() {
  if (builder.Block() == nullptr) return 0;
  ReadDragStatus();
  ReadVariables();
  FindTickEnds();
  FindDirection();
  PlaceUserText();
  SetUpFrame(d.rotation);
  rotationBefore = L.r;
  ChooseOrientation();
  PlaceExtensionLines();
  SlantExtensionLines();
  SetTextRotation();
  FormatText();
  MeasureTextBox();
  PlaceTextOnFrame();
  Justify();
  SplitAtText();
  if (!dragged) {
    DecideFit();
    CorrectUserText();
  }
  if (dragged) {
    FollowDraggedText();
  } else {
    SettleFitPlacement();
    if (!L.arrowsInside)
      PlaceArrowsOutside();
    else if (L.textInside)
      PlaceArrowsAndTextInside();
    else
      PlaceTextOutsideArrowsInside();
    PlaceOutsideText();
    RaiseText();
  }
  PlaceOverExtensionLine();
  MakeReadable();
  KeepDraggedText();
  WriteBack();
  return Emit(builder, d, L, t, database, text, h, emitted);
}

// The drag mode, and the no-drag flag into the description; whether the text rotation is given.
void LinearDimensionLayout::ReadDragStatus() {
  dragMode = ArxData::Get().dimDragStatusFirst;
  d.builderSwitch = ArxData::Get().dimDragStatusSecond;
  noDrag = d.builderSwitch != 0;
  if (std::fabs(d.textRotation) > 1e-11) d.textRotated = 1;
  ownTextRotation = d.textRotation;
}

void LinearDimensionLayout::ReadVariables() {
  scale = t.Real(kDIMSCALE);
  a = t.Real(kDIMASZ) * scale;
  g = t.Real(kDIMGAP) * scale;
  e = t.Real(kDIMEXE) * scale;
  o = t.Real(kDIMEXO) * scale;
  dle = t.Real(kDIMDLE) * scale;
  v = t.Real(kDIMTVP) * scale;
  h = std::fabs(d.textHeightOverride) > 1e-11 ? d.textHeightOverride : t.Real(kDIMTXT) * scale;
  tad = t.Int(kDIMTAD);
  just = t.Int(kDIMJUST);
  fit = t.Int(kDIMFIT);
  tmove = t.Int(kDIMTMOVE);
  tih = t.Int(kDIMTIH) != 0;
  toh = t.Int(kDIMTOH) != 0;
  tix = t.Int(kDIMTIX) != 0;
  upt = t.Int(kDIMUPT) != 0;
  given = d.textRotated != 0;
}

// Which ends of the dimension line end in a tick instead of an arrowhead.
void LinearDimensionLayout::FindTickEnds() {
  if (t.Int(kDIMSAH) == 0) {
    const CString& blk = t.Text(kDIMBLK);
    if (blk.IsEmpty() || Kv::IsDefaultArrowName(blk))
      L.tick1 = L.tick2 = blk.IsEmpty() && !Zero(t.Real(kDIMTSZ));
    else
      L.tick1 = L.tick2 = Kv::IsDimTickArrowName(blk);
  } else {
    L.tick1 = !t.Text(kDIMBLK1).IsEmpty() && Kv::IsDimTickArrowName(t.Text(kDIMBLK1));
    L.tick2 = !t.Text(kDIMBLK2).IsEmpty() && Kv::IsDimTickArrowName(t.Text(kDIMBLK2));
  }
}

// An aligned dimension runs along its extension points.
void LinearDimensionLayout::FindDirection() {
  if (kind == kDimAligned) {
    const double dx = d.xLine2Point.x - d.xLine1Point.x, dy = d.xLine2Point.y - d.xLine1Point.y;
    d.rotation = Zero(dx) && Zero(dy) ? 0 : NormalizedAngle(std::atan2(dy, dx));
  }
}

// A text at a user position.
void LinearDimensionLayout::PlaceUserText() {
  userJust = upt && !OverExtension();
  if ((noDrag || tmove == kDimMoveLineWithText) && userJust) d.textPosition = d.defPoint;
  if (dragMode == kDimTextDragged || userJust) d.typeFlags |= kDimTextAtUserPosition;
}

// The frame along angle, turned until the length is positive; the line through a dragged text;
// the side the dimension line lies on.
void LinearDimensionLayout::SetUpFrame(double angle) {
  L.Frame(angle, d);
  for (int turn = 0; L.M < 0 && turn < 2; ++turn) L.Frame(L.r + std::numbers::pi, d);
  if ((noDrag || tmove == kDimMoveLineWithText) && (dragMode == kDimTextDragged || userJust)) {
    d.defPoint = QyGePoint3d(L.origin.x + L.U * L.ux - L.J * L.uy,
                             L.origin.y + L.U * L.uy + L.J * L.ux, d.defPoint.z);
    L.I = L.J;
  }
  L.flip = L.I < 0;
  if (L.flip) {
    L.I = -L.I;
    L.H = -L.H;
    L.J = -L.J;
  }
}

// A rotated dimension turns vertical when its dimension line lies beside its points.
void LinearDimensionLayout::ChooseOrientation() {
  if (kind == kDimRotated) {
    const bool within = Cmp(L.U, 0) >= 0 && Cmp(L.U, L.M) <= 0;
    int32_t choice = kDimOrientationKept;
    if (within && Cmp(L.I, L.H) > 0) {
      choice = kDimOrientationHorizontal;
    } else if ((Cmp(L.U, L.M) > 0 && Cmp(L.I, 0) >= 0 && Cmp(L.I, std::fabs(L.H)) <= 0) ||
               (Cmp(L.U, 0) < 0 && Cmp(L.I, L.H) <= 0)) {
      choice = kDimOrientationVertical;
      SetUpFrame(NormalizedAngle(L.r + std::numbers::pi / 2));
    }
    if (firstBuild == 0) d.chosenOrientation = choice;
  }
  d.rotation = L.r;
  r = L.r;
}

// Extension lines, dimension line and tips.
void LinearDimensionLayout::PlaceExtensionLines() {
  op = L.I < L.H ? -o : o;
  ep = L.I < L.H ? -e : e;
  L.ext1s = {0, o};
  L.ext1e = {0, L.I + e};
  L.ext2s = {L.M, L.H + op};
  L.ext2e = {L.M, L.I + ep};
  x1 = 0;
  x2 = L.M;
  first = {0, L.I};
  second = {L.M, L.I};
  L.tip1 = first;
  L.tip2 = second;
}

// Oblique extension lines: their points and the ends of the dimension line re-placed along the
// oblique angle from the extension points.
void LinearDimensionLayout::SlantExtensionLines() {
  const double theta = d.obliqueAngle;
  if (!Zero(theta) && !Zero(std::sin(theta))) {
    const double phi = L.flip ? 3.1415926535 - theta : theta;
    const double f = std::sin(1.570796326795) / std::sin(theta);
    auto place = [&](const P& base, double s) {
      return P{base.x + s * f * std::cos(phi), base.y + s * f * std::sin(phi)};
    };
    const P b1{0, 0}, b2{L.M, L.H};
    L.ext1s = place(b1, o);
    L.ext1e = place(b1, L.I + e);
    first = place(b1, L.I);
    L.ext2s = place(b2, op);
    L.ext2e = place(b2, L.I + ep - L.H);
    second = place(b2, L.I - L.H);
    x1 = first.x;
    x2 = second.x;
  }
  L.tip1 = first;
  L.tip2 = second;
}

void LinearDimensionLayout::SetTextRotation() {
  if (!tih && !given) d.textRotation = r;
}

void LinearDimensionLayout::FormatText() {
  narrow.clear();
  {
    KvDimTextVariables variables(database);
    FormatDimensionText(d, &narrow, L.M, nullptr, true, t);
  }
  text = KvDimText::FromAnsi(narrow);
  d.measurement = L.M;
  blank = narrow.empty() || narrow == " ";
}

// The text box, turned by the text rotation and plain, with the gap on both sides.
void LinearDimensionLayout::MeasureTextBox() {
  const QyDbObjectId style = TextStyleFor(t, database);
  double w0 = 0, h0 = 0;
  builder.MeasureText(text, h, d.textRotation, style, w0, h0);
  L.turnW = 2 * std::fabs(g) + w0;
  L.turnH = 2 * std::fabs(g) + h0;
  builder.MeasureText(text, h, 0, style, w0, h0);
  L.boxW = 2 * std::fabs(g) + w0;
  L.boxH = 2 * std::fabs(g) + h0;
}

// The text position in the frame.
void LinearDimensionLayout::PlaceTextOnFrame() {
  atUser = dragMode == kDimTextDragged || userJust || (d.typeFlags & kDimTextAtUserPosition) != 0;
  dragged = !noDrag && tmove != kDimMoveLineWithText;
  if (dragged) {
    L.text = {L.W, L.J};
  } else {
    const double middle = Middle();
    const bool origin0 = Zero(d.textPosition.x) && Zero(d.textPosition.y);
    L.text = {atUser && !origin0 ? L.W : middle, L.I};
  }
}

// The angle of the box on the line at x.
double LinearDimensionLayout::LineAngle(double x) const {
  if (given) return d.textRotation - r;
  const bool inside = x >= x1 && x <= x2;
  return inside ? (tih ? r : 0.0) : (toh ? r : 0.0);
}

// The crossings of the text box with the dimension line; the covered length.
double LinearDimensionLayout::Cross() {
  const double angle = tih ? LineAngle(L.text.x) : (given ? d.textRotation - r : 0.0);
  L.crosses = BoxCrossings(L.text, L.boxW, L.boxH, angle, L.I, L.c1, L.c2);
  if (!L.crosses) L.c1 = L.c2 = L.text.x;
  return L.c2 - L.c1;
}

// The parts of the dimension line, open where the text stands.
void LinearDimensionLayout::Split() {
  L.part1s = first;
  L.part2s = second;
  if (!L.crosses) {
    L.part1e = second;
    L.part2Separate = false;
    return;
  }
  L.part2Separate = true;
  if (L.c1 < x1 && L.c2 < x1) {
    L.part1e = first;
    L.part2e = second;
  } else if (blank) {
    L.part1e = {L.c2, L.I};
    L.part2e = {L.c1, L.I};
  } else {
    L.part1e = {L.c1, L.I};
    L.part2e = {L.c2, L.I};
  }
}

// Justification along the line.
void LinearDimensionLayout::Justify() {
  if (NextToExtension() && !(dragMode == kDimTextDragged && upt) && !dragged) {
    Cross();
    if (2 * a < L.M || !tih) {
      if (just == kDimJustNextToExtension1)
        L.text.x += x1 - L.c1;
      else
        L.text.x += x2 - L.c2;
    } else {
      L.text.x = just == kDimJustNextToExtension1 ? -a : x2 + a;
    }
  }
}

void LinearDimensionLayout::SplitAtText() {
  w = Cross();
  Split();
  corrected = false;
  nearSide = false;
  w1 = L.text.x - L.c1;
}

// Whether arrows and text go inside the extension lines.
void LinearDimensionLayout::DecideFit() {
  if (L.M > 2 * a + w) {
    L.arrowsInside = L.textInside = true;
  } else if (((tad == kDimTadOutside || tih) && fit != kDimFitTextFirst) || L.M <= w) {
    if (L.M <= 2.5 * a || NextToExtension()) {
      L.arrowsInside = L.textInside = false;
    } else if (tix || (fit > kDimFitArrowsFirst && w < L.M)) {
      L.arrowsInside = false;
      L.textInside = true;
    } else {
      L.arrowsInside = true;
      L.textInside = false;
    }
  } else {
    L.arrowsInside = false;
    L.textInside = true;
  }
}

// A user-positioned or justified text is corrected once.
void LinearDimensionLayout::CorrectUserText() {
  if (!(atUser || NextToExtension())) return;
  const double nearC = L.flip ? L.c2 : L.c1;
  const double farC = L.flip ? L.c1 : L.c2;
  const bool fitOutside = !L.textInside;
  double x = L.text.x;
  bool inside = L.textInside;
  bool moved = false;
  if (nearC > x1) {
    if (farC < x2) {
      inside = true;
    } else if (x < x2) {
      moved = true;
      if (fitOutside) {
        x = x2 / 2;
        inside = true;
      } else {
        x = x2 - (1.25 * a + w1);
        inside = true;  // just past the arrowhead, still between the lines
      }
    } else {
      inside = false;
      if (!(nearC > x2 + a)) {
        moved = true;
        x = toh && !Zero(r) ? x2 + a + L.turnW / 2 : x2 + a + w1;
      }
    }
  } else {
    nearSide = true;
    if (x > x1 + 1e-11) {
      moved = true;
      if (fitOutside) {
        x = x2 / 2;
        inside = true;
      } else {
        x = 1.25 * a + w1;
        inside = true;  // just past the arrowhead, still between the lines
      }
    } else if (Zero(x - x1)) {
      moved = true;
      x = x2 + a + w1;
      inside = false;
    } else {
      inside = false;
      if (!(L.c2 < -a)) {
        moved = true;
        x = toh && !Zero(r) ? -(L.turnW / 2 + a) : -(a + w1);
      }
    }
  }
  L.textInside = inside;
  corrected = !inside;
  if (moved) {
    L.text.x = x;
    w = Cross();
    Split();
  }
}

bool LinearDimensionLayout::Lifted() const {
  return (tad == kDimTadAbove || v > 0 || (tad != kDimTadCentred && Zero(r))) && (!tih || Zero(r));
}

// The text moves on its own: the line opens only where the text stands on it.
void LinearDimensionLayout::FollowDraggedText() {
  const bool onLine = L.crosses && L.text.x > x1 && L.text.x < x2;
  if (onLine) {
    if (L.M < 2.5 * a || L.c1 - a < x1 || L.c2 + a > x2) {
      L.arrowsInside = false;
    } else {
      L.arrowsInside = true;
      const bool whole = (d.typeFlags & kDimTextAtUserPosition) == 0 &&
                         (Lifted() || OverExtension() ||
                          ((tad == kDimTadOutside || tad == kDimTadAwayFromPoints) &&
                           std::fabs(d.textRotation) > 1e-11));
      if (whole) {
        L.part1e = second;
        L.part2Separate = false;
      }
    }
  } else if (L.M < 2.5 * a) {
    L.arrowsInside = false;
  } else {
    L.arrowsInside = true;
    L.part1e = second;
    L.part2Separate = false;
    if (tmove == kDimMoveTextWithLeader) {
      const double mid = Middle();
      const double sx = L.text.x < mid ? 1 : -1;
      const double sy = L.text.y < L.I ? 1 : -1;
      L.leaderS = {mid, L.I};
      L.leaderE = {L.text.x + sx * L.boxW / 2, L.text.y + sy * L.boxH / 2};
      L.leaderDrawn = true;
      L.landingE = {L.leaderE.x - sx * (tad != kDimTadCentred ? L.boxW : std::fabs(g)),
                    L.leaderE.y};
      L.landingDrawn = true;
      L.onLeader = true;
    }
  }
  if (!L.arrowsInside) {
    L.part1s = first;
    L.part2s = second;
    L.part1e = {first.x - 2 * a, L.I};
    L.part2e = {second.x + 2 * a, L.I};
    L.part1s.x -= L.tick1 ? 0 : a;
    L.part2s.x += L.tick2 ? 0 : a;
    L.part2Separate = true;
  } else {
    // Arrows inside: they fill the ends, ticks reach past them.
    L.part1s.x = L.tick1 ? first.x - dle : first.x + a;
    L.part2s.x = L.tick2 ? second.x + dle : second.x - a;
    if (!L.part2Separate) L.part1e = L.part2s;
  }
}

// A text counted inside but standing beyond an extension line goes outside; one over an
// extension line counts as inside.
void LinearDimensionLayout::SettleFitPlacement() {
  if (L.textInside && (L.text.x < x1 || L.text.x > x2)) {
    L.arrowsInside = true;
    L.textInside = false;
  } else if (!L.textInside && L.arrowsInside && OverExtension()) {
    L.textInside = true;
  }
}

// Horizontal text beside a turned line: a landing across to the text, leaving from the outer
// end `stub` of the line on the text's side; the whole dimension line moves across to where the
// landing leaves it.
void LinearDimensionLayout::LandHorizontalText(P& stub) {
  double phi;
  if (!L.flip) {
    if ((r > 0 && r <= 1.5707963267948966) || Zero(r) || r >= 4.712388980385)
      phi = nearSide ? 2 * std::numbers::pi - r : std::numbers::pi - r;
    else
      phi = nearSide ? std::numbers::pi - r : 2 * std::numbers::pi - r;
  } else {
    phi = nearSide ? r : r + std::numbers::pi;
  }
  phi = NormalizedAngle(phi);
  P G = stub;
  if (!corrected) {
    const double len = tad == kDimTadCentred && v == 0 ? a : L.boxW;
    const P end{G.x + len * std::cos(phi + std::numbers::pi),
                G.y + len * std::sin(phi + std::numbers::pi)};
    L.leaderE = G;
    L.landingE = end;
    if (tad == kDimTadCentred && v == 0)
      L.text = {end.x + (L.boxW / 2) * std::cos(phi + std::numbers::pi),
                end.y + (L.boxW / 2) * std::sin(phi + std::numbers::pi)};
    else
      L.text = {(G.x + end.x) / 2, (G.y + end.y) / 2};
  } else {
    G = {L.text.x + (L.boxW / 2 + a) * std::cos(phi), L.text.y + (L.boxW / 2 + a) * std::sin(phi)};
    L.leaderE = G;
    L.landingE = {L.text.x + (L.boxW / 2) * std::cos(phi), L.text.y + (L.boxW / 2) * std::sin(phi)};
  }
  // The line moves first and its outer end goes to G after, so that the end meets the
  // landing instead of being moved twice.
  const double dy = G.y - L.I;
  for (P* p :
       {&L.part1s, &L.part1e, &L.part2s, &L.part2e, &L.insideS, &L.insideE, &L.tip1, &L.tip2})
    p->y += dy;
  stub = G;
  L.I = G.y;
  L.ext1e.y = G.y + e;
  L.ext2e.y = G.y + ep;
  L.landingDrawn = !Zero(phi) && !OverExtension();
}

// A text on a DIMFIT 4 leader: the leader leaves the dimension line at x = from, steep for
// aligned text and upright for horizontal text, and a landing of the gap (one box width
// under a lifted text) leads to the text. A corrected horizontal text keeps its place.
void LinearDimensionLayout::HangOnLeader(double from) {
  const double length = (t.Real(kDIMEXE) + t.Real(kDIMDLI) + t.Real(kDIMEXO)) * scale;
  const double angle = toh ? kHalfPi : 1.3089969389958334;
  L.leaderS = {from, L.I};
  L.leaderE = {from + length * std::cos(angle), L.I + length * std::sin(angle)};
  L.leaderDrawn = true;
  L.onLeader = true;
  if (toh && corrected) return;
  const double landing = tad == kDimTadCentred ? std::fabs(g) : L.boxW;
  double dir = 0;
  if (toh) {
    if (nearSide)
      dir = std::numbers::pi / 2;
    else if ((r > 3.1415925535897933 && !L.flip) || (r <= 3.1415925535897933 && L.flip) ||
             std::fabs(r) < 1e-7 || std::fabs(r - std::numbers::pi) < 1e-7)
      dir = 0;
    else
      dir = std::numbers::pi;
  }
  L.landingE = {L.leaderE.x + landing * std::cos(dir), L.leaderE.y + landing * std::sin(dir)};
  L.landingDrawn = true;
  if (tad == kDimTadCentred)
    L.text = {L.landingE.x + (L.boxW / 2) * std::cos(dir),
              L.landingE.y + (L.boxW / 2) * std::sin(dir)};
  else
    L.text = {L.leaderE.x + (L.boxW / 2) * std::cos(dir),
              L.leaderE.y + (L.boxW / 2) * std::sin(dir)};
  if (toh && tad != kDimTadCentred) L.text.y += L.boxH / 2 + (g < 0 ? std::fabs(g) : 0);
}

// Stubs outside the extension lines; the inner line kept aside.
void LinearDimensionLayout::PlaceArrowsOutside() {
  L.insideS = first;
  L.insideE = second;
  const bool leftOfFirst = L.text.x < x1;
  P s1 = first, s2 = second;
  s1.x -= L.tick1 ? 0 : a;
  s2.x += L.tick2 ? 0 : a;
  L.part1s = s1;
  L.part1e = {s1.x - (L.tick1 ? dle : a), L.I};
  L.part2s = s2;
  L.part2e = {s2.x + (L.tick2 ? dle : a), L.I};
  if (leftOfFirst) std::swap(L.part1s, L.part2s), std::swap(L.part1e, L.part2e);
  L.part2Separate = true;
  L.insideDrawn =
      t.Int(kDIMTOFL) != 0 || (L.textInside && fit != kDimFitTextFirst && fit != kDimFitBest);
  if (L.insideDrawn && L.textInside && L.crosses && !Lifted() && !blank) {
    // The inside line opens under a text that stands on it.
    L.insideE = {std::max(L.c1, x1), L.I};
    L.insideS2 = {std::min(L.c2, x2), L.I};
    L.insideE2 = second;
    L.insideDrawn = L.c1 > x1;
    L.inside2Drawn = L.c2 < x2;
  }
  if (t.Int(kDIMSOXD) != 0 && (L.textInside || tix)) L.suppressed = true;
}

void LinearDimensionLayout::PlaceArrowsAndTextInside() {
  L.part1s = first;
  L.part2s = second;
  if (!L.tick1 && !L.tick2) {
    // The arrowheads fill the ends.
    L.part1s.x += a;
    L.part2s.x -= a;
  } else {
    if (L.tick1) L.part1s.x -= dle;
    if (L.tick2) L.part2s.x += dle;
  }
  const bool whole = Lifted() || OverExtension() ||
                     (tad == kDimTadAbove && std::fabs(r - 3.1415926535) <= 1e-9) ||
                     tad == kDimTadOutside || tad == kDimTadAwayFromPoints;
  if (whole || !L.crosses) {
    L.part1e = L.part2s;
    L.part2Separate = false;
  }
  if ((tad == kDimTadOutside || tad == kDimTadAwayFromPoints) && !given) {
    // Lift the text clear of the line by its highest corner.
    const double angle = tih ? -r : 0.0;
    const double cs = std::cos(angle), sn = std::sin(angle);
    double top = 0;
    for (double sx : {-0.5, 0.5})
      for (double sy : {-0.5, 0.5}) top = std::max(top, sx * L.boxW * sn + sy * L.boxH * cs);
    double s = top + std::fabs(g);
    if (tad == kDimTadAwayFromPoints && kind == kDimAligned) {
      const bool left = Zero(d.xLine2Point.x - d.xLine1Point.x) ? d.xLine2Point.y < d.xLine1Point.y
                                                                : d.xLine2Point.x < d.xLine1Point.x;
      if (left) s = -s;
    }
    if (L.flip) s = -s;
    L.text.y += s;
  }
  if (!given && !OverExtension()) d.textRotation = tih ? 0 : r;
}

void LinearDimensionLayout::PlaceTextOutsideArrowsInside() {
  L.part1s = first;
  L.part1e = second;
  L.part2Separate = false;
  if (L.tick1 || L.tick2) {
    L.part1s.x -= dle;
  } else {
    // The arrowheads fill both ends.
    L.part1s.x += a;
    L.part1e.x -= a;
  }
  // The extension of the line toward the text, from the extension line on its side.
  const double mid = Middle();
  const bool textLeft = L.text.x < mid;
  const bool onLeader = fit == kDimFitTextOnLeader;
  const double reach = L.tick1 || L.tick2 ? dle : (onLeader ? 0 : a);
  // A text not on a leader and lifted off the line (or set off by DIMTVP) stands on the
  // extension, lengthened under it by one box width.
  const bool lengthen = (tad != kDimTadCentred || v != 0) && !onLeader;
  if (onLeader) {
    const P& end = textLeft ? first : second;
    L.insideS = end;
    L.insideE = {end.x + (textLeft ? -reach : reach), L.I};
    L.insideDrawn = reach > 0;
    // Aligned text leaves from the middle of the line between the arrowheads (which reaches
    // past extension line 1 at a tick end), horizontal text from the middle between the
    // extension lines.
    HangOnLeader(toh ? mid : L.part1s.x + (L.part1e.x - L.part1s.x) / 2);
  } else if (!corrected) {
    const double dir = textLeft ? -1 : 1;
    const P& end = textLeft ? first : second;
    L.insideS = end;
    L.insideE = {end.x + dir * reach, L.I};
    L.text.x = L.insideE.x + dir * L.boxW / 2;
    // Horizontal text beside a turned line hangs on its landing instead (below).
    if (lengthen && (!toh || Zero(r))) L.insideE.x += dir * L.boxW;
    L.insideDrawn = reach > 0;
  } else {
    // Away from the tip on the text's side of the correction: the first on the near side.
    const P& tip = nearSide ? first : second;
    const double away = L.text.x < tip.x ? -1 : 1;
    const double least = a + L.boxW / 2;
    if (!L.tick1 && !L.tick2 && !toh) {
      if (std::fabs(L.text.x - tip.x) < least) L.text.x = tip.x + away * least;
    }
    L.insideS = tip;
    L.insideE = {L.text.x - away * L.boxW / 2, L.I};
    L.insideDrawn = true;
  }
  // Horizontal text beside a turned line hangs on a landing as it does beside stubs.
  if (toh && !Zero(r) && !onLeader) {
    LandHorizontalText(L.insideE);
    L.insideDrawn = true;
    // Half a turn round, the outer end then moves on by one box width under a lifted text.
    if (lengthen && Zero(r - std::numbers::pi)) L.insideE.x += nearSide ? -L.boxW : L.boxW;
  }
  if (!given) d.textRotation = toh ? 0 : r;
}

// A text outside placed by default.
void LinearDimensionLayout::PlaceOutsideText() {
  if (L.textInside || L.arrowsInside || tix) return;
  P& stub = L.part2e;  // the outer end of the second stub
  const bool setOff = tad != kDimTadCentred || v != 0;
  if (fit == kDimFitTextOnLeader) {
    L.insideDrawn = true;
    L.insideS = first;
    L.insideE = second;
    HangOnLeader(Middle());
  } else if (!toh || Zero(r)) {
    if (!corrected) {
      const bool left = stub.x < x1;
      const double dir = left ? -1 : 1;
      if (setOff) stub.x += dir * L.boxW;
      L.text.x = stub.x + dir * (setOff ? -L.boxW / 2 : L.boxW / 2);
    } else {
      // A text moved off extension line 1 to beyond the second end: the stub there starts
      // one arrow further out, so that it keeps its length up to the text.
      if (L.text.x >= x1 - 1e-11 && !L.flip && nearSide) L.part2s.x += a;
      if (tad != kDimTadCentred)
        stub.x = L.text.x + (nearSide ? -L.boxW / 2 : L.boxW / 2);
      else
        stub.x = L.text.x < x1 ? L.text.x + w1 : L.text.x - w1;
    }
    L.text.y = L.I;
  } else {
    LandHorizontalText(stub);
  }
  // (At rotation 0 the stub was lengthened under the text above already.)
  if (setOff && Zero(r - std::numbers::pi) && toh && fit != kDimFitTextOnLeader)
    stub.x += nearSide ? -L.boxW : L.boxW;
  if (!given) d.textRotation = toh ? 0 : r;
}

// Vertical text position, worked out on the real side of the line and turned into the frame's
// (mirrored) side.
void LinearDimensionLayout::RaiseText() {
  const bool horizontal = (tih && !L.arrowsInside) || (toh && L.arrowsInside && !L.textInside);
  bool raise = (tad != kDimTadCentred && !(!L.arrowsInside && tih && std::fabs(r) > 1e-9 &&
                                           std::fabs(r - 3.1415926535) > 1e-9)) ||
               (v > 0 && (L.arrowsInside || !tih));
  if (L.onLeader) raise = false;
  // DIMTAD 2 and 3 have already lifted the text clear of the line.
  if (L.textInside && L.arrowsInside && (tad == kDimTadOutside || tad == kDimTadAwayFromPoints) &&
      !given)
    raise = false;
  if (!raise || L.onLeader) return;
  double off = L.boxH / 2 + (g < 0 ? std::fabs(g) : 0);
  double sign = 1;
  if (horizontal) {
    if (v != 0 && tad == kDimTadCentred) off += v;
    if ((L.flip && tad == kDimTadOutside) ||
        (tad == kDimTadCentred && r > 1.570796326805 && r < 4.712388980395))
      sign = -1;
    // Straight up in the text's own (horizontal) frame.
    const double lx = sign * off * L.uy, ly = sign * off * L.ux;
    L.text.x += lx;
    L.text.y += L.flip ? -ly : ly;
  } else {
    if (r <= 1.570796326805 || r >= 4.712388980395)
      sign = (tad == kDimTadOutside && L.flip) ? -1 : 1;
    else
      sign = (tad == kDimTadOutside && !L.flip) ? 1 : -1;
    if (tad == kDimTadCentred) off += v;
    const double target = L.I + (L.flip ? -sign : sign) * off;
    if (std::fabs(L.text.y - target) > 1e-11) L.text.y = target;
  }
}

// Text over an extension line.
void LinearDimensionLayout::PlaceOverExtensionLine() {
  if (!OverExtension() || dragMode == kDimTextDragged || (upt && NextToExtension())) return;
  if (just == kDimJustOverExtension1) {
    L.text = {0, L.ext1e.y + L.turnW / 2};
  } else {
    const double sign = L.ext2e.y < L.ext2s.y ? -1 : 1;
    L.text = {x2, L.ext2e.y + sign * L.turnW / 2};
  }
  d.textRotation = Zero(r) ? 1.570796326795 : r - 1.570796326795;
}

// Aligned text is turned to read from below or from the right.
void LinearDimensionLayout::MakeReadable() {
  emitted = d.textRotation;
  if (Zero(d.textRotation - r)) {
    const bool keep = (tih && !L.arrowsInside) || (toh && L.arrowsInside && !L.textInside);
    emitted = r;
    if (!keep && r > 1.570796326805 && r < 4.712388980395) emitted = r - std::numbers::pi;
  }
}

// An extension point dragged keeps a user-positioned text where it was.
void LinearDimensionLayout::KeepDraggedText() {
  if ((dragMode == kDimExtension1Dragged || dragMode == kDimExtension2Dragged) &&
      (d.typeFlags & kDimTextAtUserPosition) != 0)
    L.text = {L.W, L.J};
}

void LinearDimensionLayout::WriteBack() {
  if (firstBuild == 0) {
    const double yI = L.flip ? -L.I : L.I;
    d.defPoint = QyGePoint3d(L.origin.x + x2 * L.ux - yI * L.uy, L.origin.y + x2 * L.uy + yI * L.ux,
                             L.origin.z);
  } else if (kind != kDimRotated) {
    d.rotation = rotationBefore;
    d.textRotation = ownTextRotation;
  }
}

int LayOutLinearDimension(MakeDimensions& builder, DimensionDescription& d, int16_t firstBuild,
                          KvDimVarTable& t, QyDbDatabase* database) {
  return LinearDimensionLayout(builder, d, firstBuild, t, database).Run();
}
