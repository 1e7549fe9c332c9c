// The hatch creator both ways: ezdxf's hatches read through the creator and written back keep
// loops, edges, pattern lines and gradients; the write turns pattern lines into definition
// form, names custom patterns once per conversion, keeps a user-defined spacing, takes a
// pattern scale of 0 as 1 and falls back to sampled loops when the kit refuses the pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "cadapi/hatch/QyDbHatch.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorOdDbHatch.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::CreatorTest;

constexpr double kPi = std::numbers::pi;

// "make PATH VERSION" writes hatches of every kind (gradients from R2004 on); "compare A B" prints
// each difference of B's hatches from A's (paths, edges, pattern lines, gradients, to 1e-9) and the
// audit errors of B, then "done".
const char* const kScript = R"(import math
import sys
import ezdxf

def make(path, version):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    pre = msp.add_hatch()
    pre.set_pattern_fill("ANSI31", scale=2.0, angle=15.0)
    pre.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, -0.25)], is_closed=True)
    user = msp.add_hatch()
    user.set_pattern_fill("_USER", scale=5.0, angle=30.0, double=1, pattern_type=0,
                          definition=[[0, (0, 0), (0, 1), []], [90, (0, 0), (-1, 0), []]])
    user.paths.add_polyline_path([(20, 0), (30, 0), (30, 10), (20, 10)], is_closed=True)
    custom = msp.add_hatch()
    custom.set_pattern_fill("KVBRICK", scale=0.5, angle=20.0, pattern_type=2,
                            definition=[[0, (0, 0), (0, 6.35), []], [90, (1, 2), (6.35, 6.35), [6.35, -6.35]]])
    edges = custom.paths.add_edge_path(flags=1)
    edges.add_line((40, 0), (50, 0))
    edges.add_arc((50, 5), 5, start_angle=-90, end_angle=90)
    edges.add_line((50, 10), (40, 10))
    edges.add_arc((40, 5), 5, start_angle=270, end_angle=90, ccw=False)
    solid = msp.add_hatch()
    solid.set_solid_fill(color=4)
    loop = solid.paths.add_edge_path()
    loop.add_ellipse((60, 5), major_axis=(4, 1), ratio=0.5, start_angle=0, end_angle=180)
    loop.add_line((56.1194, 4.0299), (63.8806, 5.9701))
    splines = solid.paths.add_edge_path()
    splines.add_spline(control_points=[(70, 0), (72, 4), (76, 4), (78, 0), (70, 0)], degree=3,
                       knot_values=[0, 0, 0, 0, 0.5, 1, 1, 1, 1])
    if version == "R2000":
        doc.saveas(path)
        return
    gradient = msp.add_hatch()
    gradient.set_gradient((200, 10, 20), (10, 20, 200), rotation=30.0, centered=0.5, one_color=1,
                          tint=0.25, name="CYLINDER")
    gradient.paths.add_polyline_path([(0, 20), (10, 20), (10, 30)], is_closed=True)
    doc.saveas(path)

problems = []

def same(a, b):
    if isinstance(a, (list, tuple)) or hasattr(a, "__len__") and not isinstance(a, str):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-9)
    return a == b

def check(where, a, b):
    if not same(a, b):
        problems.append("%s: %r != %r" % (where, a, b))

EDGE = ("start", "end", "center", "radius", "start_angle", "end_angle", "ccw", "major_axis",
        "ratio", "degree", "knot_values", "control_points", "weights")

