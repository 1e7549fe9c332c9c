// The review mark commands driven by injected clicks, Space and Esc in a control: every kind of
// mark is made, numbered on and kept in its drawing's set; cancelled marks and marks of fewer
// than two points are not made; the symbol follows Ctrl and Shift; the symbols' sizes, their
// deletion, the tool bar pane and the sets found when a drawing is opened.
#include <algorithm>
#include <cmath>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/COcxDoc.h"
#include "platform/ui/InputInjector.h"
#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvMultiPtDrawMark.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvReviewcommentsDialog.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvMarkCommands.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

class ReviewCommands : public ReviewMarks {
 protected:
  void SetUp() override {
    ReviewMarks::SetUp();
    KvDraw::SetCurOcxHandle(control);
    MarkCounter() = 1;
  }

  std::unique_ptr<InputInjector> Input() {
    auto input = std::make_unique<InputInjector>(control->GetDocument()->GetViewWindow(),
                                                 control->GetDocument()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
    return input;
  }

  CPoint At(double x, double y) const {
    return KvDraw::DocToViewCoord(control, QyGePoint3d(x, y, 0));
  }

  void Click(InputInjector& input, double x, double y) {
    const CPoint p = At(x, y);
    input.Move(p.x, p.y).LClick(p.x, p.y);
  }

  // The marks of the drawing's set, by class name.
  std::vector<QyDbObjectId> Marks(const wchar_t* name) {
    std::vector<QyDbObjectId> found;
    for (const QyDbObjectId& id : MarkIdsOf(database)) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk && CString(entity->isA()->name()) == CString(name))
        found.push_back(id);
    }
    return found;
  }

  // A world point a fraction of the view across.
  QyGePoint3d Spot(double fx, double fy) const {
    const QyGePoint3d low = KvDraw::ViewToDocCoord(control, CPoint(0, 400));
    const QyGePoint3d high = KvDraw::ViewToDocCoord(control, CPoint(600, 0));
    return QyGePoint3d(low.x + fx * (high.x - low.x), low.y + fy * (high.y - low.y), 0);
  }
};

// Two clicks and the label's click make a rectangle or a lead mark; clicks, an empty answer and the
// label's click a polygon or curve mark of the clicked vertices; each takes the next number.
TEST_F(ReviewCommands, ClicksAndSpaceMakeEveryPickedKind) {
  const QyGePoint3d a = Spot(0.2, 0.2), b = Spot(0.4, 0.5), c = Spot(0.3, 0.7), l = Spot(0.8, 0.8);
  struct Case {
    void (*command)();
    const wchar_t* name;
    bool vertices;
  };
  const Case cases[] = {{&AddReviewMark, L"CKvViewMarkEnt", false},
                        {&DrawLeadMark, L"CKvLeadMarkEnt", false},
                        {&PolygonalMark, L"CKvPolygonalMarkEnt", true},
                        {&CurveRangeMark, L"CKvCurveRangeMarkEnt", true}};
  int number = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(CString(k.name).GetString());
    {
      auto input = Input();
      Click(*input, a.x, a.y);
      Click(*input, b.x, b.y);
      if (k.vertices) {
        Click(*input, c.x, c.y);
        input->Enter();
      }
      Click(*input, l.x, l.y);
      k.command();
    }
    const auto made = Marks(k.name);
    ASSERT_EQ(made.size(), 1u);
    QyDbObjectPointer<CKvBaseMark> mark(made[0], QyDb::kForRead);
    EXPECT_EQ(mark->statusFlag().m_number, number++);
    EXPECT_TRUE(mark->labelPlaced());
    EXPECT_NEAR(mark->m_labelPoint.x, l.x,
                1e-6 * (1 + std::abs(l.x)) + KvDraw::ViewLongToDocCoord(control, 1));
    if (k.vertices) {
      auto* multi = static_cast<const CKvMultiPtBaseMark*>(mark.object());
      EXPECT_EQ(multi->m_points.size(), 3u) << "the vertex under the cursor is dropped";
    } else {
      auto* two = static_cast<const CKvTwoPtBaseMark*>(mark.object());
      EXPECT_NEAR(two->m_secondPoint.y, b.y, KvDraw::ViewLongToDocCoord(control, 1));
    }
    EXPECT_EQ(mark->layerId(), KvDraw::getKvDimLayerId(database));
  }
}

