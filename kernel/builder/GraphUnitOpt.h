#pragma once
// The builder through which a caller turns the geometry of one entity after another into graph
// units of one display handle's space data. The caller gives document coordinates; the builder
// converts them into the integer logic space with the view data's document-to-logic matrix,
// clips them to the logic range, sizes curve chords by the curve's radius on the view, lays
// simple line types, makes one graph unit per primitive and lets a graph unit kind build the
// unit's vertex buffers in the space data's per-layer pools.
//
// Calling order: construct on a display handle; per entity ReInitOpt with its id; per primitive
// SetDisplayParam, then one operation. The display parameters stay the caller's and must live
// while the operation runs.
//
// Single-threaded: the dash and fill builders gather points in process-wide scratch arrays, so
// no two builders may run at the same time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/api/QyArray.h"
#include "kernel/builder/KvDisplayParam.h"
#include "kernel/builder/KvLineSeg.h"
#include "kernel/core/KvKernelGeometry.h"
#include "kernel/core/KvKernelKitCurves.h"
#include "kernel/space/SpaceData.h"
#include "kernel/space/SpaceDataPropery.h"

class KvGraphUnitBase;
class KvViewData;
class QyGeCircArc2d;
class QyGeEllipArc2d;
class QyGeMatrix2d;
class QyGeNurbCurve2d;
class QyGeNurbCurve3d;
namespace Gdiplus {
class Image;
}  // namespace Gdiplus

class GraphUnitOpt {
 public:
  // Bytes of one stored integer coordinate.
  static const uint32_t c_uiUintSize;
  // Points per axis of the scratch arrays of the dash and pattern builders, and so the most
  // points of one of their runs.
  static const uint32_t c_uiMaxCoordArraySize;
  // Smallest line-type gap, in logic units, for which dashes are drawn.
  static const double c_dMinLineTypeSpace;
  // Cosine and sine of every whole degree 0 to 360, to six decimals.
  static const double c_aryCosValue[361];
  static const double c_arySinValue[361];
  // The chord step in whole degrees for a curve of view radius 0 to 1000.
  static const int16_t c_aryDisperseCircleAngle[1001];

  // One boundary loop of a solid fill, in document coordinates; closed implicitly.
  struct stuLoop {
    QyArray<QyGePoint2d> points;
    QyGePoint2d minPoint;           // lower-left corner of the loop's box
    QyGePoint2d maxPoint;           // upper-right corner
    uint8_t closedByAppending = 0;  // the caller's own mark; not read here
    int32_t kind = 0;               // 0 outer loop, 1 hole of the outer loop before it
  };

  // One dash of a wide polyline segment, in document coordinates.
  struct stuPlDashedFillUnit {
    QyGePoint2d corners[4];  // the dash's outline, in drawing order
    QyGePoint2d minPoint;    // the dash's box
    QyGePoint2d maxPoint;
    QyGePoint2d lineStart;  // the dash's centre line
    QyGePoint2d lineEnd;
  };

  // Horizontal alignment of a single-line text: 1 and 4 centre it on the insertion point, 2 ends
  // it there, any other value starts it there.
  enum TextHorzMode : int32_t {
    kTextHorzStart = 0,
    kTextHorzCentre = 1,
    kTextHorzEnd = 2,
    kTextHorzMiddle = 4
  };
  // Vertical alignment: 2 puts the middle of the height on the insertion point, 3 the top, any
  // other value the base line.
  enum TextVertMode : int32_t { kTextVertBase = 0, kTextVertMiddle = 2, kTextVertTop = 3 };

  // Callbacks of an owner-drawn unit: its paint function and the one that frees its record.
  using OwnerDrawCallback = SpaceData::stuHostDrawPropery::PaintFunction;
  using OwnerFreeCallback = SpaceData::stuHostDrawPropery::FreeFunction;

  // `mode` true: units go into the space data and payloads are built as vertex buffers;
  // false: units come from the memory pool and are handed to OnAddGraphUnitData.
  GraphUnitOpt(void* displayHandle, bool mode);
  GraphUnitOpt(const GraphUnitOpt&) = default;
  GraphUnitOpt(GraphUnitOpt&&) = default;
  GraphUnitOpt& operator=(const GraphUnitOpt&) = default;
  GraphUnitOpt& operator=(GraphUnitOpt&&) = default;
  virtual ~GraphUnitOpt();

