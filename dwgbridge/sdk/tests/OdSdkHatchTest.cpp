// The kit hatch: pattern lines set in definition form and kept in drawing form, user-defined
// and custom patterns, the loops it refuses, and its DXF part written, read back and refused
// when a count goes beyond the data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "dwgbridge/sdk/OdDbHatch.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeEllipArc2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeNurbCurve2d.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Holds what getPatternDefinitionAt hands out through its reference parameters: the angle, base
// point, offset and dashes of one line, all in drawing form.
struct Line {
  double angle, bx, by, ox, oy;
  std::vector<double> dashes;
};

Line LineAt(const OdDbHatch* h, int i) {
  Line l;
  h->getPatternDefinitionAt(i, l.angle, l.bx, l.by, l.ox, l.oy, l.dashes);
  return l;
}

TEST(OdSdkHatch, PatternLinesAreTurnedIntoDrawingFormByAngleAndScale) {
  OdDbHatchPtr h = OdDbHatch::createObject();
  OdHatchPatternLine def;
  def.m_basePoint = OdGePoint2d(1, 0);
  def.m_patternOffset = OdGeVector2d(0.5, 0.5);  // along and across the line
  def.m_dashes = {1.0, -0.5};
  h->setPattern(OdDbHatch::kPreDefined, "X", kPi / 4, 2.0, {def});
  ASSERT_EQ(h->numPatternDefinitions(), 1);
  // Each vector is scaled by 2 and turned by 45 degrees. The base (1, 0) becomes (2, 0) and then
  // (√2, √2); the offset (0.5, 0.5) becomes (1, 1) and then (0, √2). Dashes are lengths along the
  // line, so they are only scaled.
  const Line l = LineAt(h.get(), 0);
  EXPECT_NEAR(l.angle, kPi / 4, 1e-12);
  EXPECT_NEAR(l.bx, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(l.by, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(l.ox, 0.0, 1e-12);
  EXPECT_NEAR(l.oy, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(l.dashes, (std::vector<double>{2.0, -1.0}));
  EXPECT_DOUBLE_EQ(h->patternScale(), 2.0);
}

TEST(OdSdkHatch, UserDefinedLinesFollowAngleSpacingAndDouble) {
  OdDbHatchPtr h = OdDbHatch::createObject();
  // The type is set first and the angle, doubling and spacing after it, so each of these setters
  // has to bring the lines up to date.
  h->setPattern(OdDbHatch::kUserDefined, "_USER");
  h->setPatternAngle(kPi / 6);
  h->setPatternDouble(true);
  h->setPatternSpace(5.0);
  EXPECT_DOUBLE_EQ(h->patternScale(), 5.0);  // one value for scale and spacing
  ASSERT_EQ(h->numPatternDefinitions(), 2);
  for (int i = 0; i < 2; ++i) {
    const Line l = LineAt(h.get(), i);
    // The second line is the first turned by 90 degrees. The offset stands square to its line and
    // is as long as the spacing: at 30 degrees it is (-2.5, 4.33).
    const double a = kPi / 6 + i * kPi / 2;
    EXPECT_NEAR(l.angle, a, 1e-12);
    EXPECT_NEAR(l.ox, -5.0 * std::sin(a), 1e-12);
    EXPECT_NEAR(l.oy, 5.0 * std::cos(a), 1e-12);
    EXPECT_TRUE(l.dashes.empty());
  }
  // The name is given in lower case and is still taken as the solid fill, which must also clear
  // the two lines of the earlier pattern.
  h->setPattern(OdDbHatch::kPreDefined, "solid");
  EXPECT_TRUE(h->isSolidFill());
  EXPECT_EQ(h->numPatternDefinitions(), 0);
}

TEST(OdSdkHatch, CustomPatternsComeFromTheDatabasesManagerByNameInAnyCase) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject(true));
  OdDbHatchPtr h = OdDbHatch::createObject();
  // The hatch joins the database before its pattern is set, as the lines are to come from that
  // database's manager.
  ms->appendOdDbEntity(h.get());
  OdHatchPatternLine def;
  def.m_patternOffset = OdGeVector2d(0, 1);
  def.m_dashes = {0.5, -0.25};
  OdHatchPatternManager::of(db.get())->appendPattern(OdDbHatch::kCustomDefined, "Brick", {def});
  h->setPatternScale(2.0);
  // No lines are passed, so they can only come from the manager. The scale of 2 set beforehand
  // applies to them: the dashes 0.5 and -0.25 become 1 and -0.5, and the offset 1 becomes 2.
  h->setPattern(OdDbHatch::kCustomDefined, "BRICK");
  ASSERT_EQ(h->numPatternDefinitions(), 1);
  EXPECT_EQ(LineAt(h.get(), 0).dashes, (std::vector<double>{1.0, -0.5}));
  EXPECT_NEAR(LineAt(h.get(), 0).oy, 2.0, 1e-12);
  // A scale set later scales the lines again.
  h->setPatternScale(4.0);
  // The new scale works from the definition, 1 × 4 = 4. Multiplying the lines as they stood would
  // give 2 × 4 = 8.
  EXPECT_NEAR(LineAt(h.get(), 0).oy, 4.0, 1e-12);
  EXPECT_THROW(OdHatchPatternManager::of(db.get())->pattern(OdDbHatch::kCustomDefined, "none"),
               OdError);
}

TEST(OdSdkHatch, RefusesScalesAndLoopsItCannotHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  OdDbHatchPtr h = OdDbHatch::createObject();
  // A zero scale would shrink the lines to nothing, and a NaN or infinite one would spread into
  // every coordinate. Both ways of setting the scale must refuse them.
  for (double scale : {0.0, nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(h->setPattern(OdDbHatch::kPreDefined, "X", 0.0, scale, {}), OdError) << scale;
    EXPECT_THROW(h->setPatternScale(scale), OdError) << scale;
  }
  OdHatchPatternLine bad;
  bad.m_dashes = {nan};
  EXPECT_THROW(h->setPattern(OdDbHatch::kPreDefined, "X", 0.0, 1.0, {bad}), OdError);
  // The cast makes a pattern type outside the named ones, which has to be refused and not stored.
  EXPECT_THROW(h->setPattern(static_cast<OdDbHatch::HatchPatternType>(7), "X"), OdError);

  struct PolyCase {
    OdGePoint2dArray vertices;
    std::vector<double> bulges;
  };
  // In turn: a single vertex, more bulges than vertices, a NaN coordinate and a NaN bulge. Fewer
  // bulges than vertices are allowed, as the sample drawing shows.
  const PolyCase polys[] = {{{OdGePoint2d(0, 0)}, {}},
                            {{OdGePoint2d(0, 0), OdGePoint2d(1, 0)}, {0, 0, 0}},
                            {{OdGePoint2d(0, 0), OdGePoint2d(nan, 0)}, {}},
                            {{OdGePoint2d(0, 0), OdGePoint2d(1, 0)}, {nan}}};
  for (const auto& c : polys) EXPECT_THROW(h->appendLoop(0, c.vertices, c.bulges), OdError);
  OdGeLineSeg2d nanLine(OdGePoint2d(0, 0), OdGePoint2d(nan, 1));
  // No edges at all, a null edge, and an edge with a NaN end. The NaN line lives on the stack, so
  // a refused appendLoop must leave its edges to the caller and not delete them.
  const OdDbHatch::EdgeArray edgeCases[] = {{}, {nullptr}, {&nanLine}};
  for (const auto& edges : edgeCases) EXPECT_THROW(h->appendLoop(0, edges), OdError);
  // A refused loop leaves nothing behind, not even an empty entry, so index 0 is out of range.
  EXPECT_EQ(h->numLoops(), 0);
  EXPECT_THROW(h->loopTypeAt(0), OdError);
}

std::string Write(OdDbDatabase* db) {
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, 31);
  // The bytes are copied into the string because the stream goes away when the function returns.
  return std::string(out->data().begin(), out->data().end());
}

OdDbDatabasePtr Read(ExHostAppServices& services, const std::string& text) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(text.data(), text.size());
  // Writing leaves the stream at its end; without going back to the start, the reader would find
  // no data.
  stream->seek(0);
  // Warnings met while reading collect in the services passed in, so a test that checks them needs
  // to know what else was read through the same object.
  return services.readFile(stream.get());
}

