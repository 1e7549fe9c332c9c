/*
 * Keeps a hatch's boundary loops, pattern, seed points and gradient, and reads and writes them as
 * DXF. A pattern exists in two forms: the definition as it was given, and the lines placed with
 * the hatch's angle and scale, which rebuildLines derives and which are what gets written. Reading
 * works the other way, storing placed lines without a definition, so the setters check for a
 * definition before they rebuild. The codec queues an object's groups as they arrive and parses
 * them together at the end, because some codes can be told apart only by what follows them.
 */
#include "dwgbridge/sdk/OdDbHatch.h"

#include <cmath>
#include <numbers>

#include "dwgbridge/sdk/OdDxfCodec.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeEllipArc2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(const OdGeVector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

OdGeVector2d Rotated(const OdGeVector2d& v, double angle) {
  // Turns counter-clockwise for a positive angle: (0, 1) turned by π/2 becomes (-1, 0).
  const double c = std::cos(angle), s = std::sin(angle);
  return OdGeVector2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// The type tag decides the cast. Curve types not listed give false, so appendLoop refuses them;
// writeEdge has no form for them either.
bool FiniteEdge(const OdGeCurve2d* edge) {
  switch (edge->type()) {
    case OdGe::kLineSeg2d: {
      const auto* l = static_cast<const OdGeLineSeg2d*>(edge);
      return Finite(l->startPoint()) && Finite(l->endPoint());
    }
    case OdGe::kCircArc2d: {
      const auto* a = static_cast<const OdGeCircArc2d*>(edge);
      return Finite(a->center()) && Finite(a->radius()) && Finite(a->startAng()) &&
             Finite(a->endAng());
    }
    case OdGe::kEllipArc2d: {
      const auto* e = static_cast<const OdGeEllipArc2d*>(edge);
      return Finite(e->center()) && Finite(e->majorRadius()) && Finite(e->minorRadius()) &&
             Finite(e->startAng()) && Finite(e->endAng());
    }
    case OdGe::kNurbCurve2d: {
      const auto* n = static_cast<const OdGeNurbCurve2d*>(edge);
      for (int i = 0; i < n->numControlPoints(); ++i)
        if (!Finite(n->controlPointAt(i)) || !Finite(n->weightAt(i))) return false;
      for (int i = 0; i < n->numKnots(); ++i)
        if (!Finite(n->knots()[i])) return false;
      // A spline without control points passes both loops above, so it is turned down here.
      return n->numControlPoints() > 0;
    }
    default:
      return false;
  }
}

// Whether the spline's definition gives a curve (a definition that gives none leaves every
// query to the kit's error).
bool MakesCurve(const OdGeNurbCurve2d& curve) {
  if (curve.numControlPoints() == 0) return false;
  try {
    // The value is not needed: the call is made to see whether the kit throws for this definition.
    curve.startParam();
    return true;
  } catch (const OdError&) {
    return false;
  }
}

// Names are compared in ASCII lower case, so "SOLID" and "Solid" give the same key.
std::string KeyOf(const OdString& name) { return OdCodePage::asciiLower(name.utf8()); }

}  // namespace

// ---- pattern manager ----

void OdHatchPatternManager::appendPattern(int patternType, const OdString& name,
                                          const OdHatchPattern& pattern) {
  // Empty patterns are refused, so when hasPattern says yes there is at least one line to draw.
  if (name.isEmpty() || pattern.empty()) throw OdError(eInvalidInput, "hatch pattern");
  const std::string key = KeyOf(name);
  for (auto& e : m_patterns)
    if (e.type == patternType && e.key == key) {
      // The same type and name replace the stored lines, which keeps one entry per key and makes
      // the first match in the searches the right one.
      e.lines = pattern;
      return;
    }
  m_patterns.push_back({patternType, key, pattern});
}

bool OdHatchPatternManager::hasPattern(int patternType, const OdString& name) const {
  const std::string key = KeyOf(name);
  for (const auto& e : m_patterns)
    if (e.type == patternType && e.key == key) return true;
  return false;
}

// Returns a reference into the manager's list, which a later appendPattern can change, so a caller
// that keeps the pattern should copy it, as setPattern does.
const OdHatchPattern& OdHatchPatternManager::pattern(int patternType, const OdString& name) const {
  const std::string key = KeyOf(name);
  for (const auto& e : m_patterns)
    if (e.type == patternType && e.key == key) return e.lines;
  throw OdError(eKeyNotFound, "hatch pattern");
}

OdHatchPatternManager* OdHatchPatternManager::of(OdDbDatabase* db) {
  if (!db) return nullptr;
  // Created on first request and then owned by the database, so later calls for the same database
  // get the same manager.
  if (!db->m_hatchPatterns) db->m_hatchPatterns = std::make_shared<OdHatchPatternManager>();
  return db->m_hatchPatterns.get();
}

// ---- hatch ----

OdDbHatch::OdDbHatch() = default;
OdDbHatch::~OdDbHatch() = default;

int32_t OdDbHatch::loopTypeAt(int index) const {
  if (index < 0 || index >= numLoops()) throw OdError(eInvalidIndex, "hatch loop");
  return m_loops[static_cast<std::size_t>(index)].type;
}

