// The hatch: its loops, pattern and gradient data, extents, transforms, filing, its boundary
// polygons and its fill drawing, on a recording builder.
#include "cadapi/hatch/QyDbHatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/KvHatchBuilder.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvScopedOption.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/Debug.h"

namespace {

QyArray<QyGePoint2d> Points(std::initializer_list<std::pair<double, double>> xy) {
  QyArray<QyGePoint2d> out;
  for (const auto& p : xy) out.append(QyGePoint2d(p.first, p.second));
  return out;
}

QyArray<double> Values(std::initializer_list<double> values) {
  QyArray<double> out;
  for (double v : values) out.append(v);
  return out;
}

// The corners run counter-clockwise from the lower left: Square(1, 0, 2) gives (1,0), (3,0),
// (3,2), (1,2). The expected polygons below depend on this order and on the missing repeat of the
// first corner.
QyArray<QyGePoint2d> Square(double x, double y, double side) {
  return Points({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// The reflection that negates x (axis 0) or y (axis 1).
QyGeMatrix3d Flip(int axis) {
  // Only one diagonal entry is changed, so Flip(0) takes (10,0) to (-10,0) and leaves y and z as
  // they are.
  QyGeMatrix3d m;
  m(axis, axis) = -1;
  return m;
}

QyArray<double> Zeros(int n) {
  QyArray<double> out;
  for (int i = 0; i < n; ++i) out.append(0.0);
  return out;
}

// An edge loop of four line segments around a square.
void AppendSquareEdges(QyDbHatch& hatch, int32_t type, double x, double y, double side,
                       bool open = false) {
  // With `open` the edge from the fourth corner back to the first is left out, so the chain stops
  // at (x, y + side) and whoever lists the loop has to close it.
  const QyArray<QyGePoint2d> c = Square(x, y, side);
  QyArray<void*> edges;
  QyArray<int> types;
  const int n = open ? 3 : 4;
  for (int i = 0; i < n; ++i) {
    // The modulo wraps the last edge: for i = 3 it runs from c[3] to c[0]. The edges are raw
    // allocations that this helper does not delete after handing them to appendLoop.
    edges.append(new KvHatchEdge::LineSeg(c[i], c[(i + 1) % 4]));
    types.append(KvHatchEdge::kLine);
  }
  // An ASSERT leaves only the function it stands in, so a failure here ends this helper and the
  // calling test goes on. It also requires the helper to return void.
  ASSERT_EQ(hatch.appendLoop(type, edges, types), Qycore::eOk);
}

// Samples curves through a kernel builder with no view, and records what is handed over.
class RecordingBuilder : public KvHatchBuilder {
 public:
  // Which fields carry data depends on `kind`: a solid fill sets loops, box, alpha, pathDrawn and,
  // with a colour source, the colour; a pattern fill sets box and lines; a selection entry sets
  // lines only. The box is held as minX, minY, maxX, maxY in the order they were passed.
  struct Fill {
    std::string kind;  // "solid", "pattern", "select"
    std::vector<GraphUnitOpt::stuLoop> loops;
    double box[4] = {0, 0, 0, 0};
    uint8_t alpha = 0;
    bool pathDrawn = false;
    std::vector<Kv::stuLineSeg> lines;
    QyCmColor colour;
  };

  // The sampler is given the address of m_writer, so the writer has to be built first and must
  // live as long as the sampler.
  RecordingBuilder() : m_writer(nullptr, false), m_sampler(&m_writer) {}

  // The four Disperse overrides pass straight to the real sampler, so curve loops are turned into
  // points as in the kernel, while the fill calls below stop here and are only noted down.
  bool DisperseArc(const QyGePoint2d& s, const QyGePoint2d& e, double bulge,
                   QyArray<QyGePoint2d>& points, QyGePoint2d& lo, QyGePoint2d& hi,
                   double precision) override {
    return m_sampler.DisperseArc(s, e, bulge, points, lo, hi, precision);
  }
  bool DisperseArc(const KvHatchEdge::CircArc& arc, QyArray<QyGePoint2d>& points, QyGePoint2d& lo,
                   QyGePoint2d& hi, double scale, double precision) override {
    return m_sampler.DisperseArc(arc, points, lo, hi, scale, precision);
  }
  bool DisperseEllipArc(const KvHatchEdge::EllipArc& arc, QyArray<QyGePoint2d>& points,
                        QyGePoint2d& lo, QyGePoint2d& hi, double precision) override {
    return m_sampler.DisperseEllipArc(arc, points, lo, hi, precision);
  }
  bool DisperseNurbCurve(const KvHatchEdge::NurbCurve& curve, QyArray<QyGePoint2d>& points,
                         QyGePoint2d& lo, QyGePoint2d& hi) override {
    return m_sampler.DisperseNurbCurve(curve, points, lo, hi);
  }
  void SolidFill(const std::vector<GraphUnitOpt::stuLoop>& loops, double minX, double minY,
                 double maxX, double maxY, bool, uint8_t alpha, bool, bool pathDrawn) override {
    Fill f;
    f.kind = "solid";
    f.loops = loops;
    f.box[0] = minX;
    f.box[1] = minY;
    f.box[2] = maxX;
    f.box[3] = maxY;
    f.alpha = alpha;
    f.pathDrawn = pathDrawn;
    // The colour is asked for at the moment of the fill. A colour that the hatch sets for the fill
    // and puts back afterwards could not be seen by looking at the traits once the drawing is
    // over.
    if (colourSource) f.colour = colourSource();
    fills.push_back(f);
  }
  void PatternFill(double minX, double minY, double maxX, double maxY,
                   const std::vector<Kv::stuLineSeg>& lines) override {
    Fill f;
    f.kind = "pattern";
    f.box[0] = minX;
    f.box[1] = minY;
    f.box[2] = maxX;
    f.box[3] = maxY;
    f.lines = lines;
    fills.push_back(f);
  }
  void SelectLine(const QyGePoint3d& a, const QyGePoint3d& b) override {
    // Selection lines arrive one call at a time and are gathered into one entry as long as they
    // follow each other. A solid fill with all its selection lines therefore counts as two fills,
    // not as one per line.
    if (fills.empty() || fills.back().kind != "select") {
      Fill f;
      f.kind = "select";
      fills.push_back(f);
    }
    fills.back().lines.push_back({a.x, a.y, b.x, b.y});
  }

  std::vector<Fill> fills;
  std::function<QyCmColor()> colourSource;

 private:
  // Declared before m_sampler on purpose: members are built in the order of declaration and
  // destroyed in reverse, so the pointer held by the sampler stays valid throughout.
  GraphUnitOpt m_writer;
  KvHatchGraphUnitBuilder m_sampler;
};

// A world-draw sink that takes a hatch's fills itself.
class RecordingSink : public QyGiWorldGeometryImp, public RecordingBuilder {
 public:
  RecordingSink() : QyGiWorldGeometryImp(nullptr) {
    // The lambda keeps `this`, so a copied sink would still ask the first one for its colour. The
    // traits are looked up on each call because they are not yet known when the sink is built.
    colourSource = [this] { return GetTraits()->trueColor(); };
  }
};

// Gives each test an active document and returns the global drawing options to their defaults
// afterwards. Draw and RoundTrip are the two paths most tests take: one through worldDraw into a
// recording sink, the other through a filer and back into a new hatch.
class HatchTest : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    // The active document can only be set after the base SetUp. The area test below shows that
    // without one the hatch refuses to compute, since there is nothing to sample curves with.
    Kv::SetActiveDoc(doc);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the global document pointer is cleared before the base
    // fixture takes down its own state. The two options are global as well, and a value left at
    // true would change what later tests draw.
    Kv::SetActiveDoc(nullptr);
    ArxData::Get().fillInSelect = false;
    ArxData::Get().usingPathDrawSolid = false;
    RegenTest::TearDown();
  }

  // Draws the hatch through a kernel world draw over a recording sink.
  std::vector<RecordingBuilder::Fill> Draw(QyDbHatch& hatch,
                                           QyGiRegenType regen = kQyGiStandardDisplay) {
    // A new sink, traits and world draw are made for each call, so the recorded fills belong to
    // this drawing alone and two calls on the same hatch can be compared.
    RecordingSink sink;
    QyGiSubEntityTraitsImp traits(db.get(), display, 1.0);
    QyGiWorldDrawImp draw(&sink, &traits, false, regen);
    // The sink and the draw refer to each other. The draw takes the sink when it is built, so the
    // way back can only be set afterwards, and it must be set before worldDraw runs.
    sink.SetWordDraw(&draw);
    // True is expected even where nothing gets drawn, as for a pattern hatch without definition
    // lines; an empty list of fills is how the tests recognise that case.
    EXPECT_TRUE(hatch.worldDraw(&draw));
    return sink.fills;
  }

  static std::unique_ptr<QyDbHatch> RoundTrip(const QyDbHatch& hatch, int version) {
    // Writing and reading share one filer and so one version. Rewind has to come between them, or
    // the reader would start behind the data. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    QyDbDwgFiler filer(QyDb::kFileFiler, version);
    EXPECT_EQ(hatch.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    auto back = std::make_unique<QyDbHatch>();
    EXPECT_EQ(back->dwgInFields(&filer), Qycore::eOk);
    return back;
  }
};

TEST_F(HatchTest, ANewHatchIsASolidWithoutLoops) {
  QyDbHatch hatch;
  EXPECT_EQ(hatch.numLoops(), 0);
  // Both sides are wrapped in CString so that the texts are compared.
  EXPECT_EQ(CString(hatch.patternName()), CString(_T("SOLID")));
  EXPECT_TRUE(hatch.isSolid());
  EXPECT_EQ(hatch.patternType(), QyDbHatch::kPreDefined);
  EXPECT_EQ(hatch.patternScale(), 1.0);
  EXPECT_EQ(hatch.patternSpace(), 1.0);
  EXPECT_TRUE(hatch.patternDouble());
  EXPECT_EQ(hatch.pixelSize(), 2.0);
  EXPECT_TRUE(hatch.getGradientOneColorMode());
  // The calls from here on need content that a new hatch does not have. Without loops evaluation
  // is not applicable and there are no grips, and without gradient colours the list form answers
  // with an error instead of an empty list.
  EXPECT_EQ(hatch.evaluateHatch(), Qycore::eNotApplicable);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  EXPECT_EQ(hatch.getGripPoints(grips, modes, ids), Qycore::eInvalidExtents);
  unsigned int count = 0;
  QyCmColor* colours = nullptr;
  float* values = nullptr;
  EXPECT_EQ(hatch.getGradientColors(count, colours, values), Qycore::eInvalidExtents);
}

// The hatch entity's edge cases, one row each on a fresh hatch.
TEST_F(HatchTest, EdgeCases) {
  struct Row {
    const char* name;
    std::function<void(QyDbHatch&)> check;
  };
  const Row rows[] = {
      {"one bulge for three vertices gives (b, 0, 0); five give the first three",
       [](QyDbHatch& h) {
         // The bulges are fitted to the vertices: one value is filled up with zeros to three, and
         // of five the last two are dropped, so b[2] of the second loop is 3.
         ASSERT_EQ(h.appendLoop(0, Points({{0, 0}, {1, 0}, {1, 1}}), Values({0.5})), Qycore::eOk);
         ASSERT_EQ(h.appendLoop(0, Points({{0, 0}, {1, 0}, {1, 1}}), Values({1, 2, 3, 4, 5})),
                   Qycore::eOk);
         int32_t type = 0;
         QyArray<QyGePoint2d> v;
         QyArray<double> b;
         ASSERT_EQ(h.getLoopAt(0, type, v, b), Qycore::eOk);
         EXPECT_EQ(b.length(), 3);
         EXPECT_EQ(b[0], 0.5);
         EXPECT_EQ(b[1], 0.0);
         EXPECT_EQ(b[2], 0.0);
         ASSERT_EQ(h.getLoopAt(1, type, v, b), Qycore::eOk);
         EXPECT_EQ(b.length(), 3);
         EXPECT_EQ(b[2], 3.0);
         // Missing bulges are made up for, missing vertices are not: an empty vertex list is
         // refused even when a bulge comes with it.
         EXPECT_EQ(h.appendLoop(0, QyArray<QyGePoint2d>(), Values({1})), Qycore::eInvalidInput);
       }},
      {"polyline loops set bit 2, edge loops clear it",
       [](QyDbHatch& h) {
         ASSERT_EQ(h.appendLoop(0, Square(0, 0, 1), Zeros(4)), Qycore::eOk);
         // Bit 2 follows the kind of the loop, not the type passed in. Type 0 with vertices is
         // kept as 2, and type 3 with edges as 3 - 2 = 1. An index out of range answers 0, the
         // same as a loop without flags.
         AppendSquareEdges(h, 3, 0, 0, 1);
         EXPECT_EQ(h.loopTypeAt(0), 2);
         EXPECT_EQ(h.loopTypeAt(1), 1);
         EXPECT_EQ(h.loopTypeAt(2), 0);
         EXPECT_EQ(h.loopTypeAt(-1), 0);
       }},
      {"a loop of the other kind answers 2 and leaves the arrays alone",
       [](QyDbHatch& h) {
         ASSERT_EQ(h.appendLoop(0, Square(0, 0, 1), Zeros(4)), Qycore::eOk);
         // The values 77 and the single null edge are markers: if the failing call wrote its
         // outputs or cleared the array, they would be gone.
         int32_t type = 77;
         QyArray<void*> edges;
         edges.append(nullptr);
         QyArray<int> types;
         EXPECT_EQ(h.getLoopAt(0, type, edges, types), Qycore::eOutOfMemory);
         EXPECT_EQ(type, 77);
         EXPECT_EQ(edges.length(), 1);
         // Index 1 is just past the only loop and -1 lies before it; both give the same status as
         // a loop of the wrong kind. An empty vertex list at a valid index is told apart by
         // eInvalidInput.
         EXPECT_EQ(h.removeLoopAt(1), Qycore::eOutOfMemory);
         EXPECT_EQ(h.setLoopAt(-1, 0, Square(0, 0, 1), Zeros(4)), Qycore::eOutOfMemory);
         EXPECT_EQ(h.setLoopAt(0, 0, QyArray<QyGePoint2d>(), Zeros(4)), Qycore::eInvalidInput);
       }},
      {"solid names: Solid-2 and solidfill are solid, SOLI is not",
       [](QyDbHatch& h) {
         // A name counts as solid when it begins with the five letters in either case, whatever
         // follows. "SOLI" is one letter short and so is an ordinary pattern.
         for (const auto& [name, solid] : {std::pair<const TCHAR*, bool>{_T("Solid-2"), true},
                                           {_T("solidfill"), true},
                                           {_T("SOLID_1"), true},
                                           {_T("SOLI"), false},
                                           {_T("ANSI31"), false}}) {
           ASSERT_EQ(h.setPattern(QyDbHatch::kPreDefined, name), Qycore::eOk);
           EXPECT_EQ(h.isSolid(), solid) << CStringA(name).GetString();
         }
#ifndef KV_SERVER_FAMILY
         // A pattern without definition lines never draws a line.
         EXPECT_FALSE(h.isValidPatternFillDraw());
#endif
       }},
      {"ScalePattern(2) scales base, offset and dashes only",
       [](QyDbHatch& h) {
         // The arguments are angle, base point, offset and dashes. Doubled, the base (1, 0)
         // becomes (2, 0), the offset (0, 0.125) becomes (0, 0.25) and the dashes become 1 and
         // -0.5, the gap keeping its minus sign.
         ASSERT_EQ(h.addPatternDefinition(0.5, 1, 0, 0, 0.125, Values({0.5, -0.25})), Qycore::eOk);
         h.ScalePattern(2);
         double angle, bx, by, ox, oy;
         QyArray<double> dashes;
         ASSERT_EQ(h.getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Qycore::eOk);
         EXPECT_EQ(angle, 0.5);
         EXPECT_EQ(bx, 2.0);
         EXPECT_EQ(by, 0.0);
         EXPECT_EQ(ox, 0.0);
         EXPECT_EQ(oy, 0.25);
         ASSERT_EQ(dashes.length(), 2);
         EXPECT_EQ(dashes[0], 1.0);
         EXPECT_EQ(dashes[1], -0.5);
         // The stored scale stays at 1 because only the definition lines are rescaled. A caller
         // that wants both to agree has to set the scale itself.
         EXPECT_EQ(h.patternScale(), 1.0);
         EXPECT_EQ(h.getPatternDefinitionAt(-1, angle, bx, by, ox, oy, dashes),
                   Qycore::eInvalidInput);
         EXPECT_EQ(h.getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes),
                   Qycore::eInvalidInput);
       }},
      {"two half circles span (0,-5)-(10,5); straight they have no extents",
       [](QyDbHatch& h) {
         // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle, here of
         // radius 5. Running counter-clockwise, the first arc from (0,0) to (10,0) dips to y = -5
         // and the second returns over y = 5.
         ASSERT_EQ(h.appendLoop(0, Points({{0, 0}, {10, 0}}), Values({1, 1})), Qycore::eOk);
         QyDbExtents box;
         ASSERT_EQ(h.getGeomExtents(box), Qycore::eOk);
         EXPECT_NEAR(box.minPoint().x, 0, 1e-9);
         EXPECT_NEAR(box.minPoint().y, -5, 1e-9);
         EXPECT_NEAR(box.maxPoint().x, 10, 1e-9);
         EXPECT_NEAR(box.maxPoint().y, 5, 1e-9);
         // With zero bulges the same two vertices make a line there and back. The box has no
         // height, so the call fails and leaves the fresh extents invalid.
         ASSERT_EQ(h.setLoopAt(0, 0, Points({{0, 0}, {10, 0}}), Values({0, 0})), Qycore::eOk);
         QyDbExtents flat;
         EXPECT_EQ(h.getGeomExtents(flat), Qycore::eNotApplicable);
         EXPECT_FALSE(flat.IsValid());
       }},
      {"equal mirror points change nothing",
       [](QyDbHatch& h) {
         ASSERT_EQ(h.appendLoop(0, Square(0, 0, 1), Zeros(4)), Qycore::eOk);
         // Two equal points define no mirror axis, so the call is refused before any vertex moves;
         // the second corner still has x = 1.
         EXPECT_EQ(h.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
         int32_t type;
         QyArray<QyGePoint2d> v;
         QyArray<double> b;
         h.getLoopAt(0, type, v, b);
         EXPECT_EQ(v[1].x, 1.0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbHatch hatch;
    row.check(hatch);
  }
}

// A reflection keeps every arc on its side: bulges turn over with the plane, so the extents
// of a half-circle loop are the mirror image of the original ones.
TEST_F(HatchTest, AReflectionTurnsBulgesOverAndEdgeArcsRound) {
  QyDbHatch hatch;
  // The bulge of -1 runs clockwise from (0,0) to (10,0) and so passes over y = 5, while the other
  // side lies at y = -2. Unequal heights above and below let the test tell a mirrored box from an
  // unchanged one.
  ASSERT_EQ(
      hatch.appendLoop(0, Points({{0, 0}, {10, 0}, {10, -2}, {0, -2}}), Values({-1, 0, 0, 0})),
      Qycore::eOk);
  QyArray<void*> edges;
  QyArray<int> types;
  // A counter-clockwise arc from 0 to pi is the upper half of the unit circle, with y from 0 to 1.
  // Mirrored in y it has to span -1 to 0; turning only its centre would leave it above the axis.
  edges.append(
      new KvHatchEdge::CircArc(QyGePoint2d(0, 0), 1, 0, KvBase::kPI, QyGeVector2d(1, 0), false));
  types.append(KvHatchEdge::kCircArc);
  ASSERT_EQ(hatch.appendLoop(1, edges, types), Qycore::eOk);
  QyDbExtents before;
  ASSERT_EQ(hatch.getGeomExtents(before), Qycore::eOk);
  EXPECT_NEAR(before.maxPoint().y, 5, 1e-9);
  ASSERT_EQ(hatch.transformBy(Flip(1)), Qycore::eOk);
  int32_t type;
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  ASSERT_EQ(hatch.getLoopAt(0, type, v, b), Qycore::eOk);
  // The reflection reverses the sense of rotation, so the bulge changes from -1 to 1. The extents
  // then go from -2..5 to -5..2: the arc now reaches down to -5 and the vertex at y = -2 has moved
  // to 2.
  EXPECT_EQ(b[0], 1.0);
  EXPECT_NEAR(v[2].y, 2, 1e-12);
  QyDbExtents after;
  ASSERT_EQ(hatch.getGeomExtents(after), Qycore::eOk);
  EXPECT_NEAR(after.minPoint().y, -5, 1e-9);
  EXPECT_NEAR(after.maxPoint().y, 2, 1e-9);
  QyArray<void*> arcs;
  ASSERT_EQ(hatch.getLoopAt(1, type, arcs, types), Qycore::eOk);
  const auto* arc = static_cast<const KvHatchEdge::CircArc*>(arcs[0]);
  QyGePoint2d lo, hi;
  arc->orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.y, -1, 1e-9);
  EXPECT_NEAR(hi.y, 0, 1e-9);
  // A plain move keeps the bulges.
  ASSERT_EQ(hatch.transformBy(QyGeMatrix3d::translation(QyGeVector3d(1, 0, 0))), Qycore::eOk);
  // The arrays are filled again after the move, since v and b hold the values of the earlier call.
  // A translation keeps the orientation, so the bulge must still be 1.
  hatch.getLoopAt(0, type, v, b);
  EXPECT_EQ(b[0], 1.0);
}

// Everything filed comes back; an entity version of 5 files no transparency.
TEST_F(HatchTest, AFiledHatchReadsBackWhole) {
  QyDbHatch hatch;
  hatch.setPattern(QyDbHatch::kCustomDefined, _T("ANSI31"));
  hatch.setPatternAngle(0.25);
  hatch.setPatternScale(3);
  hatch.setHatchStyle(QyDbHatch::kOuter);
  hatch.setPatternDouble(false);
  hatch.setGradient(QyDbHatch::kUserDefinedGradient, _T("LINEAR"));
  hatch.setShadeTintValue(0.5f);
  hatch.setGradientShift(0.25f);
  hatch.setPixelSize(4);
  hatch.setTransparency(QyCmTransparency(static_cast<uint8_t>(128)));
  hatch.addPatternDefinition(0.785, 0, 0, -0.0884, 0.0884, QyArray<double>());
  hatch.addPatternDefinition(0, 1, 2, 0, 1, Values({0.5, -0.25}));
  // Type 17 is 16 + 1, and a polyline loop gets bit 2 added, so 19 is what is filed and expected
  // back below.
  ASSERT_EQ(hatch.appendLoop(17, Points({{0, 0}, {10, 0}, {10, 10}}), Values({0.5, 0, 0})),
            Qycore::eOk);
  QyArray<void*> edges;
  QyArray<int> types;
  // The loop holds one edge of each kind so that every branch of the edge filing is used. The
  // edges do not join end to end, and appendLoop accepts them all the same.
  edges.append(new KvHatchEdge::LineSeg(QyGePoint2d(0, 0), QyGePoint2d(4, 0)));
  types.append(KvHatchEdge::kLine);
  edges.append(new KvHatchEdge::CircArc(QyGePoint2d(4, 1), 1, 0, 1.5, QyGeVector2d(1, 0), true));
  types.append(KvHatchEdge::kCircArc);
  edges.append(new KvHatchEdge::EllipArc(QyGePoint2d(2, 3), QyGeVector2d(1, 0), QyGeVector2d(0, 1),
                                         2, 1, 0, 2));
  types.append(KvHatchEdge::kEllipArc);
  auto* nurbs = new KvHatchEdge::NurbCurve();
  // A curve of degree 1 with two control points needs 2 + 1 + 1 = 4 knots. The empty weight list
  // makes it a curve without weights.
  nurbs->set(1, Values({0, 0, 1, 1}), Points({{0, 3}, {0, 0}}), QyArray<double>(), false);
  edges.append(nurbs);
  types.append(KvHatchEdge::kNurbs);
  ASSERT_EQ(hatch.appendLoop(1, edges, types), Qycore::eOk);
  QyArray<QyCmColor> colours;
  QyCmColor red, blue;
  red.setRGB(255, 0, 0);
  blue.setRGB(0, 0, 255);
  colours.append(red).append(blue);
  hatch.setGradientColors(colours, Values({0, 1}));

  // The same hatch is written in both versions, and only the transparency may differ. An old
  // version must leave out the value on both sides, or whatever is filed would be read one item
  // off.
  for (int version : {8, 5}) {
    SCOPED_TRACE(version);
    std::unique_ptr<QyDbHatch> back = RoundTrip(hatch, version);
    EXPECT_EQ(CString(back->patternName()), CString(_T("ANSI31")));
    EXPECT_EQ(back->patternType(), QyDbHatch::kCustomDefined);
    // The numbers are compared exactly, without a tolerance: filing has to return the same doubles
    // that were set.
    EXPECT_EQ(back->patternAngle(), 0.25);
    EXPECT_EQ(back->patternScale(), 3);
    EXPECT_EQ(back->hatchStyle(), QyDbHatch::kOuter);
    EXPECT_FALSE(back->patternDouble());
    EXPECT_EQ(CString(back->gradientName()), CString(_T("LINEAR")));
    EXPECT_EQ(back->gradientType(), QyDbHatch::kUserDefinedGradient);
    EXPECT_EQ(back->getShadeTintValue(), 0.5f);
    EXPECT_EQ(back->gradientShift(), 0.25f);
    EXPECT_EQ(back->pixelSize(), 4);
    ASSERT_EQ(back->numPatternDefinitions(), 2);
    double a, bx, by, ox, oy;
    QyArray<double> dashes;
    // The second definition is read because it has a base point and dashes, so its values also
    // show that the first one, which has no dashes, was read to its proper end.
    back->getPatternDefinitionAt(1, a, bx, by, ox, oy, dashes);
    EXPECT_EQ(by, 2);
    ASSERT_EQ(dashes.length(), 2);
    EXPECT_EQ(dashes[1], -0.25);
    ASSERT_EQ(back->numLoops(), 2);
    int32_t type = 0;
    QyArray<QyGePoint2d> v;
    QyArray<double> b;
    ASSERT_EQ(back->getLoopAt(0, type, v, b), Qycore::eOk);
    EXPECT_EQ(type, 19);
    EXPECT_EQ(b[0], 0.5);
    QyArray<void*> e;
    QyArray<int> t;
    ASSERT_EQ(back->getLoopAt(1, type, e, t), Qycore::eOk);
    ASSERT_EQ(t.length(), 4);
    // The edges come back as untyped pointers and each cast depends on the order in which they
    // were appended: line, circular arc, elliptic arc, spline. A change to the list above has to
    // be followed here.
    EXPECT_EQ(static_cast<const KvHatchEdge::LineSeg*>(e[0])->endPoint().x, 4);
    const auto* arc = static_cast<const KvHatchEdge::CircArc*>(e[1]);
    EXPECT_TRUE(arc->isClockWise());
    EXPECT_EQ(arc->endAng(), 1.5);
    EXPECT_EQ(static_cast<const KvHatchEdge::EllipArc*>(e[2])->majorRadius(), 2);
    int degree = 0;
    bool rational = false, periodic = false;
    double knotTol = 0;
    QyArray<double> knots, weights;
    QyArray<QyGePoint2d> control;
    static_cast<const KvHatchEdge::NurbCurve*>(e[3])->getDefinitionData(
        degree, rational, periodic, knots, control, weights, knotTol);
    EXPECT_EQ(degree, 1);
    ASSERT_EQ(control.length(), 2);
    EXPECT_EQ(control[0].y, 3);
    QyArray<QyCmColor> c;
    QyArray<double> values;
    back->getGradientColors(c, values);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[1].blue(), 255);
    EXPECT_EQ(values[1], 1);
    // In version 5 the reader finds no transparency and the new hatch keeps its own alpha of 0. In
    // version 8 the 128 set above returns.
    EXPECT_EQ(back->transparency().alpha(), version > 5 ? 128 : 0);
  }
}

// Edges whose curve could not be read back (a spline with knots and no control points, an arc
// whose angle runs beyond what a reader takes, an edge without its curve) are left out of the
// filed loop with a debug line each: the rest of the hatch, and all that is filed after it,
// still reads back.
TEST_F(HatchTest, EdgesThatMakeNoCurveAreLeftOutOfTheFiledLoop) {
  QyDbHatch hatch;
  QyArray<void*> edges;
  QyArray<int> types;
  edges.append(new KvHatchEdge::LineSeg(QyGePoint2d(0, 0), QyGePoint2d(10, 0)));
  types.append(KvHatchEdge::kLine);
  auto* fitOnly = new KvHatchEdge::NurbCurve();
  // Eight knots at degree 3 call for 8 - 3 - 1 = 4 control points, and none are given.
  fitOnly->set(3, Values({0, 0, 0, 0, 1, 1, 1, 1}), QyArray<QyGePoint2d>(), QyArray<double>(),
               false);
  edges.append(fitOnly);
  types.append(KvHatchEdge::kNurbs);
  edges.append(new KvHatchEdge::CircArc(QyGePoint2d(5, 5), 1, 0, 2e6, QyGeVector2d(1, 0), false));
  types.append(KvHatchEdge::kCircArc);
  // An edge without an object still has a type in the parallel array. Both arrays have to grow
  // together, since the type is what the debug line names.
  edges.append(nullptr);
  types.append(KvHatchEdge::kEllipArc);
  edges.append(new KvHatchEdge::LineSeg(QyGePoint2d(10, 10), QyGePoint2d(0, 0)));
  types.append(KvHatchEdge::kLine);
  ASSERT_EQ(hatch.appendLoop(1, edges, types), Qycore::eOk);
  // This second loop and the pixel size are filed after the damaged loop. They come back right
  // only if the edge count written there matches the edges really filed; a count of 5 in front of
  // 2 edges would shift everything behind it.
  ASSERT_EQ(hatch.appendLoop(1, Square(20, 0, 5), Zeros(4)), Qycore::eOk);
  hatch.setPixelSize(7);

  // The capture has to exist before the round trip, because the debug lines are written while the
  // hatch is being filed.
  WinDebugCapture capture;
  std::unique_ptr<QyDbHatch> back = RoundTrip(hatch, QyDb::kCurrentEntityVersion);
  EXPECT_TRUE(capture.Contains("an edge of type 4 that makes no curve is not filed"))
      << capture.Text();
  EXPECT_TRUE(capture.Contains("an edge of type 2 that makes no curve is not filed"));
  EXPECT_TRUE(capture.Contains("an edge of type 3 that makes no curve is not filed"));
  ASSERT_EQ(back->numLoops(), 2);
  int32_t type = 0;
  QyArray<void*> e;
  QyArray<int> t;
  ASSERT_EQ(back->getLoopAt(0, type, e, t), Qycore::eOk);
  ASSERT_EQ(t.length(), 2);
  EXPECT_EQ(t[0], KvHatchEdge::kLine);
  EXPECT_EQ(t[1], KvHatchEdge::kLine);
  // Of the five edges, the first and the last remain. The start at y = 10 identifies the second
  // one read as the former fifth, so the order is kept when the ones between are dropped.
  EXPECT_EQ(static_cast<const KvHatchEdge::LineSeg*>(e[1])->startPoint().y, 10);
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  ASSERT_EQ(back->getLoopAt(1, type, v, b), Qycore::eOk);
  EXPECT_EQ(v.length(), 4);
  EXPECT_EQ(back->pixelSize(), 7);
}

// Writes the object and entity parts of a plain hatch, then hands the filer to `body`.
std::unique_ptr<QyDbHatch> ReadCrafted(const std::function<void(QyDbDwgFiler&)>& body,
                                       Qycore::ErrorStatus& status) {
  QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  QyDbHatch plain;
  // The qualified call writes only the entity part and passes by the hatch's own override. From
  // here on each item is written by hand in the order in which the reader takes it, up to the
  // point where the loops begin.
  plain.QyDbEntity::dwgOutFields(&filer);
  filer.writeDouble(0);            // elevation
  filer.writeInt(1);               // pattern type
  filer.writeString(_T("SOLID"));  // pattern name
  filer.writeDouble(0);            // angle
  filer.writeDouble(1);            // scale
  filer.writeInt(0);               // style
  filer.writeDouble(1);            // space
  filer.writeInt(1);               // double
  filer.writeInt(0);               // object type
  filer.writeInt(0);               // gradient type
  filer.writeString(_T(""));       // gradient name
  filer.writeDouble(0);            // gradient angle
  filer.writeInt(1);               // one colour
  filer.writeDouble(0);            // tint
  filer.writeDouble(0);            // shift
  filer.writeInt(0);               // definitions
  // The body starts with the kind of the first loop: 1 announces a polyline loop, 2 an edge loop
  // and 3 the end of the loops. It must also write what follows the end mark, or the data will
  // stop short.
  body(filer);
  filer.Rewind();
  auto hatch = std::make_unique<QyDbHatch>();
  // The status goes out through the parameter and the hatch is returned even after a failure, so
  // that the test can count the loops read before the reading stopped.
  status = hatch->dwgInFields(&filer);
  return hatch;
}

// The reader trusts nothing it reads: an end mark first gives no loops; an unknown kind, a
// count larger than the data or data that end early stop the reading with a failure, keeping
// the loops read before.
TEST_F(HatchTest, ReadingStopsAtUnknownKindsAndCountsBeyondTheData) {
  struct Row {
    const char* name;
    std::function<void(QyDbDwgFiler&)> body;
    Qycore::ErrorStatus status;
    int loops;
  };
  // Writes one complete polyline loop: kind 1, type 0, three vertices, then each vertex with its
  // bulge. The points are (0,0), (1,1) and (2,4).
  auto square = [](QyDbDwgFiler& f) {
    f.writeInt(1);
    f.writeInt(0);
    f.writeInt(3);
    for (int i = 0; i < 3; ++i) {
      f.writePoint2d(QyGePoint2d(i, i * i));
      f.writeDouble(0);
    }
  };
  // The items after the loops: the pixel size, no gradient colours, no gradient values and a
  // transparency of 0.
  auto tail = [](QyDbDwgFiler& f) {
    f.writeDouble(2);
    f.writeInt(0);
    f.writeInt(0);
    f.writeUInt32(0);
  };
  const Row rows[] = {
      {"end mark first", [&](QyDbDwgFiler& f) { f.writeInt(3), tail(f); }, Qycore::eOk, 0},
      {"one loop", [&](QyDbDwgFiler& f) { square(f), f.writeInt(3), tail(f); }, Qycore::eOk, 1},
      {"unknown kind after a loop",
       [&](QyDbDwgFiler& f) {
         square(f);
         // The 7 is none of the known kinds 1, 2 and 3. The reader cannot tell how long such a
         // loop would be, so it must stop, and the loop before it is kept.
         f.writeInt(7);
         f.writeInt(0);
         tail(f);
       },
       Qycore::eInvalidInput, 1},
      {"a vertex count beyond the data",
       [&](QyDbDwgFiler& f) {
         f.writeInt(1);
         f.writeInt(0);
         // 30000 vertices are announced and a single point follows. The loop is not kept in part,
         // hence no loops in the result.
         f.writeInt(30000);
         f.writePoint2d(QyGePoint2d(0, 0));
       },
       Qycore::eInvalidInput, 0},
      {"data ending inside the loops", [&](QyDbDwgFiler& f) { square(f); }, Qycore::eInvalidInput,
       1},
      {"an elliptic arc without an end",
       [&](QyDbDwgFiler& f) {
         f.writeInt(2);
         f.writeInt(0);
         f.writeInt(1);
         f.writeInt(KvHatchEdge::kEllipArc);
         f.writePoint2d(QyGePoint2d(0, 0));
         f.writeVector2d(QyGeVector2d(1, 0));
         f.writeVector2d(QyGeVector2d(0, 1));
         f.writeDouble(2);
         f.writeDouble(1);
         f.writeDouble(0);
         // The rest of this record is complete, with centre, axes, radii and start angle followed
         // by the end mark and the tail, so only the infinite end angle can be the cause of the
         // failure.
         f.writeDouble(-HUGE_VAL);
         f.writeInt(3);
         tail(f);
       },
       Qycore::eInvalidInput, 0},
      {"an edge count beyond the data",
       [&](QyDbDwgFiler& f) {
         f.writeInt(2);
         f.writeInt(0);
         // The same check for edge loops: 20000 edges are announced and only the type of the first
         // is there.
         f.writeInt(20000);
         f.writeInt(1);
       },
       Qycore::eInvalidInput, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Qycore::ErrorStatus status = Qycore::eOk;
    std::unique_ptr<QyDbHatch> hatch = ReadCrafted(row.body, status);
    // Status and loop count are checked together, since a failed reading may still have kept one
    // loop and a successful one may have none.
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(hatch->numLoops(), row.loops);
  }
}

TEST_F(HatchTest, ACircleBecomesTwoHalfCircles) {
  const QyDbObjectId circle = Add(new QyDbCircle(QyGePoint3d(5, 5, 0), QyGeVector3d(0, 0, 1), 2));
  QyDbHatch hatch;
  // The circle about (5,5) with radius 2 becomes the vertices (3,5), (7,5) and again (3,5). Each
  // bulge of -1 is a clockwise half circle, and the repeated last vertex has bulge 0 because
  // nothing follows it.
  QyArray<QyDbObjectId> ids;
  ids.append(circle);
  ASSERT_EQ(hatch.appendLoop(0, ids), Qycore::eOk);
  int32_t type;
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  ASSERT_EQ(hatch.getLoopAt(0, type, v, b), Qycore::eOk);
  ASSERT_EQ(v.length(), 3);
  EXPECT_EQ(v[0].x, 3);
  EXPECT_EQ(v[1].x, 7);
  EXPECT_EQ(v[2].x, 3);
  EXPECT_NEAR(b[0], -1, 1e-12);
  EXPECT_NEAR(b[1], -1, 1e-12);
  EXPECT_EQ(b[2], 0);
  // Several entities need the curve compositing service, which answers 3 until it exists.
  ids.append(circle);
  EXPECT_EQ(hatch.appendLoop(0, ids), Qycore::eInvalidInput);
  // The refused call must not leave an empty or half-built loop behind.
  EXPECT_EQ(hatch.numLoops(), 1);
}

// --- Boundary polygons ---

KvHatchPolygons List(const QyDbHatch& hatch, bool forDrawing = false) {
  // No matrix and a factor of 1 list the loops in their own plane; the mirroring test below passes
  // a flip together with -1. The builder serves only to sample curves here and its fills stay
  // empty.
  RecordingBuilder builder;
  KvHatchPolygons out;
  hatch.imp()->ListPolygons(builder, nullptr, 1.0, forDrawing, false, out);
  return out;
}

// Lays the points out as x, y, x, y so that a whole polygon can be compared with one list of
// numbers, exactly and including its length.
std::vector<double> Flat(const QyArray<QyGePoint2d>& points) {
  std::vector<double> out;
  for (const QyGePoint2d& p : points) {
    out.push_back(p.x);
    out.push_back(p.y);
  }
  return out;
}

TEST_F(HatchTest, LoopsBecomeClosedPolygonsAndChains) {
  struct Row {
    const char* name;
    std::function<void(QyDbHatch&)> build;
    std::vector<std::vector<double>> polygons;
    size_t chains;
    size_t textBoxes;
    std::vector<int> appended;
  };
  // Each row gives the polygons in their listed order, the number of chains and of text boxes, and
  // per polygon whether its first point had to be appended. A polyline loop makes one chain, an
  // edge loop one for each edge: four for the full square, three for the open one.
  const Row rows[] = {
      {"a square polyline loop",
       [](QyDbHatch& h) { h.appendLoop(0, Square(0, 0, 10), Zeros(4)); },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}},
       1,
       0,
       {0}},
      {"a repeated vertex is skipped",
       [](QyDbHatch& h) {
         // The second vertex repeats the first and goes together with its bulge of 5. If that
         // bulge were passed on to the next side, the polygon would show arc points between the
         // corners.
         h.appendLoop(0, Points({{0, 0}, {0, 0}, {10, 0}, {10, 10}}), Values({0, 5, 0, 0}));
       },
       {{0, 0, 10, 0, 10, 10, 0, 0}},
       1,
       0,
       {0}},
      {"a loop of no height gives nothing",
       [](QyDbHatch& h) {
         // All three points lie on y = 0, so this loop alone encloses nothing and leaves neither
         // polygon nor chain.
         h.appendLoop(0, Points({{0, 0}, {5, 0}, {10, 0}}), Zeros(3));
       },
       {},
       0,
       0,
       {}},
      {"the same loop after a square is listed",
       [](QyDbHatch& h) {
         // The flat loop is listed once a square stands before it, so the test for height is not
         // made on each loop by itself. Code that uses the list has to expect polygons without
         // area.
         h.appendLoop(0, Square(0, 0, 10), Zeros(4));
         h.appendLoop(0, Points({{0, 0}, {5, 0}, {10, 0}}), Zeros(3));
       },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}, {0, 0, 5, 0, 10, 0, 0, 0}},
       2,
       0,
       {0, 0}},
      {"four line edges close on the last end point",
       [](QyDbHatch& h) { AppendSquareEdges(h, 0, 0, 0, 10); },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}},
       4,
       0,
       {0}},
      {"an open edge loop gets its first point appended",
       [](QyDbHatch& h) { AppendSquareEdges(h, 0, 0, 0, 10, true); },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}},
       3,
       0,
       {1}},
      {"a text box goes to the text boxes only",
       [](QyDbHatch& h) {
         h.appendLoop(0, Square(0, 0, 10), Zeros(4));
         // Type 8 marks the text box. Its outline is in the polygon list as well, but it adds to
         // the text boxes and not to the chains, which is why two polygons go with one chain.
         h.appendLoop(8, Square(2, 2, 1), Zeros(4));
       },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}, {2, 2, 3, 2, 3, 3, 2, 3, 2, 2}},
       1,
       1,
       {0, 0}},
      {"island, outer, island are listed outer first",
       [](QyDbHatch& h) {
         // The loops of type 16 are moved behind the plain one even when they were added first,
         // and keep their order among themselves: the island at (1,1) before the one at (5,5).
         h.appendLoop(16, Square(1, 1, 1), Zeros(4));
         h.appendLoop(0, Square(0, 0, 10), Zeros(4));
         h.appendLoop(16, Square(5, 5, 1), Zeros(4));
       },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0},
        {1, 1, 2, 1, 2, 2, 1, 2, 1, 1},
        {5, 5, 6, 5, 6, 6, 5, 6, 5, 5}},
       3,
       0,
       {0, 0, 0}},
      {"a text island is never listed",
       [](QyDbHatch& h) {
         h.appendLoop(0, Square(0, 0, 10), Zeros(4));
         // Bits 1 and 128 are set together; such a loop leaves no trace in the polygons, the
         // chains or the text boxes.
         h.appendLoop(1 | 128, Square(2, 2, 1), Zeros(4));
       },
       {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}},
       1,
       0,
       {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbHatch hatch;
    row.build(hatch);
    const KvHatchPolygons out = List(hatch);
    // The sizes must agree before the loop below indexes both lists with the same i, so a mismatch
    // ends the test here.
    ASSERT_EQ(out.loops.size(), row.polygons.size());
    for (size_t i = 0; i < row.polygons.size(); ++i) {
      EXPECT_EQ(Flat(out.loops[i].points), row.polygons[i]) << i;
      EXPECT_EQ(out.loops[i].closedByAppending, row.appended[i]) << i;
    }
    EXPECT_EQ(out.chains.size(), row.chains);
    EXPECT_EQ(out.textBoxes.size(), row.textBoxes);
  }
}

