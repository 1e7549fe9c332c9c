#include <gtest/gtest.h>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/ui/CLineTypeComboBox.h"
#include "drawcore/ui/KvLineTypeComboBox.h"
#include "drawcore/ui/KvLineWidthComboBox.h"
#include "drawcore/ui/KvLinetypeSample.h"
#include "drawcore/ui/tests/BoxesTestSupport.h"
#include "platform/ui/SystemParameters.h"

namespace {

std::vector<CString> Texts(const CComboBox& box) {
  std::vector<CString> texts(static_cast<size_t>(box.GetCount()));
  for (int i = 0; i < box.GetCount(); ++i) box.GetLBText(i, texts[static_cast<size_t>(i)]);
  return texts;
}

CString Selected(const CComboBox& box) {
  CString text;
  box.GetLBText(box.GetCurSel(), text);
  return text;
}

// Whether any pixel of the rows in the columns differs from the colour.
bool AnyOtherThan(const BoxesTest::Picture& picture, int left, int right, int top, int bottom,
                  COLORREF colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (picture.At(x, y) != colour) return true;
  return false;
}

class LinetypeBoxesTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    dash = AddLinetype(_T("Dash"), {5.0, -2.5});
    longDash = AddLinetype(_T("LongDash"), {100.0, -50.0});
  }
  QyDbObjectId dash, longDash;
};

// The special linetypes come first in their own spelling, then the others as the table holds
// them.
TEST_F(LinetypeBoxesTest, ListsSpecialLinetypesFirst) {
  KvLineTypeComboBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, 700}, &host, 149));
  box.FillLineType(Database());
  const std::vector<CString> texts = Texts(box);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0], CString(_T("ByLayer")));
  EXPECT_EQ(texts[1], CString(_T("ByBlock")));
  EXPECT_EQ(texts[2], CString(_T("Continuous")));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), CString(_T("Dash"))), 1);
  EXPECT_EQ(texts, KvLinetypeSample::ListNames(Database()));
  // Selection by id and back; an id that does not open selects Continuous.
  box.SelectLineType(dash);
  EXPECT_EQ(Selected(box), CString(_T("Dash")));
  EXPECT_EQ(box.GetCurLineType(), dash);
  box.SelectLineType(QyDbObjectId());
  EXPECT_EQ(Selected(box), CString(_T("Continuous")));
  box.SetCurSel(-1);
  EXPECT_TRUE(box.GetCurLineType().isNull());
  box.DestroyWindow();
}

// The records' own spelling does not show, and a table without ByBlock lists none.
TEST_F(LinetypeBoxesTest, SpecialNamesInAnyCaseAndAMissingOne) {
  const QyDbObjectId byBlock = KvLinetypeSample::FindLinetype(Database(), _T("ByBlock"));
  const QyDbObjectId continuous = KvLinetypeSample::FindLinetype(Database(), _T("Continuous"));
  ASSERT_FALSE(byBlock.isNull());
  ASSERT_FALSE(continuous.isNull());
  for (const auto& [id, name] :
       {std::pair{byBlock, _T("BYBLOCK")}, {continuous, _T("CONTINUOUS")}}) {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->setName(name), Qycore::eOk);
  }
  std::vector<CString> names = KvLinetypeSample::ListNames(Database());
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<CString>(names.begin(), names.begin() + 3),
            (std::vector<CString>{_T("ByLayer"), _T("ByBlock"), _T("Continuous")}));
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(byBlock, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->erase(), Qycore::eOk);
  }
  names = KvLinetypeSample::ListNames(Database());
  EXPECT_EQ(std::vector<CString>(names.begin(), names.begin() + 2),
            (std::vector<CString>{_T("ByLayer"), _T("Continuous")}));
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(_T("ByBlock"))), 0);
}