void OdDbHatch::getLoopAt(int index, int32_t& loopType, OdGePoint2dArray& vertices,
                          std::vector<double>& bulges) const {
  if (index < 0 || index >= numLoops()) throw OdError(eInvalidIndex, "hatch loop");
  const Loop& loop = m_loops[static_cast<std::size_t>(index)];
  // The two overloads are exclusive: each throws for the other kind of loop, and loopTypeAt tells
  // beforehand which one applies.
  if (!loop.isPolyline()) throw OdError(eInvalidInput, "an edge loop");
  loopType = loop.type;
  vertices = loop.vertices;
  bulges = loop.bulges;
}

void OdDbHatch::getLoopAt(int index, int32_t& loopType, EdgeArray& edges) const {
  if (index < 0 || index >= numLoops()) throw OdError(eInvalidIndex, "hatch loop");
  const Loop& loop = m_loops[static_cast<std::size_t>(index)];
  if (loop.isPolyline()) throw OdError(eInvalidInput, "a polyline loop");
  loopType = loop.type;
  edges.clear();
  // The hatch keeps ownership. The pointers must not be deleted, and they dangle once the loop is
  // removed.
  for (const auto& e : loop.edges) edges.push_back(e.curve.get());
}

void OdDbHatch::appendLoop(int32_t loopType, const OdGePoint2dArray& vertices,
                           const std::vector<double>& bulges) {
  if (vertices.size() < 2 || bulges.size() > vertices.size())
    throw OdError(eInvalidInput, "hatch polyline loop");
  for (const auto& v : vertices)
    if (!Finite(v)) throw OdError(eInvalidInput, "hatch polyline loop");
  // Bulges that are all zero are not stored, so the loop is written as one without bulges.
  bool anyBulge = false;
  for (double b : bulges) {
    if (!Finite(b)) throw OdError(eInvalidInput, "hatch polyline loop");
    anyBulge = anyBulge || b != 0.0;
  }
  // All input has been checked by now, so a refused loop leaves the hatch as it was.
  assertWriteEnabled();
  Loop loop;
  // The bit is forced on here and off in the edge overload, so the type agrees with what the loop
  // holds whatever the caller passed.
  loop.type = loopType | kPolyline;
  loop.vertices = vertices;
  if (anyBulge) {
    loop.bulges = bulges;
    // Pads to one bulge per vertex: four vertices with {0, 0.5} store {0, 0.5, 0, 0}. write
    // indexes both lists with the same number.
    loop.bulges.resize(vertices.size(), 0.0);
  }
  m_loops.push_back(std::move(loop));
}

void OdDbHatch::appendLoop(int32_t loopType, const EdgeArray& edges) {
  if (edges.empty()) throw OdError(eInvalidInput, "hatch edge loop");
  // Each edge is checked before any is taken over, so if this throws the caller still owns all of
  // them.
  for (const OdGeCurve2d* e : edges)
    if (!e || !FiniteEdge(e)) throw OdError(eInvalidInput, "hatch edge loop");
  assertWriteEnabled();
  Loop loop;
  loop.type = loopType & ~kPolyline;
  // Ownership passes to the loop here, so each curve must come from new and appear once in the
  // list. Fit points and tangents stay empty, as the caller supplies none.
  for (OdGeCurve2d* e : edges) loop.edges.push_back({std::unique_ptr<OdGeCurve2d>(e), {}, {}, {}});
  m_loops.push_back(std::move(loop));
}

void OdDbHatch::removeLoopAt(int index) {
  if (index < 0 || index >= numLoops()) throw OdError(eInvalidIndex, "hatch loop");
  // Later loops move down by one index, and the edge curves of the removed loop are destroyed with
  // it.
  m_loops.erase(m_loops.begin() + index);
}