TEST_F(HatchTest, AMirroringPlaneTurnsBulgesOver) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Points({{0, 0}, {10, 0}}), Values({1, 1}));
  RecordingBuilder builder;
  const QyGeMatrix3d mirror = Flip(0);
  KvHatchPolygons out;
  // The matrix moves the points and the factor of -1 turns the bulges; both are needed. Moved
  // alone, the first arc would run from (0,0) to (-10,0) with bulge 1, counter-clockwise and
  // therefore above the axis, on the wrong side.
  hatch.imp()->ListPolygons(builder, &mirror, -1.0, false, false, out);
  ASSERT_EQ(out.loops.size(), 1u);
  // The first half circle from (0,0) to (-10,0) still bulges below the axis after mirroring.
  const QyArray<QyGePoint2d>& p = out.loops[0].points;
  ASSERT_GT(p.length(), 4);
  EXPECT_LT(p[1].y, 0);
  EXPECT_LT(p[1].x, 0);
  EXPECT_NEAR(out.minX, -10, 1e-9);
  EXPECT_NEAR(out.maxY, 5, 1e-9);
}

#ifndef KV_SERVER_FAMILY
TEST_F(HatchTest, IslandAreasComeOffByTheirNesting) {
  // The outer square has area 100 and the inner one 4, which leaves 96. The lengths are not
  // subtracted: all boundaries count, 40 + 8 = 48.
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(0, 0, 10), Zeros(4));
  hatch.appendLoop(0, Square(4, 4, 2), Zeros(4));
  double area = -1, perimeter = -1;
  ASSERT_TRUE(hatch.clacAreaAndGirth(area, perimeter));
  EXPECT_NEAR(area, 96, 1e-9);
  EXPECT_NEAR(perimeter, 48, 1e-9);
  // The point (5,5) lies inside the island, which is not filled, and still selects the hatch. Only
  // a point outside the outer loop misses.
  EXPECT_TRUE(hatch.isSelect(QyGePoint3d(5, 5, 0)));
  EXPECT_TRUE(hatch.isSelect(QyGePoint3d(1, 1, 0)));
  EXPECT_FALSE(hatch.isSelect(QyGePoint3d(11, 5, 0)));
  // An island inside the island is filled again.
  hatch.appendLoop(0, Square(4.5, 4.5, 1), Zeros(4));
  ASSERT_TRUE(hatch.clacAreaAndGirth(area, perimeter));
  // The third square lies two levels deep, so its area of 1 is added again: 100 - 4 + 1 = 97. Its
  // four sides bring the perimeter to 52.
  EXPECT_NEAR(area, 97, 1e-9);
  EXPECT_NEAR(perimeter, 52, 1e-9);
  std::vector<QyDbPolyline*> polylines;
  ASSERT_TRUE(hatch.getPolylines(polylines));
  ASSERT_EQ(polylines.size(), 3u);
  // A square yields five vertices, as the first is repeated at the end, and the closed flag is set
  // besides.
  EXPECT_EQ(polylines[0]->numVerts(), 5u);
  EXPECT_TRUE(polylines[0]->isClosed());
  // The polylines are new objects that belong to the caller, so they are deleted here.
  for (QyDbPolyline* p : polylines) delete p;
  // Without a document there is nothing to sample with.
  Kv::SetActiveDoc(nullptr);
  EXPECT_FALSE(hatch.clacAreaAndGirth(area, perimeter));
  // The area is set back to 0 on failure, and the 97 of the call before does not remain.
  EXPECT_EQ(area, 0);
}

