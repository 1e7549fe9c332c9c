#pragma once
// The hatch of the kit: boundary loops (polylines with bulges, or chains of kit edges: line
// segments, circular arcs, elliptic arcs, NURBS curves), a pattern or a gradient fill.
//
// The hatch keeps its pattern lines in drawing form (rotated by the pattern angle, scaled by
// the pattern scale, offsets in drawing directions), as the file holds them; a pattern set
// with its lines takes them in definition form (angles relative to the pattern angle, base
// points and offsets unscaled, offsets along and across their line). One angle serves the
// pattern and the gradient, one value the pattern scale and the user-defined spacing.
#include <memory>
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"
#include "geometry/kit/OdGeCurve2d.h"
#include "geometry/kit/OdGePoint2d.h"

// One line of a hatch pattern.
struct OdHatchPatternLine {
  double m_dLineAngle = 0.0;
  OdGePoint2d m_basePoint;
  OdGeVector2d m_patternOffset;
  std::vector<double> m_dashes;
};
using OdHatchPattern = std::vector<OdHatchPatternLine>;

// The patterns a database knows by type and name (names compared without regard to case).
class OdHatchPatternManager {
 public:
  // eInvalidInput for an empty name or a pattern without lines.
  void appendPattern(int patternType, const OdString& name, const OdHatchPattern& pattern);
  // eKeyNotFound when the manager holds no pattern of that type and name.
  const OdHatchPattern& pattern(int patternType, const OdString& name) const;
  bool hasPattern(int patternType, const OdString& name) const;
  // The manager of the database, made on first use.
  static OdHatchPatternManager* of(OdDbDatabase* db);

 private:
  struct Entry {
    int type;
    std::string key;
    OdHatchPattern lines;
  };
  std::vector<Entry> m_patterns;
};

