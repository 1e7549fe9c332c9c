// The SHX shape interpreter: turns the bytes of one definition into stroke records.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/fonts/KvShxFile.h"

namespace {

int32_t Trunc(double value) { return KvShxFile::TruncateToInt(value); }

// The 16 directions of a vector byte.
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

double Radians(double degrees) { return degrees * KvBase::kPIDiv180; }

// The number of a subshape named by 0 (code 7): two more bytes in a big font, one more
// otherwise (a unifont names the subshape by one more byte; shape files consume the same 3 bytes
// and are read the same way). False when the definition ends first.
bool SubshapeNumber(const unsigned char* bytes, int length, KvShxFile::ShxFileFormat format,
                    int& pos, unsigned& number) {
  if (format == KvShxFile::kBigfontFormat) {
    if (pos + 2 > length) return false;
    number = unsigned(bytes[pos]) << 8 | bytes[pos + 1];
    pos += 2;
    return true;
  }
  if (pos + 1 > length) return false;
  number = bytes[pos++];
  return true;
}

}  // namespace

// The state of one shape's generation; the pen position itself is the file's, shared with the
// subshapes that the shape calls.
struct KvShxFile::ShapeRun {
  explicit ShapeRun(stuShxPline*& list) : plines(list) {}

  stuShxPline*& plines;
  double scale = 1.0;
  bool penDown = true;
  bool verticalOnly = false;
  // The pending pen-down polyline.
  int32_t x[kMaxShapePoints];
  int32_t y[kMaxShapePoints];
  int count = 0;
  double minX = 0.0;
  double maxX = 0.0;
  std::vector<std::pair<double, double>> stack;

  void Widen(double value) {
    minX = std::min(minX, value);
    maxX = std::max(maxX, value);
  }
  // Writes the pending polyline out as a record when it holds a stroke, and empties it.
  void Flush() {
    if (count >= 2) KvShxFile::PrependRecord(plines, 0, uint32_t(count), x, y);
    count = 0;
  }
  // The pending polyline becomes the single point at the pen position.
  void Reseed(double penX, double penY) {
    x[0] = Trunc(penX);
    y[0] = Trunc(penY);
    count = 1;
    Widen(penX);
  }
  // Adds the pen position to the pending polyline. A run longer than the buffer goes on in
  // a new record that starts at the last point written, so the stroke stays joined.
  void Append(double penX, double penY) {
    if (count >= kMaxShapePoints) {
      const int32_t lastX = x[count - 1];
      const int32_t lastY = y[count - 1];
      Flush();
      x[0] = lastX;
      y[0] = lastY;
      count = 1;
    }
    x[count] = Trunc(penX);
    y[count] = Trunc(penY);
    ++count;
    Widen(penX);
  }
};

