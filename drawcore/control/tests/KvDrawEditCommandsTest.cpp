// The erase, move and copy commands of a control run from injected clicks, typed points, Enter
// and Esc, and by code with their arguments; the drawing is then saved as DXF and read back
// with ezdxf.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "drawcore/commands/CCMoveEntitys.h"
#include "drawcore/commands/KvDrawEditCommands.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/CKvDrawSystemEventReactor.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/InputInjector.h"

namespace {

// One line per entity of the model space: its type, then its numbers.
constexpr const char* kReader = R"PY(
for e in d.modelspace():
    t = e.dxftype()
    if t == 'LINE':
        print(t, e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    elif t == 'CIRCLE':
        print(t, e.dxf.center.x, e.dxf.center.y, e.dxf.radius)
    elif t == 'MTEXT':
        print(t, e.dxf.insert.x, e.dxf.insert.y)
    elif t == 'INSERT':
        print(t, e.dxf.insert.x, e.dxf.insert.y, *[c for a in e.attribs for c in a.dxf.insert][:2])
    elif t == 'DIMENSION':
        # The block's name after the type, then the middle of the block's lines.
        ends = [p for l in d.blocks.get(e.dxf.geometry).query('LINE')
                for p in (l.dxf.start, l.dxf.end)]
        print('DIMENSION:' + e.dxf.geometry,
              *([sum(p.x for p in ends) / len(ends), sum(p.y for p in ends) / len(ends)]
                if ends else []))
    else:
        print(t)
)PY";

// What the copy command tells its reactors.
class CopyListener : public CKvDrawSystemEventReactor {
 public:
  void CopyCommand(QyApDocument* document,
                   const std::map<QyDbObjectId, QyDbObjectId>& copies) override {
    documents.push_back(document);
    told.push_back(copies);
  }
  std::vector<QyApDocument*> documents;
  std::vector<std::map<QyDbObjectId, QyDbObjectId>> told;
};

class EditCommands : public DrawCommandTest {
 protected:
  EditCommands() : DrawCommandTest(kReader) {}

  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    locked = KplDbgUtils::addLayer(_T("Locked"), QyDbObjectId(), nullptr, Database());
    QyDbObjectPointer<QyDbLayerTableRecord> layer(locked, QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    layer->setIsLocked(true);
  }

  QyDbDatabase* Database() { return Doc()->GetDatabase(); }
  QyDbObjectId Add(QyDbEntity* entity, const QyDbObjectId& layer = QyDbObjectId()) {
    if (!layer.isNull()) entity->setLayer(layer);
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(entity, Database()), Qycore::eOk);
    const QyDbObjectId id = entity->objectId();
    entity->close();
    return id;
  }
  QyDbObjectId AddLine(double x1, double y1, double x2, double y2,
                       const QyDbObjectId& layer = QyDbObjectId()) {
    return Add(new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)), layer);
  }
  QyDbObjectId AddText(double x, double y) {
    auto* text = new QyDbMText();
    text->setContents(_T("moved"));
    text->setTextHeight(10);
    text->setLocation(QyGePoint3d(x, y, 0));
    return Add(text);
  }
  // The entities taken as the pick-first set, which the commands use without asking.
  void Preselect(const QyArray<QyDbObjectId>& ids) {
    ASSERT_EQ(KvDraw::AddCurrentSelect(control, ids, 1, 0), 1);
  }
  // Runs the command by code with the arguments (the runner takes them).
  void RunWith(const wchar_t* command, resbuf* arguments) {
    ASSERT_TRUE(
        KvDraw::SendStringToExecute(control, command, true, false, true, arguments, false, false));
    input->RunToEnd();
    EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0) << "the command still waits for input";
  }
  std::wstring Output() { return std::wstring(Doc()->GetCmdFace()->GetOutput().GetString()); }
  // The points the last command left as its result.
  static std::vector<QyGePoint3d> ResultPoints() {
    std::vector<QyGePoint3d> points;
    for (const resbuf* node = Kv::qyedGetRetArgs(); node != nullptr; node = node->rbnext) {
      EXPECT_EQ(node->restype, KvRb::kPoint3d);
      points.emplace_back(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
    }
    return points;
  }
  static void ExpectPoint(const QyGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
  }

  QyDbObjectId locked;
};