  // Receives every finished unit of a builder that does not store in the space data.
  virtual void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit);

  void SetDisplayParam(const Kv::stuDisplayParam* param) { displayParam = param; }
  const Kv::stuDisplayParam* GetDisplayParam() const { return displayParam; }
  KvViewData* GetViewData() const { return viewData; }
  SpaceData* GetSpaceData() const { return spaceData; }
  void* DisplayHandle() const { return displayHandle; }
  SpaceData::stuGraphUnit* GetLastGraphUnitData() const { return lastUnit; }
  int64_t GetOwnerHandle() const { return ownerHandle; }
  uint32_t GetMaxDashedLineNum() const { return maxDashedLineNum; }
  bool IsStoreInSpace() const { return storeInSpace; }
  // Whether payloads are built as vertex buffers: as the mode says, unless a builder of pool
  // units asked for them so that its units can be drawn.
  bool IsBuildBuffers() const { return buildBuffers; }

  // Start of a new entity: its id; no last unit, no display parameters.
  void ReInitOpt(int64_t owner);

#ifndef KV_SERVER_FAMILY
  // What the desktop kernel adds for drawing block references (defined with its services).
  // Whether units go into the display's own space data, the pool a clip polygon may rely on.
  bool isUseSearchSpaceMemPool() const;
  // An empty point array for a clip polygon, owned by this builder and its copies and valid
  // while any of them lives; null when it cannot be had.
  std::vector<QyGePoint2d>* AllocClipPoints();
  // Whether the text holds a Chinese character: a unified or compatibility ideograph of the
  // CJK blocks, the extensions beyond the basic plane included. False for null.
  static bool IsHz2(const wchar_t* text);