OdDbHatchPtr FirstHatch(OdDbDatabase* db) {
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbHatch* h = OdDbHatch::cast(it->entity().get())) return OdDbHatchPtr(h);
  // The result is null when model space has no hatch, so callers have to check it before use.
  return OdDbHatchPtr();
}

std::string SampleHatchDrawing() {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject(true));
  OdDbHatchPtr h = OdDbHatch::createObject();
  ms->appendOdDbEntity(h.get());
  // Three vertices with two bulges: the missing last one counts as 0, and the loop reads back with
  // 0, 0.5, 0.
  h->appendLoop(OdDbHatch::kExternal, {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)},
                {0.0, 0.5});
  // One loop holds all four edge kinds, so each kind's part of the file is written and read next
  // to the others. The edges are made with new and handed over to the hatch. The ellipse's minor
  // axis points down, which makes it run clockwise, and the spline's middle weight of 0.5 makes it
  // rational. Its six knots fit three control points of degree 2: 3 + 2 + 1.
  h->appendLoop(
      0, OdDbHatch::EdgeArray{
             new OdGeLineSeg2d(OdGePoint2d(10, 0), OdGePoint2d(12, 0)),
             new OdGeCircArc2d(OdGePoint2d(12, 1), 1.0, 1.5 * kPi, 2.5 * kPi, OdGeVector2d::kXAxis,
                               true),
             new OdGeEllipArc2d(OdGePoint2d(11, 2), OdGeVector2d(1, 0), OdGeVector2d(0, -1), 2.0,
                                1.0, 0.25, 3.0),
             new OdGeNurbCurve2d(2, OdGeKnotVector({0, 0, 0, 1, 1, 1}),
                                 {OdGePoint2d(9, 2), OdGePoint2d(8, 1), OdGePoint2d(10, 0)},
                                 {1.0, 0.5, 1.0})});
  OdHatchPatternLine def;
  def.m_patternOffset = OdGeVector2d(0.25, 1);
  def.m_dashes = {1.0, -0.5};
  // The lines are passed along with the name, so no manager entry is needed. Angle 0.5 and scale 3
  // are both checked again after reading.
  h->setPattern(OdDbHatch::kCustomDefined, "MINE", 0.5, 3.0, {def});
  // The hatch becomes a gradient but keeps its pattern lines, and the test reads both back.
  h->setHatchObjectType(OdDbHatch::kGradientObject);
  h->setGradient(OdDbHatch::kPreDefinedGradient, "CYLINDER");
  const OdCmColor colors[] = {OdCmColor(10, 20, 30), OdCmColor(200, 100, 50)};
  const double values[] = {0.0, 1.0};
  // The count covers both arrays, so colors and values need the same length: the first colour
  // belongs to 0 and the second to 1.
  h->setGradientColors(2, colors, values);
  h->appendSeedPoint(OdGePoint2d(1, 1));
  h->setElevation(2.5);
  return Write(db.get());
}