CString RelativeText(double dx, double dy) {
  CString text;
  text.Format(_T("@%g,%g"), dx, dy);
  return text;
}

QyArray<QyDbObjectId> Ids(std::initializer_list<QyDbObjectId> list) {
  QyArray<QyDbObjectId> ids;
  for (const QyDbObjectId& id : list) ids.append(id);
  return ids;
}

TEST_F(EditCommands, MoveByHandMovesWhatIsNotLockedByTheDraggedDistance) {
  struct Case {
    const char* name;
    bool clickTarget;  // else the target is typed relative to the base point
    double dx, dy;     // for a typed target
  };
  for (const Case& c :
       {Case{"typed relative target", false, 50, 20}, Case{"clicked target", true, 0, 0}}) {
    SCOPED_TRACE(c.name);
    Kv::qyedSetRetArgs(nullptr);
    const QyDbObjectId line = AddLine(0, 0, 100, 0);
    const QyDbObjectId circle =
        Add(new QyDbCircle(QyGePoint3d(500, 0, 0), QyGeVector3d::kZAxis, 40), locked);
    const QyDbObjectId text = AddText(0, 300);
    Preselect(Ids({line, circle, text}));
    Type(L"10,10");
    QyGePoint3d target(10 + c.dx, 10 + c.dy, 0);
    if (c.clickTarget)
      target = Click(800, -600);
    else
      Type(RelativeText(c.dx, c.dy).GetString());
    Run(L"_Move");
    const double dx = target.x - 10, dy = target.y - 10;
    const std::vector<Entity> saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    ExpectNumbers(saved[0], {0 + dx, 0 + dy, 100 + dx, 0 + dy}, 1e-6);
    // The circle's layer is locked: it stays.
    ExpectNumbers(saved[1], {500, 0, 40});
    // The multi-line text keeps its own placement, moved.
    ASSERT_EQ(saved[2].type, "MTEXT");
    ExpectNumbers(saved[2], {0 + dx, 300 + dy}, 1e-6);
    const std::vector<QyGePoint3d> result = ResultPoints();
    ASSERT_EQ(result.size(), 2u);
    ExpectPoint(result[0], 10, 10);
    ExpectPoint(result[1], target.x, target.y);
    for (const QyDbObjectId& id : {line, circle, text}) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      ASSERT_EQ(entity.openStatus(), Qycore::eOk);
      entity->erase(true);
    }
    KvDraw::ClearCurrentSelect(control, 0);
  }
  const std::wstring output = Output();
  EXPECT_NE(output.find(L"指定基点:"), std::wstring::npos);
  EXPECT_NE(output.find(L"指定移动到点:"), std::wstring::npos);
}

TEST_F(EditCommands, MoveByCodeTakesTwoPointsAtOnceAndAsksOtherwise) {
  struct Case {
    const char* name;
    std::vector<QyGePoint3d> points;  // the argument points, after the id
    std::vector<const wchar_t*> typed;
    double dx, dy;
    QyGePoint3d base, target;  // the result
  };
  const std::vector<Case> cases = {
      {"two points", {{1, 2, 0}, {31, -2, 0}}, {}, 30, -4, {1, 2, 0}, {31, -2, 0}},
      {"one point", {{1, 2, 0}}, {L"0,0", L"5,0"}, 5, 0, {0, 0, 0}, {5, 0, 0}},
      {"three points",
       {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}},
       {L"0,0", L"0,7"},
       0,
       7,
       {0, 0, 0},
       {0, 7, 0}},
  };
  double x = 0, y = 0;
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  // Not given: it stays.
  AddLine(0, 100, 10, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kv::qyedSetRetArgs(nullptr);
    const size_t from = Output().size();
    resbuf* arguments = Kv::qyutBuildList(KvRb::kObjectId, line.asOldId(), 0);
    resbuf* tail = arguments;
    for (const QyGePoint3d& p : c.points) {
      const double point[3] = {p.x, p.y, p.z};
      tail->rbnext = Kv::qyutBuildList(1010, point, 0);
      tail = tail->rbnext;
    }
    for (const wchar_t* text : c.typed) Type(text);
    RunWith(L"_Move", arguments);
    x += c.dx, y += c.dy;
    // Given ids are not selected again.
    EXPECT_EQ(Output().find(L"选择移动对象", from), std::wstring::npos);
    EXPECT_EQ(Output().find(L"指定基点:", from) != std::wstring::npos, !c.typed.empty());
    const std::vector<QyGePoint3d> result = ResultPoints();
    ASSERT_EQ(result.size(), 2u);
    ExpectPoint(result[0], c.base.x, c.base.y);
    ExpectPoint(result[1], c.target.x, c.target.y);
  }
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ExpectNumbers(saved[0], {x, y, 10 + x, y});
  ExpectNumbers(saved[1], {0, 100, 10, 100});
}