#endif
  // The entity being drawn inside a composite one (the owner stays the composite's). Its
  // address is its id, as an owner's is, and heads the sub-entity path of its units.
  void SetDrawingEntity(const void* entity) { drawingEntity = entity; }
  const void* GetDrawingEntity() const { return drawingEntity; }
  // The unit becomes the last one and goes into the space data (or to OnAddGraphUnitData).
  void AddGraphUnitData(SpaceData::stuGraphUnit* unit, bool isStatic);
  // Removes a unit that got no payload: it is cut from the entity's chain and released.
  void FreeGraphUnit(SpaceData::stuGraphUnit* unit);
  // Gives back a pool unit with its payload without touching the unit before it, for a caller
  // that releases a whole list of them. Units of the space data are left alone.
  void FreeGraphUnitNoPrvGraph(SpaceData::stuGraphUnit* unit);

  // --- Lines ---
  // One segment; ends closer than 1e-4 are moved apart by 1e-4 in x and y.
  void Line(const QyGePoint2d& p1, const QyGePoint2d& p2);
  void Line(QyGePoint3d p1, QyGePoint3d p2);
  // One open polyline. bComplexBySegment: a complex line type restarts on every segment;
  // bContinueDashed: a simple pattern runs on across vertices (else every segment restarts
  // it and short segments are drawn whole).
  void Lines(const std::vector<QyGePoint2d>& points, bool bComplexBySegment, bool bContinueDashed);
  // The same, for a caller that gathered the points' box (world units) as it made them: the
  // points are not walked once more for it.
  void Lines(const std::vector<QyGePoint2d>& points, double minX, double minY, double maxX,
             double maxY, bool bComplexBySegment, bool bContinueDashed);
  // One open 3d polyline, always continuous; the two flags are not read.
  void Lines(const std::vector<QyGePoint3d>& points, bool bComplexBySegment, bool bContinueDashed);
  // The visible stretches of the polyline in logic units (owned by the caller, released with
  // SpaceData::FreePropDataEx and the lines kind), or null; the logic box of all points.
  SpaceData::stuLinesPropery* CreateLines(const std::vector<QyGePoint2d>& points, double& minX,
                                          double& minY, double& maxX, double& maxY);

  // --- Owners and block references ---
  // One static owner unit; the bool and the six doubles are not used.
  void Owner3d(void* owner, bool flag, double minX, double minY, double minZ, double maxX,
               double maxY, double maxZ);
  // --- Units the host paints ---
  // Each takes its record over whatever happens: when no unit can be made (no display
  // parameters, or wholly outside the logic space) the record is freed at once.
  // A unit over the box from `lowerLeft` to `upperRight` that the device-context drawer paints
  // by calling `draw` with the record, the box's centre and size in pixels and the two flags.
  void OwnerDraw(const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight, void* record,
                 OwnerDrawCallback draw, OwnerFreeCallback free, bool first, bool second);
  // A picture painted onto the parallelogram of its lower-left, upper-left, upper-right and
  // lower-right corners, clipped to the polygon when it has three points or more. The unit
  // takes the picture (`picture` becomes null) and frees it through `free`.
  void Image(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
             const QyGePoint2d& p3, Gdiplus::Image*& picture, const std::vector<QyGePoint2d>& clip,
             OwnerFreeCallback free);
  // The frame of an embedded object on the same parallelogram; the two pointers are kept, not
  // owned.
  void Ole(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
           const QyGePoint2d& p3, void* document, void* item);
  // A grip marker at the point: a square of `size` pixels either side in the colour
  // (0x00BBGGRR), the same size whatever the zoom.
  void PermanentGrid(const QyGePoint3d& point, int size, unsigned long color);
  // A segment that is never drawn but along which the entity is picked.
  void SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2);
  // One block-reference unit over the box (document coordinates); the clip boundary is copied,
  // inverted when it keeps what lies outside it.
  void BlockReference(QyGeMatrix3d transform, uint64_t entityHandle, uint64_t blockRecordHandle,
                      bool flag, double minX, double minY, double minZ, double maxX, double maxY,
                      double maxZ, const QyArray<QyGePoint3d>* clipBoundary,
                      bool clipInverted = false);

  // --- Viewports ---
  // One viewport unit of a sheet: its frame (the rectangle of the two corners, or the closed
  // boundary when it has 3 points or more) and the display `display`, which shows model space
  // in a view of the frame's size and is drawn turned and scaled onto the frame, clipped to
  // it. The unit takes over the display (released here when no unit can be made); a null
  // display gives the frame alone. The content was built at `scale`; it is not read here.
  void ViewPort(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                const std::vector<QyGePoint3d>& boundary, void* display, double scale);

  // --- Curves ---
  // The view radius (0 to 1000) of a radius in logic units: the step table's index.
  int CalcDisperseViewRadius(double radius) const;
  // The sagitta of one chord of a curve of this radius (document units) at the current view.
  double ToolCalcDisperseApproxEps(double radius) const;
  void circle(QyGePoint3d centre, double radius);
  // Counter-clockwise from start to end (radians from the x axis).
  void Arc(const QyGePoint2d& centre, double radius, double startAngle, double endAngle);
  void Arc(const QyGePoint3d& centre, double radius, double startAngle, double endAngle);
  // Chord points of curves in document coordinates, appended to the caller's array; min and
  // max receive the curve's box. Always true.
  // The server family's own 2d curves (held in the curve library alone) have overloads of
  // their own; the kit-based curves (QyGe names in the desktop family) take the QyOd ones.
#ifdef KV_SERVER_FAMILY
  bool ToolDisperseArc(const QyGeCircArc2d& arc, QyArray<QyGePoint2d>& points,
                       QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double scale);
#endif
  // The chords keep to the tolerance of a circle of the arc's radius (document units) times the
  // scale at the current view; the points run from the arc's start to its end, clockwise arcs
  // too.
  bool ToolDisperseArc(const QyOdCircArc2d& arc, QyArray<QyGePoint2d>& points,
                       QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double scale);
  bool ToolDisperseArc(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                       QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint, QyGePoint2d& maxPoint);
#ifdef KV_SERVER_FAMILY
  // radius 0 or less: the larger radius of the ellipse.
  bool ToolDisperseEllipArc(const QyGeEllipArc2d& arc, QyArray<QyGePoint2d>& points,
                            QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double radius);
#endif
  // radius 0 or less: the larger radius of the ellipse. The chords keep to the tolerance of a
  // circle of that radius (document units) at the current view.
  bool ToolDisperseEllipArc(const QyOdEllipArc2d& arc, QyArray<QyGePoint2d>& points,
                            QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double radius);