// The label prompt says Space confirms: an empty answer there keeps the mark, with the label where
// the cursor left it (the second point when it has not moved), and uses the next number.
TEST_F(ReviewCommands, AnEmptyAnswerAtTheLabelKeepsTheMark) {
  const QyGePoint3d a = Spot(0.2, 0.2), b = Spot(0.4, 0.5);
  {
    auto input = Input();
    Click(*input, a.x, a.y);
    Click(*input, b.x, b.y);
    input->Enter();
    AddReviewMark();
  }
  const auto made = Marks(L"CKvViewMarkEnt");
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<CKvViewMarkEnt> mark(made[0], QyDb::kForRead);
  EXPECT_TRUE(mark->labelPlaced());
  // The cursor's last place, within the pixels of the click.
  EXPECT_NEAR(mark->m_labelPoint.x, b.x, KvDraw::ViewLongToDocCoord(control, 2));
  EXPECT_NEAR(mark->m_labelPoint.y, b.y, KvDraw::ViewLongToDocCoord(control, 2));
  EXPECT_EQ(mark->statusFlag().m_number, 1);
  EXPECT_EQ(MarkCounter(), 2);
}

// Esc at any point, or an empty answer before two points, makes no mark and uses no number;
// the counter's low byte numbers the marks, so the 256th is 0.
TEST_F(ReviewCommands, CancelledMarksAndMarksOfOnePointAreNotMade) {
  const QyGePoint3d a = Spot(0.2, 0.2), b = Spot(0.5, 0.5);
  {
    auto input = Input();
    Click(*input, a.x, a.y);
    input->Esc();
    AddReviewMark();
  }
  {
    auto input = Input();
    Click(*input, a.x, a.y);
    input->Enter();
    PolygonalMark();
  }
  {
    auto input = Input();
    input->Enter();
    FreeDrawMark();
  }
  EXPECT_TRUE(MarkIdsOf(database).empty());
  EXPECT_EQ(MarkCounter(), 1);
  MarkCounter() = 256;
  {
    auto input = Input();
    Click(*input, a.x, a.y);
    Click(*input, b.x, b.y);
    Click(*input, b.x, b.y);
    AddReviewMark();
  }
  const auto made = Marks(L"CKvViewMarkEnt");
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<CKvViewMarkEnt> mark(made[0], QyDb::kForRead);
  EXPECT_EQ(mark->statusFlag().m_number, 0);
  EXPECT_EQ(MarkCounter(), 257);
}

// A drag with the button held draws a stroke; an empty answer ends the free-hand mark, kept without
// a label.
TEST_F(ReviewCommands, ADragDrawsAFreeHandStroke) {
  auto input = Input();
  const CPoint start = At(Spot(0.2, 0.2).x, Spot(0.2, 0.2).y);
  input->Move(start.x, start.y).LButtonDown(start.x, start.y);
  for (int i = 1; i <= 5; ++i) input->Move(start.x + 10 * i, start.y - 5 * i);
  input->LButtonUp(start.x + 50, start.y - 25).Move(start.x + 60, start.y - 25);
  input->Enter();
  FreeDrawMark();
  const auto made = Marks(L"CKvFreeDraw");
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<CKvFreeDraw> mark(made[0], QyDb::kForRead);
  ASSERT_GE(mark->m_strokes.size(), 1u);
  EXPECT_GE(mark->m_strokes[0].size(), 2u);
  EXPECT_FALSE(mark->labelPlaced());
}

