/*
 * Drives the point prompt with scripted input and checks the returned code, point and rubber band.
 * Clicks, moves and typed text are queued on the fixture first; the prompt called afterwards
 * consumes them, and queued callbacks look at the state in between. The codes expected here are
 * 5100 for a point, 5000 for an empty answer, -5005 for a keyword and -5002 for a cancelled
 * prompt.
 */
#include "cadapi/editor/CKvGetPointJig.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/editor/tests/PromptTestSupport.h"

namespace {

using PointPrompt = PromptTest;

TEST_F(PointPrompt, APointInATurnedUserSystemComesBackInUserCoordinatesWithZZero) {
  TurnUcs();
  struct Case {
    bool world;
    double x, y;
  };
  // The click at world (30, 25) is (5, -20) in the user system.
  const Case cases[] = {{false, 5, -20}, {true, 30, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Click(30, 25);
    const double base[3] = {0, 0, 7};
    // Starting from ones shows that z is really written: it must come back as 0, neither 1 nor the
    // base's 7.
    double out[3] = {1, 1, 1};
    EXPECT_EQ(Kv::qyedGetPointImp(base, _T("\n点:"), out, nullptr, c.world), 5100);
    EXPECT_NEAR(out[0], c.x, 1e-9);
    EXPECT_NEAR(out[1], c.y, 1e-9);
    EXPECT_EQ(out[2], 0.0);
  }
}

TEST_F(PointPrompt, TheRubberBandRunsFromTheBaseToTheCursorWithTheCallersGraphics) {
  TurnUcs();
  KvPromptJigFrame frame;
  CKvGetPointJig jig;
  RecordingPointDraw draw;
  std::vector<Drawn> seen;
  Move(40, 30);
  // Queued between the move and the click, so the entity is drawn while the jig is still following
  // the cursor.
  input->Call([&] { seen.push_back(DrawEntity(jig.entity(), &draw)); });
  Click(40, 30);
  // The user origin is the world's (10, 20).
  const double base[3] = {0, 0, 0};
  QyGePoint3d point;
  ASSERT_EQ(jig.GetPoint(frame, base, _T("\n下一点:"), &draw, true, point), QyEdJig::kNormal);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].lines.size(), 1u);
  ExpectXY(seen[0].lines[0].from, 10, 20);
  ExpectXY(seen[0].lines[0].to, 40, 30);
  ASSERT_EQ(seen[0].callbackPoints.size(), 1u);
  ExpectXY(seen[0].callbackPoints[0], 40, 30);
  EXPECT_EQ(Output(), CString(L"\n下一点:"));
  // The caller's graphics were drawn while the cursor moved, in the view's own drag display.
  EXPECT_FALSE(draw.drawn.empty());
}

TEST_F(PointPrompt, TypedPointsStartFromTheBaseAndKeywordsAreKept) {
  ASSERT_EQ(Kv::qyedInitGet(0, _T("Undo Close")), 5100);
  Type(L"@5,0");
  const double base[3] = {10, 10, 0};
  double out[3] = {};
  EXPECT_EQ(Kv::qyedGetPointImp(base, nullptr, out, nullptr, false), 5100);
  EXPECT_NEAR(out[0], 15, 1e-9);
  EXPECT_NEAR(out[1], 10, 1e-9);
  ExpectOptionsReset();

  // The first prompt used up the options, so the keywords must be set again.
  ASSERT_EQ(Kv::qyedInitGet(0, _T("Undo Close")), 5100);
  Type(L"close");
  EXPECT_EQ(Kv::qyedGetPointImp(nullptr, nullptr, out, nullptr, false), -5005);
  // The typed "close" matches "Close" regardless of case and is kept in upper case.
  EXPECT_EQ(doc->GetLastInput(), CString(L"CLOSE"));
  ExpectOptionsReset();
}

// Space ends the answer as Enter does, its own character left off the line of the next prompt.
TEST_F(PointPrompt, SpaceEndsTheAnswerAsEnterDoesAndLeavesNoBlankOnTheLine) {
  struct Case {
    const wchar_t* typed;
    int result;
    double x, y;
  };
  // An empty answer leaves the zeros in out; "@5,0" is added to the base (10, 10), while "7,8"
  // ignores it.
  const Case cases[] = {{L"", 5000, 0, 0}, {L"@5,0", 5100, 15, 10}, {L"7,8", 5100, 7, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << CString(c.typed) << "\"");
    // The placeholder makes the emptiness check fail if the callback never runs.
    CString lineAfter = _T("unread");
    input->Text(c.typed).Key(VK_SPACE).Call([&] { lineAfter = doc->GetCmdFace()->GetCmdText(); });
    const double base[3] = {10, 10, 0};
    double out[3] = {};
    EXPECT_EQ(Kv::qyedGetPointImp(base, _T("\n点:"), out, nullptr, false), c.result);
    EXPECT_NEAR(out[0], c.x, 1e-9);
    EXPECT_NEAR(out[1], c.y, 1e-9);
    // The next prompt's line is asked for with Enter: it starts empty.
    input->Enter();
    EXPECT_EQ(Kv::qyedGetPointImp(nullptr, _T("\n点:"), out, nullptr, false), 5000);
    EXPECT_TRUE(lineAfter.IsEmpty()) << CString(lineAfter);
  }
}

TEST_F(PointPrompt, ABasePointWithoutADatabaseCancelsAtOnce) {
  doc->SetDatabase(nullptr);
  active.reset();
  const double base[3] = {1, 2, 0};
  double out[3] = {};
  EXPECT_EQ(Kv::qyedGetPointImp(base, _T("\n点:"), out, nullptr, false), -5002);
  // Nothing was queued, so a count of zero shows the prompt returned without waiting for input.
  EXPECT_EQ(input->ExhaustedWaits(), 0);
  // Without a document every prompt is cancelled.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::qyedGetPointImp(nullptr, _T("\n点:"), out, nullptr, false), -5002);
  Kv::SetActiveDoc(doc);
}

}  // namespace
