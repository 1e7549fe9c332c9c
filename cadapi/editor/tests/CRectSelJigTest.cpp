/*
 * Drives the rectangle preview at two levels. The first two tests feed points straight into the
 * entity and look at its corners and at the lines it draws; the others run a whole GetCorner
 * prompt against queued cursor moves, clicks and typed text. The flag m_placingFirst decides which
 * corner SetPoint writes, so the entity tests place the first corner before they clear it.
 */
#include "cadapi/editor/CRectSelJig.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/tests/PromptTestSupport.h"

namespace {

using CornerPrompt = PromptTest;

// The ratio is width over height. With 2, a cursor 10 right and 2 up keeps the width of 10 and
// makes the height 10 / 2 = 5, so y is 55; 2 right and 10 up keeps the height and makes the width
// 10 * 2 = 20, so x is 120.
TEST(CornerRectangle, ARatioHoldsTheSideTheCursorMovedLessAlong) {
  struct Case {
    double ratio;
    double px, py;
    double x, y;
  };
  // From the first corner (100, 50).
  const Case cases[] = {
      {2, 110, 52, 110, 55},       // wider than high: the height follows
      {2, 90, 48, 90, 45},         // to the lower left
      {2, 102, 60, 120, 60},       // higher than wide: the width follows
      {2, 98, 40, 80, 40},         //
      {0.5, 110, 52, 110, 70},     //
      {0.0005, 110, 52, 110, 52},  // almost no ratio: free
      {0, 93, 51, 93, 51},         //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    SCOPED_TRACE(c.px);
    CRectSelEnt rectangle;
    rectangle.SetPoint(QyGePoint3d(100, 50, 0));
    rectangle.m_placingFirst = false;
    rectangle.m_ratio = c.ratio;
    // No case expects (0, 0), so a SetPoint that left the second corner alone would fail.
    rectangle.m_secondCorner = QyGePoint3d(0, 0, 3);
    rectangle.SetPoint(QyGePoint3d(c.px, c.py, 0));
    ExpectXY(rectangle.m_firstCorner, 100, 50);
    ExpectXY(rectangle.m_secondCorner, c.x, c.y);
  }
}

// The strokes of the cross reach 5 units from the corner on both axes. The edges start at the
// upper left whichever corner came first: here the first corner, (10, 20), is the lower right one.
TEST(CornerRectangle, ACrossMarksTheFirstCornerThenTheEdgesGoTopRightBottomLeft) {
  CRectSelEnt rectangle;
  rectangle.SetPoint(QyGePoint3d(10, 20, 4));
  Drawn cross = DrawEntity(&rectangle);
  ASSERT_EQ(cross.lines.size(), 2u);
  ExpectXY(cross.lines[0].from, 5, 25);
  ExpectXY(cross.lines[0].to, 15, 15);
  ExpectXY(cross.lines[1].from, 15, 25);
  ExpectXY(cross.lines[1].to, 5, 15);
  rectangle.m_placingFirst = false;
  rectangle.SetPoint(QyGePoint3d(4, 30, 0));
  const Drawn edges = DrawEntity(&rectangle);
  ASSERT_EQ(edges.lines.size(), 4u);
  const double expected[4][4] = {
      {4, 30, 10, 30}, {10, 30, 10, 20}, {10, 20, 4, 20}, {4, 20, 4, 30}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectXY(edges.lines[i].from, expected[i][0], expected[i][1]);
    ExpectXY(edges.lines[i].to, expected[i][2], expected[i][3]);
    // The first corner was given z 4; that height does not reach the edges.
    EXPECT_EQ(edges.lines[i].from.z, 0);
  }
}

TEST_F(CornerPrompt, TheSecondCornerComesBackInTheUserSystem) {
  // The user x axis runs along world y and the user y axis along world -x, so the world offset
  // (10, 5) from the origin reads (5, -10).
  TurnUcs();
  // User (0, 0) is world (10, 20); a ratio of -2 is 2. The cursor goes 10 right and 2 up in
  // the world; the height follows to 5.
  std::vector<Drawn> seen;
  CRectSelJig jig;
  Move(20, 22);
  // GetCorner runs the queued input in order, so this samples the preview after the move and
  // before the click ends the prompt.
  input->Call([&] { seen.push_back(DrawEntity(jig.entity())); });
  Click(20, 22);
  QyGePoint3d second;
  // The null prompt text brings up the default one checked below.
  EXPECT_EQ(jig.GetCorner(QyGePoint3d(0, 0, 0), second, nullptr, -2), QyEdJig::kNormal);
  // World (20, 25) is user (5, -10).
  ExpectXY(second, 5, -10);
  EXPECT_EQ(Output(), CString(L"\n 输入矩形第二点:"));
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].lines.size(), 4u);
  // The preview stays in world coordinates; just the returned corner is converted.
  ExpectXY(seen[0].lines[0].from, 10, 25);
  ExpectXY(seen[0].lines[0].to, 20, 25);
  ExpectOptionsReset();
}

TEST_F(CornerPrompt, AKeywordIsKeptAsTheInputString) {
  // The keywords have to be set before GetCorner, which uses them up: the options are back to
  // their defaults afterwards.
  ASSERT_EQ(Kv::qyedInitGet(0, _T("[窗口(W)/全部(A)]")), 5100);
  Type(L"a");
  CRectSelJig jig;
  QyGePoint3d second;
  EXPECT_EQ(jig.GetCorner(QyGePoint3d(0, 0, 0), second, _T("\n另一角点:"), 0), 2);
  // The typed lower-case letter is stored as the keyword's upper-case one.
  EXPECT_EQ(doc->GetLastInput(), CString(L"A"));
  EXPECT_EQ(Output(), CString(L"\n另一角点:"));
  ExpectOptionsReset();
}

}  // namespace