TEST_F(EditCommands, CopyToThreeTargetsMakesThreeSetsAndTellsEachOnce) {
  CopyListener listener;
  KvDraw::RegistSystemEventReactor(&listener);
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  const QyDbObjectId circle =
      Add(new QyDbCircle(QyGePoint3d(0, 50, 0), QyGeVector3d::kZAxis, 5), locked);
  Preselect(Ids({line, circle}));
  Type(L"0,0");
  Type(L"100,0");
  Type(L"200,0");
  Type(L"@0,300");
  input->Enter();
  Run(L"_Copy");
  KvDraw::UnRegistSystemEventReactor(&listener);

  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 8u);
  ExpectNumbers(saved[0], {0, 0, 10, 0});
  ExpectNumbers(saved[1], {0, 50, 5});
  // Every later target is taken from the first base point; the locked circle is copied too.
  const double targets[3][2] = {{100, 0}, {200, 0}, {0, 300}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double dx = targets[i][0], dy = targets[i][1];
    ExpectNumbers(saved[2 + 2 * i], {dx, dy, 10 + dx, dy});
    ASSERT_EQ(saved[3 + 2 * i].type, "CIRCLE");
    EXPECT_EQ(saved[3 + 2 * i].numbers.size(), 3u);
    ExpectNumbers(saved[3 + 2 * i], {dx, 50 + dy, 5});
  }
  ASSERT_EQ(listener.told.size(), 3u);
  std::vector<QyDbObjectId> made;
  for (size_t i = 0; i < listener.told.size(); ++i) {
    EXPECT_EQ(listener.documents[i], Doc()->QyApDoc());
    ASSERT_EQ(listener.told[i].size(), 2u);
    EXPECT_EQ(listener.told[i].count(line), 1u);
    EXPECT_EQ(listener.told[i].count(circle), 1u);
    for (const auto& pair : listener.told[i]) made.push_back(pair.second);
  }
  // Six different copies, none of them a source.
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_NE(made[i], line);
    EXPECT_NE(made[i], circle);
    for (size_t j = i + 1; j < made.size(); ++j) EXPECT_NE(made[i], made[j]);
  }
}