TEST_F(LinetypeBoxesTest, DrawsASampleLineBesideTheName) {
  KvLineTypeComboBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, 700}, &host, 149));
  // Without a database nothing at all is drawn.
  box.AddString(_T("Dash"));
  auto none = DrawItem(box, 0);
  EXPECT_FALSE(AnyOtherThan(*none, 0, 200, 0, 16, RGB(1, 2, 3)));
  box.FillLineType(Database());
  // The line runs across the sample's middle: solid, dashed, and a long pattern shrunk so that
  // one repeat spans the 64 pixels (a line no longer than one repeat is drawn whole).
  struct Case {
    const TCHAR* name;
    bool gaps;
  } const cases[] = {{_T("Continuous"), false}, {_T("Dash"), true}, {_T("LongDash"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = DrawItem(box, box.FindString(-1, c.name));
    int bestRow = -1, bestDark = 0;
    for (int y = 1; y < 15; ++y) {
      int dark = 0;
      for (int x = 2; x < 66; ++x) dark += picture->At(x, y) == RGB(0, 0, 0) ? 1 : 0;
      if (dark > bestDark) bestDark = dark, bestRow = y;
    }
    ASSERT_GE(bestRow, 6);
    EXPECT_LE(bestRow, 9);
    if (c.gaps) {
      EXPECT_GT(bestDark, 10);
      EXPECT_LT(bestDark, 60);
    } else {
      EXPECT_EQ(bestDark, 64);
    }
    EXPECT_EQ(picture->At(1, 8), GetSysColor(COLOR_WINDOW));
  }
  box.DestroyWindow();
}

TEST_F(LinetypeBoxesTest, ToolBarBoxAppliesToSelectionOrMakesCurrent) {
  CLineTypeComboBox box(doc);
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, 700}, &host, 149));
  box.OnCelTypeChanged();
  const QyDbObjectId celtype = Database()->celtype();
  ASSERT_FALSE(Selected(box).IsEmpty());
  // Nothing selected: the pick becomes CELTYPE.
  const QyDbObjectId line = AddLine(Index(1));
  const QyDbObjectId before = LinetypeOf(line);
  Pick(box, box.FindString(-1, _T("Dash")));
  EXPECT_EQ(Database()->celtype(), dash);
  EXPECT_EQ(LinetypeOf(line), before);
  // Entities selected and no command running: they take it, CELTYPE stays, in one undo step.
  Select({line});
  const size_t steps = UndoBoundaries().size();
  RepaintCounter repaints;
  Pick(box, box.FindString(-1, _T("LongDash")));
  EXPECT_EQ(LinetypeOf(line), longDash);
  EXPECT_EQ(Database()->celtype(), dash);
  EXPECT_EQ(UndoBoundaries().size(), steps + 1);
  EXPECT_EQ(repaints.count, 1);
  (void)celtype;
  box.DestroyWindow();
}

TEST_F(LinetypeBoxesTest, ToolBarBoxBlankStateAndRefill) {
  CLineTypeComboBox box(doc);
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, 700}, &host, 149));
  box.FillLineType();
  Database()->setCeltype(dash);
  box.SelectByName(CString(), true);
  EXPECT_EQ(Selected(box), CString(_T("Dash")));
  box.SelectByName(CString(), false);
  EXPECT_TRUE(box.IsEmptyText());
  auto blank = DrawItem(box, box.GetCurSel());
  EXPECT_FALSE(AnyOtherThan(*blank, 0, 200, 0, 16, GetSysColor(COLOR_WINDOW)))
      << "a blank box draws neither sample nor text";
  // Opening the list shows linetypes added since the fill and keeps the shown one.
  AddLinetype(_T("Added"), {1.0, -1.0});
  box.OnDropDown();
  EXPECT_FALSE(box.IsEmptyText());
  EXPECT_GE(box.FindString(-1, _T("Added")), 0);
  EXPECT_EQ(Selected(box), CString(_T("Dash")));
  // A linetype added since the fill is shown by its own name, not as the first listed one its
  // name begins.
  box.SelectByName(_T("LongDash"), false);
  AddLinetype(_T("Long"), {3.0, -1.0});
  box.SelectByName(_T("Long"), false);
  EXPECT_EQ(Selected(box), CString(_T("Long")));
  // Escape shows the current linetype again.
  box.SetCurSel(0);
  MSG msg{box.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(box.PreTranslateMessage(&msg));
  EXPECT_EQ(Selected(box), CString(_T("Dash")));
  box.DestroyWindow();
}