bool KvShxFile::RealGenShape(const unsigned char* bytes, const stuShxIndex& index, int& width,
                             bool keepPosition, double scale, ShxFileFormat format,
                             stuShxPline*& plines, int& extent) {
  if (!keepPosition) {
    m_penX = 0.0;
    m_penY = 0.0;
  }
  if (m_depth == 0) m_subshapeCalls = 0;
  ShapeRun run(plines);
  run.scale = scale;
  run.Reseed(m_penX, m_penY);

  const int length = std::min<int>(index.length, kMaxShapeBytes);
  int pos = 0;
  while (pos < length && bytes[pos] != 0)  // the name
    ++pos;
  ++pos;

  // Every operand is read within the definition; a command cut short ends the shape.
  auto take = [&](int n) { return pos + n <= length; };

  bool cut = false;
  while (!cut && pos < length && bytes[pos] != 0) {
    const unsigned char op = bytes[pos++];
    // A command after the vertical-only prefix is consumed and has no effect: text is
    // laid out horizontally. The no-op 0x0F leaves the prefix pending.
    const bool skip = run.verticalOnly && op != 0x0F;
    if (skip) run.verticalOnly = false;

    if (op >= 0x10) {
      if (!skip) {
        const int len = op >> 4;
        const int dir = op & 0x0F;
        MoveBy(run, len * kDirX[dir] * run.scale, len * kDirY[dir] * run.scale);
      }
      continue;
    }
    switch (op) {
      case 0x01:
        if (!skip && !run.penDown) {
          run.penDown = true;
          run.Reseed(m_penX, m_penY);
        }
        break;
      case 0x02:
        if (!skip && run.penDown) {
          run.Flush();
          run.penDown = false;
        }
        break;
      case 0x03:
      case 0x04: {
        if (!take(1)) {
          cut = true;
          break;
        }
        const double n = bytes[pos++];
        if (skip) break;
        if (op == 0x04)
          run.scale *= n;
        else if (!KvT::IsZero(n, 1e-6))
          run.scale /= n;
        break;
      }
      case 0x05:
        if (!skip) run.stack.emplace_back(m_penX, m_penY);
        break;
      case 0x06:
        if (!skip && !run.stack.empty()) {
          m_penX = run.stack.back().first;
          m_penY = run.stack.back().second;
          run.stack.pop_back();
          if (run.penDown) {
            run.Flush();
            run.Reseed(m_penX, m_penY);
          }
        }
        break;
      case 0x07: {
        if (!take(1)) {
          cut = true;
          break;
        }
        unsigned number = bytes[pos++];
        if (number == 0 && !SubshapeNumber(bytes, length, format, pos, number)) {
          cut = true;
          break;
        }
        if (!skip) Subshape(run, static_cast<unsigned short>(number), width, plines, extent);
        break;
      }
      case 0x08: {
        if (!take(2)) {
          cut = true;
          break;
        }
        const double dx = static_cast<signed char>(bytes[pos]);
        const double dy = static_cast<signed char>(bytes[pos + 1]);
        pos += 2;
        if (!skip) MoveBy(run, dx * run.scale, dy * run.scale);
        break;
      }
      case 0x09:
        cut = !Displacements(run, bytes, length, pos, skip);
        break;
      case 0x0A: {
        if (!take(2)) {
          cut = true;
          break;
        }
        const unsigned char* operands = bytes + pos;
        pos += 2;
        if (!skip) OctantArc(run, operands);
        break;
      }
      case 0x0B: {
        if (!take(5)) {
          cut = true;
          break;
        }
        const unsigned char* operands = bytes + pos;
        pos += 5;
        if (!skip) FractionalArc(run, operands);
        break;
      }
      case 0x0C:
      case 0x0D:
        cut = !Bulges(run, op, bytes, length, pos, skip);
        break;
      case 0x0E:
        if (!skip) run.verticalOnly = true;
        break;
      case 0x0F:
      default:
        break;
    }
  }

  width = format == kBigfontFormat ? 2 * m_ascend : Trunc(m_penX);
  extent = Trunc(run.maxX - run.minX);
  if (run.penDown) run.Flush();
  return true;
}

void KvShxFile::MoveBy(ShapeRun& run, double dx, double dy) {
  m_penX += dx;
  m_penY += dy;
  if (run.penDown) run.Append(m_penX, m_penY);
}

// The displacements of code 9, up to the pair 0, 0; false when the definition ends first.
bool KvShxFile::Displacements(ShapeRun& run, const unsigned char* bytes, int length, int& pos,
                              bool skip) {
  for (;;) {
    if (pos + 2 > length) return false;
    const signed char dx = static_cast<signed char>(bytes[pos]);
    const signed char dy = static_cast<signed char>(bytes[pos + 1]);
    pos += 2;
    if (dx == 0 && dy == 0) return true;
    if (!skip) MoveBy(run, dx * run.scale, dy * run.scale);
  }
}