TEST_F(HatchTest, ExplodeGivesPolylinesOrThePatternLines) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(0, 0, 10), Zeros(4));
  QyArray<void*> pieces;
  ASSERT_EQ(hatch.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  EXPECT_NE(QyDbPolyline::cast(static_cast<QyDbEntity*>(pieces[0])), nullptr);
  // The piece is deleted but its pointer stays in the array. The next explode replaces the content
  // of the array: ten pieces are expected then, not eleven.
  delete static_cast<QyDbEntity*>(pieces[0]);
  // A pattern hatch that was never drawn still explodes into its lines: y = 0 to 9.
  hatch.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  // Angle 0 and offset (0, 1) give horizontal lines at each whole y. A boundary point on a line
  // counts as below it, so the bottom at y = 0 is crossed and the top at y = 10 is not, which
  // makes ten lines.
  hatch.addPatternDefinition(0, 0, 0, 0, 1, QyArray<double>());
  EXPECT_FALSE(hatch.isValidPatternFillDraw());
  ASSERT_EQ(hatch.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 10);
  for (int i = 0; i < 10; ++i) {
    // Each piece is owned from the moment it is looked at, so it is freed even when the ASSERT on
    // the cast leaves the test.
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    auto* line = QyDbLine::cast(piece.get());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->startPoint().y, i, 1e-9);
    EXPECT_NEAR(std::fabs(line->endPoint().x - line->startPoint().x), 10, 1e-9);
  }
  // The flag was false before, as the hatch had not been drawn. Exploding works out the lines
  // itself and leaves them marked as valid.
  EXPECT_TRUE(hatch.isValidPatternFillDraw());
}

