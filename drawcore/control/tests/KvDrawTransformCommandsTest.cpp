// The rotate, scale and mirror commands of a control run from typed points, values, keywords,
// Enter and Esc over a drawing that ezdxf made; the drawing is then saved as DXF and read back
// with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/commands/KvDrawTransformCommands.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/ui/InputInjector.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The drawing: a line on layer 0, a circle, an aligned and an ordinate dimension, a line on a
// locked layer, a multi-line text and a block reference with an attribute.
constexpr const char* kMaker = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010', setup=True)
d.layers.add('LOCKED').lock()
m = d.modelspace()
m.add_line((0, 0), (100, 0))
m.add_circle((200, 0), 10)
m.add_aligned_dim(p1=(0, -50), p2=(100, -50), distance=20).render()
m.add_ordinate_x_dim(feature_location=(150, -50), offset=(0, -20), origin=(0, 0)).render()
m.add_line((0, 100), (100, 100), dxfattribs={'layer': 'LOCKED'})
m.add_mtext('AB', dxfattribs={'insert': (300, 0), 'char_height': 5})
b = d.blocks.new('TAG')
b.add_circle((0, 0), 2)
b.add_attdef('NO', (3, 0), dxfattribs={'height': 1})
m.add_blockref('TAG', (400, 0)).add_auto_attribs({'NO': '7'})
d.saveas(sys.argv[1])
)PY";

// One line per entity of the model space: its type, then its numbers; a dimension gives its
// block's name after its type, its two measured points and the middle of its block's lines.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'LINE':
        print('LINE', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    elif t == 'CIRCLE':
        print('CIRCLE', e.dxf.center.x, e.dxf.center.y, e.dxf.radius)
    elif t == 'DIMENSION':
        ends = [p for l in d.blocks.get(e.dxf.geometry).query('LINE')
                for p in (l.dxf.start, l.dxf.end)]
        middle = [sum(p.x for p in ends) / len(ends), sum(p.y for p in ends) / len(ends)] \
            if ends else []
        print('DIMENSION:' + e.dxf.geometry, e.dxf.defpoint2.x, e.dxf.defpoint2.y,
              e.dxf.defpoint3.x, e.dxf.defpoint3.y, *middle)
    elif t == 'INSERT':
        # A mirror turns a reference over: its points are then given in its own system.
        at = e.ocs().to_wcs(e.dxf.insert)
        tags = [a.ocs().to_wcs(a.dxf.insert) for a in e.attribs]
        print('INSERT', at.x, at.y, *[v for p in tags for v in (p.x, p.y)])
    elif t == 'MTEXT':
        print('MTEXT', e.dxf.insert.x, e.dxf.insert.y, e.get_rotation(), e.dxf.char_height)
    else:
        print(t)
)PY";