#ifdef KV_SERVER_FAMILY
  bool ToolDisperseNurbCurve(const QyGeNurbCurve3d& curve, QyArray<QyGePoint3d>& points,
                             QyGePoint3d& minPoint, QyGePoint3d& maxPoint);
  bool ToolDisperseNurbCurve(const QyGeNurbCurve2d& curve, QyArray<QyGePoint2d>& points,
                             QyGePoint2d& minPoint, QyGePoint2d& maxPoint);
#endif
  // A lone end chord far longer and far sharper than its neighbour is dropped at either end.
  bool ToolDisperseNurbCurve(const QyOdNurbCurve2d& curve, QyArray<QyGePoint2d>& points,
                             QyGePoint2d& minPoint, QyGePoint2d& maxPoint);
  // The same for a caller with no display: the curve is sampled as a view shows a curve that
  // fills it (the table's finest step), with the same end clean-up. `closed` receives whether
  // the sampled curve ends where it starts; false when it gives no points. Always true.
  static bool ToolDisperseNurbCurveStatic(const QyOdNurbCurve2d& curve,
                                          QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                          QyGePoint2d& maxPoint, bool& closed);

  // --- Line types ---
  // Whether the current display parameters call for dashes: a pattern, and a line-type gap
  // of more than c_dMinLineTypeSpace logic units.
  bool TestCurrentIsDrawDashedLine() const;
  // One segment in logic units cut by the pattern (document units), walked from its end with
  // the smaller x. A segment shorter than c_dMinLineTypeSpace along its driving axis gives one
  // solid run with bSolidIfShort, else null. lastRun receives the last run made.
  SpaceData::stuDashedLinePropery* CreateDashedLine(
      double x1, double y1, double x2, double y2, const std::vector<double>* pattern,
      bool bSolidIfShort, SpaceData::stuDashedLineProperyUnit** lastRun) const;
  // A polyline in document coordinates, every segment restarting the pattern; the logic box.
  SpaceData::stuDashedLinePropery* CreateDashedLines(const std::vector<QyGePoint2d>& points,
                                                     double& minX, double& minY, double& maxX,
                                                     double& maxY,
                                                     const std::vector<double>* pattern);
  // The same with the pattern running on across vertices.
  SpaceData::stuDashedLinePropery* CreateContinueDashedLines(const std::vector<QyGePoint2d>& points,
                                                             double& minX, double& minY,
                                                             double& maxX, double& maxY,
                                                             const std::vector<double>* pattern);
  // One segment in logic units laid with a complex pattern (lengths in document units).
  SpaceData::stuDashedLinePropery* CreateComplexDashedLine(
      double x1, double y1, double x2, double y2,
      const std::vector<Kv::stuComplexLineTypeUnit>* pattern, bool bSolidIfShort,
      SpaceData::stuDashedLineProperyUnit** lastRun) const;

  // One embedded text (shapeNumber 0) or shape of a complex line type at a position in document
  // coordinates, as stroke runs in logic coordinates owned by the caller, or null.
  SpaceData::stuShxTextProperyUnit* CreateComplexDashedLineText(QyGePoint2d position,
                                                                KvStringA text, int64_t fontId,
                                                                int64_t bigFontId, double scale,
                                                                double rotation, double widthFactor,
                                                                double offsetX, double offsetY,
                                                                int32_t shapeNumber) const;

  // --- Texts ---
  // The lower-left start point of a text of the given width and height and the matrix that
  // places everything laid out from it (rotation and mirroring about the insertion point, then
  // the outer matrix). Always true.
  static bool ComputeText(const QyGePoint2d& insertion, double width, TextHorzMode horz,
                          TextVertMode vert, double height, double rotation, double unused,
                          bool mirrorA, bool mirrorB, bool unused2, const QyGeMatrix2d* outer,
                          QyGePoint2d& start, QyGeMatrix2d& placement);
  // One single-line text in code page 936 drawn with a pair of SHX fonts (0: the defaults) as one
  // unit of stroke runs.
  void ShxText(const QyGePoint2d& insertion, KvStringA text, TextHorzMode horz, TextVertMode vert,
               int64_t textFont, int64_t bigFont, double height, double rotation,
               double widthFactor, double unused, bool mirrorA, bool mirrorB, bool unused2,
               const QyGeMatrix2d* outer);

  // --- Curves for a collector ---
  // Whether texts drawn through this builder arrive as the curves of their glyphs (the two
  // operations below) rather than as something to draw; off unless set.
  void SetCollectCurves(bool on) { collectCurves = on; }
  bool IsCollectCurves() const { return collectCurves; }
  // One unit over the box of the pieces (document coordinates) or of the glyph contours
  // (device units of the view), which takes the record. These units are never drawn, so a
  // builder that stores in the space data makes none; nor is one made without display
  // parameters or for a record without points. The record is freed whenever no unit takes it.
  void CurvePieces(std::unique_ptr<SpaceData::stuCurvePiecesPropery> pieces);
  void GlyphOutlines(std::unique_ptr<SpaceData::stuGlyphOutlinesPropery> outlines);

  // --- Fills ---
  // Closed loops (outer loops each followed by their holes) as one filled unit over the box.
  void SolidFill(const std::vector<stuLoop>& loops, double minX, double minY, double maxX,
                 double maxY, bool flag);
  // Hatch pattern lines as one unit over the box.
  void PatternFill(double minX, double minY, double maxX, double maxY,
                   const std::vector<Kv::stuLineSeg>& lines);
  // Wide polyline segments: the outline the caller worked out, the centre line and the width.
  void PlLineFill(const std::vector<QyGePoint2d>& outline, double width, QyGePoint2d start,
                  QyGePoint2d end, QyGePoint2d minPoint, QyGePoint2d maxPoint);
  void PlArcFill(const QyGePoint2d& centre, double radius, double startAngle, double endAngle,
                 std::vector<QyGePoint2d>& outline, double width, const QyGePoint2d& minPoint,
                 const QyGePoint2d& maxPoint);
  // Takes ownership of the shape list.
  void PlDashedLineFill(const std::vector<stuPlDashedFillUnit>& dashes, QyGePoint2d minPoint,
                        QyGePoint2d maxPoint, double width,
                        SpaceData::stuShxTextProperyUnit* shapes);

 protected:
  // --- Conversions and shared steps ---
  QyGePoint3d ToLogic(const QyGePoint3d& p) const;
  QyGePoint3d ToLogic(double x, double y) const;
  double ToLogicLength(double length) const;
  // The record of a primitive's logic box, chained behind the last unit; null when the space
  // data refuses it.
  SpaceData::stuGraphUnit* NewUnit(double x1, double y1, double z1, double x2, double y2, double z2,
                                   bool clip, uint32_t flags);
  // Gives a unit a property record of one of the space data's own kinds and keeps it.
  void KeepWithProperty(SpaceData::stuGraphUnit* unit, uint32_t kind, void* property);
  // A unit of a host-painted kind over the box of the four corners (document units), which the
  // record receives in logic units; the record goes to the unit, or is freed with `prop` when
  // no unit can be made.
  bool KeepHostUnit(uint32_t kind, const QyGePoint2d (&corners)[4],
                    std::unique_ptr<SpaceData::stuHostDrawPropery>& prop);

  void GetLinesExtents(const std::vector<QyGePoint2d>& points, double& minX, double& minY,
                       double& maxX, double& maxY) const;
  void GetLinesExtents(const std::vector<QyGePoint3d>& points, double& minX, double& minY,
                       double& minZ, double& maxX, double& maxY, double& maxZ) const;

  // --- Graph unit kinds: each builds its buffers and attaches itself; false leaves the unit
  // as it was. ---
  // The kinds lie above the builder, with these steps (kernel/units). The builder's own
  // operations take the steps from the table that folder installs as its objects are loaded
  // (AttachKind), so that the builder itself names nothing of that folder.
  // A built kind becomes the unit's payload; a kind that built nothing is deleted.
  bool AttachBuiltKind(SpaceData::stuGraphUnit* unit, KvGraphUnitBase* kind, bool built);
  bool AttachPoint(SpaceData::stuGraphUnit* unit, const QyGePoint3d& logicPoint);
  bool AttachLines3d(SpaceData::stuGraphUnit* unit, const std::vector<QyGePoint3d>& points);
  // One segment whose ends are already in logic space.
  bool AttachSegment(SpaceData::stuGraphUnit* unit, const QyGePoint3d& logic1,
                     const QyGePoint3d& logic2);
  bool AttachLines2d(SpaceData::stuGraphUnit* unit, const std::vector<QyGePoint2d>& points,
                     double z);
  bool AttachDashedLine(SpaceData::stuGraphUnit* unit, SpaceData::stuDashedLinePropery* dashes,
                        double z);
  bool AttachQuarteredCircle(SpaceData::stuGraphUnit* unit,
                             SpaceData::stuQuarteredDisperseCirclePropery* circle, double z);
  bool AttachDisperseArc(SpaceData::stuGraphUnit* unit, SpaceData::stuDisperseArcPropery* arc,
                         double z);
  bool AttachSolidFill(SpaceData::stuGraphUnit* unit, SpaceData::stuSolidFillPropery* loops);
  bool AttachPattern(SpaceData::stuGraphUnit* unit, SpaceData::stuPatternFillPropery* pattern);
  bool AttachPlLineFill(SpaceData::stuGraphUnit* unit, SpaceData::stuPlLineFillPropery* fill,
                        double z);
  bool AttachPlArcFill(SpaceData::stuGraphUnit* unit, SpaceData::stuPlArcFillPropery* fill,
                       double z);
  bool AttachPlDashedLineFill(SpaceData::stuGraphUnit* unit,
                              SpaceData::stuPlDashedLineFillPropery* fill, double z, int32_t width);

  // The attach steps above, as the kinds' folder installs them for the builder.
  struct KindSteps {
    bool (GraphUnitOpt::*point)(SpaceData::stuGraphUnit*, const QyGePoint3d&);
    bool (GraphUnitOpt::*lines3d)(SpaceData::stuGraphUnit*, const std::vector<QyGePoint3d>&);
    bool (GraphUnitOpt::*segment)(SpaceData::stuGraphUnit*, const QyGePoint3d&, const QyGePoint3d&);
    bool (GraphUnitOpt::*lines2d)(SpaceData::stuGraphUnit*, const std::vector<QyGePoint2d>&,
                                  double);
    bool (GraphUnitOpt::*dashedLine)(SpaceData::stuGraphUnit*, SpaceData::stuDashedLinePropery*,
                                     double);
    bool (GraphUnitOpt::*quarteredCircle)(SpaceData::stuGraphUnit*,
                                          SpaceData::stuQuarteredDisperseCirclePropery*, double);
    bool (GraphUnitOpt::*disperseArc)(SpaceData::stuGraphUnit*, SpaceData::stuDisperseArcPropery*,
                                      double);
    bool (GraphUnitOpt::*solidFill)(SpaceData::stuGraphUnit*, SpaceData::stuSolidFillPropery*);
    bool (GraphUnitOpt::*pattern)(SpaceData::stuGraphUnit*, SpaceData::stuPatternFillPropery*);
    bool (GraphUnitOpt::*plLineFill)(SpaceData::stuGraphUnit*, SpaceData::stuPlLineFillPropery*,
                                     double);
    bool (GraphUnitOpt::*plArcFill)(SpaceData::stuGraphUnit*, SpaceData::stuPlArcFillPropery*,
                                    double);
    bool (GraphUnitOpt::*plDashedLineFill)(SpaceData::stuGraphUnit*,
                                           SpaceData::stuPlDashedLineFillPropery*, double, int32_t);
  };
  // One installed attach step; false, the unit left as it was, while none is installed (a
  // program without the kinds' folder).
  template <class Step, class... Args>
  bool AttachKind(Step KindSteps::*step, Args&&... args) {
    const KindSteps* steps = s_kindSteps;
    return steps != nullptr && (this->*(steps->*step))(std::forward<Args>(args)...);
  }

  // A builder of pool units (mode false) whose units are drawn from their buffers.
  void SetBuildBuffers(bool build) { buildBuffers = build; }

  // --- Curves ---
  SpaceData::stuQuarteredDisperseCirclePropery* CreateQuarteredDisperseCircle(
      const QyGePoint3d& centre, double radius) const;
  SpaceData::stuDisperseCirclePropery* CreateDisperseCircle(const QyGePoint3d& centre,
                                                            double radius) const;
  // Centre and radius in document units; angles in 0 to 2 pi.
  SpaceData::stuDisperseArcPropery* CreateDisperseArc(QyGePoint2d centre, double radius,
                                                      double startAngle, double endAngle) const;
  // The step in degrees for a radius in logic units.
  int DisperseStep(double logicRadius) const;
  // The chord points of an arc in document units, from start to end.
  void DisperseArcPoints(const QyGePoint2d& centre, double radius, double startAngle,
                         double endAngle, bool clockwise, int step,
                         QyArray<QyGePoint2d>& points) const;

  // --- Line types ---
  // The same test as TestCurrentIsDrawDashedLine with the limit itself included.
  bool IsCreateDashed() const;
  SpaceData::stuDashedLinePropery* CreateComplexDashedLines(
      const std::vector<QyGePoint2d>& points, double& minX, double& minY, double& maxX,
      double& maxY, const std::vector<Kv::stuComplexLineTypeUnit>* pattern, bool bComplexBySegment);
  SpaceData::stuDashedLinePropery* CreateDashedCircle(const QyGePoint3d& centre, double radius,
                                                      const std::vector<double>* pattern) const;
  // Centre and radius in document units; angles in 0 to 2 pi.
  SpaceData::stuDashedLinePropery* CreateDashedArc(QyGePoint2d centre, double radius,
                                                   double startAngle, double endAngle,
                                                   const std::vector<double>* pattern) const;
  // The dashed curve becomes the unit's payload: buffers when they are built, else the
  // dashed property itself. Consumes the property.
  void KeepDashedCurve(SpaceData::stuGraphUnit* unit, SpaceData::stuDashedLinePropery* dashes,
                       double z);

  // --- Clip boundary ---
  // The display parameters' clip boundary (KvDisplayParam.h) as a cut: false when none is in
  // force, or while the pieces of a cut primitive are being drawn.
  bool BoundaryInForce(const QyGePoint2d*& ring, size_t& count, bool& keepOutside) const;
  // The same question alone, asked of every primitive before anything is made for a cut.
  bool HasBoundary() const {
    return !boundaryHeld && displayParam != nullptr && displayParam->clipPoints != nullptr &&
           displayParam->clipPoints->size() >= 5;
  }
  // Whether something drawn whole over the box (document units) stays; true without a boundary.
  bool BoundaryKeepsBox(double minX, double minY, double maxX, double maxY) const;
  // With a boundary in force, the stretches of the polyline that it keeps are handed one by
  // one to `draw`, which draws them as they are, and true is answered; false (nothing drawn)
  // without a boundary.
  bool DrawCutAtBoundary(const std::vector<QyGePoint3d>& points,
                         const std::function<void(const std::vector<QyGePoint3d>&)>& draw);
  bool DrawCutAtBoundary(const std::vector<QyGePoint2d>& points,
                         const std::function<void(const std::vector<QyGePoint2d>&)>& draw);
  // A curve's chord points (document units, counter-clockwise from start to end in 0 to 2 pi),
  // drawn as a polyline cut at the boundary.
  void DrawCurveCutAtBoundary(const QyGePoint2d& centre, double radius, double startAngle,
                              double endAngle);

  int64_t ownerHandle;
  SpaceData::stuGraphUnit* lastUnit;
  void* displayHandle;
  KvViewData* viewData;
  SpaceData* spaceData;
  const Kv::stuDisplayParam* displayParam;
  uint32_t maxDashedLineNum;
  bool storeInSpace;
  bool buildBuffers;
