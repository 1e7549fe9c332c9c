// The region functions as callers use them, one comma list with quoted texts: the number at or
// near a point, fills and labels for one region or a layer's regions, the outlines of a layer,
// flashing and zooming, and the rectangles of a layer. A field left out, or a layer the drawing
// does not have, changes nothing (and makes no layer).
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Debug.h"
#include "plugins/sampleapp/KvRegionStyling.h"
#include "plugins/sampleapp/tests/KvRegionFixture.h"

namespace {

using regiontest::RegionTest;

// 0x00RRGGBB of a true colour; 0xFF000000 for any other.
uint32_t Rgb(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  // An entity that cannot be opened gives 0xFE000000, a value apart from both a true colour and
  // the "any other" result, so a failed open shows up as itself in a failed comparison.
  if (entity.openStatus() != Qycore::eOk) return 0xFE000000u;
  const QyCmColor c = entity->color();
  if (!c.isByColor()) return 0xFF000000u;
  return (uint32_t{c.red()} << 16) | (uint32_t{c.green()} << 8) | c.blue();
}

// Readers for what the region functions leave behind: colours and texts in the drawing, and the
// items in `output`, which hold the result of the latest Call.
class RegionFunctions : public RegionTest {
 protected:
  // Holds one entry per live hatch in model space, in walking order, so comparing the whole list
  // checks the number of fills as well as their colours.
  std::vector<uint32_t> HatchColours() {
    std::vector<uint32_t> colours;
    for (const QyDbObjectId& id : Of<QyDbHatch>()) colours.push_back(Rgb(id));
    return colours;
  }
  static CString TextOf(const QyDbObjectId& id) {
    // Something that is no text, or cannot be opened, reads as an empty string and so fails the
    // comparison with a label instead of stopping the test.
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    return text.openStatus() == Qycore::eOk ? CString(text->textStringConst()) : CString();
  }
  static double HeightOf(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    return text.openStatus() == Qycore::eOk ? text->height() : 0.0;
  }
  // The numbers the output holds as integers, the reals as reals, each with its code.
  std::vector<std::pair<int32_t, double>> Output() {
    std::vector<std::pair<int32_t, double>> items;
    for (int32_t i = 0; i < output.GetCount(); ++i) {
      const int32_t code = output.ItemDataType(i);
      // Both branches become a double. That loses nothing for a 1071 item, because a 32-bit
      // integer fits a double exactly.
      items.emplace_back(code, code == 1071 ? output.AtLong(i) : output.AtDouble(i));
    }
    return items;
  }
  std::wstring At(const QyGePoint3d& p) {
    // Writes six decimals, so the point (12, 10) becomes "12.000000,10.000000", the comma list the
    // functions take.
    return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
  }
};

TEST_F(RegionFunctions, TheNumberAtAPointIsThePickedMarkOrTheNearestWithinFourUnits) {
  // Marks whose texts lie 2 and 3 units from (10, 10), and a large one far off.
  const QyDbObjectId two = Square(10, 8, 4, 21);    // centre (12, 10)
  const QyDbObjectId three = Square(8, 11, 4, 31);  // centre (10, 13)
  Square(40, 40, 20, 41);                           // centre (50, 50)
  // The distances are taken from the middle of the drawn text, which need not be exactly the
  // centre of the square; hence the tolerance of 0.1.
  const QyGePoint3d twoAt = Middle(two), threeAt = Middle(three);
  EXPECT_NEAR(twoAt.distanceTo(QyGePoint3d(10, 10, 0)), 2.0, 0.1);
  EXPECT_NEAR(threeAt.distanceTo(QyGePoint3d(10, 10, 0)), 3.0, 0.1);
  // At (10.5, 14) mark 31 is about 1.1 away and mark 21 about 4.3, so the nearest changes from the
  // one found at (10, 10). From (42, 42) the large region's mark is about 11.3 away, beyond the
  // limit of 4.
  const struct {
    const wchar_t* function;
    std::wstring fields;
    bool found;
    int32_t number;
  } cases[] = {
      {L"GetNumber2", L"10,10", true, 21},
      {L"GetNumber2", L"10.5,14", true, 31},
      {L"GetNumber2", L"30,30", false, 0},  // both farther than 4
      {L"GetNumber2", L"(10, 10)", true, 21},
      {L"GetNumber", At(twoAt), true, 21},
      {L"GetNumber", At(threeAt), true, 31},
      // Inside the large region's outline but far from its mark: the outline is not consulted.
      {L"GetNumber", L"42,42", false, 0},
      {L"GetNumber2", L"42,42", false, 0},
      {L"GetNumber", L"10", false, 0},  // y left out
      {L"GetNumber2", L"", false, 0},
      {L"GetNumber2", L"\"a\",10", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.function).GetString() + std::string(" ") +
                 CStringA(c.fields.c_str()).GetString());
    EXPECT_EQ(Call(c.function, c.fields.c_str()), c.found);
    // Call clears `output` beforehand, so a count of 0 shows that a failing call added nothing.
    // The assertion also keeps the reads of item 0 below from running on an empty list.
    ASSERT_EQ(output.GetCount(), c.found ? 1 : 0);
    if (c.found) {
      EXPECT_EQ(output.ItemDataType(0), 1071);
      EXPECT_EQ(output.AtLong(0), c.number);
    }
  }
}

