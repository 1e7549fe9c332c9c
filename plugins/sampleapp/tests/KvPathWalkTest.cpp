// The path walk over picked points and forks: a chain of lines, a T junction with its arrows,
// curves inside block references followed where they lie, and OSMODE kept on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/sampleapp/tests/PathTestSupport.h"

namespace {

// A chain of three lines (one drawn backwards, and a stub shorter than 0.5 at its start), a
// T junction whose branch leads on to a tail, and lines joined through block references: one
// nested in another block, turned a quarter, one more at the fork of a model line, and a
// reference laid out in three columns.
constexpr const char* kDrawing = R"PY(
  line('c1', (0, 0), (10, 0))
  line('c2', (10, 10), (10, 0))
  line('c3', (10, 10), (20, 10))
  line('stub', (0, 0), (0.3, 0))
  line('t1', (100, 0), (110, 0))
  line('tb1', (110, 0), (120, 0))
  line('tb2', (110, 0), (110, 10))
  line('tb3', (120, 0), (130, 0))
  lane = doc.blocks.new('LANE')
  names['lane'] = lane.add_line((0, 0), (10, 0)).dxf.handle
  outer = doc.blocks.new('OUTER')
  outer.add_blockref('LANE', (0, 0))
  spur = doc.blocks.new('SPUR')
  names['spur'] = spur.add_line((0, 0), (10, 0)).dxf.handle
  line('k1', (200, 0), (210, 0))
  names['outer'] = msp.add_blockref('OUTER', (210, 0), dxfattribs={'rotation': 90}).dxf.handle
  line('k3', (210, 10), (220, 10))
  names['spurref'] = msp.add_blockref('SPUR', (210, 10), dxfattribs={'rotation': 90}).dxf.handle
  line('g1', (300, 0), (310, 0))
  msp.add_blockref('LANE', (310, 0)).grid(size=(1, 3), spacing=(10, 10))
)PY";

constexpr int kNoNearest = 0x001, kWithNearest = 0x201;

class PathWalk : public PathDrawingTest {
 protected:
  void SetUp() override {
    PathDrawingTest::SetUp();
    if (IsSkipped()) return;
    Draw(kDrawing);
    ASSERT_EQ(KplDbgUtils::setSysVar(_T("OSMODE"), kWithNearest), Qycore::eOk);
  }
  static int Osmode() {
    int32_t mode = -1;
    KplDbgUtils::getSysVar(_T("OSMODE"), mode);
    return mode;
  }
  // Runs the walk on the scripted steps; the ids it gave.
  bool Walk(const std::function<void(InputInjector&)>& steps, std::vector<QyDbObjectId>& ids) {
    auto input = Input();
    input->Call([this] { seenMode = Osmode(); });
    steps(*input);
    KvResbuf none;
    return Call(L"PigGetPath", none, &ids);
  }
  // The red lightweight polylines of model space: the fork's arrows.
  std::vector<QyGePoint3d> ArrowHeads() const {
    std::vector<QyGePoint3d> heads;
    for (const QyDbObjectId& id : ModelSpace()) {
      QyDbObjectPointer<QyDbPolyline> arrow(id, QyDb::kForRead);
      QyGePoint3d head;
      if (arrow.openStatus() == Qycore::eOk && arrow->colorIndex() == 1 &&
          arrow->getPointAt(0, head) == Qycore::eOk)
        heads.push_back(head);
    }
    return heads;
  }
  std::vector<QyDbObjectId> Ids(const std::vector<const char*>& names) const {
    std::vector<QyDbObjectId> ids;
    for (const char* name : names) ids.push_back(Id(name));
    return ids;
  }

  int seenMode = -1;
};

void Type(InputInjector& input, const wchar_t* point) { input.Text(point).Enter(); }

TEST_F(PathWalk, AChainWithoutForksGivesItsLinesFromTheEndBack) {
  std::vector<QyDbObjectId> ids;
  ASSERT_TRUE(Walk(
      [](InputInjector& input) {
        Type(input, L"0,0");
        Type(input, L"20,10");
      },
      ids));
  EXPECT_EQ(ids, Ids({"c3", "c2", "c1"}));
  EXPECT_EQ(seenMode, kNoNearest);
  EXPECT_EQ(Osmode(), kWithNearest);
}

