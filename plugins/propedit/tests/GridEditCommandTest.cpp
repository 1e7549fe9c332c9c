// A grid edit written back through "Kv_MProperties": the value by its type and the row's kind,
// and entries or rows that are no live palette's own refused without being followed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyCmColor.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "platform/ui/InputInjector.h"
#include "plugins/propedit/CKvGridColorProperty.h"
#include "plugins/propedit/CKvGridVertexCoordProperty.h"
#include "plugins/propedit/CKvGridVertexProperty.h"
#include "plugins/propedit/CKvGridVertexWidthProperty.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"
#include "plugins/propedit/CObjectPropertyQyDbLine.h"
#include "plugins/propedit/CObjectPropertyQyDbPolyine.h"
#include "plugins/propedit/CoordinateGroup.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/CMFCPropertyGridProperty.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyQyDbCircle.h"
#include "plugins/propedit/KvPaletteEntries.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/PropertyMap.h"

using namespace KvPropEdit;

namespace {

// The tests play the property grid's part: the addresses of a grid entry and of its row are put as
// two numbers into an argument list, and a command is run on them. The command takes the pair only
// if a living KvPaletteEntries holds it, so an entry must be added to a palette before its edit
// can count. MPropertiesCommand writes the entry's value to the row's entity, while
// CoordPropertiesCommand takes just the entry and asks for a point. Results are read from the
// reopened entity, and refused input has to leave it unchanged.
int64_t NumberOf(const void* address) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(address));
}