TEST_F(RegionFunctions, OneRegionIsFilledByNumberAndALeftOutColourChangesNothing) {
  const QyDbObjectId mark = Square(0, 0, 4, 5);
  // The rows run in order on one drawing, and `hatches` is the state after the row. The first
  // successful row makes the red fill, the refused row after it leaves that fill red, and the last
  // row recolours it, so the list stays at one entry.
  const struct {
    const wchar_t* fields;
    bool result;
    std::vector<uint32_t> hatches;
  } cases[] = {
      {L"5,255,0", false, {}},  // blue left out: no made-up colour byte
      {L"6,255,0,0", false, {}},
      {L"\"x\",255,0,0", false, {}},
      {L"5,255,0,0", true, {0xFF0000}},
      {L"5,0,\"\",0", false, {0xFF0000}},
      {L"5,\"0\",128,255", true, {0x0080FF}},  // quoted numbers read as numbers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.fields).GetString());
    EXPECT_EQ(Call(L"ModifyColor", c.fields), c.result);
    EXPECT_EQ(HatchColours(), c.hatches);
  }
  // Two successful fills still leave a single item, so recolouring does not append a second
  // handle.
  EXPECT_EQ(XData(mark, L"FillObj").size(), 1u);
}

TEST_F(RegionFunctions, ALayersRegionsAreFilledAndRelabelledAndStayTheirRegions) {
  const QyDbObjectId one = Square(0, 0, 4, 1);
  const QyDbObjectId seven = Square(10, 0, 4, 7);
  const QyDbObjectId other = Square(20, 0, 4, 3);
  // Two of the three marks change layer; `other` stays where it was made and shows whether a layer
  // call reaches too far.
  MoveToLayer(one, L"Zones");
  MoveToLayer(seven, L"Zones");
  EXPECT_TRUE(Call(L"BModifyColor", L"\"Zones\",0,0,255"));
  EXPECT_EQ(HatchColours(), (std::vector<uint32_t>{0x0000FF, 0x0000FF}));
  EXPECT_TRUE(XData(other, L"FillObj").empty());

  // The last field is added to the region's number and the sum follows the prefix and a dash: 1 +
  // 100 gives Z-101 and 7 + 100 gives Z-107.
  EXPECT_TRUE(Call(L"BDimNumber", L"\"Zones\",\"Z\",255,0,0,100"));
  EXPECT_EQ(TextOf(one), CString(L"Z-101"));
  EXPECT_EQ(TextOf(seven), CString(L"Z-107"));
  EXPECT_EQ(Rgb(seven), 0xFF0000u);
  // Relabelling also sets the height to 0.5, while the untouched mark keeps the 0.8 it was made
  // with.
  EXPECT_DOUBLE_EQ(HeightOf(seven), 0.5);
  EXPECT_EQ(TextOf(other), CString(L"3"));
  EXPECT_DOUBLE_EQ(HeightOf(other), 0.8);
  // The text reads Z-107 by now, yet the number found is 7, so relabelling must leave the stored
  // number alone. The middle is measured afresh because the new text has another size.
  ASSERT_TRUE(Call(L"GetNumber", At(Middle(seven)).c_str()));
  EXPECT_EQ(output.AtLong(0), 7);

  // For a single region the given text replaces the label as it stands, with no number added.
  EXPECT_TRUE(Call(L"DimNumber", L"3,\"Room A\",0,255,0"));
  EXPECT_EQ(TextOf(other), CString(L"Room A"));
  EXPECT_EQ(Rgb(other), 0x00FF00u);
  EXPECT_DOUBLE_EQ(HeightOf(other), 0.5);
  EXPECT_EQ(sampleapp::CollectRegionMarks().at(3), other) << "the mark keeps its region";
  // Fields left out change nothing.
  for (const auto& [function, fields] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
           {L"DimNumber", L"3,\"Hall\",0,0"},
           {L"DimNumber", L"3"},
           {L"DimNumber", L"4,\"Hall\",0,0,0"},
           {L"BDimNumber", L"\"Zones\",\"Q\",0,0,0"},
           {L"BModifyColor", L"\"Zones\",9,9"}}) {
    SCOPED_TRACE(CStringA(fields).GetString());
    EXPECT_FALSE(Call(function, fields));
  }
  // Among the refused calls, the one for region 4 has all its fields but names a number not in
  // use; the others lack a field. Label texts and fills must be as they were before the loop.
  EXPECT_EQ(TextOf(other), CString(L"Room A"));
  EXPECT_EQ(TextOf(seven), CString(L"Z-107"));
  EXPECT_EQ(HatchColours(), (std::vector<uint32_t>{0x0000FF, 0x0000FF}));
}