def compare(a, b):
    ha = [e for e in ezdxf.readfile(a).modelspace() if e.dxftype() == "HATCH"]
    doc = ezdxf.readfile(b)
    hb = [e for e in doc.modelspace() if e.dxftype() == "HATCH"]
    check("count", len(ha), len(hb))
    for i, (x, y) in enumerate(zip(ha, hb)):
        w = "hatch[%d]" % i
        for name in ("pattern_name", "solid_fill", "pattern_type", "pattern_angle", "pattern_scale",
                     "pattern_double", "hatch_style"):
            check(w + "." + name, x.dxf.get(name), y.dxf.get(name))
        pa, pb = list(x.paths), list(y.paths)
        check(w + ".paths", len(pa), len(pb))
        for k, (p, q) in enumerate(zip(pa, pb)):
            check("%s.path[%d].flags" % (w, k), p.path_type_flags, q.path_type_flags)
            if hasattr(p, "vertices"):
                check("%s.path[%d].vertices" % (w, k), [tuple(v) for v in p.vertices],
                      [tuple(v) for v in getattr(q, "vertices", [])])
                continue
            check("%s.path[%d].edges" % (w, k), len(p.edges), len(getattr(q, "edges", [])))
            for j, (s, t) in enumerate(zip(p.edges, getattr(q, "edges", []))):
                check("%s.path[%d].edge[%d].type" % (w, k, j), s.type, t.type)
                for name in EDGE:
                    if hasattr(s, name):
                        check("%s.path[%d].edge[%d].%s" % (w, k, j, name), getattr(s, name),
                              getattr(t, name, None))
        la = [l.as_list() for l in (x.pattern.lines if x.pattern else [])]
        lb = [l.as_list() for l in (y.pattern.lines if y.pattern else [])]
        check(w + ".pattern lines", la, lb)
        ga, gb = x.gradient, y.gradient
        check(w + ".gradient", ga is None, gb is None)
        if ga is not None and gb is not None:
            for name in ("color1", "color2", "rotation", "centered", "one_color", "tint", "name"):
                check(w + ".gradient." + name, getattr(ga, name), getattr(gb, name))
    for p in problems:
        print(p)
    print("audit errors %d" % len(doc.audit().errors))

if sys.argv[1] == "make":
    make(sys.argv[2], sys.argv[3])
else:
    compare(sys.argv[2], sys.argv[3])
print("done")
)";

// Tests reach the creator through the inherited Read and Write, call it directly for its
// arithmetic, or build a KvOptDatabase with creators of their own where the state of one
// conversion matters. Results are judged on the hatch returned, on a copy that went through a
// file, or by ezdxf.
class CreatorOdDbHatchTest : public CreatorTest {
 protected:
  // A square polyline loop of side 10 at the origin.
  static void AddSquare(QyDbHatch& hatch) {
    // The two arrays run in parallel, one bulge for each vertex. A bulge of 0 makes the side that
    // starts at the vertex straight.
    QyArray<QyGePoint2d> vertices;
    QyArray<double> bulges;
    // The first element is spelled as std::pair because the element type of the list is deduced
    // from it; bare braces alone would give the compiler nothing to deduce. The corner (0, 0) is
    // not repeated at the end.
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
      vertices.append(QyGePoint2d(x, y));
      bulges.append(0.0);
    }
    // Loop type 0 sets no flag here, so the loop's kind comes from the overload: points with
    // bulges make a polyline loop, edge pointers with type numbers an edge loop.
    hatch.appendLoop(0, vertices, bulges);
  }
  // The pointer returned is borrowed from the smart pointer passed in, so it must not be used
  // after that one is reassigned or destroyed. Tests compare it with nullptr before using it.
  static OdDbHatch* AsHatch(const OdSmartPtr<OdDbEntity>& e) { return OdDbHatch::cast(e.get()); }
  // ezdxf's hatches of the version read, converted both ways, written at that version and
  // compared by ezdxf with the originals.
  void RoundTrip(const std::string& version, int expected) {
    kvtest::TempFolder folder("hatches");
    const std::string script = folder.Write("hatches.py", kScript);
    const std::string in = folder.File("in.dxf"), out = folder.File("out.dxf");
    // The script prints "done" and nothing else when it succeeds, so a failed run cannot match. A
    // failed ASSERT leaves this helper but not the calling test, which is why callers have nothing
    // after the call.
    ASSERT_EQ(bridgetest::RunPythonFile(script, {"make", in, version}), "done\n");
    // The file is read into a database of its own, while the written hatches go to the fixture's
    // odDb. The output file therefore holds converted entities and not the ones that were read.
    OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
    OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
    int converted = 0;
    for (const OdDbObjectId& id : space->entityIds()) {
      OdDbEntityPtr entity = id.safeOpenObject();
      std::unique_ptr<QyDbEntity> qy = Read(entity.get());
      ASSERT_NE(qy, nullptr);
      OdSmartPtr<OdDbEntity> written = Write(qy.get());
      ASSERT_FALSE(written.isNull());
      // The block record is opened with true because appending changes it. Hatches are appended in
      // reading order, which the comparison relies on: it pairs the hatches of both files by
      // position.
      OdDbBlockTableRecordPtr target = odDb->getModelSpaceId().safeOpenObject(true);
      target->appendOdDbEntity(written.get());
      ++converted;
    }
    // Counts the entities that passed through both directions, so an empty model space cannot pass
    // as a successful round trip.
    EXPECT_EQ(converted, expected);
    // The writer's version number is chosen from the name: 23 for R2000 and 31 for any other
    // string. A test for a further version needs its own case here, or its file is written as 31.
    odDb->writeFile(OdString(out), OdDb::kDxf, version == "R2000" ? 23 : 31);
    // Each difference would print a line of its own before the audit line, so this exact text
    // means no difference and no audit error. The file has to be written before this call.
    EXPECT_EQ(bridgetest::RunPythonFile(script, {"compare", in, out}), "audit errors 0\ndone\n");
  }
};

