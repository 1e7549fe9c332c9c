/*
 * Checks the distance prompt, which takes a number or measures between points, and reports which
 * of the two it was. Input is queued before each call. The tests compare the distance, the typed
 * flag, the printed text and the points passed to the caller's callback, and follow the rubber
 * line during a drag.
 */
#include "cadapi/editor/CKvGetDistJig.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/editor/tests/PromptTestSupport.h"

namespace {

using DistPrompt = PromptTest;

TEST_F(DistPrompt, ANumberOrTwoPointsAnswerAndTheCallerLearnsWhichAndTheSecondPoint) {
  struct Case {
    const char* name;
    bool withBase;
    std::function<void(DistPrompt&)> answer;
    double distance;
    bool typed;
    bool secondPointAsked;
    std::vector<double> told;  // x, y of the second point the caller is told
  };
  // The point cases use a 3-4-5 triangle: (10, 10) to (13, 14), and the base (50, 40) to (53, 44),
  // both give 5. A point typed as "53,44" counts as a point and not as a typed number, so the flag
  // stays false and the callback is told.
  const Case cases[] = {
      {"two clicks",
       false,
       [](DistPrompt& t) { t.Click(10, 10), t.Click(13, 14); },
       5,
       false,
       true,
       {13, 14}},
      {"typed", false, [](DistPrompt& t) { t.Type(L"12.5"); }, 12.5, true, false, {}},
      {"click then typed",
       false,
       [](DistPrompt& t) { t.Click(10, 10), t.Type(L"7"); },
       7,
       true,
       true,
       {}},
      {"click from the base",
       true,
       [](DistPrompt& t) { t.Click(53, 44); },
       5,
       false,
       false,
       {53, 44}},
      {"typed point from the base",
       true,
       [](DistPrompt& t) { t.Type(L"53,44"); },
       5,
       false,
       false,
       {53, 44}},
      {"typed from the base", true, [](DistPrompt& t) { t.Type(L"2"); }, 2, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->GetCmdFace()->ClearOutput();
    c.answer(*this);
    RecordingPointDraw draw;
    const double base[3] = {50, 40, 0};
    double distance = -1;
    // Starts as the opposite of the expected value, so the check fails if the prompt does not
    // write the flag.
    bool typed = !c.typed;
    EXPECT_EQ(
        Kv::qyedGetRealImp(c.withBase ? base : nullptr, _T("\n距离:"), &distance, &draw, &typed),
        5100);
    EXPECT_NEAR(distance, c.distance, 1e-9);
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(Output(), CString(c.secondPointAsked ? L"\n距离:  指定第二点:" : L"\n距离:"));
    if (c.told.empty()) {
      EXPECT_TRUE(draw.told.empty());
    } else {
      ASSERT_EQ(draw.told.size(), 1u);
      ExpectXY(draw.told[0], c.told[0], c.told[1]);
    }
    ExpectOptionsReset();
  }
}

TEST_F(DistPrompt, AWrongTextIsAnsweredOnceAndARefusedNumberByItsRule) {
  struct Case {
    int flags;
    const wchar_t* wrong;
    const wchar_t* message;
  };
  // With flags 0 a text that is no number is refused; 2 refuses zero and 4 refuses negative
  // numbers, each with its own message.
  const Case cases[] = {
      {0, L"abc", L"\n 需要点或选项关键字。 \n"},
      {2, L"0", L"\n 值必不能为零。 \n"},
      {4, L"-1", L"\n 值必不能为负。 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    doc->GetCmdFace()->ClearOutput();
    // Set again in each round because one prompt uses the options up.
    ASSERT_EQ(Kv::qyedInitGet(c.flags, nullptr), 5100);
    Type(c.wrong);
    // A valid answer has to follow the refused one, as the prompt goes on until it gets one.
    Type(L"3");
    double distance = 0;
    EXPECT_EQ(Kv::qyedGetRealImp(nullptr, nullptr, &distance, nullptr, nullptr), 5100);
    EXPECT_EQ(distance, 3);
    // The message, then the prompt shown again.
    const CString output = Output();
    // The message must open the output, and the search from position 1 finds no second copy of it.
    EXPECT_EQ(output.Find(c.message), 0);
    EXPECT_EQ(output.Find(c.message, 1), -1);
  }
}

TEST_F(DistPrompt, TheRubberBandAndTheCallersGraphicsFollowTheCursorFromTheBase) {
  KvPromptJigFrame frame;
  CKvGetDistJig jig;
  RecordingPointDraw draw;
  std::vector<Drawn> seen;
  Move(30, 30);
  // Captures the drawing during the drag, with the cursor at (30, 30) and before Esc arrives.
  input->Call([&] { seen.push_back(DrawEntity(jig.entity(), &draw)); });
  input->Esc();
  const double base[3] = {20, 20, 0};
  // Both results start with values a cancelled prompt must overwrite: 1 becomes 0 and true becomes
  // false.
  double distance = 1;
  bool typed = true;
  EXPECT_EQ(jig.GetDist(frame, base, nullptr, &draw, distance, &typed), QyEdJig::kCancel);
  EXPECT_EQ(distance, 0);
  EXPECT_FALSE(typed);
  ASSERT_EQ(seen.size(), 1u);
  // Unlike in the angle prompt, the caller's graphics do not replace the rubber line: both are
  // drawn, and both end at the cursor.
  ASSERT_EQ(seen[0].lines.size(), 1u);
  ExpectXY(seen[0].lines[0].from, 20, 20);
  ExpectXY(seen[0].lines[0].to, 30, 30);
  ASSERT_EQ(seen[0].callbackPoints.size(), 1u);
  ExpectXY(seen[0].callbackPoints[0], 30, 30);
  // Drawing at the cursor is not an answer, so a cancelled prompt tells the caller no second
  // point.
  EXPECT_TRUE(draw.told.empty());
}

}  // namespace