#ifndef KV_SERVER_FAMILY
  std::shared_ptr<std::deque<std::vector<QyGePoint2d>>> clipPointBuffers;
#endif
  const void* drawingEntity = nullptr;
  bool collectCurves = false;
  // Set while the pieces of a primitive cut at the clip boundary are drawn, which the boundary
  // has already cut.
  bool boundaryHeld = false;

 private:
  // The kinds' attach steps: null until the kinds' folder installs them, which its own
  // definition of s_kindStepsInstalled does as the kernel library is loaded.
  static const KindSteps* s_kindSteps;
  static const bool s_kindStepsInstalled;
};

// The builder of a display handle's own space data.
class GraphUnitOptForSearchSpace : public GraphUnitOpt {
 public:
  explicit GraphUnitOptForSearchSpace(void* displayHandle);
  GraphUnitOptForSearchSpace(const GraphUnitOptForSearchSpace&) = default;
  GraphUnitOptForSearchSpace(GraphUnitOptForSearchSpace&&) = default;
  GraphUnitOptForSearchSpace& operator=(const GraphUnitOptForSearchSpace&) = default;
  GraphUnitOptForSearchSpace& operator=(GraphUnitOptForSearchSpace&&) = default;
  ~GraphUnitOptForSearchSpace() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
};