TEST(OdSdkHatch, WrittenAndReadBackItKeepsLoopsEdgesLinesAndGradient) {
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, SampleHatchDrawing());
  OdDbHatchPtr h = FirstHatch(db.get());
  ASSERT_TRUE(h);
  ASSERT_EQ(h->numLoops(), 2);
  int32_t type = 0;
  OdGePoint2dArray vertices;
  std::vector<double> bulges;
  h->getLoopAt(0, type, vertices, bulges);
  // The loop was added as kExternal alone; the polyline flag comes from the overload that takes
  // vertices.
  EXPECT_EQ(type, OdDbHatch::kExternal | OdDbHatch::kPolyline);
  EXPECT_EQ(vertices.size(), 3u);
  EXPECT_EQ(bulges, (std::vector<double>{0.0, 0.5, 0.0}));
  OdDbHatch::EdgeArray edges;
  h->getLoopAt(1, type, edges);
  ASSERT_EQ(edges.size(), 4u);
  // The cast itself checks nothing, so the type is asserted before anything particular to an arc
  // is called. The ellipse and spline below follow the same order.
  const auto* arc = static_cast<const OdGeCircArc2d*>(edges[1]);
  ASSERT_EQ(arc->type(), OdGe::kCircArc2d);
  EXPECT_TRUE(arc->isClockWise());
  EXPECT_NEAR(arc->startAng(), 1.5 * kPi, 1e-12);
  // The end angle lies past a full turn and must stay so. Folded back to 0.5π it would fall below
  // the start angle.
  EXPECT_NEAR(arc->endAng(), 2.5 * kPi, 1e-12);
  const auto* ell = static_cast<const OdGeEllipArc2d*>(edges[2]);
  ASSERT_EQ(ell->type(), OdGe::kEllipArc2d);
  EXPECT_TRUE(ell->isClockWise());
  EXPECT_NEAR(ell->minorRadius(), 1.0, 1e-12);
  EXPECT_NEAR(ell->startAng(), 0.25, 1e-12);
  const auto* nurb = static_cast<const OdGeNurbCurve2d*>(edges[3]);
  ASSERT_EQ(nurb->type(), OdGe::kNurbCurve2d);
  EXPECT_TRUE(nurb->isRational());
  EXPECT_DOUBLE_EQ(nurb->weightAt(1), 0.5);
  EXPECT_EQ(h->patternType(), OdDbHatch::kCustomDefined);
  EXPECT_DOUBLE_EQ(h->patternScale(), 3.0);
  ASSERT_EQ(h->numPatternDefinitions(), 1);
  // The scale must take effect once over writing and reading: 1 × 3 = 3 and -0.5 × 3 = -1.5.
  // Applied again on reading, it would give 9 and -4.5.
  EXPECT_EQ(LineAt(h.get(), 0).dashes, (std::vector<double>{3.0, -1.5}));
  ASSERT_TRUE(h->isGradient());
  // No gradient angle was set by itself; this is the 0.5 given to setPattern.
  EXPECT_NEAR(h->gradientAngle(), 0.5, 1e-12);
  std::vector<OdCmColor> colors;
  std::vector<double> values;
  h->getGradientColors(colors, values);
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[1], OdCmColor(200, 100, 50));
  EXPECT_EQ(values, (std::vector<double>{0.0, 1.0}));
  ASSERT_EQ(h->numSeedPoints(), 1);
  EXPECT_DOUBLE_EQ(h->elevation(), 2.5);
}

