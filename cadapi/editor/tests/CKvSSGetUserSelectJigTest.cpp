#include "cadapi/editor/CKvSSGetUserSelectJig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/InputInjector.h"

namespace {

std::vector<std::pair<QyDbObjectId, bool>> g_highlights;

bool RecordHighlight(QyDbEntity* entity, bool on, void*) {
  g_highlights.emplace_back(entity->objectId(), on);
  return true;
}

std::vector<CString> g_keywords;

resbuf* RecordKeyword(const TCHAR* keyword) {
  g_keywords.emplace_back(keyword);
  return nullptr;
}

// Interactive selection on the selection fixture's document: drawing (x, y) is view pixel
// (x / 10, 80 - y / 10), the background is black, and the pick box reaches 6 drawing units
// (0.6 pixels) about the cursor.
class UserSelect : public SelectionDocumentTest {
 protected:
  void SetUp() override {
    SelectionDocumentTest::SetUp();
    doc->SetCursorRectWidth(2.0f);
    input = std::make_unique<InputInjector>(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    g_highlights.clear();
    g_keywords.clear();
  }
  void TearDown() override {
    input.reset();
    Kv::SetEnableOrderSelect(false);
    SelectionDocumentTest::TearDown();
  }

  // The view pixel of a drawing point.
  static int Px(double x) { return static_cast<int>(x / 10.0); }
  static int Py(double y) { return kHeight - static_cast<int>(y / 10.0); }
  InputInjector& Click(double x, double y) { return input->LClick(Px(x), Py(y)); }

  // Runs the selection; the members of the set it made (none when it made none).
  int Select(const TCHAR* mode, std::vector<QyDbObjectId>& ids, const resbuf* filter = nullptr,
             const void* first = nullptr, const void* second = nullptr) {
    int32_t name[2] = {0, 0};
    QyGePoint3d p1, p2;
    // Every prompt uses up the pending options.
    doc->PendingInputOptions().highlightCallback = &RecordHighlight;
    const int result =
        Kv::qyedSSGetImp(mode, first, second, filter, name, p1, p2, nullptr, 1, false);
    ids.clear();
    if (const QyDbObjectIdArray* members = KvSelectionSet::Members(name))
      for (int32_t i = 0; i < members->length(); ++i) ids.push_back((*members)[i]);
    KvSelectionSet::Free(name);
    return result;
  }

  // The view pixel of a drawing point in the picture as shown, twisted or not.
  POINT Shown(double x, double y) const {
    const QyGePoint2d v = KvDisplay::ViewData(display)->DToV(QyGePoint2d(x, y));
    return POINT{static_cast<LONG>(std::lround(v.x)),
                 static_cast<LONG>(std::lround(kHeight - v.y))};
  }
  // The view picture's colour at the pixel of a drawing point.
  COLORREF ViewPixel(double x, double y) { return doc->GetViewDC()->GetPixel(Px(x), Py(y)); }
  int Count(const TCHAR* text) const {
    const CString& output = doc->GetCmdFace()->GetOutput();
    int count = 0;
    for (int at = output.Find(text); at >= 0; at = output.Find(text, at + 1)) ++count;
    return count;
  }
  static std::vector<QyDbObjectId> Sorted(std::vector<QyDbObjectId> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  std::unique_ptr<InputInjector> input;
};

TEST_F(UserSelect, APickTakesTheTopmostEntityAndThenTheOneBelowIt) {
  // Appended first, drawn last.
  const QyDbObjectId above = AddLine(500, 300, 500, 500);
  const QyDbObjectId below = AddLine(400, 400, 600, 400);
  for (const auto& [id, order] : {std::make_pair(above, 5), std::make_pair(below, 1)}) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    entity->setDrawOrder(order);
  }
  Regen();
  std::vector<QyDbObjectId> ids;
  // A single selection ends with the first pick: only the topmost one.
  Click(500, 400);
  EXPECT_EQ(Select(_T("_+.:S"), ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{above}));
  EXPECT_EQ(input->Remaining(), 0u);
  // A second pick at the same place adds the entity under the one already taken.
  g_highlights.clear();
  Click(500, 400).Call([&] {
    EXPECT_EQ(g_highlights, (std::vector<std::pair<QyDbObjectId, bool>>{{above, true}}));
  });
  Click(500, 400).Enter();
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_EQ(ids, Sorted({below, above}));
  // Both were highlighted and both lost it at the end.
  EXPECT_EQ(std::count(g_highlights.begin(), g_highlights.end(), std::make_pair(below, false)), 1);
  EXPECT_EQ(std::count(g_highlights.begin(), g_highlights.end(), std::make_pair(above, false)), 1);
  // Enter with nothing selected.
  input->Enter();
  EXPECT_EQ(Select(_T("_"), ids), 5000);
  EXPECT_TRUE(ids.empty());
}

struct DragCase {
  const char* name;
  double fromX, toX;  // the drag, from y 300 to y 500
  bool crossing;
  COLORREF fill;  // over the black background
};

class UserSelectDrag : public UserSelect, public ::testing::WithParamInterface<DragCase> {};

TEST_P(UserSelectDrag, LeftwardsIsACrossingAndRightwardsAWindow) {
  const DragCase& c = GetParam();
  const QyDbObjectId inside = AddLine(420, 350, 480, 450);
  const QyDbObjectId across = AddLine(550, 400, 700, 400);
  Regen();
  bool dashed = !c.crossing;
  COLORREF fill = 0;
  Click(c.fromX, 300)
      .Move(Px(c.toX), Py(500))
      .Call([&] {
        dashed = QyEdJig::s_pCurrentJig != nullptr && QyEdJig::s_pCurrentJig->isUseDashPen();
        fill = ViewPixel(450, 330);
      })
      .LClick(Px(c.toX), Py(500))
      .Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_EQ(dashed, c.crossing);
  EXPECT_EQ(fill, c.fill);
  EXPECT_EQ(ids, c.crossing ? Sorted({inside, across}) : std::vector<QyDbObjectId>{inside});
  EXPECT_EQ(Count(_T("\n 指定对角点:")), 1);
  // The fill is gone with the prompt.
  doc->RedrawView();
  EXPECT_EQ(ViewPixel(450, 330), RGB(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Drags, UserSelectDrag,
                         ::testing::Values(DragCase{"Window", 400, 600, false, RGB(0, 0, 70)},
                                           DragCase{"Crossing", 600, 400, true, RGB(0, 70, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserSelect, AWindowCountsWhatItFoundAndWhatTheFilterRejected) {
  AddLayer(_T("KEEP"));
  AddLayer(_T("SKIP"));
  std::vector<QyDbObjectId> kept;
  for (int i = 0; i < 10; ++i) {
    const QyDbObjectId id =
        AddLine(110 + 20 * i, 150, 120 + 20 * i, 160, i < 7 ? _T("KEEP") : _T("SKIP"));
    if (i < 7) kept.push_back(id);
  }
  Regen();
  FilterList keep{{8, _T("KEEP")}};
  const TCHAR* prompts[2] = {_T("Pick walls:"), _T("were not walls")};
  Click(100, 100).LClick(Px(400), Py(200)).Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_:$"), ids, keep.head, prompts), 5100);
  EXPECT_EQ(ids, Sorted(kept));
  EXPECT_EQ(Count(_T(" 找到 10 个，总计 7 个")), 1);
  EXPECT_EQ(Count(_T("\n  3 个  were not walls")), 1);
  EXPECT_EQ(Count(_T("\n Pick walls:")), 2);
  EXPECT_EQ(Count(_T("选择对象")), 0);
}

TEST_F(UserSelect, ShiftRemovesWithoutTheFoundMessage) {
  const QyDbObjectId a = AddLine(100, 100, 200, 100);
  const QyDbObjectId b = AddLine(100, 300, 200, 300);
  Regen();
  Click(50, 50).LClick(Px(250), Py(350));
  input->KeyDown(VK_SHIFT);
  Click(150, 100);
  input->KeyUp(VK_SHIFT).Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{b}));
  EXPECT_EQ(Count(_T("找到")), 1);
  // a lost its highlight when it was removed, b at the end.
  EXPECT_EQ(g_highlights.back(), std::make_pair(b, false));
  EXPECT_NE(std::find(g_highlights.begin(), g_highlights.end(), std::make_pair(a, false)),
            g_highlights.end());
  // A removing window takes both away: nothing is left.
  Click(50, 50).LClick(Px(250), Py(350));
  input->KeyDown(VK_SHIFT);
  Click(50, 50).LClick(Px(250), Py(350));
  input->KeyUp(VK_SHIFT).Enter();
  EXPECT_EQ(Select(_T("_"), ids), 5000);
}

struct EscapeCase {
  const char* name;
  const TCHAR* mode;
  int result;
  int prompts;
};

class UserSelectEscape : public UserSelect, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(UserSelectEscape, EscapeAfterASelection) {
  const EscapeCase& c = GetParam();
  const QyDbObjectId a = AddLine(100, 100, 200, 100);
  const QyDbObjectId b = AddLine(100, 300, 200, 300);
  Regen();
  Click(50, 50).LClick(Px(250), Py(350)).Esc();
  // With ":Q" the selection is cleared and asked for again.
  if (c.result == 5000) input->Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(c.mode, ids), c.result);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(Count(_T("选择对象")), c.prompts);
  EXPECT_EQ(std::count(g_highlights.begin(), g_highlights.end(), std::make_pair(a, false)), 1);
  EXPECT_EQ(std::count(g_highlights.begin(), g_highlights.end(), std::make_pair(b, false)), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, UserSelectEscape,
                         ::testing::Values(EscapeCase{"ClearsAndAsksAgain", _T("_:Q"), 5000, 3},
                                           EscapeCase{"Cancels", _T("_"), -5002, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserSelect, AKeywordGoesToTheCallback) {
  AddLine(100, 100, 200, 100);
  Regen();
  doc->PendingInputOptions().keywordCallback = &RecordKeyword;
  input->Text(L"Exit").Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_:K"), ids, nullptr, nullptr, _T("Undo Exit")), -5005);
  ASSERT_EQ(g_keywords.size(), 1u);
  EXPECT_EQ(g_keywords[0].CompareNoCase(_T("Exit")), 0);
  EXPECT_EQ(doc->GetLastInput(), g_keywords[0]);
  // The pending options were used up.
  EXPECT_EQ(doc->PendingInputOptions().keywordCallback, nullptr);
  EXPECT_EQ(doc->PendingInputOptions().flags, 512);
}

TEST_F(UserSelect, AnImpliedSelectionIsTakenWithoutAPrompt) {
  const QyDbObjectId a = AddLine(100, 100, 200, 100);
  const QyDbObjectId b = AddLine(100, 200, 200, 200);
  const QyDbObjectId c = AddLine(100, 300, 200, 300);
  Regen();
  for (const QyDbObjectId& id : {a, b, c}) db->imp()->AddCurSelectEntId(id, false);
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_EQ(ids, Sorted({a, b, c}));
  EXPECT_EQ(Count(_T(" 找到 3 个，总计 3 个")), 1);
  EXPECT_EQ(Count(_T("选择对象")), 0);
  EXPECT_TRUE(db->imp()->CurSelectEntId().empty());
  // ":NL" leaves the implied selection alone and asks.
  db->imp()->AddCurSelectEntId(a, false);
  input->Enter();
  EXPECT_EQ(Select(_T("_:NL"), ids), 5000);
  EXPECT_EQ(db->imp()->CurSelectEntId().size(), 1u);
}

// The line of the greater id is picked first, so that the order of the picks is not the order
// of the ids (ids compare as the addresses of their records, whichever the heap gives).
TEST_F(UserSelect, OrderedSelectionKeepsTheOrderOfThePicks) {
  Kv::SetEnableOrderSelect(true);
  const QyDbObjectId lower = AddLine(100, 100, 200, 100);
  const QyDbObjectId upper = AddLine(100, 300, 200, 300);
  Regen();
  const bool upperIsGreater = lower < upper;
  const QyDbObjectId greater = upperIsGreater ? upper : lower;
  const QyDbObjectId smaller = upperIsGreater ? lower : upper;
  Click(150, upperIsGreater ? 300 : 100);
  Click(150, upperIsGreater ? 100 : 300).Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{greater, smaller}));
}

// In a view twisted by 45 degrees the rubber rectangle is square with the screen: from
// (500, 400) to (520, 300) its world corners are (500, 400), (460, 360), (520, 300) and
// (560, 340), and the first corner lies right of the second on the screen.
TEST_F(UserSelect, ATwistedViewSelectsWhatTheRectangleShows) {
  const QyDbObjectId shown = AddLine(470, 365, 472, 365);
  const QyDbObjectId besideIt = AddLine(516, 394, 519, 396);
  const QyDbObjectId middle = AddLine(505, 350, 515, 350);
  Regen();
  ShowTwisted(std::numbers::pi / 4);
  bool dashed = false;
  const POINT first = Shown(500, 400), second = Shown(520, 300);
  input->LClick(first.x, first.y)
      .Move(second.x, second.y)
      .Call([&] {
        dashed = QyEdJig::s_pCurrentJig != nullptr && QyEdJig::s_pCurrentJig->isUseDashPen();
      })
      .LClick(second.x, second.y)
      .Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_TRUE(dashed);
  EXPECT_EQ(ids, Sorted({shown, middle}));
  (void)besideIt;
}

TEST_F(UserSelect, APickInATwistedViewUsesTheTurnedBox) {
  doc->SetCursorRectWidth(10.0f);  // 30 drawing units about the cursor
  const QyDbObjectId nearCorner = AddLine(528, 528, 529, 529);
  const QyDbObjectId alongAxis = AddLine(535, 500, 540, 500);
  Regen();
  ShowTwisted(std::numbers::pi / 4);
  const POINT at = Shown(500, 500);
  input->LClick(at.x, at.y).Enter();
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_"), ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{alongAxis}));
  (void)nearCorner;
}

TEST(UserSelectFill, TheRecordIsCutToTheDrawingAreaAndActsOnlyForTheFillPass) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 8));
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
  KvSSGetFillRecord record;
  record.minX = -5;
  record.minY = 6;
  record.maxX = 3;
  record.maxY = 100;
  record.crossing = 1;
  EXPECT_EQ(CKvSSGetUserSelectEntity::FillRect(&dc, 0, 0, 0, 0, 8, 8, 2, nullptr, true, false, 0,
                                               &record),
            1);
  EXPECT_EQ(dc.GetPixel(0, 7), RGB(255, 255, 255));
  EXPECT_EQ(
      CKvSSGetUserSelectEntity::FillRect(&dc, 0, 0, 0, 0, 8, 8, 1, nullptr, true, true, 0, &record),
      1);
  EXPECT_EQ(dc.GetPixel(0, 7), RGB(255, 255, 255));
  EXPECT_EQ(
      CKvSSGetUserSelectEntity::FillRect(&dc, 0, 0, 0, 0, 8, 8, 2, nullptr, true, true, 0, &record),
      1);
  // White under green at alpha 70: (185, 255, 185).
  EXPECT_EQ(dc.GetPixel(0, 6), RGB(185, 255, 185));
  EXPECT_EQ(dc.GetPixel(2, 7), RGB(185, 255, 185));
  EXPECT_EQ(dc.GetPixel(3, 7), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(0, 5), RGB(255, 255, 255));
}

}  // namespace
