/*
 * Readability, placement and framing helpers for dimension text, plus the copying of dimension
 * variables into plain values. The functions keep no state; entities leave only through the host
 * passed to the text frame. Angles are in radians, and the tests reduce them by remainder before
 * comparing, with non-finite input answered by false or 0.
 */
#include "cadapi/dimension/KvDimGeometryRules.h"

#include <cmath>
#include <numbers>

#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/dimension/KvDimGeometry.h"

// Each default in the struct is overwritten here, so a new field needs its own line. Lengths are
// copied without DIMSCALE, which travels beside them in scale.
DimGeometryVars DimGeometryVarsFrom(const KvDimVarTable& table) {
  DimGeometryVars v;
  v.scale = table.Real(kDIMSCALE);
  v.asz = table.Real(kDIMASZ);
  v.exo = table.Real(kDIMEXO);
  v.exe = table.Real(kDIMEXE);
  v.gap = table.Real(kDIMGAP);
  v.txt = table.Real(kDIMTXT);
  v.cen = table.Real(kDIMCEN);
  v.tad = table.Int(kDIMTAD);
  v.tih = table.Int(kDIMTIH);
  v.toh = table.Int(kDIMTOH);
  v.tofl = table.Int(kDIMTOFL);
  v.fit = table.Int(kDIMFIT);
  v.tmove = table.Int(kDIMTMOVE);
  v.just = table.Int(kDIMJUST);
  v.sd1 = table.Int(kDIMSD1);
  v.sd2 = table.Int(kDIMSD2);
  v.se1 = table.Int(kDIMSE1);
  v.se2 = table.Int(kDIMSE2);
  v.clrd = table.Int(kDIMCLRD);
  v.clre = table.Int(kDIMCLRE);
  v.clrt = table.Int(kDIMCLRT);
  v.lwd = table.Int(kDIMLWD);
  v.lwe = table.Int(kDIMLWE);
  return v;
}

namespace KvDimRules {

bool IsTextUpsideDown(double angle) {
  if (!std::isfinite(angle)) return false;
  // Into one turn by the remainder: stepping a turn at a time never ends for a huge angle,
  // whose turns are coarser than a turn.
  double a = std::fmod(angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  // kQuarter lies just above pi/2 and kThreeQuarter just above 3 pi/2, so text running straight up
  // is kept while text running straight down counts as upside down.
  return a > kQuarter && a < kThreeQuarter;
}

bool IsSteepAngle(double angle) {
  if (!std::isfinite(angle)) return false;
  double a = angle;
  if (a > std::numbers::pi) {
    // Half turns off by the remainder, into (0, pi] as the half turns one at a time would.
    a = std::fmod(a, std::numbers::pi);
    if (a == 0) a = std::numbers::pi;
  }
  // Folds the direction about the horizontal: 170 degrees becomes -10 and is not steep, while 200
  // was first cut to 20 and is.
  if (a > std::numbers::pi / 2) a -= std::numbers::pi;
  return !(std::fabs(a) < 0.2617993877991494);
}

double AutoTextRotation(double userRotation, bool horizontal, double direction) {
  // A user rotation wins even when it reads upside down.
  if (userRotation != 0) return userRotation;
  if (horizontal) return 0;
  // The sum is not reduced: a direction of pi gives 2 pi.
  return IsTextUpsideDown(direction) ? direction + std::numbers::pi : direction;
}

bool PointInTextBox(double width, double height, const QyGePoint3d& centre, double rotation,
                    const QyGePoint3d& point) {
  double c = std::cos(rotation), s = std::sin(rotation);
  // Near-axis rotations are made exact, so that rounding in the sine or cosine does not push a
  // point on an edge outside.
  if (std::fabs(s) < 1e-7) s = 0, c = c < 0 ? -1 : 1;
  if (std::fabs(c) < 1e-7) c = 0, s = s < 0 ? -1 : 1;
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  // The offset is turned back into the box's own axes. With a 4 by 2 box turned by pi/2, (0,1.5)
  // becomes lx 1.5 and is inside; (1.5,0) becomes ly -1.5 and is outside.
  const double lx = dx * c + dy * s, ly = dy * c - dx * s;
  return std::fabs(lx) <= width / 2 && std::fabs(ly) <= height / 2;
}

bool AddTextFrame(DimGeometryHost& host, const DimGeometryVars& vars, const QyGePoint3d& centre,
                  double width, double height, double rotation) {
  const double c = std::cos(rotation), s = std::sin(rotation);
  const double hw = width / 2, hh = height / 2;
  // Order is lower left, lower right, upper left, upper right; the index pairs below rely on it to
  // draw sides and not diagonals.
  const double local[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
  QyGePoint3d corner[4];
  for (int i = 0; i < 4; ++i)
    corner[i] = QyGePoint3d(centre.x + local[i][0] * c - local[i][1] * s,
                            centre.y + local[i][0] * s + local[i][1] * c, centre.z);
  const int pairs[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
  // Stops at the first refusal; lines already handed to the host are not taken back.
  for (const auto& pair : pairs)
    if (!host.AddLine(vars.clrd, vars.lwd, corner[pair[0]], corner[pair[1]])) return false;
  return true;
}

double NormalizeAngle(double angle) {
  if (!std::isfinite(angle)) return 0;
  double a = std::fmod(angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  // A tiny negative remainder such as -1e-20 plus a turn rounds to exactly 2 pi, which the
  // half-open range excludes.
  if (a >= kTwoPi) a = 0;
  return a;
}

QyGePoint3d Polar(const QyGePoint3d& base, double angle, double distance) {
  return QyGePoint3d(base.x + distance * std::cos(angle), base.y + distance * std::sin(angle),
                     base.z);
}

double Direction(const QyGePoint3d& from, const QyGePoint3d& to) {
  const double a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  // Points closer than about 1e-11 in both x and y also give 0, so that result alone does not
  // prove a direction along x.
  return KvDim::AngleOfTwoPoints(a, b);
}

}  // namespace KvDimRules