class TransformCommands : public DrawCommandTest {
 protected:
  TransformCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    KvDrawTransform::ForgetLastValues();
    Kv::qyedSetRetArgs(nullptr);
    ASSERT_TRUE(OpenMade(folder->Write("make.py", kMaker), "start.dxf"));
    Collect();
    ASSERT_FALSE(line.isNull());
    ASSERT_FALSE(circle.isNull());
    ASSERT_FALSE(dimension.isNull());
    ASSERT_FALSE(ordinate.isNull());
    ASSERT_FALSE(lockedLine.isNull());
    ASSERT_FALSE(text.isNull());
    ASSERT_FALSE(reference.isNull());
  }
  void TearDown() override {
    Kv::qyedSetRetArgs(nullptr);
    KvDrawTransform::ForgetLastValues();
    DrawCommandTest::TearDown();
  }
  // The drawing as the set-up made it, read again with its entities found again.
  void Reopen() {
    ASSERT_TRUE(KvDraw::ReadDwg(control, CString(folder->File("start.dxf").c_str()), false,
                                Qycore::kReadAll, nullptr, nullptr, 0, nullptr, false, 0));
    Collect();
  }
  // Runs the command on the line with the base point 0,0 and then the typed answers.
  void RunOnLine(const wchar_t* command, const std::vector<const wchar_t*>& typed) {
    Select({line});
    Type(L"0,0");
    for (const wchar_t* t : typed) Type(t);
    Run(command);
  }
  void Collect() {
    const QyArray<QyDbObjectId> ids = ModelSpaceEntities();
    ASSERT_FALSE(ids.isEmpty());
    for (int32_t i = 0; i < ids.length(); ++i) {
      const QyDbObjectId& id = ids[i];
      if (QyDbObjectPointer<QyDbLine> l(id, QyDb::kForRead); l.object() != nullptr)
        (l->startPoint().y > 50 ? lockedLine : line) = id;
      if (QyDbObjectPointer<QyDbCircle>(id, QyDb::kForRead).object() != nullptr) circle = id;
      if (QyDbObjectPointer<QyDbMText>(id, QyDb::kForRead).object() != nullptr) text = id;
      if (QyDbObjectPointer<QyDbBlockReference>(id, QyDb::kForRead).object() != nullptr)
        reference = id;
      if (QyDbObjectPointer<QyDbOrdinateDimension>(id, QyDb::kForRead).object() != nullptr)
        ordinate = id;
      else if (QyDbObjectPointer<QyDbDimension>(id, QyDb::kForRead).object() != nullptr)
        dimension = id;
    }
  }
  // The entities become the current selection, which the next command takes at once.
  void Select(std::initializer_list<QyDbObjectId> ids) {
    QyArray<QyDbObjectId> list;
    for (const QyDbObjectId& id : ids) list.append(id);
    ASSERT_NE(KvDraw::AddCurrentSelect(control, list, 0, 0), 0);
  }
  // Runs the command by code with the argument list, the scripted input already queued.
  void RunWith(const wchar_t* command, resbuf* arguments) {
    ASSERT_EQ(Doc()->GetCmdRunObject()->RunCmd(CString(command), false, arguments, false), 1);
    input->RunToEnd();
    EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0) << "the command still waits for input";
  }
  std::wstring Output() { return std::wstring(Doc()->GetCmdFace()->GetOutput().GetString()); }
  static size_t Count(const std::wstring& text, const std::wstring& sought) {
    size_t n = 0;
    for (size_t at = text.find(sought); at != std::wstring::npos; at = text.find(sought, at + 1))
      ++n;
    return n;
  }
  static std::vector<Entity> OfType(const std::vector<Entity>& saved, const std::string& type) {
    std::vector<Entity> found;
    for (const Entity& e : saved)
      if (e.type == type || e.type.rfind(type + ":", 0) == 0) found.push_back(e);
    return found;
  }
  // The lines of layer 0 (the locked line starts at y 100 and is left alone by every case).
  static std::vector<Entity> Lines(const std::vector<Entity>& saved) {
    std::vector<Entity> found;
    for (const Entity& e : OfType(saved, "LINE"))
      if (!(std::fabs(e.numbers[1] - 100) < 1e-9 && std::fabs(e.numbers[3] - 100) < 1e-9))
        found.push_back(e);
    return found;
  }
  // Whether one of the entities starts with these numbers, whatever their order in the drawing.
  static bool Has(const std::vector<Entity>& entities, const std::vector<double>& numbers) {
    for (const Entity& e : entities) {
      bool same = e.numbers.size() >= numbers.size();
      for (size_t i = 0; same && i < numbers.size(); ++i)
        same = std::fabs(e.numbers[i] - numbers[i]) < 1e-6;
      if (same) return true;
    }
    return false;
  }
  static void ExpectLine(const Entity& e, double sx, double sy, double ex, double ey) {
    ExpectNumbers(e, {sx, sy, ex, ey}, 1e-6);
  }
  // The result the last command left: the codes and numbers of its items.
  static std::vector<double> Results() {
    std::vector<double> out;
    for (const resbuf* r = Kv::qyedGetRetArgs(); r != nullptr; r = r->rbnext) {
      out.push_back(r->restype);
      if (r->restype == 5009)
        out.insert(out.end(), {r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]});
      else if (r->restype == 5001)
        out.push_back(r->resval.rreal);
    }
    return out;
  }

  QyDbObjectId line, circle, dimension, ordinate, lockedLine, text, reference;
};