// A hatch copied out of an insert scaled by 2 keeps its pattern at the insert's scale.
#endif

// --- Fill drawing ---

TEST_F(HatchTest, ASolidHatchDrawsOneFillOfItsPolygonsInOrder) {
  QyDbHatch hatch;
  // Both loops carry type 1 and no island mark. With exactly two of them the small square is still
  // treated as the hole of the large one, kind 1 after kind 0.
  AppendSquareEdges(hatch, 1, 0, 0, 10);
  AppendSquareEdges(hatch, 1, 2, 2, 2);
  std::vector<RecordingBuilder::Fill> fills = Draw(hatch);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].kind, "solid");
  ASSERT_EQ(fills[0].loops.size(), 2u);
  // Two plain external loops: the second is the island of the first.
  EXPECT_EQ(fills[0].loops[0].kind, 0);
  EXPECT_EQ(fills[0].loops[1].kind, 1);
  EXPECT_EQ(fills[0].box[2], 10);
  EXPECT_EQ(fills[0].alpha, 255);
  // With three such loops none is grouped.
  AppendSquareEdges(hatch, 1, 6, 6, 2);
  fills = Draw(hatch);
  ASSERT_EQ(fills[0].loops.size(), 3u);
  for (const GraphUnitOpt::stuLoop& loop : fills[0].loops) EXPECT_EQ(loop.kind, 0);
  // Outermost islands before the outer loop follow it.
  QyDbHatch grouped;
  grouped.appendLoop(16, Square(1, 1, 1), Zeros(4));
  grouped.appendLoop(0, Square(0, 0, 10), Zeros(4));
  fills = Draw(grouped);
  ASSERT_EQ(fills[0].loops.size(), 2u);
  // The x of the second point tells the squares apart: 10 belongs to the large one, although it
  // was appended last.
  EXPECT_EQ(fills[0].loops[0].points[1].x, 10);
  EXPECT_EQ(fills[0].loops[1].kind, 1);
  // Only marked loops: the first becomes the outer one.
  QyDbHatch marked;
  // No loop here is plain, so one of the marked ones has to take the outer place, or the fill
  // would consist of holes only.
  marked.appendLoop(16, Square(0, 0, 10), Zeros(4));
  marked.appendLoop(16, Square(1, 1, 1), Zeros(4));
  fills = Draw(marked);
  ASSERT_EQ(fills[0].loops.size(), 2u);
  EXPECT_EQ(fills[0].loops[0].kind, 0);
  EXPECT_EQ(fills[0].loops[1].kind, 1);
}

