// The dimension commands in a control from typed points: the dimension made on the dimension
// layer with its text style (the layer turned on first, an Esc making nothing), measured at the
// scale current when it is made; polygons picked, stepped back and found as boundaries; saved as
// DXF every dimension reads in ezdxf as its lines and texts, audit-clean, and read back it is a
// dimension of its class again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "plugins/annotate/AnnotateRegistration.h"
#include "plugins/annotate/AnnotationScale.h"
#include "platform/win/MessageBox.h"
#include "plugins/annotate/KvCADAlignedDimension.h"
#include "plugins/annotate/KvCADArecDimension.h"
#include "plugins/annotate/KvCADLinearDimension.h"
#include "plugins/annotate/KvCADMatrixArecDimension.h"

namespace {

// The audit's error and fix counts; then every model-space entity: a block reference as the
// pieces of its block in drawing coordinates (the block is based on the reference's point),
// each line with its ends and line weight, each text with its alignment point, height and
// value (the number after any label); other entities by their type.
constexpr const char* kReader = R"PY(
import re
auditor = d.audit()
print('AUDIT', len(auditor.errors), len(auditor.fixes))
for e in d.modelspace():
    if e.dxftype() != 'INSERT':
        print(e.dxftype())
        continue
    block = d.blocks.get(e.dxf.name)
    bx, by = block.base_point[0], block.base_point[1]
    ix, iy = e.dxf.insert[0], e.dxf.insert[1]
    print('INSERT', len(block))
    for p in block:
        if p.dxftype() == 'LINE':
            print('LINE', p.dxf.start[0] - bx + ix, p.dxf.start[1] - by + iy,
                  p.dxf.end[0] - bx + ix, p.dxf.end[1] - by + iy, p.dxf.lineweight)
        elif p.dxftype() == 'TEXT':
            a = p.dxf.align_point
            print('TEXT', a[0] - bx + ix, a[1] - by + iy, p.dxf.height,
                  float(re.sub(r'^[^-0-9]*', '', p.dxf.text)))
        else:
            print(p.dxftype())
)PY";

class DimensionCommands : public DrawCommandTest {
 protected:
  DimensionCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    annotate::RegisterAll();
    annotate::SetCurrentAnnotationScale(1.0);
  }
  void Draw(const wchar_t* command, const std::vector<const wchar_t*>& points) {
    for (const wchar_t* p : points) Type(p);
    Run(command);
  }
  template <class T>
  std::vector<QyDbObjectId> Of() {
    std::vector<QyDbObjectId> found;
    for (const QyDbObjectId& id : ModelSpaceEntities()) {
      QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
      if (e.openStatus() == Qycore::eOk && T::cast(e.object()) != nullptr) found.push_back(id);
    }
    return found;
  }
  void SetDimensionLayerOff(bool off) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(KvDraw::getKvDimLayerId(nullptr),
                                                  QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    layer->setIsOff(off);
  }
  bool DimensionLayerOff() {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(KvDraw::getKvDimLayerId(nullptr));
    return layer.openStatus() == Qycore::eOk && layer->isOff();
  }
};

// The polygon's vertices after the command: empty when it made none.
std::vector<QyGePoint3d> Vertices(const std::vector<QyDbObjectId>& made, size_t index) {
  std::vector<QyGePoint3d> points;
  if (index >= made.size()) return points;
  QyDbObjectPointer<KvCADArecDimension> dim(made[index], QyDb::kForRead);
  for (const QyGePoint3d& p : dim->vertices()) points.push_back(p);
  return points;
}