TEST_F(TransformCommands, RotationOffersTheLastAngleAsItsDefault) {
  Select({line});
  Type(L"0,0");
  Type(L"30");
  Run(L"_Rotation");
  {
    const std::wstring first = Output();
    EXPECT_NE(first.find(L"指定旋转角度，或 [复制(C)/参照(R)]:"), std::wstring::npos);
    EXPECT_EQ(first.find(L"<"), std::wstring::npos) << "the first rotation offers no default";
  }
  const std::vector<double> results = Results();
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[0], 5009);
  EXPECT_EQ(results[4], 5001);
  EXPECT_NEAR(results[5], kPi / 6, 1e-9);
  std::vector<Entity> saved = Saved();
  ASSERT_EQ(Lines(saved).size(), 1u);
  ExpectLine(Lines(saved)[0], 0, 0, 100 * std::cos(kPi / 6), 100 * std::sin(kPi / 6));

  // Enter takes the remembered 30 degrees again.
  Select({line});
  Type(L"0,0");
  input->Enter();
  Run(L"_Rotation");
  EXPECT_NE(Output().find(L"指定旋转角度，或 [复制(C)/参照(R)] <30.000>:"), std::wstring::npos);
  saved = Saved();
  ExpectLine(Lines(saved)[0], 0, 0, 100 * std::cos(kPi / 3), 100 * std::sin(kPi / 3));
  EXPECT_NEAR(Results().back(), kPi / 6, 1e-9) << "the angle applied";
}

TEST_F(TransformCommands, RotationKeywordsCopyAndMeasureFromAReference) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> typed;  // after the base point 0,0
    size_t lines;
    double ex, ey;  // the end of the last line saved
  };
  const std::vector<Case> cases = {
      {"copy", {L"C", L"90"}, 2, 0, 100},
      // A reference of 90 degrees: pointing straight up turns nothing.
      {"reference", {L"R", L"90", L"0,50"}, 1, 100, 0},
      // The angle goes from the reference direction to the picked one.
      {"reference and a point", {L"R", L"90", L"-50,0"}, 1, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    RunOnLine(L"_Rotation", c.typed);
    const std::vector<Entity> lines = Lines(Saved());
    ASSERT_EQ(lines.size(), c.lines);
    if (c.lines == 2) {
      EXPECT_TRUE(Has(lines, {0, 0, 100, 0})) << "the source stays";
    }
    EXPECT_TRUE(Has(lines, {0, 0, c.ex, c.ey}));
  }
  EXPECT_NE(Output().find(L"旋转后自动复制 ."), std::wstring::npos);
}

TEST_F(TransformCommands, RotationByCodeTurnsAboutTheCentreOfTheSelection) {
  Select({line});
  Type(L"90");
  RunWith(L"_Rotation", Kv::qyutBuildList(1071, 1, 0));
  ExpectLine(Lines(Saved())[0], 50, -50, 50, 50);
  const std::vector<double> results = Results();
  ASSERT_EQ(results.size(), 6u);
  EXPECT_NEAR(results[1], 50, 1e-9);
  EXPECT_NEAR(results[2], 0, 1e-9);
  EXPECT_NEAR(results[5], kPi / 2, 1e-9);
}

TEST_F(TransformCommands, ScaleTakesATypedFactorOrAPickedDistance) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> typed;  // after the base point 0,0
    size_t lines;
    double ex;  // the end of the last line saved
  };
  // The line's reference size is a third of its width plus height: 100 / 3.
  const std::vector<Case> cases = {
      {"typed", {L"2"}, 1, 200},      {"zero and negative refused", {L"0", L"-1", L"3"}, 1, 300},
      {"picked", {L"50,0"}, 1, 150},  {"picked far", {L"4000000,0"}, 1, 1e7},
      {"copy", {L"C", L"2"}, 2, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvDrawTransform::ForgetLastValues();
    ASSERT_NO_FATAL_FAILURE(Reopen());
    RunOnLine(L"_Scale", c.typed);
    const std::vector<Entity> lines = Lines(Saved());
    ASSERT_EQ(lines.size(), c.lines);
    if (c.lines == 2) {
      EXPECT_TRUE(Has(lines, {0, 0, 100, 0})) << "the source stays";
    }
    EXPECT_TRUE(Has(lines, {0, 0, c.ex, 0}));
  }
  const std::wstring output = Output();
  EXPECT_NE(output.find(L"值必须为正 且非零。"), std::wstring::npos);
  EXPECT_NE(output.find(L"缩放后自动复制 ."), std::wstring::npos);
}