// Supplies a control with a circle of radius 2, a row for that radius, and the providers through
// which rows reach their entities.
class GridEditCommand : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    // Made current before a command runs, as the commands get no control among their arguments.
    KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbCircle* circle = new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 2);
    // Fills circleId, which the row below needs. The database owns the circle from here on, so it
    // is closed and not deleted.
    ASSERT_EQ(space->appendAcDbEntity(circleId, circle), Qycore::eOk);
    circle->close();
    radius = std::make_unique<CObjectPropertyData>(1, kKindReal, 1, QyDbCircle::desc(), circleId,
                                                   &circles, false);
  }
  // Runs the command with the two numbers as its argument list.
  static void Run(int64_t property, int64_t row) {
    KvResbuf list;
    list.AddObjectId(property);
    list.AddObjectId(row);
    // The stack releases the list when the call ends.
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    // Runs inside the lifetime of `arguments`, whose list the command reads.
    MPropertiesCommand();
  }
  // Opens the circle afresh each time, so it reports what was stored; -1 stands for a failed
  // opening and matches no expected radius.
  double Radius() const {
    QyDbObjectPointer<QyDbCircle> circle(circleId, QyDb::kForRead);
    return circle.openStatus() == Qycore::eOk ? circle->radius() : -1;
  }

  // Appends the entity to model space, which takes ownership, and closes it so that a command can
  // open it for writing.
  QyDbObjectId Add(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
  // A second number of 0 is left out of the list, which is how CoordPropertiesCommand gets its
  // single argument.
  static void RunWith(void (*command)(), int64_t first, int64_t second) {
    KvResbuf list;
    list.AddObjectId(first);
    if (second != 0) list.AddObjectId(second);
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    command();
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  // The rows keep pointers to these providers. Members are destroyed in reverse order, so
  // `radius`, declared last, goes before the provider it points to.
  CObjectPropertyQyDbCircle circles;
  CObjectPropertyQyDbLine lines;
  CObjectPropertyQyDbPolyine polylines;
  CObjectPropertyQyDbEntity entities;
  QyDbObjectId circleId;
  std::unique_ptr<CObjectPropertyData> radius;
};

// The cases build on each other: the radius goes from 2 to 5 and then to 7.5, and the text "abc"
// and the flag must both leave 7.5.
TEST_F(GridEditCommand, ARealRowTakesARealOrANumericTextAndIgnoresOtherValues) {
  struct Case {
    const char* what;
    COleVariant value;
    double expected;
  };
  const std::vector<Case> cases = {
      {"a real", COleVariant(5.0), 5.0},
      {"a numeric text", COleVariant(_T("7.5")), 7.5},
      {"a text that is no number", COleVariant(_T("abc")), 7.5},
      {"a flag", COleVariant(1L, VT_BOOL), 7.5},
  };
  KvPaletteEntries palette;
  for (const Case& c : cases) {
    CMFCPropertyGridProperty entry(_T("半径"), c.value);
    // Ties the entry to its row; without this the command would refuse the pair.
    palette.Add(&entry, radius.get());
    Run(NumberOf(&entry), NumberOf(radius.get()));
    EXPECT_DOUBLE_EQ(Radius(), c.expected) << c.what;
    // The entry dies at the end of this round, so its address must leave the palette first.
    palette.Remove(&entry);
  }
}

TEST_F(GridEditCommand, OnlyAnEntryOfALivePaletteWithItsOwnRowIsWritten) {
  CMFCPropertyGridProperty entry(_T("半径"), COleVariant(9.0));
  // Built from the same arguments as the fixture's row, so only its address differs. Its refusal
  // shows that the entry's very own row is required and not one that is merely alike.
  CObjectPropertyData otherRow(1, kKindReal, 1, QyDbCircle::desc(), circleId, &circles, false);
  // Held by a pointer so that the test can destroy the palette while the entry lives on.
  auto palette = std::make_unique<KvPaletteEntries>();
  palette->Add(&entry, radius.get());

  // A real address with no grid entry behind it; treating it as one would read past a single int.
  int stray = 0;
  struct Case {
    const char* what;
    int64_t property;
    int64_t row;
  };
  const std::vector<Case> refused = {
      {"zero", 0, 0},
      {"an address that is no entry", NumberOf(&stray), NumberOf(radius.get())},
      {"another row than the entry's", NumberOf(&entry), NumberOf(&otherRow)},
      {"the row where the entry belongs", NumberOf(radius.get()), NumberOf(&entry)},
  };
  for (const Case& c : refused) {
    Run(c.property, c.row);
    EXPECT_DOUBLE_EQ(Radius(), 2.0) << c.what;
  }
  // A list with one number only, or of another type, does nothing either.
  {
    KvResbuf list;
    list.AddObjectId(NumberOf(&entry));
    // Two items as in a proper call, but the second is a text where a number belongs.
    list.AddString(_T("row"));
    // The stack releases the list when the call ends.
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    MPropertiesCommand();
    EXPECT_DOUBLE_EQ(Radius(), 2.0);
  }

  // The same entry and row now succeed, so the refusals above came from the arguments and not from
  // the value 9.
  Run(NumberOf(&entry), NumberOf(radius.get()));
  EXPECT_DOUBLE_EQ(Radius(), 9.0);

  // Once the palette is gone, its entries are no longer taken.
  palette.reset();
  // A new value, since writing 9 again would not show whether the command was refused.
  entry.SetValue(COleVariant(4.0));
  Run(NumberOf(&entry), NumberOf(radius.get()));
  EXPECT_DOUBLE_EQ(Radius(), 9.0);
}

// X, Y and Z are three entries on one point row. A typed text changes one axis, while a point set
// in the group they share replaces all three.
TEST_F(GridEditCommand, ATypedCoordinateChangesItsAxisAndAPickedPointTheWholePoint) {
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)));
  CObjectPropertyData end(1, kKindPoint, 1, QyDbLine::desc(), line, &lines, false);
  CoordinateGroup group;
  CKvGridCoordProperty x(_T("X"), _T("25"), nullptr, &end);
  CKvGridCoordProperty y(_T("Y"), _T("0"), nullptr, &end);
  CKvGridCoordProperty z(_T("Z"), _T("0"), nullptr, &end);
  group.x = &x;
  group.y = &y;
  group.z = &z;
  // Every entry needs the group, because the command may be run for any of them and has to find
  // the picked point from there.
  for (CKvGridCoordProperty* entry : {&x, &y, &z}) entry->group = &group;
  KvPaletteEntries palette;
  for (CKvGridCoordProperty* entry : {&x, &y, &z}) palette.Add(entry, &end);
  // Reopens the line on each call, so every check sees the latest stored end point.
  const auto endPoint = [&] {
    QyDbObjectPointer<QyDbLine> opened(line, QyDb::kForRead);
    return opened->endPoint();
  };

  // X goes from 10 to 25, and Y and Z keep the line's own 0.
  RunWith(&MPropertiesCommand, NumberOf(&x), NumberOf(&end));
  EXPECT_EQ(endPoint(), QyGePoint3d(25, 0, 0));  // only X

  y.SetValue(COleVariant(_T("y?")));  // not a number: nothing
  RunWith(&MPropertiesCommand, NumberOf(&y), NumberOf(&end));
  EXPECT_EQ(endPoint(), QyGePoint3d(25, 0, 0));

  // Y still holds the text "y?", yet the command run for it now writes (1, 2, 3): once pointSet is
  // true the group's point counts and the text does not.
  group.point = QyGePoint3d(1, 2, 3);
  group.pointSet = true;
  RunWith(&MPropertiesCommand, NumberOf(&y), NumberOf(&end));
  EXPECT_EQ(endPoint(), QyGePoint3d(1, 2, 3));
}