// Replaces the value of the first group of the code after the hatch starts.
std::string WithCount(std::string text, int code, const char* value) {
  // The search starts at the hatch so that groups of the same code earlier in the file, such as
  // those in the header, stay as they are.
  const std::size_t start = text.find("AcDbHatch");
  // The line breaks on both sides make the code match as a whole line, so 91 is not found inside
  // 191.
  const std::string key = "\n" + std::to_string(code) + "\n";
  std::size_t at = text.find(key, start);
  // A missing hatch ends here too: start is then npos, and a search from there finds nothing. The
  // caller takes the empty string as a sample without that group.
  if (at == std::string::npos) return std::string();
  at += key.size();
  const std::size_t end = text.find('\n', at);
  return text.replace(at, end - at, value);
}

TEST(OdSdkHatch, CountsBeyondTheDataAreRefusedAndTruncationNeverCrashes) {
  const std::string sample = SampleHatchDrawing();
  ExHostAppServices services;
  // The sample has to hold a group of each of these codes after the hatch starts, which is why it
  // has both loop kinds, a dashed pattern, a gradient and a seed point.
  for (int code : {91, 93, 95, 96, 78, 79, 98, 453}) {
    const std::string text = WithCount(sample, code, "100000000");
    ASSERT_FALSE(text.empty()) << code;
    // Only OdError is caught, so a reader that tried to reserve room for a hundred million items
    // and ran out of memory would fail the test with its own exception.
    try {
      Read(services, text);
      ADD_FAILURE() << "count of group " << code << " accepted";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eBadDxfFile) << code;
    }
  }
  const std::size_t start = sample.find("AcDbHatch");
  // Either outcome is fine for a cut file, a drawing or an OdError; any other exception fails the
  // test. Steps of 7 characters let the cuts fall at varying places in the lines without reading
  // the file once for each character.
  for (std::size_t cut = start; cut < sample.size(); cut += 7) {
    try {
      Read(services, sample.substr(0, cut));
    } catch (const OdError&) {
    }
  }
}