TEST_F(TransformCommands, ScaleOffersTheLastFactorAndEnterOnlyThen) {
  // Without a default Enter is no answer: the prompt stays until a factor comes.
  Select({line});
  Type(L"0,0");
  input->Enter();
  Type(L"2");
  Run(L"_Scale");
  EXPECT_EQ(Output().find(L"<"), std::wstring::npos);
  EXPECT_EQ(Count(Output(), L"指定比例因子，或 [复制(C)]:"), 1u);
  ExpectLine(Lines(Saved())[0], 0, 0, 200, 0);
  Select({line});
  Type(L"0,0");
  Type(L"0");
  input->Enter();
  Run(L"_Scale");
  // The refused 0 brings the prompt back once more.
  EXPECT_EQ(Count(Output(), L"指定比例因子，或 [复制(C)] <2.000>:"), 2u);
  ExpectLine(Lines(Saved())[0], 0, 0, 400, 0);
  EXPECT_DOUBLE_EQ(KvDrawTransform::LastScaleFactor(), 2.0);
}

TEST_F(TransformCommands, MirrorKeepsOrReplacesTheSourcesAsAnswered) {
  struct Case {
    const char* what;
    const wchar_t* answer;  // null: Enter
    std::vector<double> centres;
  };
  // The line runs through x 300: the circle at x 200 mirrors to x 400.
  const std::vector<Case> cases = {
      {"yes", L"Y", {400}},
      {"no", L"N", {200, 400}},
      {"enter takes the default no", nullptr, {200, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    Select({circle});
    Type(L"300,0");
    Type(L"300,10");
    if (c.answer != nullptr)
      Type(c.answer);
    else
      input->Enter();
    Run(L"_Mirror");
    const std::vector<Entity> circles = OfType(Saved(), "CIRCLE");
    ASSERT_EQ(circles.size(), c.centres.size());
    for (double x : c.centres) EXPECT_TRUE(Has(circles, {x, 0, 10})) << x;
  }
}

TEST_F(TransformCommands, MirrorByCodeTakesTheLineOrTheCentre) {
  struct Case {
    const char* what;
    resbuf* arguments;
    std::vector<const wchar_t*> typed;
    double sx, ex;  // the mirrored line's ends
  };
  const double a[3] = {-50, 0, 0}, b[3] = {-50, 10, 0};
  const std::vector<Case> cases = {
      {"two points", Kv::qyutBuildList(1010, a, 1010, b, 0), {L"Y"}, -100, -200},
      // A vertical line through the centre flips the line onto itself, ends swapped.
      {"centre", Kv::qyutBuildList(1071, 1, 0), {L"Y"}, 100, 0},
      // A single point is no line: the line is asked.
      {"one point", Kv::qyutBuildList(1010, a, 0), {L"150,0", L"150,10", L"Y"}, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.arguments, nullptr);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    Select({line});
    for (const wchar_t* t : c.typed) Type(t);
    RunWith(L"_Mirror", c.arguments);
    const std::vector<Entity> lines = Lines(Saved());
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], c.sx, 0, c.ex, 0);
  }
}

// A mirrored copy of a dimension draws from a block of its own: sharing its source's would
// leave two dimensions over one block, so that rebuilding either would redraw both. The ordinate
// dimension's block, which only the drawing gives, is where a shared one came from.
TEST_F(TransformCommands, AMirroredCopyOfADimensionGetsItsOwnBlock) {
  Select({dimension, ordinate});
  Type(L"0,0");
  Type(L"10,0");
  Type(L"N");
  Run(L"_Mirror");
  const std::vector<Entity> dimensions = OfType(Saved(), "DIMENSION");
  ASSERT_EQ(dimensions.size(), 4u);
  for (size_t i = 0; i < dimensions.size(); ++i)
    for (size_t j = i + 1; j < dimensions.size(); ++j)
      EXPECT_NE(dimensions[i].type, dimensions[j].type) << i << " and " << j << " share a block";
  // The aligned copy measures the mirrored points: about the x axis, y -50 becomes 50.
  EXPECT_TRUE(Has(dimensions, {0, -50, 100, -50}));
  EXPECT_TRUE(Has(dimensions, {0, 50, 100, 50}));
}