// At the fork one red arrow points at the middle of each branch; a pick off the branches asks
// again, a pick on one follows it, and the arrows go.
TEST_F(PathWalk, AtAForkThePickedBranchIsFollowedAndAPickOffTheBranchesAsksAgain) {
  Kv::ZoomW(95, -20, 135, 20, nullptr);
  std::vector<QyGePoint3d> heads;
  std::vector<QyDbObjectId> ids;
  ASSERT_TRUE(Walk(
      [&](InputInjector& input) {
        Type(input, L"100,0");
        Type(input, L"130,0");
        input.Call([&] { heads = ArrowHeads(); });
        Click(input, 104, 0);  // the line walked already
        Click(input, 118.5, 0);
      },
      ids));
  EXPECT_EQ(ids, Ids({"tb3", "tb1", "t1"}));
  ASSERT_EQ(heads.size(), 2u);
  for (const QyGePoint3d& middle : {QyGePoint3d(115, 0, 0), QyGePoint3d(110, 5, 0)})
    EXPECT_EQ(std::count_if(heads.begin(), heads.end(),
                            [&](const QyGePoint3d& h) { return h.distanceTo(middle) < 1e-9; }),
              1);
  EXPECT_TRUE(ArrowHeads().empty());
  // Asked again once, for the one pick off the branches.
  const CString printed = Printed();
  int told = 0;
  for (int at = printed.Find(_T("请选择闪烁的路径")); at >= 0;
       at = printed.Find(_T("请选择闪烁的路径"), at + 1))
    ++told;
  EXPECT_EQ(told, 1) << CStringA(printed).GetString();
}

// Curves inside references, nested and turned, are walked where they show; at a fork a pick
// on a reference chooses the curve inside it. The drawing keeps every entity as it was.
TEST_F(PathWalk, CurvesInsideBlockReferencesAreFollowedWithoutExplodingThem) {
  Kv::ZoomW(195, -10, 230, 25, nullptr);
  const std::vector<QyDbObjectId> before = ModelSpace();
  std::vector<QyDbObjectId> ids;
  ASSERT_TRUE(Walk(
      [&](InputInjector& input) {
        Type(input, L"200,0");
        Type(input, L"210,20");
        Click(input, 210, 16);
      },
      ids));
  EXPECT_EQ(ids, Ids({"spur", "lane", "k1"}));
  EXPECT_EQ(ModelSpace(), before);
  for (const char* name : {"outer", "spurref"}) {
    QyDbObjectPointer<QyDbBlockReference> reference(Id(name), QyDb::kForRead);
    EXPECT_EQ(reference.openStatus(), Qycore::eOk) << name;
  }
  // The other branch of the same fork is a model line.
  ASSERT_TRUE(Walk(
      [&](InputInjector& input) {
        Type(input, L"200,0");
        Type(input, L"220,10");
        Click(input, 216, 10);
      },
      ids));
  EXPECT_EQ(ids, Ids({"k3", "lane", "k1"}));
}

// Each cell of a reference in rows and columns shows the block's curves once more: the walk goes
// on from cell to cell, the block's one line given for each.
TEST_F(PathWalk, TheCellsOfAReferenceInColumnsAreWalkedOneAfterAnother) {
  std::vector<QyDbObjectId> ids;
  ASSERT_TRUE(Walk(
      [](InputInjector& input) {
        Type(input, L"300,0");
        Type(input, L"340,0");
      },
      ids));
  EXPECT_EQ(ids, Ids({"lane", "lane", "lane", "g1"}));
}

struct ExitCase {
  const char* what;
  std::function<void(InputInjector&)> steps;
};

// Whichever way the walk ends, the nearest-point snap is off while it runs and back after; a
// cancelled fork takes its arrows with it.
TEST_F(PathWalk, EveryWayOutRestoresTheSnapMode) {
  Kv::ZoomW(95, -20, 135, 20, nullptr);
  const ExitCase cases[] = {
      {"cancelled at the start point", [](InputInjector& input) { input.Esc(); }},
      {"cancelled at the end point",
       [](InputInjector& input) {
         Type(input, L"0,0");
         input.Esc();
       }},
      {"cancelled at the fork",
       [](InputInjector& input) {
         Type(input, L"100,0");
         Type(input, L"130,0");
         input.Esc();
       }},
      {"a start away from every curve end",
       [](InputInjector& input) {
         Type(input, L"5,0");
         Type(input, L"20,10");
       }},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.what);
    seenMode = -1;
    std::vector<QyDbObjectId> ids;
    const std::vector<QyDbObjectId> before = ModelSpace();
    EXPECT_FALSE(Walk(c.steps, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(seenMode, kNoNearest);
    EXPECT_EQ(Osmode(), kWithNearest);
    EXPECT_EQ(ModelSpace(), before);
  }
}

}  // namespace
