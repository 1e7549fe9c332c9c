#pragma once
// The hatch: a filled area bounded by loops in its own plane (at its elevation along the
// entity's normal). A loop is either a polyline loop (vertices with one bulge each; closed by
// construction) or an edge loop (a chain of 2d line segments, circular arcs, elliptic arcs and
// NURBS curves that the loop owns). The area is filled solid (a pattern name starting with
// "SOLID", or a gradient, which is drawn in its first colour) or with the lines of its pattern
// definition lines. Pattern angle, scale, space and double are kept for callers only: the
// drawing reads the definition lines, so scaling a pattern means ScalePattern.
//
// Status results: 0 success, 2 no loop at the index or a loop of the other kind, 3 bad input,
// 291 no extents, 20050 not supported.
//
// Edge curves are the kit-based 2d curves of the geometry library in both families (the same
// classes the spline keeps its curve in), named here once: whoever builds an edge loop makes
// its curves of these types.
#include <cstdint>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/hatch/KvHatchPatternLine.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeLineSeg2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvLineSeg.h"

class QyDbHatch;
class QyDbPolyline;
class QyGiWorldDraw;
class KvHatchBuilder;
class KvBlockExplodeService;

namespace KvHatchEdge {
#ifdef KV_SERVER_FAMILY
using LineSeg = QyOd::QyGeLineSeg2d;
using CircArc = QyOd::QyGeCircArc2d;
using EllipArc = QyOd::QyGeEllipArc2d;
using NurbCurve = QyOd::QyGeNurbCurve2d;
#else
using LineSeg = QyGeLineSeg2d;
using CircArc = QyGeCircArc2d;
using EllipArc = QyGeEllipArc2d;
using NurbCurve = QyGeNurbCurve2d;
#endif
// Edge types of an edge loop.
enum Type : int { kLine = 1, kCircArc = 2, kEllipArc = 3, kNurbs = 4 };
// Deletes an edge curve of a known type; an edge of another type is left alone (it is not
// known how to delete it).
void Delete(void* edge, int type);
}  // namespace KvHatchEdge

// Loop type bits.
namespace KvHatchLoop {
constexpr int32_t kExternal = 1;
constexpr int32_t kPolyline = 2;
constexpr int32_t kDerived = 4;
constexpr int32_t kTextBox = 8;
constexpr int32_t kOutermost = 16;
// Any of these leaves a loop out of solid fills.
constexpr int32_t kNotInSolid = 32 | 128 | 256;
constexpr int32_t kTextIsland = 1 | 128;
// Loop kinds.
constexpr int32_t kPolylineKind = 1;
constexpr int32_t kEdgeKind = 2;
}  // namespace KvHatchLoop

// One boundary loop; the hatch owns it and, for an edge loop, its curves.
struct QyDbHatchLoopRecord {
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  QyDbHatchLoopRecord() = default;
  QyDbHatchLoopRecord(const QyDbHatchLoopRecord&) = delete;
  QyDbHatchLoopRecord& operator=(const QyDbHatchLoopRecord&) = delete;
  // Deletes the edge curves of known types.
  ~QyDbHatchLoopRecord();

  int32_t kind = KvHatchLoop::kPolylineKind;
  int32_t type = 0;
  // Polyline loop: one bulge per vertex (the bulge of vertex i bends the segment to i + 1).
  QyArray<QyGePoint2d> vertices = QyArray<QyGePoint2d>(0, 8);
  QyArray<double> bulges = QyArray<double>(0, 8);
  // Edge loop: the curves and their types, equal in length.
  QyArray<void*> edges = QyArray<void*>(0, 8);
  QyArray<int> edgeTypes = QyArray<int>(0, 8);
};

// The result of listing a hatch's loops as polygons.
struct KvHatchPolygons {
  std::vector<GraphUnitOpt::stuLoop> loops;
  // Every edge that can cut a pattern line: a polyline loop as one closed chain, an edge loop
  // edge by edge. Text boxes are not among them.
  std::vector<QyArray<QyGePoint2d>> chains;
  std::vector<QyArray<QyGePoint2d>> textBoxes;
  // The box over every sampled loop: min x, min y, max x, max y.
  bool hasExtents = false;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

  void Extend(double x, double y);
};

class QyDbHatchImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  QyDbHatchImp();
  QyDbHatchImp(const QyDbHatchImp&) = delete;
  QyDbHatchImp& operator=(const QyDbHatchImp&) = delete;
  ~QyDbHatchImp();

  void FreeLoops();
  QyDbHatchLoopRecord* LoopAt(int index) const;
  // True when the hatch fills solid: a solid pattern name or a gradient.
  bool FillsSolid() const;
  // Whether the loop takes part in filling, polylines and extents.
  bool Participates(int32_t loopType) const;

  // --- Boundary polygons ---
  // One polyline loop as a polygon; the matrix (plane to world, or null) maps every vertex and
  // a mirroring one turns the bulges over. The precision goes to the arc sampling.
  bool SamplePolylineLoop(const QyDbHatchLoopRecord& loop, const QyGeMatrix3d* matrix,
                          KvHatchBuilder& builder, KvHatchPolygons& out,
                          GraphUnitOpt::stuLoop& polygon, double precision) const;
  // One edge loop as a polygon, edge by edge; `closedByAppending` tells whether the first
  // point had to be appended to close it.
  bool SampleEdgeLoop(const QyDbHatchLoopRecord& loop, const QyGeMatrix3d* matrix,
                      KvHatchBuilder& builder, KvHatchPolygons& out, GraphUnitOpt::stuLoop& polygon,
                      bool& closedByAppending, double precision) const;
  // Every participating loop as a polygon, in fill order: each outer polygon (no group mark)
  // followed by the marked ones. `forDrawing` adds the drawing's rule for two plain external
  // loops and makes the first held polygon the outer one when no loop is; `matrix` and
  // `precision` go to the sampling; `reverseTextBoxes` turns text-box polygons round (for
  // path-drawn solids).
  void ListPolygons(KvHatchBuilder& builder, const QyGeMatrix3d* matrix, double precision,
                    bool forDrawing, bool reverseTextBoxes, KvHatchPolygons& out) const;
  // Pattern segments of a hatch never drawn, from its polygons in plane coordinates; false
  // when nothing could be generated.
  bool GenerateSegments();
  // One new closed polyline per listed polygon (no matrix, precision 1.0); false when none.
  bool BuildBoundaryPolylines(KvHatchBuilder& builder, std::vector<QyDbPolyline*>& out) const;

  // --- Drawing ---
  // The fill of the hatch into the builder: solid (or gradient) fills, pattern lines, and the
  // selection lines of a display regeneration. Always true.
  bool DrawFill(QyGiWorldDraw* draw, KvHatchBuilder& builder, uint8_t alpha,
                const QyGeMatrix3d* plane, const QyDbHatch* hatch);
  // The selection cross-hatch over the listed polygons.
  void BuildSelectLines(const KvHatchPolygons& polygons, std::vector<Kv::stuLineSeg>& lines) const;

  std::vector<QyDbHatchLoopRecord*> m_loops;
  double m_elevation = 0.0;
  int32_t m_patternType = 1;
  CString m_patternName;
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  int32_t m_hatchStyle = 0;
  double m_patternSpace = 1.0;
  bool m_patternDouble = true;
  int32_t m_hatchObjectType = 0;
  int32_t m_gradientType = 0;
  CString m_gradientName;
  double m_gradientAngle = 0.0;
  bool m_gradientOneColorMode = true;
  float m_shadeTintValue = 0.0f;
  float m_gradientShift = 0.0f;
  std::vector<KvHatchPatternLine> m_definitions;
  // What the last pattern drawing generated; never filed.
  std::vector<Kv::stuLineSeg> m_segments;
  double m_pixelSize = 2.0;
  QyArray<QyCmColor> m_gradientColors = QyArray<QyCmColor>(0, 8);
  QyArray<double> m_gradientValues = QyArray<double>(0, 8);
  double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
};