// A copied dimension draws from a block of its own: sharing its source's would leave two
// dimensions over one block, so that rebuilding either would redraw both. The ordinate
// dimension's block, which only the drawing gives, is copied as it stands.
TEST_F(EditCommands, CopiedDimensionsGetTheirOwnBlocksAndTheSourcesKeepTheirs) {
  const std::string maker = folder->Write("dimensions.py", R"PY(
import sys, ezdxf
d = ezdxf.new('R2010', setup=True)
m = d.modelspace()
m.add_aligned_dim(p1=(0, -50), p2=(100, -50), distance=20).render()
m.add_ordinate_x_dim(feature_location=(150, -50), offset=(0, -20), origin=(0, 0)).render()
d.saveas(sys.argv[1])
)PY");
  ASSERT_TRUE(OpenMade(maker, "dimensions.dxf"));
  const QyArray<QyDbObjectId> dimensions = ModelSpaceEntities();
  ASSERT_EQ(dimensions.length(), 2);
  const std::vector<Entity> before = Saved();
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(before[0].numbers.size(), 2u) << "the aligned dimension's block has lines";
  Preselect(dimensions);
  Type(L"0,0");
  Type(L"0,300");
  input->Enter();
  Run(L"_Copy");

  const std::vector<Entity> after = Saved();
  ASSERT_EQ(after.size(), 4u);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].type.rfind("DIMENSION:", 0), 0u) << after[i].type;
    for (size_t j = i + 1; j < after.size(); ++j)
      EXPECT_NE(after[i].type, after[j].type) << i << " and " << j << " share a block";
  }
  // The sources' blocks are as they were; the aligned copy's is built where the copy stands
  // (our builder places arrows and text a little apart from the maker's, hence the tolerance).
  ExpectNumbers(after[0], before[0].numbers, 1e-6);
  ExpectNumbers(after[1], before[1].numbers, 1e-6);
  ExpectNumbers(after[2], {before[0].numbers[0], before[0].numbers[1] + 300}, 5);
  ExpectNumbers(after[3], before[1].numbers, 1e-6);
}

TEST_F(EditCommands, EraseLeavesLockedEntitiesAndSkipsOnlyOneWhoseLayerDoesNotOpen) {
  const QyDbObjectId held = KplDbgUtils::addLayer(_T("Held"), QyDbObjectId(), nullptr, Database());
  const QyDbObjectId first = AddLine(0, 0, 10, 0, held);
  const QyDbObjectId onLocked = AddLine(0, 10, 10, 10, locked);
  const QyDbObjectId plain = AddLine(0, 20, 10, 20);
  const QyDbObjectId last = AddLine(0, 30, 10, 30);
  Preselect(Ids({first, onLocked, plain, last}));
  {
    // Held open for write while the command runs, the layer cannot be read.
    QyDbObjectPointer<QyDbLayerTableRecord> layer(held, QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    Run(L"_Erase");
  }
  EXPECT_NE(Output().find(L"选择删除对象"), std::wstring::npos);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].numbers, (std::vector<double>{0, 0, 10, 0}));
  EXPECT_EQ(saved[1].numbers, (std::vector<double>{0, 10, 10, 10}));
}

TEST_F(EditCommands, EscAtTheFirstPromptChangesNothing) {
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  struct Case {
    const wchar_t* command;
    bool preselected;  // then the first prompt is the base point
    const wchar_t* prompt;
  };
  CopyListener listener;
  KvDraw::RegistSystemEventReactor(&listener);
  for (const Case& c :
       {Case{L"_Erase", false, L"选择删除对象"}, Case{L"_Move", false, L"选择移动对象"},
        Case{L"_Copy", false, L"选择复制对象"}, Case{L"_Move", true, L"指定基点:"},
        Case{L"_Copy", true, L"指定基点:"}}) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    const size_t from = Output().size();
    if (c.preselected) Preselect(Ids({line}));
    input->Esc();
    Run(c.command);
    EXPECT_NE(Output().find(c.prompt, from), std::wstring::npos);
    KvDraw::ClearCurrentSelect(control, 0);
  }
  KvDraw::UnRegistSystemEventReactor(&listener);
  EXPECT_TRUE(listener.told.empty());
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ExpectNumbers(saved[0], {0, 0, 10, 0});
}

// A selection with nothing editable left, and a target on the base point, change nothing.
TEST_F(EditCommands, NothingToMoveOrNoDistanceChangesNothing) {
  const QyDbObjectId onLocked = AddLine(0, 0, 10, 0, locked);
  const QyDbObjectId line = AddLine(0, 20, 10, 20);
  Preselect(Ids({onLocked}));
  Run(L"_Move");
  EXPECT_NE(Output().find(L"没有能移动的对象"), std::wstring::npos);
  KvDraw::ClearCurrentSelect(control, 0);
  CopyListener listener;
  KvDraw::RegistSystemEventReactor(&listener);
  for (const wchar_t* command : {L"_Move", L"_Copy"}) {
    SCOPED_TRACE(CStringA(command).GetString());
    Preselect(Ids({line}));
    Type(L"3,3");
    Type(L"3,3");
    Run(command);
    KvDraw::ClearCurrentSelect(control, 0);
  }
  KvDraw::UnRegistSystemEventReactor(&listener);
  EXPECT_TRUE(listener.told.empty());
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ExpectNumbers(saved[1], {0, 20, 10, 20});
}