TEST_F(CreatorOdDbHatchTest, EzdxfHatchesComeBackThroughTheCreator) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  // The script makes five hatches for this version: predefined, user-defined, custom, solid and
  // gradient.
  RoundTrip("R2018", 5);
}

TEST_F(CreatorOdDbHatchTest, EzdxfHatchesOfR2000ComeBackThroughTheCreator) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  // For R2000 the script saves and returns before it adds the gradient, which leaves four hatches.
  RoundTrip("R2000", 4);
}

TEST_F(CreatorOdDbHatchTest, PatternLinesAreHandedOverInDefinitionForm) {
  CreatorOdDbHatch creator;
  struct Case {
    const char* name;
    double scale, angle;
    // Initialised in the order angle, base point, offset, dashes. The expected values after it
    // name the offset before the base point, so the two orders must not be mixed up when a case is
    // added.
    OdHatchPatternLine line;
    double angleOut, offsetX, offsetY, baseX, baseY, dash;
  };
  const double r2 = std::sqrt(2.0);
  // Definition form undoes the hatch's angle and scale. In the first case the line angle becomes
  // pi/4 - pi/4 = 0. The base point (r2, r2) turned by -45 degrees is (2, 0), and halved (1, 0).
  // The offset (0, r2) turns to (1, 1) and halves to (0.5, 0.5). The dash 4 becomes 2. In the
  // other two cases angle 0 and scale 1 leave the line as it was.
  const Case cases[] = {
      {"45 degrees, scale 2",
       2.0,
       kPi / 4,
       {kPi / 4, OdGePoint2d(r2, r2), OdGeVector2d(0, r2), {4.0}},
       0.0,
       0.5,
       0.5,
       1.0,
       0.0,
       2.0},
      // A scale of 0 (or one that is not finite) is taken as 1: no line divides by it.
      {"scale 0",
       0.0,
       0.0,
       {0.0, OdGePoint2d(1, 2), OdGeVector2d(0, 3), {4.0}},
       0.0,
       0.0,
       3.0,
       1.0,
       2.0,
       4.0},
      {"scale NaN",
       std::numeric_limits<double>::quiet_NaN(),
       0.0,
       {0.0, OdGePoint2d(1, 2), OdGeVector2d(0, 3), {4.0}},
       0.0,
       0.0,
       3.0,
       1.0,
       2.0,
       4.0},
  };
  for (const Case& c : cases) {
    // The creator changes the lines in place, so each case works on a copy and its input stays as
    // listed.
    OdHatchPattern lines{c.line};
    creator.PatternLinesQy2Od(lines, c.scale, c.angle);
    const OdHatchPatternLine& l = lines[0];
    // The tolerance absorbs the rounding of sine and cosine. A NaN that leaked in from the scale
    // would fail here too, since no comparison with NaN holds.
    EXPECT_NEAR(l.m_dLineAngle, c.angleOut, 1e-12) << c.name;
    EXPECT_NEAR(l.m_patternOffset.x, c.offsetX, 1e-12) << c.name;
    EXPECT_NEAR(l.m_patternOffset.y, c.offsetY, 1e-12) << c.name;
    EXPECT_NEAR(l.m_basePoint.x, c.baseX, 1e-12) << c.name;
    EXPECT_NEAR(l.m_basePoint.y, c.baseY, 1e-12) << c.name;
    // Reading the first dash without a size check relies on each case giving exactly one dash.
    EXPECT_NEAR(l.m_dashes[0], c.dash, 1e-12) << c.name;
  }
}