TEST_F(RegionFunctions, TheOutlinesOfALayerComeByAscendingNumberWithoutZ) {
  // The region numbered 2 is made first, so the ascending order expected below cannot come from
  // the order of creation. Its corners at z 9 show that z is dropped.
  const QyDbObjectId two = Mark({{0, 0, 9}, {4, 0, 9}, {4, 2, 9}}, 2);
  const QyDbObjectId one = Mark({{10, 0, 0}, {14, 0, 0}, {14, 3, 0}, {10, 3, 0}}, 1);
  // Its number 0 would sort to the front of the output if the layer were not respected.
  Square(20, 0, 4, 0);  // on another layer
  MoveToLayer(two, L"Zones");
  MoveToLayer(one, L"Zones");
  // The capture has to exist before the call, since the coordinates are also written as debug text
  // during it.
  WinDebugCapture debug;
  ASSERT_TRUE(Call(L"GetCoordInfo", L"Zones"));
  // A region is written as its number, its corner count, then x and y per corner. Region 1 gives
  // 1, 4 and eight reals; region 2 gives 2, 3 and six reals.
  const std::vector<std::pair<int32_t, double>> expected = {
      {1071, 1},  {1071, 4}, {1040, 10}, {1040, 0}, {1040, 14}, {1040, 0},
      {1040, 14}, {1040, 3}, {1040, 10}, {1040, 3}, {1071, 2},  {1071, 3},
      {1040, 0},  {1040, 0}, {1040, 4},  {1040, 0}, {1040, 4},  {1040, 2}};
  EXPECT_EQ(Output(), expected);
  // The debug line leaves out the corner count: the number comes first, then the corners, with a
  // semicolon after each part.
  EXPECT_TRUE(
      debug.Contains("CoordData:1;10.000000,0.000000;14.000000,0.000000;14.000000,3.000000;"
                     "10.000000,3.000000;"))
      << debug.Text();
  EXPECT_TRUE(debug.Contains("CoordData:2;0.000000,0.000000;4.000000,0.000000;4.000000,2.000000;"))
      << debug.Text();
}

TEST_F(RegionFunctions, AnUnknownLayerFindsNothingAndIsNotMade) {
  Square(0, 0, 4, 1);
  for (const wchar_t* call :
       {L"GetCoordInfo", L"BModifyColor", L"BDimNumber", L"ModifyRectColor"}) {
    SCOPED_TRACE(CStringA(call).GetString());
    // The field list is complete for the function being called, so the unknown layer is the one
    // thing wrong with it.
    const std::wstring fields = std::wstring(call) == L"GetCoordInfo" ? L"Nowhere"
                                : std::wstring(call) == L"BDimNumber" ? L"\"Nowhere\",\"N\",1,2,3,4"
                                                                      : L"\"Nowhere\",1,2,3";
    // A layer with nothing to work on counts as success, unlike a missing field, which returns
    // false in the other tests.
    EXPECT_TRUE(Call(call, fields.c_str()));
    EXPECT_EQ(output.GetCount(), 0);
    EXPECT_FALSE(HasLayer(L"Nowhere"));
  }
  EXPECT_TRUE(sampleapp::CollectLayerPolylines(L"Nowhere").empty());
  EXPECT_FALSE(HasLayer(L"Nowhere"));
  EXPECT_TRUE(Of<QyDbHatch>().empty());
  EXPECT_EQ(TextOf(sampleapp::CollectRegionMarks().at(1)), CString(L"1"));
}