TEST_F(DimensionCommands, ThreeTypedPointsMakeADimensionOnTheDimensionLayer) {
  Draw(L"Kv_Aligned", {L"0,0", L"10,0", L"4,3"});
  Draw(L"Kv_Linear", {L"0,0", L"10,5", L"3,2"});
  const auto aligned = Of<KvCADAlignedDimension>();
  const auto linear = Of<KvCADLinearDimension>();
  ASSERT_EQ(aligned.size(), 1u);
  ASSERT_EQ(linear.size(), 1u);
  QyDbObjectPointer<KvCADAlignedDimension> a(aligned[0], QyDb::kForRead);
  ASSERT_EQ(a.openStatus(), Qycore::eOk);
  EXPECT_TRUE(a->point1().isEqualTo({0, 0, 0}));
  EXPECT_TRUE(a->point2().isEqualTo({10, 0, 0}));
  EXPECT_TRUE(a->point3().isEqualTo({4, 3, 0}));
  EXPECT_EQ(a->layerId(), KvDraw::getKvDimLayerId(nullptr));
  EXPECT_EQ(a->textStyleId(), KvDraw::getKvDimTextStyle(nullptr));
  QyDbObjectPointer<KvCADLinearDimension> l(linear[0], QyDb::kForRead);
  EXPECT_TRUE(l->point2().isEqualTo({10, 5, 0}));
}

TEST_F(DimensionCommands, TheDimensionLayerIsTurnedOnFirstAndEscapeMakesNothing) {
  SetDimensionLayerOff(true);
  Type(L"0,0");
  Type(L"10,0");
  input->Esc();
  Run(L"Kv_Aligned");
  EXPECT_FALSE(DimensionLayerOff()) << "the prologue ran before the first point";
  EXPECT_TRUE(Of<KvCADAlignedDimension>().empty());
  // The scale command runs without it.
  SetDimensionLayerOff(true);
  input->Esc();
  Run(L"Kv_Setscale");
  EXPECT_TRUE(DimensionLayerOff());
}

TEST_F(DimensionCommands, TheScaleCurrentWhenADimensionIsMadeIsTheOneItKeeps) {
  annotate::SetCurrentAnnotationScale(5.0);
  Draw(L"Kv_Aligned", {L"0,0", L"200,0", L"100,20"});
  annotate::SetCurrentAnnotationScale(1.0);
  const auto made = Of<KvCADAlignedDimension>();
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<KvCADAlignedDimension> dim(made[0], QyDb::kForRead);
  EXPECT_DOUBLE_EQ(dim->annotationScale(), 5.0);
  QyArray<void*> pieces;
  ASSERT_EQ(dim->explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 6);
  auto* text = QyDbText::cast(static_cast<QyDbEntity*>(pieces[3]));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(CString(text->textStringConst()), KvCADFun::GetPzString(1000, nullptr));
  for (void* p : pieces) delete static_cast<QyDbEntity*>(p);
}