TEST_F(CreatorOdDbHatchTest, PatternValuesAreWrittenAsTheKitTakesThem) {
  // A user-defined hatch keeps its spacing (5), not its scale (3).
  QyDbHatch user;
  AddSquare(user);
  user.setPattern(QyDbHatch::kUserDefined, _T("_USER"));
  // Scale and spacing differ on purpose: with equal values the check below could not tell which of
  // the two was written.
  user.setPatternScale(3.0);
  user.setPatternSpace(5.0);
  user.setPatternAngle(kPi / 6);
  OdSmartPtr<OdDbEntity> written = Write(&user);
  ASSERT_NE(AsHatch(written), nullptr);
  EXPECT_DOUBLE_EQ(AsHatch(written)->patternSpace(), 5.0);
  // No pattern definition is added to this hatch by hand, yet the written one must carry at least
  // one line.
  ASSERT_GE(AsHatch(written)->numPatternDefinitions(), 1);
  // A predefined hatch of scale 0 is written with finite lines at scale 1.
  QyDbHatch zero;
  AddSquare(zero);
  zero.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  zero.setPatternScale(0.0);
  // The arguments are angle, base point x and y, offset x and y, then the dashes; an empty dash
  // list stands for a continuous line.
  zero.addPatternDefinition(kPi / 4, 0, 0, -2.2, 2.2, QyArray<double>());
  written = Write(&zero);
  ASSERT_NE(AsHatch(written), nullptr);
  // Going through a file shows that the values survive writing and reading, not just that they
  // were set on the object. The smart pointer keeps the reread entity alive for the plain pointer
  // taken from it.
  OdDbEntityPtr saved = SaveAndReread(written.get());
  auto* reread = OdDbHatch::cast(saved.get());
  ASSERT_NE(reread, nullptr);
  // The scale itself is stored as 1, so it agrees with the lines, which were divided by 1 and not
  // by 0.
  EXPECT_DOUBLE_EQ(reread->patternScale(), 1.0);
  ASSERT_EQ(reread->numPatternDefinitions(), 1);
  double angle, bx, by, ox, oy;
  std::vector<double> dashes;
  reread->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes);
  // With the scale taken as 1 the offset (-2.2, 2.2) comes back undivided.
  EXPECT_NEAR(ox, -2.2, 1e-9);
  EXPECT_NEAR(oy, 2.2, 1e-9);
  EXPECT_EQ(reread->numLoops(), 1);
}