TEST_F(HatchTest, AGradientIsDrawnInItsFirstColour) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(0, 0, 10), Zeros(4));
  // A line pattern is set as well, to show that the gradient kind takes precedence: the result is
  // a solid fill and no pattern lines are drawn.
  hatch.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  hatch.setHatchObjectType(QyDbHatch::kGradientObject);
  QyArray<QyCmColor> colours;
  QyCmColor red, blue;
  red.setRGB(255, 0, 0);
  blue.setRGB(0, 0, 255);
  colours.append(red).append(blue);
  hatch.setGradientColors(colours, Values({0, 1}));
  RecordingSink sink;
  QyGiSubEntityTraitsImp traits(db.get(), display, 1.0);
  QyCmColor green;
  green.setRGB(0, 255, 0);
  // The traits start out green. The fill must be recorded in red, the first gradient colour, and
  // afterwards the traits must be green again, so that what is drawn next is not tinted. The parts
  // are built by hand because Draw does not give access to its traits.
  traits.setTrueColor(green);
  QyGiWorldDrawImp draw(&sink, &traits, false, kQyGiStandardDisplay);
  sink.SetWordDraw(&draw);
  ASSERT_TRUE(hatch.worldDraw(&draw));
  ASSERT_EQ(sink.fills.size(), 1u);
  EXPECT_EQ(sink.fills[0].kind, "solid");
  EXPECT_EQ(sink.fills[0].colour.red(), 255);
  EXPECT_EQ(sink.fills[0].colour.blue(), 0);
  EXPECT_EQ(traits.trueColor().green(), 255);
}