TEST_F(DimensionCommands, SavedAsDxfTheyAreTheirPiecesAndReadBackTheyAreDimensionsAgain) {
  annotate::SetCurrentAnnotationScale(2.0);
  Draw(L"Kv_Aligned", {L"0,0", L"10,0", L"4,3"});
  annotate::SetCurrentAnnotationScale(1.0);
  Draw(L"Kv_Linear", {L"0,0", L"10,5", L"3,8"});
  Draw(L"Kv_Matrixarec", {L"20,0", L"30,5"});
  for (const wchar_t* p : {L"40,0", L"50,0", L"50,10"}) Type(p);
  input->Enter();
  Type(L"47,3");
  Run(L"Kv_Arec");
  const std::vector<Entity> saved = Saved();
  ASSERT_FALSE(saved.empty());
  ExpectNumbers(saved[0], {0, 0});
  std::vector<std::vector<Entity>> blocks;
  for (size_t i = 1; i < saved.size(); ++i) {
    if (saved[i].type == "INSERT")
      blocks.emplace_back();
    else if (!blocks.empty())
      blocks.back().push_back(saved[i]);
  }
  ASSERT_EQ(blocks.size(), 4u);
  // The aligned dimension: its line from (-0.3, 3) to (10.3, 3), the extension lines, the text
  // reading 20 at the scale of 2, and two ticks of weight 25.
  ASSERT_EQ(blocks[0].size(), 6u);
  ExpectNumbers(blocks[0][0], {-0.3, 3, 10.3, 3, 0}, 1e-6);
  ExpectNumbers(blocks[0][1], {0, 0, 0, 3.3, 0}, 1e-6);
  ExpectNumbers(blocks[0][2], {10, 0, 10, 3.3, 0}, 1e-6);
  EXPECT_EQ(blocks[0][3].type, "TEXT");
  ASSERT_EQ(blocks[0][3].numbers.size(), 4u);
  // The normal's quarter turn is short by 2.7e-8, a few millionths off at this zoom's height.
  EXPECT_NEAR(blocks[0][3].numbers[0], 5, 1e-4);
  EXPECT_DOUBLE_EQ(blocks[0][3].numbers[3], 20);
  EXPECT_EQ(blocks[0][4].numbers.back(), 25);
  EXPECT_EQ(blocks[0][5].numbers.back(), 25);
  // The linear one: seven lines, the text reading 10 and the two ticks.
  ASSERT_EQ(blocks[1].size(), 10u);
  EXPECT_DOUBLE_EQ(blocks[1][7].numbers[3], 10);
  // The rectangle: four sides, its area 50 and perimeter 30; the polygon: three sides, its
  // area 50 and perimeter 20 + 10 sqrt 2 to two places.
  ASSERT_EQ(blocks[2].size(), 6u);
  ExpectNumbers(blocks[2][0], {20, 0, 20, 5, 25}, 1e-6);
  EXPECT_DOUBLE_EQ(blocks[2][4].numbers.at(3), 50);
  EXPECT_DOUBLE_EQ(blocks[2][5].numbers.at(3), 30);
  ASSERT_EQ(blocks[3].size(), 5u);
  ExpectNumbers(blocks[3][2], {40, 0, 50, 10, 25}, 1e-6);
  EXPECT_DOUBLE_EQ(blocks[3][3].numbers.at(3), 50);
  EXPECT_DOUBLE_EQ(blocks[3][4].numbers.at(3), 34.14);

  const std::string path = folder->File("saved.dxf");
  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                            0, nullptr, false, 0),
            Kv::kReadDrawOk);
  control = other;
  const auto aligned = Of<KvCADAlignedDimension>();
  const auto linear = Of<KvCADLinearDimension>();
  ASSERT_EQ(aligned.size(), 1u);
  ASSERT_EQ(linear.size(), 1u);
  QyDbObjectPointer<KvCADAlignedDimension> a(aligned[0], QyDb::kForRead);
  EXPECT_TRUE(a->point3().isEqualTo({4, 3, 0}));
  EXPECT_DOUBLE_EQ(a->annotationScale(), 2.0);
  EXPECT_DOUBLE_EQ(a->auxValue(), 2.0);
  EXPECT_FALSE(a->textStyleId().isNull());
  QyDbObjectPointer<KvCADLinearDimension> l(linear[0], QyDb::kForRead);
  EXPECT_TRUE(l->point2().isEqualTo({10, 5, 0}));
  EXPECT_TRUE(l->point3().isEqualTo({3, 8, 0}));
  EXPECT_DOUBLE_EQ(l->annotationScale(), 1.0);
  const auto rectangles = Of<KvCADMatrixArecDimension>();
  const auto polygons = Of<KvCADArecDimension>();
  ASSERT_EQ(rectangles.size(), 1u);
  ASSERT_EQ(polygons.size(), 1u);
  QyDbObjectPointer<KvCADMatrixArecDimension> r(rectangles[0], QyDb::kForRead);
  EXPECT_TRUE(r->corner(4).isEqualTo({30, 5, 0}));
  const std::vector<QyGePoint3d> vertices = Vertices(polygons, 0);
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_TRUE(vertices[2].isEqualTo({50, 10, 0}));
  QyDbObjectPointer<KvCADArecDimension> p(polygons[0], QyDb::kForRead);
  EXPECT_TRUE(p->textPosition().isEqualTo({47, 3, 0}));
}