TEST_F(CreatorOdDbHatchTest, CustomPatternNamesAreCountedPerConversion) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ProtocolExtension handle;
  // One converter and one set of creators serve all three hatches, because the count of names
  // lives as long as the conversion. Separate conversions would each start counting anew.
  CEntityCreators::create(handle, &converter);
  std::vector<std::string> names;
  // The third name differs from the others in case alone, to show that case is ignored when names
  // are counted.
  for (const TCHAR* name : {_T("Brick"), _T("Brick"), _T("BRICK")}) {
    QyDbHatch hatch;
    AddSquare(hatch);
    hatch.setPattern(QyDbHatch::kCustomDefined, name);
    // A positive value is a drawn dash and a negative one a gap: 1 drawn, 0.5 left open.
    QyArray<double> dashes;
    dashes.append(1.0);
    dashes.append(-0.5);
    hatch.addPatternDefinition(0, 0, 0, 0, 1, dashes);
    OdSmartPtr<OdDbEntity> written =
        handle.m_pRegistry->creatorFor(&hatch)->GetOdEntity(&hatch, nullptr);
    ASSERT_NE(AsHatch(written), nullptr);
    names.push_back(AsHatch(written)->patternName().utf8());
  }
  CEntityCreators::destroy(handle);
  // The first use keeps its name and later uses get a running number. BRICK becomes BRICK2 and not
  // BRICK, since it counts as the third use of the same name, but it keeps its own spelling.
  EXPECT_EQ(names, (std::vector<std::string>{"Brick", "Brick1", "BRICK2"}));
  // The numbered name must also be registered with the database's pattern manager, whose lookup
  // ignores case: "brick1" finds Brick1.
  EXPECT_TRUE(
      OdHatchPatternManager::of(odDb.get())->hasPattern(OdDbHatch::kCustomDefined, "brick1"));
}

TEST_F(CreatorOdDbHatchTest, RefusedPatternsFallBackToSampledLoops) {
  // An edge loop of a full circle and a loop of one segment; the kit refuses the pattern line
  // whose dash is not finite, so the second attempt samples the edge loops.
  QyDbHatch hatch;
  AddSquare(hatch);
  // Edges travel as untyped pointers, and the parallel list of types tells which class each
  // pointer has. Both lists must have the same length and order. The hatch takes the edges over,
  // so the test does not delete them.
  QyArray<void*> circle;
  QyArray<int> circleTypes;
  circle.append(new KvHatchEdge::CircArc(QyGePoint2d(5, 5), 2.0));
  circleTypes.append(KvHatchEdge::kCircArc);
  hatch.appendLoop(0, circle, circleTypes);
  QyArray<void*> segment;
  QyArray<int> segmentTypes;
  segment.append(new KvHatchEdge::LineSeg(QyGePoint2d(1, 1), QyGePoint2d(2, 1)));
  segmentTypes.append(KvHatchEdge::kLine);
  hatch.appendLoop(0, segment, segmentTypes);
  hatch.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  QyArray<double> dashes;
  // An infinite dash is what provokes the refusal; the loops themselves are valid.
  dashes.append(std::numeric_limits<double>::infinity());
  hatch.addPatternDefinition(0, 0, 0, 0, 1, dashes);
  OdSmartPtr<OdDbEntity> written = Write(&hatch);
  OdDbHatch* od = AsHatch(written);
  ASSERT_NE(od, nullptr);
  // The square, the circle as a polyline of samples; the segment gives too few points.
  ASSERT_EQ(od->numLoops(), 2);
  // The circle went in as an edge loop, so the polyline flag on the loop after the square shows
  // that it was sampled and not copied.
  EXPECT_TRUE(od->loopTypeAt(1) & OdDbHatch::kPolyline);
  int32_t type = 0;
  OdGePoint2dArray vertices;
  std::vector<double> bulges;
  od->getLoopAt(1, type, vertices, bulges);
  // Three points are the least that enclose an area. The check also keeps the loop below from
  // passing on an empty list.
  EXPECT_GE(vertices.size(), 3u);
  // Samples must lie between 1.5 and 2.5 from the centre (5, 5), around the radius of 2.
  for (const auto& v : vertices) EXPECT_NEAR(v.distanceTo(OdGePoint2d(5, 5)), 2.0, 0.5);
}