class QyDbHatch : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbHatch)
 public:
  enum HatchPatternType : int32_t { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle : int32_t { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType : int32_t { kHatchObject = 0, kGradientObject = 1 };
  enum GradientPatternType : int32_t { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };

  QyDbHatch();
  QyDbHatch(const QyDbHatch&) = delete;
  QyDbHatch& operator=(const QyDbHatch&) = delete;
  ~QyDbHatch() override;

  // --- Entity protocol ---
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Fields after the object and entity parts: see the source for the order. A stream is read
  // only as far as it holds well-formed loops: an unknown loop kind, a filer error or the end
  // of the data ends the loops, and no count reads past the end of the data.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // 20050, no grips.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The box of the participating loops (arcs by their own boxes); 291 when nothing or a line
  // of zero width or height was found. Cached while the hatch's id record says it is valid.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Maps every loop by the XY part of the matrix. A reflection turns every bulge over, so
  // that arcs stay on their side; edge arcs change direction through their own transform.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  // Solid and gradient hatches: their boundary polylines. Pattern hatches: one line per pattern
  // segment, generated first when the hatch has never been drawn.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
  // True when the point lies inside any loop polygon (islands included).
  bool isSelect(const QyGePoint3d& point) const override;
#endif

  // --- Loops ---
  Qycore::ErrorStatus appendLoop(int32_t loopType, const QyArray<QyGePoint2d>& vertices,
                                 const QyArray<double>& bulges);
  // The loop takes over the curves.
  Qycore::ErrorStatus appendLoop(int32_t loopType, const QyArray<void*>& edges,
                                 const QyArray<int>& edgeTypes);
  // One circle gives a loop of two half circles; anything else is joined into one polyline by
  // the curve compositing service.
  Qycore::ErrorStatus appendLoop(int32_t loopType, const QyArray<QyDbObjectId>& ids);
  Qycore::ErrorStatus setLoopAt(int index, int32_t loopType, const QyArray<void*>& edges,
                                const QyArray<int>& edgeTypes);
  Qycore::ErrorStatus setLoopAt(int index, int32_t loopType, const QyArray<QyGePoint2d>& vertices,
                                const QyArray<double>& bulges);
  Qycore::ErrorStatus removeLoopAt(int index);
  Qycore::ErrorStatus removeAllLoop();
  int numLoops() const;
  // 0 when there is no loop at the index.
  int32_t loopTypeAt(int index) const;
  Qycore::ErrorStatus getLoopAt(int index, int32_t& loopType, QyArray<void*>& edges,
                                QyArray<int>& edgeTypes) const;
  Qycore::ErrorStatus getLoopAt(int index, int32_t& loopType, QyArray<QyGePoint2d>& vertices,
                                QyArray<double>& bulges) const;

  // --- Pattern ---
  HatchPatternType patternType() const;
  const TCHAR* patternName() const;
  Qycore::ErrorStatus setPattern(HatchPatternType type, const TCHAR* name);
  double patternAngle() const;
  Qycore::ErrorStatus setPatternAngle(double angle);
  double patternScale() const;
  Qycore::ErrorStatus setPatternScale(double scale);
  double patternSpace() const;
  Qycore::ErrorStatus setPatternSpace(double space);
  bool patternDouble() const;
  Qycore::ErrorStatus setPatternDouble(bool isDouble);
  HatchStyle hatchStyle() const;
  Qycore::ErrorStatus setHatchStyle(HatchStyle style);
#ifndef KV_SERVER_FAMILY
  double elevation() const;
  Qycore::ErrorStatus setElevation(double elevation);
  Qycore::ErrorStatus _setPattern(HatchPatternType type, const unsigned short* name);
  Qycore::ErrorStatus _setGradient(GradientPatternType type, const unsigned short* name);
  // A solid hatch, or one whose last pattern drawing produced lines.
  bool isValidPatternFillDraw() const;
  // New closed polylines of the boundary polygons, owned by the caller; false when none.
  bool getPolylines(std::vector<QyDbPolyline*>& polylines) const;
  // Sum of the loop areas, islands subtracted by their nesting, and of the loop lengths.
  bool clacAreaAndGirth(double& area, double& perimeter) const;
#endif
  double pixelSize() const;
  void setPixelSize(double size);
  int numPatternDefinitions() const;
  Qycore::ErrorStatus addPatternDefinition(double angle, double baseX, double baseY, double offsetX,
                                           double offsetY, const QyArray<double>& dashes);
  Qycore::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                             double& offsetX, double& offsetY,
                                             QyArray<double>& dashes) const;
  Qycore::ErrorStatus clearPatternDefinition();
  // Multiplies base points, offsets and dashes; angles and the stored scale stay.
  void ScalePattern(double factor);
  // The pattern name's first five characters are "SOLID" in any letter case.
  bool isSolid() const;
  // Changes nothing: 291.
  Qycore::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);

  // --- Gradient ---
  HatchObjectType hatchObjectType() const;
  Qycore::ErrorStatus setHatchObjectType(HatchObjectType type);
  bool isGradient() const;
  bool isHatch() const;
  GradientPatternType gradientType() const;
  const TCHAR* gradientName() const;
  Qycore::ErrorStatus setGradient(GradientPatternType type, const TCHAR* name);
  double gradientAngle() const;
  Qycore::ErrorStatus setGradientAngle(double angle);
  bool getGradientOneColorMode() const;
  Qycore::ErrorStatus setGradientOneColorMode(bool oneColor);
  float getShadeTintValue() const;
  Qycore::ErrorStatus setShadeTintValue(float value);
  float gradientShift() const;
  Qycore::ErrorStatus setGradientShift(float shift);
  Qycore::ErrorStatus getGradientColors(QyArray<QyCmColor>& colors, QyArray<double>& values) const;
  Qycore::ErrorStatus setGradientColors(const QyArray<QyCmColor>& colors,
                                        const QyArray<double>& values);
  // Not supported: a debug line and 20050, nothing touched.
  Qycore::ErrorStatus getGradientColors(unsigned int& count, QyCmColor*& colors,
                                        float*& values) const;
  Qycore::ErrorStatus setGradientColors(unsigned int count, QyCmColor* colors, float* values);
  Qycore::ErrorStatus evaluateGradientColorAt(float value, QyCmColor& color) const;

  QyDbHatchImp* imp() const { return m_imp; }

 private:
  QyDbHatchImp* m_imp;
};

namespace KvHatch {
// What the hatch adds to the block reference's explode (a hatch copy scales its pattern): the
// service Kv::InitArx installs in the desktop family. Defined in the desktop family only;
// declared in both because the start-up names it in that family's branch.
KvBlockExplodeService& ExplodeService();
// The drawing-file module's object-to-world matrix of the normal into `matrix`, when the
// module is loaded and valid; otherwise `matrix` stays. Defined in the desktop family only,
// the one that reads through that module.
void FileModuleOcsToWorld(const QyGeVector3d& normal, QyGeMatrix3d& matrix);
}  // namespace KvHatch