TEST_F(GridEditCommand, AColourEntryCommitsItsTrueColour) {
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)));
  CObjectPropertyData colourRow(1, kKindColor, 1, QyDbEntity::desc(), line, &entities, false);
  // The entry starts with index 1 and then gets an RGB value, so reading back 12, 34, 56 shows
  // that the changed colour was committed and not the original.
  QyCmColor original;
  (void)original.setColorIndex(1);
  CKvGridColorProperty entry(_T("颜色"), original, nullptr);
  (void)entry.color.setRGB(12, 34, 56);
  KvPaletteEntries palette;
  palette.Add(&entry, &colourRow);
  RunWith(&MPropertiesCommand, NumberOf(&entry), NumberOf(&colourRow));
  QyDbObjectPointer<QyDbEntity> opened(line, QyDb::kForRead);
  EXPECT_EQ(opened->color().red(), 12);
  EXPECT_EQ(opened->color().green(), 34);
  EXPECT_EQ(opened->color().blue(), 56);

  // A plain entry on a colour row is no colour editor: nothing is written.
  CMFCPropertyGridProperty plain(_T("颜色"), COleVariant(_T("红")));
  palette.Add(&plain, &colourRow);
  RunWith(&MPropertiesCommand, NumberOf(&plain), NumberOf(&colourRow));
  EXPECT_EQ(opened->color().red(), 12);
}

// Adds a square polyline with one row for all its vertices. The entries in these tests share that
// row and learn from a selector entry which vertex they mean.
class VertexEdits : public GridEditCommand {
 protected:
  void SetUp() override {
    GridEditCommand::SetUp();
    auto* square = new QyDbPolyline();
    // Goes round the square: index 0 is (0, 0), 1 is (10, 0), 2 is (10, 10) and 3 is (0, 10).
    for (unsigned i = 0; i < 4; ++i)
      square->addVertexAt(i, QyGePoint2d(i == 1 || i == 2 ? 10 : 0, i >= 2 ? 10 : 0));
    polyline = Add(square);
    vertices = std::make_unique<CObjectPropertyData>(0, kKindVertices, 1, QyDbPolyline::desc(),
                                                     polyline, &polylines, false);
    CString description;
    // The tests begin their entries' labels with this name, so it is taken from the row and not
    // spelled out.
    vertices->GetNameAndDescription(name, description);
  }
  // Takes an index from 0, while the selector shows numbers from 1: vertex "2" there is Vertex(1)
  // here.
  QyGePoint3d Vertex(unsigned index) const {
    QyDbObjectPointer<QyDbPolyline> opened(polyline, QyDb::kForRead);
    QyGePoint3d point;
    opened->getPointAt(index, point);
    return point;
  }
  // Only the start width is returned; the end width is read because the call delivers both.
  double StartWidth(unsigned index) const {
    QyDbObjectPointer<QyDbPolyline> opened(polyline, QyDb::kForRead);
    double start = 0, end = 0;
    opened->getWidthsAt(index, start, end);
    return start;
  }
  QyDbObjectId polyline;
  std::unique_ptr<CObjectPropertyData> vertices;
  CString name;
};