// Derives the placed lines afresh from the definition, angle, scale and base point. With neither a
// definition nor a user-defined type the result is empty, which is why callers must not run it on
// lines that came from a file.
void OdDbHatch::rebuildLines() {
  m_lines.clear();
  if (m_solidFill) return;
  if (m_patternType == kUserDefined && !m_haveDefinition) {
    // One family of lines at the angle and the spacing, crossed at right angles when double.
    const int count = m_double ? 2 : 1;
    for (int k = 0; k < count; ++k) {
      OdHatchPatternLine line;
      line.m_dLineAngle = m_angle + k * std::numbers::pi / 2.0;
      // m_scale serves as the spacing here. At angle 0 and spacing 2 the first family steps by (0,
      // 2), and the crossing one at π/2 steps by (-2, 0).
      line.m_patternOffset = Rotated(OdGeVector2d(0.0, m_scale), line.m_dLineAngle);
      m_lines.push_back(line);
    }
    return;
  }
  for (const auto& d : m_definition) {
    OdHatchPatternLine line;
    line.m_dLineAngle = d.m_dLineAngle + m_angle;
    // The base point turns with the hatch angle alone, while the offset below turns with the full
    // line angle, because a definition gives the offset relative to its own line. A line at 45°
    // with offset (0, 0.125), scale 2 and hatch angle 0 steps by (0, 0.25) turned by 45°, about
    // (-0.177, 0.177).
    const OdGeVector2d base = Rotated(d.m_basePoint.asVector() * m_scale, m_angle);
    line.m_basePoint = m_basePoint + base;
    line.m_patternOffset = Rotated(d.m_patternOffset * m_scale, line.m_dLineAngle);
    for (double dash : d.m_dashes) line.m_dashes.push_back(dash * m_scale);
    m_lines.push_back(line);
  }
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  if (type != kUserDefined && type != kPreDefined && type != kCustomDefined)
    throw OdError(eInvalidInput, "hatch pattern type");
  assertWriteEnabled();
  m_patternType = type;
  m_patternName = name;
  // The name alone decides on a solid fill, whatever the type; rebuildLines then leaves the line
  // list empty.
  m_solidFill = KeyOf(name) == "solid";
  m_definition.clear();
  // Reset before the lookup, so a name the manager does not know ends up without lines and does
  // not keep those of the previous pattern.
  m_haveDefinition = false;
  m_basePoint = OdGePoint2d();
  if (!m_solidFill && type != kUserDefined) {
    // The manager belongs to the database, so a hatch without one gets a null manager and no
    // definition.
    OdHatchPatternManager* manager = OdHatchPatternManager::of(database());
    if (manager && manager->hasPattern(type, name)) {
      // A copy, so replacing the pattern in the manager later does not alter this hatch.
      m_definition = manager->pattern(type, name);
      m_haveDefinition = true;
    }
  }
  rebuildLines();
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                           const OdHatchPattern& pattern, const OdGePoint2d& basePoint) {
  if (type != kUserDefined && type != kPreDefined && type != kCustomDefined)
    throw OdError(eInvalidInput, "hatch pattern type");
  // A zero scale would collapse all offsets and dashes to nothing, so it is refused along with
  // values that are not finite.
  if (!Finite(angle) || !Finite(scale) || scale == 0.0 || !Finite(basePoint))
    throw OdError(eInvalidInput, "hatch pattern");
  for (const auto& line : pattern) {
    bool ok = Finite(line.m_dLineAngle) && Finite(line.m_basePoint) && Finite(line.m_patternOffset);
    for (double d : line.m_dashes) ok = ok && Finite(d);
    if (!ok) throw OdError(eInvalidInput, "hatch pattern line");
  }
  assertWriteEnabled();
  m_patternType = type;
  m_patternName = name;
  m_solidFill = KeyOf(name) == "solid";
  m_angle = angle;
  m_scale = scale;
  m_definition = pattern;
  // Set even for an empty pattern, so a user-defined hatch given one here has no lines, where the
  // shorter overload would generate them from the spacing.
  m_haveDefinition = true;
  m_basePoint = basePoint;
  rebuildLines();
}

void OdDbHatch::setPatternAngle(double angle) {
  if (!Finite(angle)) throw OdError(eInvalidInput, "hatch pattern angle");
  m_angle = angle;
  // Lines read from a file have no definition behind them. Rebuilding a predefined or custom
  // pattern without one would erase them, so then the angle is stored and the lines stay.
  if (m_haveDefinition || m_patternType == kUserDefined) rebuildLines();
}

void OdDbHatch::setPatternScale(double scale) {
  if (!Finite(scale) || scale == 0.0) throw OdError(eInvalidInput, "hatch pattern scale");
  m_scale = scale;
  if (m_haveDefinition) rebuildLines();
}

void OdDbHatch::setPatternSpace(double space) {
  if (!Finite(space) || space == 0.0) throw OdError(eInvalidInput, "hatch pattern spacing");
  // Spacing and scale share one member: rebuildLines takes it as a distance for generated lines
  // and as a factor for a definition.
  m_scale = space;
  if (m_patternType == kUserDefined) {
    // The spacing makes the user-defined lines anew, whatever lines the pattern was set with.
    m_haveDefinition = false;
    m_definition.clear();
    rebuildLines();
  }
}

void OdDbHatch::setPatternDouble(bool isDouble) {
  m_double = isDouble;
  // Doubling affects generated lines alone; a stored definition already lists all its families.
  if (m_patternType == kUserDefined && !m_haveDefinition) rebuildLines();
}

void OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                       double& offsetX, double& offsetY,
                                       std::vector<double>& dashes) const {
  if (index < 0 || index >= numPatternDefinitions()) throw OdError(eInvalidIndex, "pattern line");
  // These are the placed lines, with hatch angle, scale and base point already applied and angles
  // in radians, not the definition as it was given.
  const OdHatchPatternLine& line = m_lines[static_cast<std::size_t>(index)];
  angle = line.m_dLineAngle;
  baseX = line.m_basePoint.x;
  baseY = line.m_basePoint.y;
  offsetX = line.m_patternOffset.x;
  offsetY = line.m_patternOffset.y;
  dashes = line.m_dashes;
}

const OdGePoint2d& OdDbHatch::getSeedPointAt(int index) const {
  if (index < 0 || index >= numSeedPoints()) throw OdError(eInvalidIndex, "seed point");
  return m_seeds[static_cast<std::size_t>(index)];
}