// The line-weight box's sample maker, open to the test.
class WidthBox : public KvLineWidthComboBox {
 public:
  using KvLineWidthComboBox::CreatePrvView;
};

class LineWidthBoxTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 180, 700}, &host, 149));
    box.FillLineWdith(0.1);
  }
  void TearDown() override {
    box.DestroyWindow();
    KvDrawLanguage::Free();
    BoxesTest::TearDown();
  }
  // Rows of the sample's middle column that are black.
  static int BlackRows(const CBitmap& bitmap, int height) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(const_cast<CBitmap*>(&bitmap));
    int rows = 0;
    for (int y = 0; y < height; ++y) rows += dc.GetPixel(32, y) == RGB(0, 0, 0) ? 1 : 0;
    return rows;
  }
  WidthBox box;
};

TEST_F(LineWidthBoxTest, ListsTwentySevenWeightsWithTheirTexts) {
  ASSERT_EQ(box.GetCount(), 27);
  EXPECT_EQ(box.GetItemData(0), static_cast<DWORD_PTR>(static_cast<intptr_t>(-1)));
  EXPECT_EQ(static_cast<int>(box.GetItemData(26)), 211);
  const std::vector<CString> chinese = Texts(box);
  EXPECT_EQ(chinese[2], CString(_T("默认")));
  EXPECT_EQ(chinese[26], CString(_T("2.11 毫米")));
  // English: a table without the keys gives the English texts.
  kvtest::TempFolder language("kvlanguage");
  const std::string path = language.Write("language.json", R"({"en": {"Other": "x"}})");
  ASSERT_TRUE(KvDrawLanguage::Instance()->Load(path.c_str(), "en"));
  box.FillLineWdith(0.1);
  const std::vector<CString> english = Texts(box);
  EXPECT_EQ(english[0], CString(_T("ByLayer")));
  EXPECT_EQ(english[1], CString(_T("ByBlock")));
  EXPECT_EQ(english[2], CString(_T("default")));
  EXPECT_EQ(english[10], CString(_T("0.25 mm")));
  EXPECT_EQ(english[26], CString(_T("2.11 mm")));
  box.SelectLineWidth(211);
  EXPECT_EQ(box.GetCurSel(), 26);
}

TEST_F(LineWidthBoxTest, CurrentWeightOfDefaultByLayerAndNothing) {
  struct Case {
    int item;
    int weight;
  } const cases[] = {{2, -3}, {0, -1}, {1, -2}, {-1, -1}, {3, 0}, {26, 211}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    box.SetCurSel(c.item);
    EXPECT_EQ(box.GetCurLineWdith(), c.weight);
  }
}

TEST_F(LineWidthBoxTest, SampleBandIsAsThickAsTheWeight) {
  struct Case {
    int thickness;
    int rows;
  } const cases[] = {{21, 21}, {2, 2}, {1, 1}, {0, 1}, {-3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness);
    CBitmap bitmap;
    box.CreatePrvView(c.thickness, 64, 40, bitmap, nullptr);
    EXPECT_EQ(BlackRows(bitmap, 40), c.rows);
  }
  // In the list, 211 at scale 0.1 fills the whole sample height; the text part starts at 66.
  auto heavy = DrawItem(box, 26);
  for (int y = 1; y < 15; ++y) EXPECT_EQ(heavy->At(33, y), RGB(0, 0, 0)) << y;
  EXPECT_EQ(heavy->At(1, 8), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(heavy->At(67, 1), GetSysColor(COLOR_WINDOW));
  auto thin = DrawItem(box, 3);
  int rows = 0;
  for (int y = 0; y < 16; ++y) rows += thin->At(33, y) == RGB(0, 0, 0) ? 1 : 0;
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(thin->At(33, 1), RGB(0xFE, 0xFE, 0xFE));
}

}  // namespace