TEST_F(CreatorOdDbHatchTest, ExportsAndGradientsFollowTheirRules) {
  QyDbHatch gradient;
  AddSquare(gradient);
  gradient.setPattern(QyDbHatch::kPreDefined, _T("SOLID"));
  gradient.setHatchObjectType(QyDbHatch::kGradientObject);
  gradient.setGradient(QyDbHatch::kPreDefinedGradient, _T("LINEAR"));
  QyArray<QyCmColor> colors;
  QyCmColor red;
  red.setRGB(255, 0, 0);
  colors.append(red);
  // Colours and values are parallel lists. The second append pairs the same red with the value
  // 1.0, so both ends of the gradient have one colour.
  colors.append(red);
  QyArray<double> values;
  values.append(0.0);
  values.append(1.0);
  gradient.setGradientColors(colors, values);
  OdSmartPtr<OdDbEntity> written = Write(&gradient);
  ASSERT_NE(AsHatch(written), nullptr);
  EXPECT_TRUE(AsHatch(written)->isGradient());
  std::vector<OdCmColor> odColors;
  std::vector<double> odValues;
  AsHatch(written)->getGradientColors(odColors, odValues);
  ASSERT_EQ(odColors.size(), 2u);
  // The colour must arrive as RGB and not as a palette index.
  EXPECT_TRUE(odColors[0].isByColor());
  EXPECT_EQ(odColors[0].red(), 255);

  // In a DWF export the gradient is written as a pattern hatch.
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  // The marks are set before the creators are made and before the conversion that depends on them.
  converter.setExportMarks(1, 0);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  // The source is the same hatch as above, so the different result comes from the export marks and
  // not from the input.
  written = handle.m_pRegistry->creatorFor(&gradient)->GetOdEntity(&gradient, nullptr);
  CEntityCreators::destroy(handle);
  ASSERT_NE(AsHatch(written), nullptr);
  EXPECT_FALSE(AsHatch(written)->isGradient());
}

TEST_F(CreatorOdDbHatchTest, EdgesOfUnknownTypeAndUnmatchedGradientListsAreLeftOut) {
  // The exact attempt leaves out a loop with an edge of a type outside 1-4.
  auto* stray = new KvHatchEdge::LineSeg(QyGePoint2d(0, 0), QyGePoint2d(1, 0));
  {
    // The inner block ends the life of the hatch, which still holds the pointer to the stray edge,
    // before that edge is deleted below.
    QyDbHatch hatch;
    AddSquare(hatch);
    QyArray<void*> edges;
    QyArray<int> types;
    // This edge is valid, so the loop count below shows that one bad edge removes the whole loop
    // and not just itself.
    edges.append(new KvHatchEdge::LineSeg(QyGePoint2d(0, 0), QyGePoint2d(5, 0)));
    types.append(KvHatchEdge::kLine);
    edges.append(stray);
    types.append(7);
    hatch.appendLoop(0, edges, types);
    hatch.setPattern(QyDbHatch::kPreDefined, _T("SOLID"));
    hatch.setHatchObjectType(QyDbHatch::kGradientObject);
    // Two colours and one value: the gradient is written without colours.
    QyCmColor blue;
    blue.setRGB(0, 0, 255);
    // The lists are filled through imp() one value at a time, which lets their lengths differ.
    hatch.imp()->m_gradientColors.append(blue);
    hatch.imp()->m_gradientColors.append(blue);
    hatch.imp()->m_gradientValues.append(0.0);
    OdSmartPtr<OdDbEntity> written = Write(&hatch);
    ASSERT_NE(AsHatch(written), nullptr);
    // What remains is the square; the mismatched colours do not stop the hatch from being written
    // as a gradient.
    EXPECT_EQ(AsHatch(written)->numLoops(), 1);
    EXPECT_TRUE(AsHatch(written)->isGradient());
    std::vector<OdCmColor> colors;
    std::vector<double> values;
    AsHatch(written)->getGradientColors(colors, values);
    EXPECT_TRUE(colors.empty());
  }
  delete stray;  // the hatch does not know how to delete an edge of an unknown type
}