void OdDbHatch::setGradient(GradientPatternType type, const OdString& name) {
  m_gradientType = type;
  m_gradientName = name;
}

void OdDbHatch::getGradientColors(std::vector<OdCmColor>& colors,
                                  std::vector<double>& values) const {
  colors = m_gradientColors;
  values = m_gradientValues;
}

void OdDbHatch::setGradientColors(unsigned count, const OdCmColor* colors, const double* values) {
  if (count == 0 || !colors || !values) throw OdError(eInvalidInput, "gradient colours");
  // Checked before either list is touched, so a bad value leaves the old gradient whole. Both
  // lists then have the same length, one value to each colour.
  for (unsigned i = 0; i < count; ++i)
    if (!Finite(values[i])) throw OdError(eInvalidInput, "gradient colours");
  m_gradientColors.assign(colors, colors + count);
  m_gradientValues.assign(values, values + count);
}

// ---- DXF ----

// The hatch part is read once all of the object's groups are in, so that a group can be read
// by what follows it (a spline edge's fit-point count and a loop's source count share 97).
struct OdDbHatchCodec {
  // Walks the queued groups, which must outlive it because it holds a reference. peekCode gives -1
  // past the end, so a loop that waits for a particular code stops there by itself; peek and next
  // do not check, so done or peekCode has to come first.
  struct Cursor {
    const std::vector<OdDxfTag>& tags;
    std::size_t pos = 0;
    bool done() const { return pos >= tags.size(); }
    const OdDxfTag& peek() const { return tags[pos]; }
    int peekCode(std::size_t ahead = 0) const {
      return pos + ahead < tags.size() ? tags[pos + ahead].code : -1;
    }
    const OdDxfTag& next() { return tags[pos++]; }
  };