TEST_F(HatchTest, TheNormalDownDrawsTheFillMirrored) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(1, 0, 2), Zeros(4));
  // In a plane whose normal points down the x axis is reversed, so the corner (3,2) is drawn at
  // (-3,2). The order of the points stays, which turns the direction of the outline round.
  hatch.setNormal(QyGeVector3d(0, 0, -1));
  hatch.setDrawSelectLine(true);
  const std::vector<RecordingBuilder::Fill> fills = Draw(hatch);
  ASSERT_GE(fills.size(), 1u);
  EXPECT_EQ(fills[0].kind, "solid");
  EXPECT_EQ(Flat(fills[0].loops[0].points),
            (std::vector<double>{-1, 0, -3, 0, -3, 2, -1, 2, -1, 0}));
  // The box is put in order again after the mirroring: x from 1 to 3 becomes -3 to -1, with the
  // smaller value first.
  EXPECT_EQ(fills[0].box[0], -3);
  EXPECT_EQ(fills[0].box[2], -1);
}

TEST_F(HatchTest, AlphaComesFromATransparencyByAlpha) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(0, 0, 10), Zeros(4));
  hatch.setTransparency(QyCmTransparency(static_cast<uint8_t>(128)));
  EXPECT_EQ(Draw(hatch)[0].alpha, 128);
  QyCmTransparency byBlock;
  // A transparency by block has no alpha of its own, so the fill is drawn opaque with 255 and does
  // not take over the 128 set before.
  byBlock.setMethod(QyCmTransparency::kByBlock);
  hatch.setTransparency(byBlock);
  EXPECT_EQ(Draw(hatch)[0].alpha, 255);
}