TEST_F(RegionFunctions, TheRectanglesOfALayerAreRecolouredAndNothingElse) {
  const std::vector<QyDbObjectId> polylines = Of<QyDbPolyline>();
  // These are the polylines of the fixture's script: two on "Rooms", one of them open with three
  // vertices, and one on "Other". The layer is what selects them, not their shape.
  ASSERT_EQ(polylines.size(), 3u);
  const QyDbObjectId line = Of<QyDbLine>().front();
  const std::set<QyDbObjectId> rooms = sampleapp::CollectLayerPolylines(L"Rooms");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_TRUE(Call(L"ModifyRectColor", L"\"Rooms\",0,0,255"));
  // The polyline on "Other" must still have no true colour, which Rgb reports as 0xFF000000.
  for (const QyDbObjectId& id : polylines)
    EXPECT_EQ(Rgb(id), rooms.count(id) != 0 ? 0x0000FFu : 0xFF000000u);
  EXPECT_EQ(Rgb(line), 0xFF000000u) << "a line is no rectangle";
  EXPECT_FALSE(Call(L"ModifyRectColor", L"\"Rooms\",0,255"));
  for (const QyDbObjectId& id : rooms) EXPECT_EQ(Rgb(id), 0x0000FFu);
}

TEST_F(RegionFunctions, OnlyAFilledRegionFlashesUntilStopped) {
  const QyDbObjectId filled = Square(0, 0, 4, 5);
  const QyDbObjectId bare = Square(10, 0, 4, 6);
  ASSERT_TRUE(Call(L"ModifyColor", L"5,255,0,0"));
  const QyDbObjectId fill = Of<QyDbHatch>().front();
  // The rows build on each other. Region 6 has no fill, so its call succeeds without flashing
  // anything; region 5 flashes with both its hatch and its text, and the two refused rows leave
  // that pair flashing until "5,0" ends it.
  const struct {
    const wchar_t* fields;
    bool result;
    std::set<QyDbObjectId> flashing;
  } cases[] = {
      {L"6,1", true, {}},
      {L"5,1", true, {fill, filled}},
      {L"5", false, {fill, filled}},  // flag left out
      {L"9,0", false, {fill, filled}},
      {L"5,0", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.fields).GetString());
    EXPECT_EQ(Call(L"AAAA", c.fields), c.result);
    EXPECT_EQ(KvDraw::GetAllTwinkleEnt(control), c.flashing);
  }
  (void)bare;
}

TEST_F(RegionFunctions, ZoomingToARegionShowsItsBoxWidenedByFifteenUnits) {
  const QyDbObjectId mark = Square(200, 300, 4, 5);
  ASSERT_TRUE(Call(L"BBBB", L"5"));
  QyDbExtents box;
  {
    QyDbObjectPointer<QyDbEntity> text(mark, QyDb::kForRead);
    ASSERT_EQ(text->getGeomExtents(box), Qycore::eOk);
  }
  // The expected window is the mark text's own box, not the region's outline, with 15 units added
  // on all four sides in x and y.
  const QyGePoint3d low = box.minPoint() - QyGeVector3d(15, 15, 0);
  const QyGePoint3d high = box.maxPoint() + QyGeVector3d(15, 15, 0);
  RECT client{};
  KvDraw::GetKvDrawView(control)->GetClientRect(&client);
  const CPoint a = KvDraw::DocToViewCoord(control, low), b = KvDraw::DocToViewCoord(control, high);
  // The window fills the view on its tighter side and is centred on the other.
  const double width = client.right - client.left, height = client.bottom - client.top;
  // Absolute values, because view y may run against drawing y and the difference then comes out
  // negative.
  const double shownX = std::abs(b.x - a.x), shownY = std::abs(b.y - a.y);
  // The larger of the two ratios belongs to the tighter side. In a view of 800 by 600, a square
  // box would be 600 high and 600 wide, giving ratios of 1.0 and 0.75.
  EXPECT_NEAR(std::max(shownX / width, shownY / height), 1.0, 0.02);
  // The box's middle must fall on the view's middle, within two pixels for rounding.
  EXPECT_NEAR((a.x + b.x) / 2.0, width / 2, 2);
  EXPECT_NEAR((a.y + b.y) / 2.0, height / 2, 2);
  // Neither a number without a region nor an empty argument counts as success.
  EXPECT_FALSE(Call(L"BBBB", L"6"));
  EXPECT_FALSE(Call(L"BBBB", L""));
}

}  // namespace