// The preview draws one copy a step, moved by the cursor's distance from the base point, and
// nothing but the rubber band while the cursor sits on the base point; a caller's transform
// replaces the move.
TEST_F(EditCommands, ThePreviewDrawsACopyAStepAndNoneOnTheBasePoint) {
  QyArray<QyDbObjectId> ids =
      Ids({AddLine(0, 0, 10, 0), AddText(0, 50),
           Add(new QyDbCircle(QyGePoint3d(5, 5, 0), QyGeVector3d::kZAxis, 2))});
  // An id that does not open is left out.
  ids.append(QyDbObjectId());
  CCMoveEntitys preview(ids, QyGePoint3d(1, 1, 0), false);
  ASSERT_EQ(preview.CopyCount(), 3u);
  QyEdJigGraphData graph(Doc()->DisplayHandle(), 0);
  EntityWorldDrawOption option(&graph, Database(), false, false, true, 1.0, kQyGiDragDisplay);
  auto steps = [&] {
    preview.ResetPos();
    int drawn = 0;
    while (preview.DoSetpWorldDraw(&option) != 0) ++drawn;
    return drawn;
  };
  QyGeMatrix3d matrix;
  QyGePoint3d base, current;
  EXPECT_FALSE(preview.GetTransform(matrix, &base, &current));
  EXPECT_EQ(steps(), 0);
  preview.SetCurrentPoint(QyGePoint3d(4, 5, 0));
  ASSERT_TRUE(preview.GetTransform(matrix, &base, &current));
  ExpectPoint(base, 1, 1);
  ExpectPoint(current, 4, 5);
  ExpectPoint(QyGePoint3d(0, 0, 0).transformBy(matrix), 3, 4);
  EXPECT_EQ(steps(), 3);
  // Drawing moved copies of copies leaves the kept copies where they were made.
  EXPECT_EQ(steps(), 3);
  ASSERT_TRUE(preview.GetTransform(matrix, nullptr, nullptr));
  ExpectPoint(QyGePoint3d(0, 0, 0).transformBy(matrix), 3, 4);

  const QyGeMatrix3d outside = QyGeMatrix3d::rotation(0.5, QyGeVector3d::kZAxis);
  preview.SetOutsideTransform(&outside);
  preview.SetCurrentPoint(QyGePoint3d(1, 1, 0));
  base = current = QyGePoint3d(9, 9, 0);
  ASSERT_TRUE(preview.GetTransform(matrix, &base, &current));
  EXPECT_TRUE(matrix.isEqualTo(outside));
  ExpectPoint(base, 9, 9);
  EXPECT_EQ(steps(), 3);
  // The sources stay as they were.
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  ExpectNumbers(saved[0], {0, 0, 10, 0});

  // A preview that hides its sources leaves them hidden when it goes.
  { CCMoveEntitys hiding(Ids({ids[0]}), QyGePoint3d(0, 0, 0), true); }
  QyDbObjectPointer<QyDbEntity> hidden(ids[0], QyDb::kForRead);
  ASSERT_EQ(hidden.openStatus(), Qycore::eOk);
  EXPECT_EQ(hidden->visibility(), QyDb::kInvisible);
  QyDbObjectPointer<QyDbEntity> shown(ids[1], QyDb::kForRead);
  EXPECT_NE(shown->visibility(), QyDb::kInvisible);
}