#ifndef KV_SERVER_FAMILY
// Here a null result means the hatch was left out on purpose. The same pattern hatch is written
// when the second argument is 0, so the export alone decides, and a solid fill is kept in both
// kinds of output.
TEST_F(CreatorOdDbHatchTest, PdfExportsLeaveOutHatchesWhoseFillCannotBeDrawn) {
  QyDbHatch pattern;
  AddSquare(pattern);
  pattern.setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  pattern.addPatternDefinition(kPi / 4, 0, 0, -1, 1, QyArray<double>());
  EXPECT_TRUE(Write(&pattern, 1).isNull());  // never drawn: no pattern lines to show
  EXPECT_FALSE(Write(&pattern, 0).isNull());
  QyDbHatch solid;
  AddSquare(solid);
  solid.setPattern(QyDbHatch::kPreDefined, _T("SOLID"));
  EXPECT_FALSE(Write(&solid, 1).isNull());
}
#endif

TEST_F(CreatorOdDbHatchTest, ReadingLeavesOutTheClosingSeedVertex) {
  // The first loop has four vertices, (0, 0), (4, 0), (4, 4) and (9, 9), and the one seed point at
  // the end is again (9, 9). The second loop has a line and an arc, so both kinds of loop are read
  // from one entity.
  const std::string dxf =
      "0\nHATCH\n8\n0\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0\n20\n0\n30\n1.5\n210\n0\n220\n0\n"
      "230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n2\n"
      "92\n3\n72\n1\n73\n1\n93\n4\n10\n0\n20\n0\n42\n0."
      "5\n10\n4\n20\n0\n10\n4\n20\n4\n10\n9\n20\n9\n"
      "42\n0.25\n97\n0\n"
      "92\n1\n93\n2\n72\n1\n10\n0\n20\n0\n11\n5\n21\n0\n72\n2\n10\n5\n20\n2\n40\n2\n50\n-90\n51\n"
      "90\n73\n1\n97\n0\n"
      "75\n1\n76\n1\n98\n1\n10\n9\n20\n9\n";
  OdDbEntityPtr entity = ReadEntity(dxf);
  ASSERT_NE(OdDbHatch::cast(entity.get()), nullptr);
  std::unique_ptr<QyDbEntity> qy = Read(entity.get());
  auto* hatch = QyDbHatch::cast(qy.get());
  ASSERT_NE(hatch, nullptr);
  EXPECT_TRUE(hatch->isSolid());
  // The elevation comes from the z value of the hatch's first point, 1.5.
  EXPECT_DOUBLE_EQ(hatch->imp()->m_elevation, 1.5);
  ASSERT_EQ(hatch->numLoops(), 2);
  int32_t type = 0;
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  // The array types select the overload: points and bulges for the polyline loop here, pointers
  // and type numbers for the edge loop further down.
  ASSERT_EQ(hatch->getLoopAt(0, type, vertices, bulges), Qycore::eOk);
  EXPECT_EQ(vertices.length(), 3);  // (9, 9) is the seed point
  // The remaining bulges keep their places: 0.5 still belongs to the first vertex, while 0.25 left
  // with the vertex that was dropped.
  EXPECT_DOUBLE_EQ(bulges[0], 0.5);
  QyArray<void*> edges;
  QyArray<int> types;
  ASSERT_EQ(hatch->getLoopAt(1, type, edges, types), Qycore::eOk);
  ASSERT_EQ(types.length(), 2);
  EXPECT_EQ(types[0], KvHatchEdge::kLine);
  EXPECT_EQ(types[1], KvHatchEdge::kCircArc);
}

}  // namespace
