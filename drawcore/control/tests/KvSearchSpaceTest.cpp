// The rectangle search space in a hidden control: numbers of every sign through the lines'
// extended data, windows meeting a rectangle's area, erase and revival, appended results, and
// rectangles found at once after they are added or moved, also while the drawing does not
// update its graphics as entities close.
#include "drawcore/analysis/KvSearchSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"

namespace {

// The control host of the dialog: real controls, made and freed through the control's face.
class RealHostedControls : public KvHostedControls {
 public:
  COcxDlg* CreateControl(CWnd* parent, const RECT& rect, const CString& toolbars) override {
    // The control is remembered here because the search space keeps its hidden drawing to itself;
    // the tests reach that drawing through this pointer.
    made = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, parent, toolbars.GetString()));
    return made;
  }
  void FreeControl(COcxDlg* control) override {
    KvDraw::FreeKvDrawMem(control);
    // Forgotten only when the freed control is the remembered one, so freeing another control
    // leaves the pointer usable and freeing this one leaves no dangling pointer.
    if (control == made) made = nullptr;
  }
  COcxDlg* made = nullptr;
};

// Runs each test on a space whose hidden control is made by the fixture's own host. Call Made()
// first: Find() uses the space and HiddenDatabase() uses the control that Made() brings into
// being.
class SearchSpace : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    active = Kv::ActiveDoc();
  }
  void TearDown() override {
    // The space goes first, while the host is still installed and the control framework still
    // stands. The active document is put back after that, so nothing done while the space goes can
    // change it again before the base fixture cleans up.
    space.reset();
    Kv::SetActiveDoc(active);
    ControlTest::TearDown();
  }
  KvSearchSpace& Made() {
    space = std::make_unique<KvSearchSpace>();
    EXPECT_EQ(space->Create(), 1);
    EXPECT_NE(hosted.made, nullptr);
    return *space;
  }
  // Needs a made control. Gives null when the control's document is not of the expected kind.
  QyDbDatabase* HiddenDatabase() const {
    auto* document = dynamic_cast<KvDocArx*>(hosted.made->GetDocument());
    return document != nullptr ? document->DataBase() : nullptr;
  }
  // Starts from an empty array on each call, so the result holds this query's numbers alone
  // although SSGet appends. The order is the one SSGet gives; tests expecting several numbers sort
  // them first.
  std::vector<int64_t> Find(double x1, double y1, double x2, double y2) {
    CArray<int64_t, int64_t> numbers;
    space->SSGet(QyGePoint2d(x1, y1), QyGePoint2d(x2, y2), numbers);
    std::vector<int64_t> found;
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i) found.push_back(numbers[i]);
    return found;
  }

  // The order of these members matters: the service holds the host's address, so the host is
  // declared before it and destroyed after it, and the space, declared last of the three, is
  // destroyed before both.
  RealHostedControls hosted;
  KvScopedService<KvHostedControls> installed{&hosted};
  std::unique_ptr<KvSearchSpace> space;
  KvDocBase* active = nullptr;
};

// Without a host of its own, the drawing system's hidden control serves the search space.
class SearchSpaceOfTheControl : public ControlTest {};

TEST_F(SearchSpaceOfTheControl, FindsWhatItHolds) {
  KvDocBase* active = Kv::ActiveDoc();
  {
    // The inner block ends the space's life before the active document is restored below.
    KvSearchSpace space;
    ASSERT_EQ(space.Create(), 1);
    // Any value but 0 would do: it shows that the call itself writes the 0 expected afterwards.
    // The other tests use 7 in the same way.
    int flag = 7;
    ASSERT_NE(space.Add(QyGePoint2d(0, 0), QyGePoint2d(10, 10), 42, flag), 0);
    CArray<int64_t, int64_t> numbers;
    space.SSGet(QyGePoint2d(4, 4), QyGePoint2d(6, 6), numbers);
    ASSERT_EQ(numbers.GetSize(), 1);
    EXPECT_EQ(numbers[0], 42);
  }
  Kv::SetActiveDoc(active);
}