#define ODDB_HATCH_FIELDS(F, B, S, H) S("AcDbHatch") H()
class OdDbHatch : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbHatch)
  ODDB_DECLARE_FIELDS(ODDB_HATCH_FIELDS)
 public:
  enum HatchLoopType : int32_t {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100,
  };
  enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };
  // Of a fixed width, so that a type read from a file is a value of it whatever its number and
  // the setters can refuse it.
  enum HatchPatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
  enum GradientPatternType { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };
  using EdgeArray = std::vector<OdGeCurve2d*>;

  OdDbHatch();
  ~OdDbHatch() override;

  // ---- loops ----
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  // eInvalidIndex outside the loops.
  int32_t loopTypeAt(int index) const;
  // A polyline loop: its vertices and bulges (none when no vertex has one); eInvalidInput for
  // an edge loop.
  void getLoopAt(int index, int32_t& loopType, OdGePoint2dArray& vertices,
                 std::vector<double>& bulges) const;
  // An edge loop: its edges, which the hatch keeps; eInvalidInput for a polyline loop.
  void getLoopAt(int index, int32_t& loopType, EdgeArray& edges) const;
  // The polyline bit is set; eInvalidInput for fewer than two vertices, a bulge list longer
  // than the vertices or a value that is not finite.
  void appendLoop(int32_t loopType, const OdGePoint2dArray& vertices,
                  const std::vector<double>& bulges);
  // The hatch takes the edges when it takes the loop; eInvalidInput (the edges stay the
  // caller's) for no edge, a null edge, an edge of another kind or one with values that are
  // not finite.
  void appendLoop(int32_t loopType, const EdgeArray& edges);
  void removeLoopAt(int index);

  // ---- pattern ----
  HatchPatternType patternType() const { return m_patternType; }
  OdString patternName() const { return m_patternName; }
  bool isSolidFill() const { return m_solidFill; }
  // A pattern by name: "SOLID" fills solid; a user-defined pattern makes its lines from the
  // angle, spacing and double flag; other types take the lines the database's pattern
  // manager holds under the name (none when it holds none). eInvalidInput for a type outside
  // the three.
  void setPattern(HatchPatternType type, const OdString& name);
  // A pattern with its lines in definition form, turned into drawing form by the angle, the
  // scale and the base point. eInvalidInput for a scale that is 0 or not finite, or a line
  // with values that are not finite.
  void setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                  const OdHatchPattern& pattern, const OdGePoint2d& basePoint = OdGePoint2d());
  double patternAngle() const { return m_angle; }
  void setPatternAngle(double angle);
  double patternScale() const { return m_scale; }
  // eInvalidInput for a scale that is 0 or not finite.
  void setPatternScale(double scale);
  double patternSpace() const { return m_scale; }
  void setPatternSpace(double space);
  bool patternDouble() const { return m_double; }
  void setPatternDouble(bool isDouble);
  int numPatternDefinitions() const { return static_cast<int>(m_lines.size()); }
  // A line in drawing form; eInvalidIndex outside the lines.
  void getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                              double& offsetX, double& offsetY, std::vector<double>& dashes) const;

  HatchStyle hatchStyle() const { return m_style; }
  void setHatchStyle(HatchStyle style) { m_style = style; }
  HatchObjectType hatchObjectType() const { return m_objectType; }
  void setHatchObjectType(HatchObjectType type) { m_objectType = type; }
  bool isGradient() const { return m_objectType == kGradientObject; }
  bool associative() const { return m_associative; }
  void setAssociative(bool on) { m_associative = on; }
  double pixelSize() const { return m_pixelSize; }
  void setPixelSize(double size) { m_pixelSize = size; }
  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  int numSeedPoints() const { return static_cast<int>(m_seeds.size()); }
  // eInvalidIndex outside the seed points.
  const OdGePoint2d& getSeedPointAt(int index) const;
  void appendSeedPoint(const OdGePoint2d& point) { m_seeds.push_back(point); }

  // ---- gradient ----
  GradientPatternType gradientType() const { return m_gradientType; }
  OdString gradientName() const { return m_gradientName; }
  void setGradient(GradientPatternType type, const OdString& name);
  double gradientAngle() const { return m_angle; }
  void setGradientAngle(double angle) { m_angle = angle; }
  float gradientShift() const { return m_gradientShift; }
  void setGradientShift(float shift) { m_gradientShift = shift; }
  bool getGradientOneColorMode() const { return m_oneColor; }
  void setGradientOneColorMode(bool on) { m_oneColor = on; }
  float getShadeTintValue() const { return m_tint; }
  void setShadeTintValue(float value) { m_tint = value; }
  void getGradientColors(std::vector<OdCmColor>& colors, std::vector<double>& values) const;
  // eInvalidInput for no colour or a value that is not finite.
  void setGradientColors(unsigned count, const OdCmColor* colors, const double* values);

 protected:
  friend struct OdDbHatchCodec;
  struct Edge {
    std::unique_ptr<OdGeCurve2d> curve;
    // Spline edges: the fit data the file held.
    OdGePoint2dArray fitPoints;
    OdGeVector2d startTangent, endTangent;
  };
  struct Loop {
    int32_t type = 0;
    OdGePoint2dArray vertices;
    std::vector<double> bulges;
    std::vector<Edge> edges;
    bool isPolyline() const { return (type & kPolyline) != 0; }
  };
  // Makes the drawing-form lines of the pattern from its definition.
  void rebuildLines();

  std::vector<Loop> m_loops;
  HatchPatternType m_patternType = kPreDefined;
  OdString m_patternName;
  bool m_solidFill = false;
  bool m_associative = false;
  double m_angle = 0.0;
  double m_scale = 1.0;
  bool m_double = false;
  HatchStyle m_style = kNormal;
  HatchObjectType m_objectType = kHatchObject;
  double m_pixelSize = 0.0;
  bool m_hasPixelSize = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal{0, 0, 1};
  OdGePoint2dArray m_seeds;
  OdHatchPattern m_lines;
  // The definition-form lines the pattern was set with, when it was set through the kit.
  OdHatchPattern m_definition;
  bool m_haveDefinition = false;
  OdGePoint2d m_basePoint;
  GradientPatternType m_gradientType = kPreDefinedGradient;
  OdString m_gradientName;
  float m_gradientShift = 0.0f;
  bool m_oneColor = false;
  float m_tint = 0.0f;
  std::vector<OdCmColor> m_gradientColors;
  std::vector<double> m_gradientValues;
  // The reader's groups of the hatch part, parsed once the object's groups are all read.
  std::unique_ptr<std::vector<OdDxfTag>> m_pendingTags;
};
using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