TEST_F(DimensionCommands, TwoCornersMakeTheRectangleWhicheverWayTheyArePicked) {
  Draw(L"Kv_Matrixarec", {L"0,0", L"10,5"});
  Draw(L"Kv_Matrixarec", {L"10,5", L"0,0"});
  const auto made = Of<KvCADMatrixArecDimension>();
  ASSERT_EQ(made.size(), 2u);
  for (const QyDbObjectId& id : made) {
    QyDbObjectPointer<KvCADMatrixArecDimension> dim(id, QyDb::kForRead);
    EXPECT_TRUE(dim->corner(1).isEqualTo({0, 0, 0}));
    EXPECT_TRUE(dim->corner(2).isEqualTo({0, 5, 0}));
    EXPECT_TRUE(dim->corner(3).isEqualTo({10, 0, 0}));
    EXPECT_TRUE(dim->corner(4).isEqualTo({10, 5, 0}));
    EXPECT_EQ(dim->lineWeight(), 9);
    EXPECT_EQ(dim->layerId(), KvDraw::getKvDimLayerId(nullptr));
  }
}

TEST_F(DimensionCommands, PolygonVerticesArePickedSteppedBackAndConfirmedWithASpace) {
  const auto polygon = [&](const std::vector<const wchar_t*>& points, const wchar_t* text) {
    for (const wchar_t* p : points) Type(p);
    input->Enter();  // the empty input that confirms
    if (text != nullptr) Type(text);
    Run(L"Kv_Arec");
  };
  // Three vertices and the text: the dimension of the three.
  polygon({L"0,0", L"10,0", L"10,10"}, L"5,3");
  // "U" takes the last vertex back.
  polygon({L"0,0", L"20,0", L"7,7", L"U", L"20,20"}, L"1,1");
  // One click after the first point is no polygon: nothing is made.
  polygon({L"0,0", L"10,0"}, nullptr);
  const auto made = Of<KvCADArecDimension>();
  ASSERT_EQ(made.size(), 2u);
  // Told apart by their second vertex, whatever order the space keeps them in.
  const bool inOrder = Vertices(made, 0).at(1).x == 10;
  const std::vector<QyGePoint3d> first = Vertices(made, inOrder ? 0 : 1),
                                 second = Vertices(made, inOrder ? 1 : 0);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[2].isEqualTo({10, 10, 0}));
  ASSERT_EQ(second.size(), 3u);
  EXPECT_TRUE(second[1].isEqualTo({20, 0, 0}));
  EXPECT_TRUE(second[2].isEqualTo({20, 20, 0}));
  QyDbObjectPointer<KvCADArecDimension> dim(made[inOrder ? 0 : 1], QyDb::kForRead);
  EXPECT_TRUE(dim->textPosition().isEqualTo({5, 3, 0}));
  EXPECT_DOUBLE_EQ(dim->measuredArea(), 50);
}

TEST_F(DimensionCommands, TheBoundaryAroundAPointIsSampledAndAnOpenOneIsSaidAndAskedAgain) {
  const std::string script = folder->Write("frame.py", R"PY(
import sys, ezdxf
d = ezdxf.new()
m = d.modelspace()
for a, b in [((0, 0), (10, 0)), ((10, 0), (10, 5)), ((10, 5), (0, 5)), ((0, 5), (0, 0)),
             ((20, 0), (30, 0)), ((30, 0), (30, 5))]:
    m.add_line(a, b)
d.saveas(sys.argv[1])
)PY");
  ASSERT_TRUE(OpenMade(script, "frame.dxf"));
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  Draw(L"Kv_Arec", {L"D", L"25,2", L"5,2.5", L"5,2"});
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "未找有效边界 \n 边界不闭合，或者边界对象不可访问.");
  const auto made = Of<KvCADArecDimension>();
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<KvCADArecDimension> dim(made[0], QyDb::kForRead);
  EXPECT_GE(dim->vertices().length(), 4);
  EXPECT_NEAR(dim->measuredArea(), 50, 1e-9);
  EXPECT_NEAR(dim->measuredPerimeter(), 30, 1e-9);
  EXPECT_TRUE(dim->textPosition().isEqualTo({5, 2, 0}));
}

}  // namespace