// The returned transform function gets the cursor in user coordinates and the preview shows what
// it gives; nothing is moved.
int g_calls = 0;
QyGePoint3d g_seen;
int Shift(const QyGePoint3d& point, void* transform) {
  ++g_calls;
  g_seen = point;
  auto* array = static_cast<double(*)[4]>(transform);
  array[0][3] = point.x;
  array[1][3] = point.y;
  return 0;
}

TEST_F(EditCommands, TheDragOfACallersSetGivesTheLastPointAndChangesNothing) {
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  int32_t name[2] = {0, 0};
  ASSERT_EQ(Kv::qydbGetAdsName(name, line), Qycore::eOk);
  int32_t set[2] = {0, 0};
  ASSERT_EQ(Kv::qyedSSAdd(nullptr, nullptr, set), KvRb::kNormal);
  QyGePoint3d point(-1, -1, 0);
  EXPECT_EQ(Kv::qyedDragGen(set, _T("\n drag"), 0, &Shift, point), KvRb::kRtNone);
  ExpectPoint(point, -1, -1);
  ASSERT_EQ(Kv::qyedSSAdd(name, set, set), KvRb::kNormal);
  struct Case {
    const char* name;
    bool esc;
    int expected;
  };
  for (const Case& c :
       {Case{"a typed point", false, KvRb::kNormal}, Case{"Esc", true, KvRb::kCancel}}) {
    SCOPED_TRACE(c.name);
    g_calls = 0;
    int result = 0;
    input->Call([&] { result = Kv::qyedDragGen(set, _T("\n drag"), 0, &Shift, point); });
    if (c.esc)
      input->Esc();
    else
      Type(L"7,8");
    input->RunToEnd();
    EXPECT_EQ(result, c.expected);
    if (!c.esc) {
      EXPECT_GE(g_calls, 1);
      ExpectPoint(g_seen, 7, 8);
      ExpectPoint(point, 7, 8);
    }
  }
  Kv::qyedSSFree(set);
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ExpectNumbers(saved[0], {0, 0, 10, 0});
}

// A block reference with attributes read from a drawing is written through its second open:
// its attributes move with it.
TEST_F(EditCommands, AReferenceMovesWithItsAttributes) {
  const std::string script = folder->Write("block.py", R"PY(
import sys, ezdxf
d = ezdxf.new()
b = d.blocks.new('B')
b.add_line((0, 0), (10, 0))
b.add_attdef('TAG', (2, 3), dxfattribs={'height': 2})
d.modelspace().add_blockref('B', (100, 50)).add_auto_attribs({'TAG': 'value'})
d.saveas(sys.argv[1])
)PY");
  ASSERT_TRUE(OpenMade(script, "block.dxf"));
  const QyArray<QyDbObjectId> ids = ModelSpaceEntities();
  ASSERT_EQ(ids.length(), 1);
  const std::vector<Entity> before = Saved();
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(before[0].numbers.size(), 4u);
  Preselect(ids);
  Type(L"0,0");
  Type(L"-30,20");
  Run(L"_Move");
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0].type, "INSERT");
  ExpectNumbers(saved[0], {70, 70, before[0].numbers[2] - 30, before[0].numbers[3] + 20}, 1e-6);
}

// Points typed by hand are points of the user system; two points given by code are taken as
// they are.
TEST_F(EditCommands, TypedPointsAreUserPointsAndGivenPointsAreTakenAsTheyAre) {
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  // The user system turned a quarter turn: user (x, y) is world (-y, x).
  Doc()->GetDatabase()->imp()->setUcsMatrix(
      QyGeMatrix3d::rotation(3.14159265358979323846 / 2, QyGeVector3d::kZAxis));
  Preselect(Ids({line}));
  Type(L"1,1");
  Type(L"@10,0");
  Run(L"_Move");
  const double from[3] = {0, 0, 0}, to[3] = {3, 0, 0};
  RunWith(L"_Move", Kv::qyutBuildList(KvRb::kObjectId, line.asOldId(), 1010, from, 1010, to, 0));
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  // World (0, 10) by hand, then world (3, 0) by code.
  ExpectNumbers(saved[0], {3, 10, 13, 10}, 1e-6);
}

}  // namespace