TEST_F(SearchSpace, NothingAnswersBeforeCreate) {
  KvSearchSpace early;
  int flag = 7;
  EXPECT_EQ(early.Add(QyGePoint2d(0, 0), QyGePoint2d(1, 1), 5, flag), 0);
  EXPECT_EQ(flag, 0);
  flag = 7;
  EXPECT_EQ(early.Modify(1, QyGePoint2d(0, 0), QyGePoint2d(1, 1), flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(early.Show(1), 0);
  EXPECT_EQ(early.ZoomE(), 0);
  CArray<int64_t, int64_t> numbers;
  // One number is put in beforehand to show that a refused query neither clears nor extends the
  // caller's array.
  numbers.Add(3);
  EXPECT_EQ(early.SSGet(QyGePoint2d(0, 0), QyGePoint2d(1, 1), numbers), 0);
  EXPECT_EQ(numbers.GetSize(), 1);
  // Made once only.
  EXPECT_EQ(early.Create(), 1);
  EXPECT_EQ(early.Create(), 0);
}

TEST_F(SearchSpace, NumbersOfEverySignComeBackUnchanged) {
  KvSearchSpace& s = Made();
  // A line carries its number as two items, so the values try the joining of the halves.
  // 0x80000000 has the top bit of its low half set and an empty high half: a low half joined with
  // its sign would come back as -2147483648. In -(1 << 32) the low half is 0 and the whole sign
  // lies in the high half.
  const int64_t numbers[] = {0,
                             1,
                             -1,
                             0x80000000LL,
                             -(int64_t{1} << 32),
                             0x123456789ABCDEF0LL,
                             std::numeric_limits<int64_t>::min(),
                             std::numeric_limits<int64_t>::max()};
  double x = 0;
  for (int64_t number : numbers) {
    SCOPED_TRACE(number);
    int flag = 7;
    const int64_t handle = s.Add(QyGePoint2d(x, 0), QyGePoint2d(x + 10, 10), number, flag);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(flag, 0) << "drawn at once";
    // Rectangles are 10 wide and 100 apart, so the window meets only the newest one. The third,
    // for example, covers x 200 to 210 and is asked for with 204 to 206.
    EXPECT_EQ(Find(x + 4, 4, x + 6, 6), std::vector<int64_t>{number});
    x += 100;
  }
}

TEST_F(SearchSpace, AWindowMeetingTheAreaFindsTheRectangle) {
  KvSearchSpace& s = Made();
  int flag = 0;
  ASSERT_NE(s.Add(QyGePoint2d(0, 0), QyGePoint2d(10, 10), 11, flag), 0);
  // Its x corners are given in descending order, 50 then 40, so its diagonal falls from (40, 10)
  // to (50, 0). The window from (42, 1) to (44, 2) lies well under it, as the diagonal is at y 8
  // to 6 there, and finds the rectangle by its area alone.
  ASSERT_NE(s.Add(QyGePoint2d(50, 0), QyGePoint2d(40, 10), 12, flag), 0);
  struct Case {
    double x1, y1, x2, y2;
    std::vector<int64_t> found;
  };
  const Case cases[] = {
      // Below the diagonal, apart from the line between the corners.
      {7, 1, 9, 3, {11}},
      {1, 7, 3, 9, {11}},
      // Corners given either way round.
      {9, 3, 7, 1, {11}},
      {42, 1, 44, 2, {12}},
      {20, 20, 30, 30, {}},
      {-5, -5, 60, 20, {11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2);
    std::vector<int64_t> found = Find(c.x1, c.y1, c.x2, c.y2);
    // Only the set of numbers is checked, not the order in which the search meets the lines.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(SearchSpace, ErasedRectanglesAreNotFoundUntilRevived) {
  KvSearchSpace& s = Made();
  int flag = 0;
  const int64_t handle = s.Add(QyGePoint2d(0, 0), QyGePoint2d(10, 10), 21, flag);
  ASSERT_NE(handle, 0);
  // The last argument chooses the direction: 1 erases, 0 revives. Asking for the state the
  // rectangle already has also succeeds.
  EXPECT_EQ(s.Erase(handle, flag, 1), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(s.Erase(handle, flag, 1), 1) << "already erased";
  EXPECT_TRUE(Find(4, 4, 6, 6).empty());
  EXPECT_EQ(s.Erase(handle, flag, 0), 1);
  EXPECT_EQ(Find(4, 4, 6, 6), std::vector<int64_t>{21});
  EXPECT_EQ(s.Erase(handle, flag, 0), 1) << "not erased";
  // Handles this space never gave, some of them no address at all: refused, nothing opened.
  for (int64_t other : {int64_t{0}, int64_t{1}, handle + 8, int64_t{-1}}) {
    SCOPED_TRACE(other);
    flag = 7;
    EXPECT_EQ(s.Erase(other, flag, 1), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(s.Modify(other, QyGePoint2d(0, 0), QyGePoint2d(1, 1), flag), 0);
  }
  // The one real rectangle is still found, so none of the refused calls, the erasing ones
  // included, reached it.
  EXPECT_EQ(Find(4, 4, 6, 6), std::vector<int64_t>{21});
}

TEST_F(SearchSpace, ResultsAreAppended) {
  KvSearchSpace& s = Made();
  int flag = 0;
  ASSERT_NE(s.Add(QyGePoint2d(0, 0), QyGePoint2d(10, 10), 31, flag), 0);
  CArray<int64_t, int64_t> numbers;
  numbers.Add(99);
  EXPECT_EQ(s.SSGet(QyGePoint2d(4, 4), QyGePoint2d(6, 6), numbers), 1);
  // The same query again adds its number again: 99 alone becomes 99, 31 and then 99, 31, 31.
  // Duplicates are the caller's to remove.
  EXPECT_EQ(s.SSGet(QyGePoint2d(4, 4), QyGePoint2d(6, 6), numbers), 1);
  ASSERT_EQ(numbers.GetSize(), 3);
  EXPECT_EQ(numbers[0], 99);
  EXPECT_EQ(numbers[1], 31);
  EXPECT_EQ(numbers[2], 31);
  // Nothing found: the result tells whether anything was there before.
  EXPECT_EQ(s.SSGet(QyGePoint2d(500, 500), QyGePoint2d(600, 600), numbers), 1);
  CArray<int64_t, int64_t> none;
  EXPECT_EQ(s.SSGet(QyGePoint2d(500, 500), QyGePoint2d(600, 600), none), 0);
  EXPECT_EQ(s.Show(1), 1);
  EXPECT_EQ(s.Show(0), 1);
  EXPECT_EQ(s.ZoomE(), 1);
}

TEST_F(SearchSpace, AddedAndMovedRectanglesAreFoundAtTheirNewPlace) {
  KvSearchSpace& s = Made();
  struct Case {
    const char* name;
    bool autoUpdate;
  };
  const Case cases[] = {{"graphics updated as entities close", true},
                        {"graphics not updated as entities close", false}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CNoAutoUpdateGraphicsManager> quiet;
    // Built after Made(), as it needs the hidden database, and held for one round only. In the
    // first round it stays null and graphics are updated as usual.
    if (!c.autoUpdate) quiet = std::make_unique<CNoAutoUpdateGraphicsManager>(HiddenDatabase());
    int flag = 7;
    const int64_t handle = s.Add(QyGePoint2d(0, y), QyGePoint2d(10, y + 10), 41, flag);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Find(4, y + 4, 6, y + 6), std::vector<int64_t>{41});
    flag = 7;
    EXPECT_EQ(s.Modify(handle, QyGePoint2d(200, y), QyGePoint2d(210, y + 10), flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Find(4, y + 4, 6, y + 6).empty()) << "not at the old place";
    EXPECT_EQ(Find(204, y + 4, 206, y + 6), std::vector<int64_t>{41});
    // Erased before the next round, which also works 100 higher, so neither case can find the
    // other's rectangle.
    EXPECT_EQ(s.Erase(handle, flag, 1), 1);
    y += 100;
  }
}

// Only lines carrying our two number items are rectangles: other lines of the hidden drawing,
// with no extended data, another application's, or ours in another form, are passed over, also
// when one query finds them all together with rectangles, in any order.
TEST_F(SearchSpace, OnlyLinesCarryingANumberAreRectangles) {
  KvSearchSpace& s = Made();
  int flag = 0;
  ASSERT_NE(s.Add(QyGePoint2d(0, 0), QyGePoint2d(10, 10), -51, flag), 0);
  // The application name is registered before any line is given data under it.
  Kv::qydbRegApp(_T("OtherApplication"));
  struct Foreign {
    const char* name;
    resbuf* data;  // null: none
  };
  const Foreign foreign[] = {
      {"no extended data", nullptr},
      {"another application", Kv::qyutBuildList(1001, _T("OtherApplication"), 1071, 5, 1071, 6, 0)},
      {"one number item", Kv::qyutBuildList(1001, _T("KvSearchSpaceExData"), 1071, 5, 0)},
      {"items of another kind",
       Kv::qyutBuildList(1001, _T("KvSearchSpaceExData"), 1000, _T("5"), 1070, 6, 0)},
  };
  double x = 1;
  for (const Foreign& f : foreign) {
    SCOPED_TRACE(f.name);
    // The four lines start at x 1, 3, 5 and 7 and are one unit wide and high, so all of them lie
    // inside the first rectangle and inside the narrow window queried last.
    auto* line = new QyDbLine(QyGePoint3d(x, 1, 0), QyGePoint3d(x + 1, 2, 0));
    if (f.data != nullptr) {
      EXPECT_EQ(line->setXData(f.data), Qycore::eOk);
      // The lists are built by the test, so it releases each one once the line has been given its
      // data.
      Kv::qyutRelRb(f.data);
    }
    ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, HiddenDatabase()), Qycore::eOk);
    x += 2;
  }
  // Added after the foreign lines, so that these stand between rectangles in the order of
  // creation.
  ASSERT_NE(s.Add(QyGePoint2d(3, 0), QyGePoint2d(12, 9), 52, flag), 0);
  // A line carrying another application's data beside ours is a rectangle all the same.
  const int64_t both = s.Add(QyGePoint2d(20, 0), QyGePoint2d(30, 10), 53, flag);
  ASSERT_NE(both, 0);
  {
    QyDbObjectId id;
    // The handle Add returns is the line's object id in its old integer form, which lets the test
    // open the very line. The block closes it again before the searches below.
    id.setFromOldId(both);
    QyDbObjectPointer<QyDbLine> line(id, QyDb::kForWrite);
    resbuf* other = Kv::qyutBuildList(1001, _T("OtherApplication"), 1071, 7, 0);
    EXPECT_EQ(line->setXData(other), Qycore::eOk);
    Kv::qyutRelRb(other);
  }
  // The kernel's search finds every line, the foreign ones too.
  auto* document = dynamic_cast<KvDocArx*>(hosted.made->GetDocument());
  ASSERT_NE(document, nullptr);
  std::vector<int64_t> ids;
  KvDisplay::GetFastSelectIds(-5, -5, 40, 20, document->DisplayHandle(), SpaceData::kGetBox, ids);
  // Three rectangles and four foreign lines. This proves that the foreign lines do reach the
  // search, so their absence from the result below is due to the filtering.
  EXPECT_EQ(ids.size(), 7u);
  std::vector<int64_t> found = Find(-5, -5, 40, 20);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<int64_t>{-51, 52, 53}));
  // Covers all the foreign lines but ends at x 8.5, short of rectangle 53, which starts at x 20.
  found = Find(0.5, 0.5, 8.5, 2.5);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<int64_t>{-51, 52}));
}

}  // namespace