// The symbol is the cross with Ctrl held (Shift too), the query sign with Shift alone and the
// tick without a key; each click places one, Esc ends the command.
TEST_F(ReviewCommands, TheHeldKeysChooseTheSymbol) {
  const QyGePoint3d p = Spot(0.5, 0.5);
  {
    auto input = Input();
    input->KeyDown(VK_CONTROL).KeyDown(VK_SHIFT);
    Click(*input, p.x, p.y);
    input->KeyUp(VK_CONTROL);
    Click(*input, p.x + 1, p.y);
    input->KeyUp(VK_SHIFT);
    Click(*input, p.x + 2, p.y);
    input->Esc();
    PutMark();
  }
  const auto made = Marks(L"CKvSymbolMarkEnt");
  ASSERT_EQ(made.size(), 3u);
  std::vector<CString> names;
  for (const QyDbObjectId& id : made) {
    QyDbObjectPointer<CKvSymbolMarkEnt> mark(id, QyDb::kForRead);
    names.push_back(mark->m_blockName);
    EXPECT_FALSE(mark->FindBlockId().isNull()) << "the library is in the drawing";
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<CString>{CString(L"SmartMarkErrRed"), CString(L"SmartMarkQRed"),
                                         CString(L"SmartMarkYesGreen")}));
}

// Zooming out takes one off a scale above 1 and leaves at least 1; zooming in adds one.
TEST_F(ReviewCommands, ZoomingChangesEverySymbolScale) {
  const std::pair<float, float> outs[] = {{1.5f, 1.0f}, {1.0f, 1.0f}, {3.0f, 2.0f}, {0.5f, 1.0f}};
  std::vector<QyDbObjectId> ids;
  for (const auto& [scale, unused] : outs) {
    (void)unused;
    auto* mark = new CKvSymbolMarkEnt();
    mark->m_scale = scale;
    mark->m_blockName = L"SmartMarkYesGreen";
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    mark->close();
    ids.push_back(id);
  }
  ZoomOutMark();
  for (size_t i = 0; i < ids.size(); ++i) {
    QyDbObjectPointer<CKvSymbolMarkEnt> mark(ids[i], QyDb::kForRead);
    EXPECT_EQ(mark->m_scale, outs[i].second) << outs[i].first;
  }
  ZoomInMark();
  QyDbObjectPointer<CKvSymbolMarkEnt> first(ids[0], QyDb::kForRead);
  EXPECT_EQ(first->m_scale, 2.0f);
}

// The pane offers the fourteen buttons in order under its name.
TEST_F(ReviewCommands, ThePaneOffersItsFourteenButtons) {
  CKvReviewcommentsDialog pane;
  EXPECT_EQ(pane.paneName(), CString(L"审图标注"));
  const auto& buttons = pane.GetButtons();
  ASSERT_EQ(buttons.size(), 14u);
  EXPECT_EQ(buttons[0].command, CString(L"Kv_AddReviewMark"));
  EXPECT_EQ(buttons[7].caption, CString(L"标记"));
  EXPECT_EQ(buttons[13].command, CString(L"Kv_HideAnno"));
}

// Each drawing has its own set, which goes with the drawing.
TEST_F(ReviewCommands, EachDrawingHasItsOwnSetOfMarks) {
  const QyGePoint3d a = Spot(0.2, 0.2), b = Spot(0.5, 0.5);
  {
    auto input = Input();
    Click(*input, a.x, a.y);
    Click(*input, b.x, b.y);
    Click(*input, b.x, b.y);
    AddReviewMark();
  }
  ASSERT_EQ(MarkIdsOf(database).size(), 1u);
  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(MarkIdsOf(KvDraw::GetDatabase(other)).empty());
  QyApDocument* document = Kv::qyDocManager()->document(database);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(KvMarkIdSets::Instance().hasData(document));
  KvDraw::FreeKvDrawMem(control);
  control = nullptr;
  EXPECT_FALSE(KvMarkIdSets::Instance().hasData(document));
}

}  // namespace