// With four vertices "1" to "4" are valid. "0" and "5" lie just outside and "二" is no numeral the
// entry accepts, so X stays 10 until "2" moves it to 55. The valid choice comes last because it
// changes the value the others are checked against.
TEST_F(VertexEdits, AVertexNumberOutsideTheVerticesChangesNothingAndAsksForNoPoint) {
  CKvGridVertexProperty selector(_T("选择"), COleVariant(_T("2")));
  CKvGridVertexCoordProperty x(name + _T("X"), _T("55"), nullptr, vertices.get());
  // The command reads the vertex number from this entry at the time it runs, so changing the
  // selector redirects the same X entry.
  x.vertexProperty = &selector;
  CoordinateGroup group;  // the vertex's X, Y and Z entries share one, as the palette makes them
  group.x = &x;
  x.group = &group;
  KvPaletteEntries palette;
  palette.Add(&x, vertices.get());
  struct Case {
    const TCHAR* chosen;
    double expectedX;
  };
  // Vertex 2 (index 1) starts at (10, 0).
  const std::vector<Case> cases = {{_T("0"), 10}, {_T("5"), 10}, {_T("二"), 10}, {_T("2"), 55}};
  for (const Case& c : cases) {
    selector.SetValue(COleVariant(c.chosen));
    RunWith(&MPropertiesCommand, NumberOf(&x), NumberOf(vertices.get()));
    EXPECT_DOUBLE_EQ(Vertex(1).x, c.expectedX) << CStringA(c.chosen).GetString();
  }
  // The point prompt is not even asked for a vertex that is not there.
  for (const TCHAR* chosen : {_T("0"), _T("5"), _T("二")}) {
    selector.SetValue(COleVariant(chosen));
    // No input is queued for the prompt, so there is no point to pick.
    InputInjector input(control->GetDocument()->GetViewWindow(),
                        control->GetDocument()->GetCmdFace()->GetWindow());
    input.SetExhaustedHandler([](const char*) {});
    RunWith(&CoordPropertiesCommand, NumberOf(&x), 0);
    EXPECT_FALSE(x.picked) << CStringA(chosen).GetString();
  }
}

// -5 is stored as 5 and 1000000000 is cut to 9999999. The text "宽" is no number and leaves the
// 9999999 of the case before, so the order of the cases matters.
TEST_F(VertexEdits, WidthsAreStoredPositiveAndCapped) {
  CKvGridVertexProperty selector(_T("选择"), COleVariant(_T("1")));
  CString label;
  label.Format(_T("%s起始线宽"), name.GetString());
  CKvGridVertexWidthProperty width(label, COleVariant(_T("-5")));
  // The selector says "1", so the edit belongs to index 0, which StartWidth(0) reads.
  width.vertexProperty = &selector;
  KvPaletteEntries palette;
  palette.Add(&width, vertices.get());
  struct Case {
    const TCHAR* typed;
    double stored;
  };
  for (const Case& c :
       {Case{_T("-5"), 5}, Case{_T("1000000000"), 9999999}, Case{_T("宽"), 9999999}}) {
    // One entry serves all cases; the command takes the value it holds when it runs.
    width.SetValue(COleVariant(c.typed));
    RunWith(&MPropertiesCommand, NumberOf(&width), NumberOf(vertices.get()));
    EXPECT_DOUBLE_EQ(StartWidth(0), c.stored) << CStringA(c.typed).GetString();
  }
}

TEST_F(GridEditCommand, APointPickedForACoordinateEntryIsKeptForThePalette) {
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)));
  CObjectPropertyData end(1, kKindPoint, 1, QyDbLine::desc(), line, &lines, false);
  CKvGridCoordProperty x(_T("X"), _T("10"), nullptr, &end);
  KvPaletteEntries palette;
  palette.Add(&x, &end);
  InputInjector input(control->GetDocument()->GetViewWindow(),
                      control->GetDocument()->GetCmdFace()->GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  // Queued before the command starts, because the command does not return until its prompt has
  // been answered.
  input.Text(L"7,8").Enter();
  RunWith(&CoordPropertiesCommand, NumberOf(&x), 0);
  // ASSERT, as pickedPoint means something only once `picked` is set. The typed "7,8" has no Z,
  // which becomes 0.
  ASSERT_TRUE(x.picked);
  EXPECT_EQ(x.pickedPoint, QyGePoint3d(7, 8, 0));
  // Nothing is written to the line here: the palette commits the point afterwards.
  QyDbObjectPointer<QyDbLine> opened(line, QyDb::kForRead);
  EXPECT_EQ(opened->endPoint(), QyGePoint3d(10, 0, 0));

  // An entry of no palette asks for nothing.
  CKvGridCoordProperty stray(_T("X"), _T("10"), nullptr, &end);
  RunWith(&CoordPropertiesCommand, NumberOf(&stray), 0);
  EXPECT_FALSE(stray.picked);
}

}  // namespace