// Copies made by the copy keyword of rotate and scale draw from blocks of their own as well.
TEST_F(TransformCommands, CopiedDimensionsOfRotateAndScaleGetTheirOwnBlocks) {
  struct Case {
    const wchar_t* command;
    const wchar_t* value;
    std::vector<double> copied;  // the aligned copy's two measured points
  };
  const std::vector<Case> cases = {
      {L"_Rotation", L"90", {50, 0, 50, 100}},
      {L"_Scale", L"2", {0, -100, 200, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    // The source's block before the copy: the copy's build must leave it as it was.
    std::vector<double> source;
    for (const Entity& e : OfType(Saved(), "DIMENSION"))
      if (Has({e}, {0, -50, 100, -50})) source = e.numbers;
    ASSERT_EQ(source.size(), 6u) << "the aligned dimension's block has lines";
    Select({dimension, ordinate});
    Type(L"0,0");
    Type(L"C");
    Type(c.value);
    Run(c.command);
    const std::vector<Entity> dimensions = OfType(Saved(), "DIMENSION");
    ASSERT_EQ(dimensions.size(), 4u);
    for (size_t i = 0; i < dimensions.size(); ++i)
      for (size_t j = i + 1; j < dimensions.size(); ++j)
        EXPECT_NE(dimensions[i].type, dimensions[j].type) << i << " and " << j << " share a block";
    EXPECT_TRUE(Has(dimensions, source)) << "the source and its block stay";
    EXPECT_TRUE(Has(dimensions, c.copied));
  }
}

// A multi-line text turns and scales through its own transform: its place, direction and height.
TEST_F(TransformCommands, AMultiLineTextTurnsAndScalesAsAWhole) {
  struct Case {
    const wchar_t* command;
    const wchar_t* value;
    std::vector<double> saved;  // insert x, y, rotation in degrees, height
  };
  const std::vector<Case> cases = {
      {L"_Rotation", L"90", {0, 300, 90, 5}},
      {L"_Scale", L"2", {600, 0, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    Select({text});
    Type(L"0,0");
    Type(c.value);
    Run(c.command);
    const std::vector<Entity> texts = OfType(Saved(), "MTEXT");
    ASSERT_EQ(texts.size(), 1u);
    ExpectNumbers(texts[0], c.saved, 1e-6);
  }
}

// A block reference takes its attributes along: turned with it, and copied with a mirrored copy.
TEST_F(TransformCommands, ABlockReferenceTakesItsAttributesAlong) {
  Select({reference});
  Type(L"0,0");
  Type(L"90");
  Run(L"_Rotation");
  std::vector<Entity> inserts = OfType(Saved(), "INSERT");
  ASSERT_EQ(inserts.size(), 1u);
  ExpectNumbers(inserts[0], {0, 400, 0, 403}, 1e-6);

  // Mirrored about the line x = 100 and kept: the copy stands at x 200 and has its own attribute.
  Select({reference});
  Type(L"100,0");
  Type(L"100,10");
  Type(L"N");
  Run(L"_Mirror");
  inserts = OfType(Saved(), "INSERT");
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_TRUE(Has(inserts, {0, 400, 0, 403}));
  for (const Entity& e : inserts) EXPECT_EQ(e.numbers.size(), 4u) << "one attribute each";
  EXPECT_TRUE(Has(inserts, {200, 400})) << "the mirrored copy";
  for (const Entity& e : inserts) EXPECT_NEAR(e.numbers[3], 403, 1e-6) << "its attribute beside it";
}

// By hand: the cursor moves over the view (the preview follows it a copy per step) and a click
// ends each drag where it stands.
TEST_F(TransformCommands, ClicksEndTheDragsWhereTheCursorStands) {
  // Moves to the drawing point through a point beside it, then clicks; the point clicked.
  const auto clickAfterMoving = [&](double x, double y) {
    const POINT beside = Pixel(x + 10, y - 10), at = Pixel(x, y);
    input->Move(beside.x, beside.y).Clock(50).Move(at.x, at.y).Clock(50).LClick(at.x, at.y);
    return Drawing(at);
  };
  Select({line});
  Type(L"0,0");
  const QyGePoint3d turned = clickAfterMoving(-60, 80);
  Run(L"_Rotation");
  const double angle = std::atan2(turned.y, turned.x);
  ExpectLine(Lines(Saved())[0], 0, 0, 100 * std::cos(angle), 100 * std::sin(angle));

  KvDrawTransform::ForgetLastValues();
  Select({circle});
  Type(L"200,0");
  const QyGePoint3d scaled = clickAfterMoving(200, 60);
  Run(L"_Scale");
  // The circle's reference size is a third of its width plus height: 40 / 3.
  const double factor = QyGePoint3d(200, 0, 0).distanceTo(scaled) / (40.0 / 3.0);
  ExpectNumbers(OfType(Saved(), "CIRCLE")[0], {200, 0, 10 * factor}, 1e-6);

  Select({circle});
  const QyGePoint3d first = Click(150, 40);
  const QyGePoint3d second = clickAfterMoving(150, 80);
  Type(L"Y");
  Run(L"_Mirror");
  // The centre reflected in the line through the two clicked points.
  const QyGeVector3d along = (second - first).normal();
  const QyGeVector3d toCentre = QyGePoint3d(200, 0, 0) - first;
  const QyGePoint3d foot = first + along * toCentre.dotProduct(along);
  const QyGePoint3d mirrored = foot + (foot - QyGePoint3d(200, 0, 0));
  ExpectNumbers(OfType(Saved(), "CIRCLE")[0], {mirrored.x, mirrored.y, 10 * factor}, 1e-6);
}

TEST_F(TransformCommands, EscAtTheFirstPromptChangesNothing) {
  const std::vector<Entity> before = Saved();
  for (const wchar_t* command : {L"_Rotation", L"_Scale", L"_Mirror"}) {
    SCOPED_TRACE(CStringA(command).GetString());
    // Without a selection the first prompt is the selection's; with one, the base point's.
    input->Esc();
    Run(command);
    Select({line, circle});
    input->Esc();
    Run(command);
  }
  const std::vector<Entity> after = Saved();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].type, before[i].type);
    ExpectNumbers(after[i], before[i].numbers);
  }
  EXPECT_NE(Output().find(L"选择旋转对象"), std::wstring::npos);
}

// Esc anywhere later (null stands for it below) ends the command without a change as well.
TEST_F(TransformCommands, EscAtALaterPromptChangesNothingEither) {
  struct Case {
    const wchar_t* command;
    std::vector<const wchar_t*> typed;
  };
  const std::vector<Case> cases = {
      {L"_Rotation", {L"0,0", nullptr}},
      {L"_Rotation", {L"0,0", L"R", nullptr}},
      {L"_Rotation", {L"0,0", L"C", nullptr}},
      {L"_Scale", {L"0,0", nullptr}},
      {L"_Scale", {L"0,0", L"C", nullptr}},
      {L"_Mirror", {L"0,0", nullptr}},
      {L"_Mirror", {L"0,0", L"10,0", nullptr}},
      // A mirror line of one point is no line.
      {L"_Mirror", {L"0,0", L"0,0"}},
  };
  const std::vector<Entity> before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    Select({line, circle, dimension});
    for (const wchar_t* t : c.typed) {
      if (t != nullptr)
        Type(t);
      else
        input->Esc();
    }
    Run(c.command);
  }
  const std::vector<Entity> after = Saved();
  ASSERT_EQ(after.size(), before.size());
  for (const Entity& e : before) EXPECT_TRUE(Has(after, e.numbers)) << e.type;
  EXPECT_LT(KvDrawTransform::LastRotationAngle(), 0);
  EXPECT_LT(KvDrawTransform::LastScaleFactor(), 0);
}

TEST_F(TransformCommands, EntitiesOnLockedLayersAreLeftOut) {
  for (const wchar_t* command : {L"_Rotation", L"_Scale", L"_Mirror"}) {
    Select({lockedLine});
    Run(command);
  }
  const std::wstring output = Output();
  for (const wchar_t* told : {L"没有能旋转的对象", L"没有能缩放的对象", L"没有能镜像的对象"})
    EXPECT_NE(output.find(told), std::wstring::npos) << CStringA(told).GetString();
  // With an editable entity beside it, only that one turns.
  Select({lockedLine, line});
  Type(L"0,0");
  Type(L"90");
  Run(L"_Rotation");
  const std::vector<Entity> lines = OfType(Saved(), "LINE");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Has(lines, {0, 0, 0, 100}));
  EXPECT_TRUE(Has(lines, {0, 100, 100, 100})) << "the locked line stays";
}

}  // namespace