// Two hatches of one edge loop each (a line, a spline edge, two lines) whose spline edge ezdxf
// writes with knots and fit points but without control points: three fit points, then one.
constexpr const char* kFitPointSplineScript = R"(import sys, ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
for fit in ([(10, 0), (12, 5), (10, 10)], [(10, 0)]):
    h = msp.add_hatch()
    p = h.paths.add_edge_path()
    p.add_line((0, 0), (10, 0))
    e = p.add_spline(fit_points=fit, knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    e.control_points = []
    p.add_line((10, 10), (0, 10))
    p.add_line((0, 10), (0, 0))
doc.saveas(sys.argv[1])
)";

std::vector<OdDbHatchPtr> Hatches(OdDbDatabase* db) {
  std::vector<OdDbHatchPtr> found;
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  // The hatches come in the order of the block, which lets the checks below tell the one with
  // three fit points from the one with a single point.
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbHatch* h = OdDbHatch::cast(it->entity().get())) found.emplace_back(h);
  return found;
}

// The three fit points make the edge's curve, which ends where the lines meet it; one fit point
// makes none, and that edge is left out.
void ExpectFitPointLoops(OdDbDatabase* db) {
  const auto hatches = Hatches(db);
  ASSERT_EQ(hatches.size(), 2u);
  int32_t type = 0;
  OdDbHatch::EdgeArray edges;
  hatches[0]->getLoopAt(0, type, edges);
  ASSERT_EQ(edges.size(), 4u);
  ASSERT_EQ(edges[1]->type(), OdGe::kNurbCurve2d);
  const auto* spline = static_cast<const OdGeNurbCurve2d*>(edges[1]);
  EXPECT_GE(spline->numControlPoints(), 3);
  EXPECT_TRUE(spline->startPoint().isEqualTo(OdGePoint2d(10, 0), 1e-9));
  EXPECT_TRUE(spline->endPoint().isEqualTo(OdGePoint2d(10, 10), 1e-9));
  // The middle fit point must lie on the curve itself. The ends alone would also suit a straight
  // line from (10, 0) to (10, 10).
  EXPECT_LT(spline->distanceTo(OdGePoint2d(12, 5)), 1e-9);
  // The same array is passed again, so getLoopAt has to replace its contents; added to the first
  // loop's four edges, the count would be 7.
  hatches[1]->getLoopAt(0, type, edges);
  ASSERT_EQ(edges.size(), 3u);
  for (const OdGeCurve2d* edge : edges) EXPECT_EQ(edge->type(), OdGe::kLineSeg2d);
}

TEST(OdSdkHatch, ASplineEdgeGivenByFitPointsAloneIsTheCubicThroughThem) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  kvtest::TempFolder folder("odsdk-hatch-fit");
  const std::string script = folder.Write("make.py", kFitPointSplineScript);
  const std::string path = folder.File("fit.dxf");
  kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'");
  ExHostAppServices services;
  OdDbDatabasePtr db = Read(services, kvtest::ReadFile(path));
  ExpectFitPointLoops(db.get());
  // Two hatches but one warning: dropping an edge is reported, while making a curve from three fit
  // points is not.
  ASSERT_EQ(services.warnings().size(), 1u);
  EXPECT_NE(services.warnings()[0].find("spline edge"), std::string::npos)
      << services.warnings()[0];
  // Written with its control points, the curve reads back the same; the edge left out is gone.
  ExHostAppServices again;
  // A second services object starts with no warnings, so the check below sees only what this
  // reading adds.
  OdDbDatabasePtr back = Read(again, Write(db.get()));
  ExpectFitPointLoops(back.get());
  EXPECT_TRUE(again.warnings().empty());
}

}  // namespace