// One bulge arc (code 12) or a list of them up to the pair 0, 0 (code 13); false when the
// definition ends first.
bool KvShxFile::Bulges(ShapeRun& run, unsigned char op, const unsigned char* bytes, int length,
                       int& pos, bool skip) {
  for (;;) {
    if (pos + 2 > length) return false;
    const signed char dx = static_cast<signed char>(bytes[pos]);
    const signed char dy = static_cast<signed char>(bytes[pos + 1]);
    pos += 2;
    // A list of bulge arcs ends with the pair 0, 0, which has no bulge byte.
    if (op == 0x0D && dx == 0 && dy == 0) break;
    if (pos + 1 > length) return false;
    const signed char bulge = static_cast<signed char>(bytes[pos++]);
    if (!skip) {
      if (bulge == 0 || (dx == 0 && dy == 0)) {
        // A straight move; a bulge over no displacement is a zero move.
        MoveBy(run, dx * run.scale, dy * run.scale);
      } else {
        BulgeArc(run, dx, dy, bulge);
      }
    }
    if (op == 0x0C) break;
  }
  return true;
}

// An arc of whole octants (code 10): the radius, then the sign, start octant and count.
void KvShxFile::OctantArc(ShapeRun& run, const unsigned char* operands) {
  const double r = operands[0];
  const unsigned s = operands[1];
  const bool clockwise = (s & 0x80) != 0;
  const int octant = (s >> 4) & 0x07;
  const int octants = s & 0x0F;
  double sweep = octants == 0 ? 360.0 : 45.0 * octants;
  if (clockwise) sweep = -sweep;
  const double radius = r * run.scale;
  const double a0 = 45.0 * octant;
  const double centreX = m_penX - radius * std::cos(Radians(a0));
  const double centreY = m_penY - radius * std::sin(Radians(a0));
  RunArc(run, centreX, centreY, radius, a0, a0 + sweep, clockwise);
}

// An arc that starts and ends within octants (code 11): the start and end offsets, the radius
// in two bytes, then the sign, start octant and count.
void KvShxFile::FractionalArc(ShapeRun& run, const unsigned char* operands) {
  const double startOffset = operands[0];
  const double endOffset = operands[1];
  const double radius = (operands[2] * 256.0 + operands[3]) * run.scale;
  const unsigned s = operands[4];
  const bool clockwise = (s & 0x80) != 0;
  const int octant = (s >> 4) & 0x07;
  const int octants = s & 0x07;
  double sweep;
  if (octants == 0)
    sweep = 315.0;
  else
    sweep = endOffset != 0 ? (octants - 1) * 45.0 : octants * 45.0;
  double a0, a1;
  if (!clockwise) {
    a0 = 45.0 * octant + startOffset * 45.0 / 256.0;
    a1 = 45.0 * octant + sweep + endOffset * 45.0 / 256.0;
  } else {
    a0 = 45.0 * octant - startOffset * 45.0 / 256.0;
    a1 = 45.0 * octant - sweep - endOffset * 45.0 / 256.0;
  }
  const double centreX = m_penX - radius * std::cos(Radians(a0));
  const double centreY = m_penY - radius * std::sin(Radians(a0));
  RunArc(run, centreX, centreY, radius, a0, a1, clockwise);
}

// An arc over the displacement (dx, dy) with the bulge (codes 12 and 13), both non-zero.
void KvShxFile::BulgeArc(ShapeRun& run, signed char dx, signed char dy, signed char bulge) {
  const double chord = std::sqrt(double(dx) * dx + double(dy) * dy);
  const double b = std::abs(int(bulge));
  const double h = chord * b / 254.0;
  const double r0 = (h * h + chord * chord / 4.0) * 127.0 / (chord * b);
  const double sine = std::clamp(chord / (2.0 * r0), -1.0, 1.0);
  const double included = 2.0 * std::asin(sine) * 180.0 / KvBase::kPI;
  const double a0 = GetStartAngle(dx, dy, included, bulge);
  const double sweep = bulge < 0 ? -included : included;
  const double radius = r0 * run.scale;
  const double centreX = m_penX - radius * std::cos(Radians(a0));
  const double centreY = m_penY - radius * std::sin(Radians(a0));
  RunArc(run, centreX, centreY, radius, a0, a0 + sweep, bulge < 0);
}