// Every selection line runs at 0.785 radians, lies inside the box and steps by the
// family's offset (-0.1 w, 0.1 w) from the next one.
void ExpectSelectLines(const std::vector<Kv::stuLineSeg>& lines, double minX, double minY,
                       double maxX, double maxY) {
  ASSERT_FALSE(lines.empty());
  const double w = maxX - minX;
  // (nx, ny) is the unit normal of the lines, so its product with a point is the point's distance
  // across the family. For a width of 10 the offset (-1, 1) gives a step of about 0.707 + 0.707 =
  // 1.414.
  const double nx = -std::sin(0.785), ny = std::cos(0.785);
  const double step = nx * (-0.1 * w) + ny * (0.1 * w);
  double lowest = 1e300;
  for (const Kv::stuLineSeg& s : lines) {
    // The angle is taken from the first end to the second, so a segment running the other way
    // would fail although it lies on the same line.
    EXPECT_NEAR(std::atan2(s.y2 - s.y1, s.x2 - s.x1), 0.785, 1e-9);
    for (double x : {s.x1, s.x2}) EXPECT_TRUE(x >= minX - 1e-9 && x <= maxX + 1e-9) << x;
    for (double y : {s.y1, s.y2}) EXPECT_TRUE(y >= minY - 1e-9 && y <= maxY + 1e-9) << y;
    // The lowest line found serves as the zero of the count, so no knowledge of the family's base
    // point is needed.
    lowest = std::min(lowest, nx * s.x1 + ny * s.y1);
  }
  for (const Kv::stuLineSeg& s : lines) {
    // Every line must lie a whole number of steps above the lowest. Pieces of the same line share
    // one k, so a line cut in two is accepted.
    const double k = (nx * s.x1 + ny * s.y1 - lowest) / step;
    EXPECT_NEAR(k, std::round(k), 1e-6);
  }
}