  static std::size_t Count(const OdDxfTag& tag, OdDxfIn& in) {
    const int32_t count = in.toInt32(tag);
    // A count is held against the groups that remain before it reaches a reserve, so a damaged
    // number does not turn into a huge allocation.
    if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag))
      in.fail(tag, "a count beyond the data left");
    return static_cast<std::size_t>(count);
  }
  static OdGePoint2d P2(const OdDxfTag& tag, OdDxfIn& in) {
    if (tag.dims == 0) in.fail(tag, "a point expected");
    return OdGePoint2d(tag.point.x, tag.point.y);
  }

  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn&) {
    auto* h = static_cast<OdDbHatch*>(obj);
    // Groups are merely queued here, each one reported as taken; end parses them.
    if (!h->m_pendingTags) h->m_pendingTags = std::make_unique<std::vector<OdDxfTag>>();
    h->m_pendingTags->push_back(tag);
    return true;
  }

  static void end(OdDbObject* obj, OdDxfIn& in) {
    auto* h = static_cast<OdDbHatch*>(obj);
    if (!h->m_pendingTags) return;
    // Moved out of the hatch first, so the queue is gone from the object even if parsing throws.
    const std::unique_ptr<std::vector<OdDxfTag>> tags = std::move(h->m_pendingTags);
    parse(h, *tags, in);
  }

  static void parse(OdDbHatch* h, const std::vector<OdDxfTag>& tags, OdDxfIn& in) {
    Cursor c{tags};
    bool gradient = false;
    // This switch sees the top-level groups. readLoop, readLine and the seed loop consume their
    // own, which is why a 10 reaching it is the elevation point, although vertices and seed points
    // use 10 as well.
    while (!c.done()) {
      const OdDxfTag& t = c.next();
      switch (t.code) {
        case 10:
          h->m_elevation = t.point.z;
          break;
        case 210:
          h->m_normal = t.point.asVector();
          break;
        case 2:
          h->m_patternName = in.toString(t);
          break;
        case 70:
          h->m_solidFill = in.toInt16(t) != 0;
          break;
        case 71:
          h->m_associative = in.toInt16(t) != 0;
          break;
        case 91: {
          const std::size_t n = Count(t, in);
          h->m_loops.reserve(n);
          // Stops at the announced count or at the first group that does not open a loop,
          // whichever comes first, so a count that is too high does not swallow the groups behind
          // it.
          for (std::size_t k = 0; k < n && c.peekCode() == 92; ++k) readLoop(h, c, in);
          break;
        }
        case 75:
          h->m_style = OdEnumValue(in.toInt16(t), OdDbHatch::kNormal, OdDbHatch::kIgnore,
                                   OdDbHatch::kNormal);
          break;
        case 76:
          h->m_patternType = OdEnumValue(in.toInt16(t), OdDbHatch::kUserDefined,
                                         OdDbHatch::kCustomDefined, OdDbHatch::kPreDefined);
          break;
        case 52:
          // 52 holds degrees. Once 450 has announced a gradient, the angle is taken from 460
          // instead, which holds radians and is stored unconverted.
          if (!gradient) h->m_angle = in.toDouble(t) * kDegree;
          break;
        case 41:
          h->m_scale = in.toDouble(t);
          break;
        case 77:
          h->m_double = in.toInt16(t) != 0;
          break;
        case 78: {
          const std::size_t n = Count(t, in);
          h->m_lines.reserve(n);
          for (std::size_t k = 0; k < n && c.peekCode() == 53; ++k) readLine(h, c, in);
          break;
        }
        case 47:
          h->m_pixelSize = in.toDouble(t);
          // Remembers that the group was present, so write puts out a pixel size of 0 again.
          h->m_hasPixelSize = true;
          break;
        case 98: {
          const std::size_t n = Count(t, in);
          h->m_seeds.reserve(n);
          for (std::size_t k = 0; k < n && c.peekCode() == 10; ++k)
            h->m_seeds.push_back(P2(c.next(), in));
          break;
        }
        case 450:
          // Has to come before 460 for that angle to be used; write keeps this order.
          gradient = in.toInt32(t) != 0;
          h->m_objectType = gradient ? OdDbHatch::kGradientObject : OdDbHatch::kHatchObject;
          break;
        case 452:
          h->m_oneColor = in.toInt32(t) != 0;
          break;
        case 453:
          // Called for its check alone; the number of colours follows from the 463 groups.
          Count(t, in);
          break;
        case 460:
          if (gradient) h->m_angle = in.toDouble(t);
          break;
        case 461:
          h->m_gradientShift = static_cast<float>(in.toDouble(t));
          break;
        case 462:
          h->m_tint = static_cast<float>(in.toDouble(t));
          break;
        case 463:
          // Each 463 opens a new colour, index 7 until a following 63 or 421 changes it. Value and
          // colour are added together so the two lists stay in step.
          h->m_gradientValues.push_back(in.toDouble(t));
          h->m_gradientColors.emplace_back();
          h->m_gradientColors.back().setColorIndex(7);
          break;
        case 63:
          // Without a 463 before it there is no colour to set, so the group is passed over.
          if (!h->m_gradientColors.empty()) h->m_gradientColors.back().setColorIndex(in.toInt16(t));
          break;
        case 421:
          if (!h->m_gradientColors.empty()) {
            // Red, green and blue sit in the low three bytes: 0xFF8000 gives 255, 128, 0.
            const uint32_t rgb = static_cast<uint32_t>(in.toInt32(t));
            h->m_gradientColors.back().setRGB(static_cast<uint8_t>(rgb >> 16),
                                              static_cast<uint8_t>(rgb >> 8),
                                              static_cast<uint8_t>(rgb));
          }
          break;
        case 470:
          h->m_gradientName = in.toString(t);
          h->m_gradientType = OdDbHatch::kPreDefinedGradient;
          break;
        default:
          break;
      }
    }
  }

  static void readLine(OdDbHatch* h, Cursor& c, OdDxfIn& in) {
    OdHatchPatternLine line;
    // The caller has seen that the next group is a 53, so it is taken without a check.
    line.m_dLineAngle = in.toDouble(c.next()) * kDegree;
    while (!c.done()) {
      const int code = c.peekCode();
      if (code == 43)
        line.m_basePoint.x = in.toDouble(c.next());
      else if (code == 44)
        line.m_basePoint.y = in.toDouble(c.next());
      else if (code == 45)
        line.m_patternOffset.x = in.toDouble(c.next());
      else if (code == 46)
        line.m_patternOffset.y = in.toDouble(c.next());
      else if (code == 79) {
        const std::size_t n = Count(c.next(), in);
        line.m_dashes.reserve(n);
        // Stops at the first group that is not a dash; the outer loop then decides whether it
        // still belongs to this line.
        for (std::size_t k = 0; k < n && c.peekCode() == 49; ++k)
          line.m_dashes.push_back(in.toDouble(c.next()));
      } else
        break;
    }
    h->m_lines.push_back(std::move(line));
  }

  // The source objects of a loop: their count and handles, which the kit does not keep.
  static void skipSources(Cursor& c, OdDxfIn& in) {
    const std::size_t n = Count(c.next(), in);
    for (std::size_t k = 0; k < n && c.peekCode() == 330; ++k) c.next();
  }

  static void readLoop(OdDbHatch* h, Cursor& c, OdDxfIn& in) {
    OdDbHatch::Loop loop;
    loop.type = in.toInt32(c.next());
    // The type flags read just above choose the layout: vertices with bulges, or a counted list of
    // edges.
    if (loop.isPolyline()) {
      bool hasBulge = false;
      while (!c.done()) {
        const int code = c.peekCode();
        if (code == 72) {
          // Must be known before the vertices arrive, since it decides whether each of them gets a
          // bulge.
          hasBulge = in.toInt16(c.next()) != 0;
        } else if (code == 73) {
          c.next();
        } else if (code == 93) {
          const std::size_t n = Count(c.next(), in);
          loop.vertices.reserve(n);
          if (hasBulge) loop.bulges.reserve(n);
        } else if (code == 10) {
          loop.vertices.push_back(P2(c.next(), in));
          // Each vertex starts with a bulge of 0 that a following 42 overwrites, so a vertex
          // without a 42 does not shift the bulges of those after it.
          if (hasBulge) loop.bulges.push_back(0.0);
        } else if (code == 42) {
          const OdDxfTag& t = c.next();
          // back() below needs an element, so a 42 ahead of the first vertex is an error.
          if (loop.vertices.empty()) in.fail(t, "a bulge before any vertex");
          if (hasBulge) loop.bulges.back() = in.toDouble(t);
        } else if (code == 97) {
          skipSources(c, in);
          // The source list is the last part of a loop.
          break;
        } else {
          break;
        }
      }
      h->m_loops.push_back(std::move(loop));
      return;
    }
    std::size_t edges = 0;
    if (c.peekCode() == 93) {
      edges = Count(c.next(), in);
      loop.edges.reserve(edges);
    }
    // Each edge opens with its type in a 72. readEdge leaves the group that ended it unread, so
    // this test sees the next edge.
    for (std::size_t k = 0; k < edges && c.peekCode() == 72; ++k) readEdge(loop, c, in);
    if (c.peekCode() == 97) skipSources(c, in);
    h->m_loops.push_back(std::move(loop));
  }

  static void readEdge(OdDbHatch::Loop& loop, Cursor& c, OdDxfIn& in) {
    // Kept as a reference so a warning about the edge can point at its first group.
    const OdDxfTag& first = c.next();
    const int type = in.toInt16(first);
    OdGePoint2d p10, p11;
    double r40 = 0.0, a50 = 0.0, a51 = 0.0;
    bool ccw = true, rational = false, periodic = false;
    int degree = 3;
    bool fitCount = false;
    std::vector<double> knots, weights;
    OdGePoint2dArray control;
    OdDbHatch::Edge edge;
    for (bool more = true; more && !c.done();) {
      const int code = c.peekCode();
      switch (code) {
        case 10:
          // The same codes serve several edge types, so values are collected first and the curve
          // is built after the loop. A 10 is one of many control points for a spline, otherwise
          // the single start point or centre.
          if (type == OdDbHatch::kSpline)
            control.push_back(P2(c.next(), in));
          else
            p10 = P2(c.next(), in);
          break;
        case 11:
          if (type == OdDbHatch::kSpline)
            edge.fitPoints.push_back(P2(c.next(), in));
          else
            p11 = P2(c.next(), in);
          break;
        case 12:
          edge.startTangent = P2(c.next(), in).asVector();
          break;
        case 13:
          edge.endTangent = P2(c.next(), in).asVector();
          break;
        case 40:
          // A knot for a spline, the radius for a circular arc, the ratio of minor to major axis
          // for an elliptic one.
          if (type == OdDbHatch::kSpline)
            knots.push_back(in.toDouble(c.next()));
          else
            r40 = in.toDouble(c.next());
          break;
        case 42:
          weights.push_back(in.toDouble(c.next()));
          break;
        case 50:
          a50 = in.toDouble(c.next()) * kDegree;
          break;
        case 51:
          a51 = in.toDouble(c.next()) * kDegree;
          break;
        case 73:
          // For a spline this flag says rational, for an arc counter-clockwise.
          if (type == OdDbHatch::kSpline)
            rational = in.toInt16(c.next()) != 0;
          else
            ccw = in.toInt16(c.next()) != 0;
          break;
        case 74:
          periodic = in.toInt16(c.next()) != 0;
          break;
        case 94:
          degree = in.toInt32(c.next());
          break;
        case 95:
          knots.reserve(Count(c.next(), in));
          break;
        case 96: {
          const std::size_t n = Count(c.next(), in);
          control.reserve(n);
          weights.reserve(n);
          break;
        }
        case 97:
          // A spline's fit-point count (written even when 0) is followed by its fit points,
          // its tangents, the next edge or the loop's source count; a source count is
          // followed by its handles or the next loop, and ends the edge.
          if (type == OdDbHatch::kSpline && !fitCount &&
              (c.peekCode(1) == 11 || c.peekCode(1) == 12 || c.peekCode(1) == 13 ||
               c.peekCode(1) == 72 || c.peekCode(1) == 97)) {
            edge.fitPoints.reserve(Count(c.next(), in));
            // One 97 per spline can be the fit-point count. In "97 0, 97 0" the first is that
            // count and the second ends the edge, left unread for skipSources.
            fitCount = true;
          } else {
            more = false;
          }
          break;
        default:
          // The 72 of the next edge ends up here too and stays unread for readLoop.
          more = false;
          break;
      }
    }
    try {
      switch (type) {
        case OdDbHatch::kLine:
          edge.curve = std::make_unique<OdGeLineSeg2d>(p10, p11);
          break;
        case OdDbHatch::kCirArc:
          // A clockwise arc's angles are measured clockwise, as the file holds them.
          edge.curve =
              std::make_unique<OdGeCircArc2d>(p10, r40, a50, a51, OdGeVector2d::kXAxis, !ccw);
          break;
        case OdDbHatch::kEllArc: {
          // Group 11 is the end of the major axis relative to the centre, and 40 the ratio of the
          // axes: (4, 0) with 0.5 gives radii 4 and 2.
          const OdGeVector2d major = p11.asVector();
          const double length = major.length();
          // Avoids dividing by zero for a null axis.
          const OdGeVector2d unit = major * (length > 0.0 ? 1.0 / length : 0.0);
          // Turning the minor axis to the other side makes the angles run clockwise.
          const OdGeVector2d minor = ccw ? unit.perpVector() : -unit.perpVector();
          edge.curve =
              std::make_unique<OdGeEllipArc2d>(p10, major, minor, length, length * r40, a50, a51);
          break;
        }
        case OdDbHatch::kSpline:
          // Weights count only for a spline marked rational, and only with one for each control
          // point; otherwise it is built without weights.
          if (!rational || weights.size() != control.size()) weights.clear();
          edge.curve = splineEdge(degree, knots, control, weights, periodic, edge);
          if (!edge.curve)
            in.warn(first,
                    "a hatch's spline edge with neither control points nor two fit points "
                    "that make a curve is left out");
          break;
        default:
          break;
      }
    } catch (const OdError&) {
      edge.curve.reset();  // a degenerate edge (a null axis) is left out
    }
    // Edges without a curve, unknown types included, are dropped here. appendLoop refuses null
    // curves, so writeEdge can use the pointer unchecked.
    if (edge.curve) loop.edges.push_back(std::move(edge));
  }

  // The spline of the control points, or, when they make none (a spline given by its fit
  // points alone), the cubic through the fit points; null when neither makes a curve.
  static std::unique_ptr<OdGeCurve2d> splineEdge(int degree, const std::vector<double>& knots,
                                                 const OdGePoint2dArray& control,
                                                 const std::vector<double>& weights, bool periodic,
                                                 const OdDbHatch::Edge& edge) {
    auto curve = std::make_unique<OdGeNurbCurve2d>(degree, OdGeKnotVector(knots), control, weights,
                                                   periodic);
    if (MakesCurve(*curve)) return curve;
    // The same object is refilled from the fit data, and it must both accept the data and yield a
    // curve.
    if (curve->setFitData(edge.fitPoints, edge.startTangent, edge.endTangent) && MakesCurve(*curve))
      return curve;
    return nullptr;
  }

  static void writeEdge(const OdDbHatch::Edge& edge, OdDxfOut& out) {
    const OdGeCurve2d* curve = edge.curve.get();
    auto p2 = [&](int code, const OdGePoint2d& p) {
      out.writePoint(code, OdGePoint3d(p.x, p.y, 0.0), 2);
    };
    switch (curve->type()) {
      case OdGe::kLineSeg2d: {
        const auto* l = static_cast<const OdGeLineSeg2d*>(curve);
        // The 72 value tells readEdge how to understand the groups after it, so it goes out first
        // in every case.
        out.writeInt(72, 1);
        p2(10, l->startPoint());
        p2(11, l->endPoint());
        break;
      }
      case OdGe::kCircArc2d: {
        const auto* a = static_cast<const OdGeCircArc2d*>(curve);
        // Angles from the x axis, clockwise for a clockwise arc.
        const double ref = std::atan2(a->refVec().y, a->refVec().x);
        // The file has no reference direction, and readEdge assumes the x axis, so the arc's own
        // one is folded into its angles. With a reference at 90° a start of 0 is written as 90, or
        // as -90 for a clockwise arc, whose angles count the other way.
        const double shift = a->isClockWise() ? -ref : ref;
        out.writeInt(72, 2);
        p2(10, a->center());
        out.writeDouble(40, a->radius());
        out.writeDouble(50, (a->startAng() + shift) / kDegree);
        out.writeDouble(51, (a->endAng() + shift) / kDegree);
        out.writeInt(73, a->isClockWise() ? 0 : 1);
        break;
      }
      case OdGe::kEllipArc2d: {
        const auto* e = static_cast<const OdGeEllipArc2d*>(curve);
        out.writeInt(72, 3);
        p2(10, e->center());
        p2(11, OdGePoint2d() + e->majorAxis() * e->majorRadius());
        // A zero major radius has no ratio, so 1 is written in place of a division by zero.
        out.writeDouble(40, e->majorRadius() > 0.0 ? e->minorRadius() / e->majorRadius() : 1.0);
        // No shift as for circular arcs: the angles are measured from the major axis, which group
        // 11 carries.
        out.writeDouble(50, e->startAng() / kDegree);
        out.writeDouble(51, e->endAng() / kDegree);
        out.writeInt(73, e->isClockWise() ? 0 : 1);
        break;
      }
      case OdGe::kNurbCurve2d: {
        const auto* n = static_cast<const OdGeNurbCurve2d*>(curve);
        out.writeInt(72, 4);
        out.writeInt(94, n->degree());
        out.writeInt(73, n->isRational() ? 1 : 0);
        out.writeInt(74, n->isPeriodic() ? 1 : 0);
        out.writeInt(95, n->numKnots());
        out.writeInt(96, n->numControlPoints());
        for (int i = 0; i < n->numKnots(); ++i) out.writeDouble(40, n->knots()[i]);
        for (int i = 0; i < n->numControlPoints(); ++i) {
          p2(10, n->controlPointAt(i));
          if (n->isRational()) out.writeDouble(42, n->weightAt(i));
        }
        // Without fit points no 97 is written here. The loop's own 97 that may come next is
        // followed by another loop or by the hatch style, so readEdge does not take it for a
        // fit-point count.
        if (!edge.fitPoints.empty()) {
          out.writeInt(97, static_cast<long long>(edge.fitPoints.size()));
          for (const auto& p : edge.fitPoints) p2(11, p);
          p2(12, OdGePoint2d() + edge.startTangent);
          p2(13, OdGePoint2d() + edge.endTangent);
        }
        break;
      }
      default:
        break;
    }
  }

  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* h = static_cast<const OdDbHatch*>(obj);
    // The elevation travels as the z of a point whose x and y are 0.
    out.writePoint(10, OdGePoint3d(0.0, 0.0, h->m_elevation));
    out.writePoint(210, OdGePoint3d(h->m_normal.x, h->m_normal.y, h->m_normal.z));
    out.writeString(2, h->m_patternName);
    out.writeInt(70, h->m_solidFill ? 1 : 0);
    out.writeInt(71, h->m_associative ? 1 : 0);
    out.writeInt(91, static_cast<long long>(h->m_loops.size()));
    for (const auto& loop : h->m_loops) {
      out.writeInt(92, loop.type);
      if (loop.isPolyline()) {
        // Goes before the vertices because readLoop needs the flag when it meets them.
        out.writeInt(72, loop.bulges.empty() ? 0 : 1);
        out.writeInt(73, 1);
        out.writeInt(93, static_cast<long long>(loop.vertices.size()));
        for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
          out.writePoint(10, OdGePoint3d(loop.vertices[i].x, loop.vertices[i].y, 0.0), 2);
          if (!loop.bulges.empty()) out.writeDouble(42, loop.bulges[i]);
        }
      } else {
        out.writeInt(93, static_cast<long long>(loop.edges.size()));
        for (const auto& e : loop.edges) writeEdge(e, out);
      }
      // Source objects are not kept when reading, so the count is 0.
      out.writeInt(97, 0);
    }
    out.writeInt(75, h->m_style);
    out.writeInt(76, h->m_patternType);
    // A solid fill has no angle, scale or lines in the file; a gradient still gets its angle from
    // 460 below.
    if (!h->m_solidFill) {
      out.writeDouble(52, h->m_angle / kDegree);
      out.writeDouble(41, h->m_scale);
      out.writeInt(77, h->m_double ? 1 : 0);
      out.writeInt(78, static_cast<long long>(h->m_lines.size()));
      for (const auto& line : h->m_lines) {
        out.writeDouble(53, line.m_dLineAngle / kDegree);
        out.writeDouble(43, line.m_basePoint.x);
        out.writeDouble(44, line.m_basePoint.y);
        out.writeDouble(45, line.m_patternOffset.x);
        out.writeDouble(46, line.m_patternOffset.y);
        out.writeInt(79, static_cast<long long>(line.m_dashes.size()));
        for (double d : line.m_dashes) out.writeDouble(49, d);
      }
    }
    if (h->m_hasPixelSize || h->m_pixelSize != 0.0) out.writeDouble(47, h->m_pixelSize);
    // The seed count is written even when it is 0.
    out.writeInt(98, static_cast<long long>(h->m_seeds.size()));
    for (const auto& p : h->m_seeds) out.writePoint(10, OdGePoint3d(p.x, p.y, 0.0), 2);
    // Gradient groups are written for gradients alone, with 450 in front so that parse takes the
    // angle from 460.
    if (h->isGradient()) {
      out.writeInt(450, 1);
      out.writeInt(451, 0);
      out.writeDouble(460, h->m_angle);
      out.writeDouble(461, h->m_gradientShift);
      out.writeInt(452, h->m_oneColor ? 1 : 0);
      out.writeDouble(462, h->m_tint);
      out.writeInt(453, static_cast<long long>(h->m_gradientColors.size()));
      for (std::size_t i = 0; i < h->m_gradientColors.size(); ++i) {
        const OdCmColor& color = h->m_gradientColors[i];
        out.writeDouble(463, i < h->m_gradientValues.size() ? h->m_gradientValues[i] : 0.0);
        if (color.isByACI()) out.writeInt(63, color.colorIndex());
        // The mask keeps the 24 colour bits, the form parse takes apart again.
        if (color.isByColor()) out.writeInt(421, static_cast<long long>(color.color() & 0xFFFFFF));
      }
      out.writeString(470, h->m_gradientName);
    }
  }
};

const OdDbFieldTable* OdDbHatch::fieldTable() {
  // One marker and one hook: beyond the marker, the content has no per-field entries and goes
  // through the codec's read, write and end.
  static const OdDbFieldDef defs[] = {
      {100, OdDbFieldKind::kMarker, "AcDbHatch", nullptr, false},
      {0, OdDbFieldKind::kHook, nullptr, nullptr, false},
  };
  // Static, so the returned pointer stays valid for as long as the program runs.
  static const OdDbFieldTable table{defs, sizeof defs / sizeof defs[0], &OdDbHatchCodec::read,
                                    &OdDbHatchCodec::write, &OdDbHatchCodec::end};
  return &table;
}
ODRX_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, 78, "HATCH", OdDbHatch::fieldTable())