void KvShxFile::RunArc(ShapeRun& run, double centreX, double centreY, double radius, double a0,
                       double a1, bool clockwise) {
  m_penX = centreX + radius * std::cos(Radians(a1));
  m_penY = centreY + radius * std::sin(Radians(a1));
  if (!run.penDown) return;
  run.Flush();
  run.Reseed(m_penX, m_penY);
  const double lo = Radians(clockwise ? a1 : a0);
  const double hi = Radians(clockwise ? a0 : a1);
  DisperseArc(QyGePoint3d(centreX, centreY, 0.0), radius, lo, hi, m_arcPoints);
  AddShxArcPointData(m_arcPoints, run.plines, run.maxX, run.minX, centreX, centreY, radius, lo, hi);
}

void KvShxFile::Subshape(ShapeRun& run, unsigned short number, int& width, stuShxPline*& plines,
                         int& extent) {
  if (run.penDown) run.Flush();
  if (m_depth < kMaxSubshapeDepth && m_subshapeCalls < kMaxSubshapeCalls) {
    ++m_subshapeCalls;
    ++m_depth;
    GetCall(number, width, true, run.scale, m_format, plines, extent);
    --m_depth;
  }
  if (run.penDown) run.Reseed(m_penX, m_penY);
}

bool KvShxFile::DisperseArc(QyGePoint3d centre, double radius, double startAngle, double endAngle,
                            QyArray<QyGePoint2d>& points) {
  points.setLogicalLength(0);
  if (KvT::IsZero(radius, KvBase::kDblEpsilon)) {
    points.append(QyGePoint2d(centre.x, centre.y));
    return true;
  }
  // Positions and scales from damaged files may be infinite or undefined: no arc there.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius) ||
      !std::isfinite(startAngle) || !std::isfinite(endAngle))
    return true;
  // The chord error of a 5 degree step.
  const double tolerance = (1.0 - std::cos(2.5 * KvBase::kPIDiv180)) * radius;
  m_arcParams.setLogicalLength(0);
#ifdef KV_SERVER_FAMILY
  const QyGeCircArc2d arc(QyGePoint2d(centre.x, centre.y), radius, startAngle, endAngle);
  arc.getSamplePoints(tolerance, points, m_arcParams);
#else
  // The kit arc runs counter-clockwise from the x axis, as the server's arc does.
  const QyGeCircArc2d arc(QyGePoint2d(centre.x, centre.y), radius, startAngle, endAngle,
                          QyGeVector2d(1.0, 0.0), false);
  arc.InnerGetSamplePoints(tolerance, points, m_arcParams);
#endif
  return true;
}

void KvShxFile::AddShxArcPointData(const QyArray<QyGePoint2d>& points, stuShxPline*& plines,
                                   double& maxX, double& minX, double centreX, double centreY,
                                   double radius, double startAngle, double endAngle) {
  const uint32_t count = uint32_t(std::clamp<int32_t>(points.logicalLength(), 0, kMaxShapePoints));
  double xs[kMaxShapePoints];
  double ys[kMaxShapePoints];
  for (uint32_t i = 0; i < count; ++i) {
    xs[i] = points[i].x;
    ys[i] = points[i].y;
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
  }
  if (count < 2) return;
  PrependRecord(plines, 1, count, xs, ys);
  plines->isArc = true;
  plines->centreX = centreX;
  plines->centreY = centreY;
  plines->radius = radius;
  plines->startAngle = startAngle;
  plines->endAngle = endAngle - 1e-7;
}

double KvShxFile::GetStartAngle(double dx, double dy, double includedAngle, signed char bulge) {
  if (bulge == 0) return 0.0;
  const double p = bulge > 0 ? -dx : dx;
  const double q = bulge > 0 ? dy : -dy;
  double m;
  if (q > 0)
    m = std::atan(p / q) * 180.0 / KvBase::kPI;
  else if (q < 0)
    m = std::atan(p / q) * 180.0 / KvBase::kPI + 180.0;
  else
    m = p >= 0 ? 90.0 : 270.0;
  return bulge > 0 ? m - includedAngle / 2.0 : m + includedAngle / 2.0;
}