TEST_F(HatchTest, SelectionLinesComeOnlyWhenAskedForOnADisplayRegeneration) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(0, 0, 10), Zeros(4));
  // A plain drawing gives the solid fill alone. With lines requested, they follow as a second
  // entry, so they lie over the fill.
  EXPECT_EQ(Draw(hatch).size(), 1u);
  hatch.setDrawSelectLine(true);
  std::vector<RecordingBuilder::Fill> fills = Draw(hatch);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[1].kind, "select");
  ExpectSelectLines(fills[1].lines, 0, 0, 10, 10);
  // The request is still on, but during a drag the lines are left out and only the fill remains.
  EXPECT_EQ(Draw(hatch, kQyGiDragDisplay).size(), 1u);
  hatch.setDrawSelectLine(false);
  {
    // The hatch's own switch is off by now, so the global option alone has to bring the lines. It
    // falls back at the end of the block, before the next hatch is drawn.
    const KvScopedOption<bool> fillInSelect(ArxData::Get().fillInSelect, true);
    EXPECT_EQ(Draw(hatch).size(), 2u);
  }
  // With the normal down the lines lie on the mirrored fill.
  QyDbHatch down;
  down.appendLoop(0, Square(1, 0, 2), Zeros(4));
  down.setNormal(QyGeVector3d(0, 0, -1));
  down.setDrawSelectLine(true);
  fills = Draw(down);
  ASSERT_EQ(fills.size(), 2u);
  // The width is now 2, so the steps shrink to about 0.283, and the lines have to stay within the
  // mirrored box from -3 to -1.
  ExpectSelectLines(fills[1].lines, -3, 0, -1, 2);
}

TEST_F(HatchTest, APatternHatchDrawsItsSegmentsOrAFillWhenNoLineCrossesIt) {
  QyDbHatch hatch;
  hatch.appendLoop(0, Square(0, 0, 10), Zeros(4));
  hatch.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  // No definition line: nothing.
  EXPECT_TRUE(Draw(hatch).empty());
  hatch.addPatternDefinition(0, 0, 0, 0, 1, QyArray<double>());
  std::vector<RecordingBuilder::Fill> fills = Draw(hatch);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].kind, "pattern");
  ASSERT_EQ(fills[0].lines.size(), 10u);
  // The lines come in rising order from y = 0, so the tenth lies at 9.
  EXPECT_NEAR(fills[0].lines[9].y1, 9, 1e-9);
  EXPECT_EQ(fills[0].box[2], 10);
  // With the normal down the segments are mirrored with the plane.
  hatch.setNormal(QyGeVector3d(0, 0, -1));
  fills = Draw(hatch);
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(fills[0].lines.size(), 10u);
  EXPECT_NEAR(std::min(fills[0].lines[0].x1, fills[0].lines[0].x2), -10, 1e-9);
  // The corners of the pattern box are mirrored without being reordered: 0 to 10 becomes 0 and
  // -10. The solid fill hands its box over sorted, so code that takes both must not assume that
  // the first x is the smaller.
  EXPECT_EQ(fills[0].box[0], 0);
  EXPECT_EQ(fills[0].box[2], -10);
  // A loop whose top touches line 0 from below, where boundary points on a line count as lying
  // below it: no line crosses it, and it is drawn filled instead.
  QyDbHatch small;
  // The square spans y from -0.5 to 0. The next line down, at y = -1, passes beneath it, so no
  // other line can cross it either.
  small.appendLoop(0, Square(0.2, -0.5, 0.5), Zeros(4));
  small.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  small.addPatternDefinition(0, 0, 0, 0, 1, QyArray<double>());
  fills = Draw(small);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].kind, "solid");
  // ... unless a loop had to be closed by appending its first point.
  QyDbHatch open;
  // The same square as before, but with its last edge missing. The shape is complete only through
  // the appended point, and then neither lines nor the substitute fill are drawn.
  AppendSquareEdges(open, 0, 0.2, -0.5, 0.5, true);
  open.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  open.addPatternDefinition(0, 0, 0, 0, 1, QyArray<double>());
  EXPECT_TRUE(Draw(open).empty());
#ifndef KV_SERVER_FAMILY
  EXPECT_FALSE(open.isValidPatternFillDraw());
#endif
}

// Every field with a value of its own, a pattern line, a loop and the gradient lists, filed in the
// order and kinds that drawings written before hold, and read back whole.
TEST_F(HatchTest, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbHatch hatch;
  ASSERT_EQ(hatch.appendLoop(KvHatchLoop::kPolyline, Square(1, 2, 3), Zeros(4)), Qycore::eOk);
  // The test writes straight into the hatch's data, because the setters might adjust a value or
  // change another field along with it.
  QyDbHatchImp& d = *hatch.imp();
  int n = 0;
  // The counter n runs on through the calls, so nearly every field gets a number of its own, and
  // two fields swapped in the filing would show in the text. The elevation is 1.5, the pattern
  // type 2, the name "t3". A field added in the middle would shift all the numbers after it.
  KvTest::VaryAll(n, d.m_elevation, d.m_patternType, d.m_patternName, d.m_patternAngle,
                  d.m_patternScale, d.m_hatchStyle, d.m_patternSpace, d.m_patternDouble,
                  d.m_hatchObjectType, d.m_gradientType, d.m_gradientName, d.m_gradientAngle,
                  d.m_gradientOneColorMode, d.m_shadeTintValue, d.m_gradientShift, d.m_pixelSize);
  // The definition line takes the numbers 17.5 to 21.5. In the filed text they stand before the
  // pixel size of 16.5, because that is written only after the loops and their end mark 3.
  KvHatchPatternLine line;
  KvTest::VaryAll(n, line.angle, line.baseX, line.baseY, line.offsetX, line.offsetY);
  line.dashes.append(0.5);
  d.m_definitions.push_back(line);
  QyCmColor color;
  KvTest::Vary(n, color);
  d.m_gradientColors.append(color);
  d.m_gradientValues.append(0.75);
  std::string again;
  // The expected text is the format itself: kinds, order and counts. A difference here means that
  // drawings already stored would be read wrongly, so a new item needs a version of its own
  // instead of a new expectation.
  EXPECT_EQ(KvTest::FiledItemsOf(hatch, 6, &again),
            "s1 l16777216 id8003:0 id8003:0 r1 l0 l-3 p(0,0,1) id8003:0 ?-9000 "
            "?-9002 l0 r1.5 s2 t\"t3\" r4.5 r5.5 s6 r7.5 s0 s9 s10 t\"t11\" r12.5 s1 "
            "r14.25 r15.25 s1 r17.5 r18.5 r19.5 r20.5 r21.5 s1 r0.5 s1 s2 s4 "
            "p(1,2,0) r0 p(4,2,0) r0 p(4,5,0) r0 p(1,5,0) r0 s3 r16.5 s1 l51779350 "
            "s1 r0.75 l0");
  // The text delivered through `again` must equal a fresh filing of the same hatch, so nothing is
  // lost or altered on the way.
  EXPECT_EQ(again, KvTest::FiledItemsOf(hatch, 6));
}

}  // namespace
