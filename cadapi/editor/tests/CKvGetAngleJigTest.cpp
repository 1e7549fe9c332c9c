/*
 * Checks the angle prompt with typed values and with points, both through the global function and
 * directly on the jig. Each test queues its input first, since the prompt consumes it when called.
 * Besides the angle, the tests look at the printed prompts, the graphics drawn during the drag and
 * what the caller's callback is told.
 */
#include "cadapi/editor/CKvGetAngleJig.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/editor/tests/PromptTestSupport.h"

namespace {

using AnglePrompt = PromptTest;

TEST_F(AnglePrompt, TypedDegreesOrTheDirectionOfTwoPointsCounterClockwise) {
  struct Case {
    const char* name;
    bool withBase;
    std::function<void(AnglePrompt&)> answer;
    double angle;
    bool secondPointAsked;
  };
  // Typed values are only converted to radians, so -90 stays negative, whereas directions between
  // points come out counter-clockwise from the x axis: straight down is 270 degrees, not -90. The
  // clicks (10, 10) and (0, 20) give the direction (-10, 10), which is 135 degrees.
  const Case cases[] = {
      {"typed", false, [](AnglePrompt& t) { t.Type(L"90"); }, std::numbers::pi / 2, false},
      {"typed from the base", true, [](AnglePrompt& t) { t.Type(L"-90"); }, -std::numbers::pi / 2,
       false},
      {"straight below the base", true, [](AnglePrompt& t) { t.Click(50, 20); },
       3 * std::numbers::pi / 2, false},
      {"two clicks", false, [](AnglePrompt& t) { t.Click(10, 10), t.Click(0, 20); },
       3 * std::numbers::pi / 4, true},
      {"a click, then typed", false, [](AnglePrompt& t) { t.Click(10, 10), t.Type(L"45"); },
       std::numbers::pi / 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->GetCmdFace()->ClearOutput();
    c.answer(*this);
    const double base[3] = {50, 40, 0};
    // No case expects -1, so a prompt that left the result unwritten would fail.
    double angle = -1;
    EXPECT_EQ(Kv::qyedGetAngleImp(c.withBase ? base : nullptr, _T("\n角度:"), &angle, nullptr),
              5100);
    EXPECT_NEAR(angle, c.angle, 1e-12);
    EXPECT_EQ(Output(), CString(c.secondPointAsked ? L"\n角度:  指定第二点:" : L"\n角度:"));
    ExpectOptionsReset();
  }
}

TEST_F(AnglePrompt, WithTheCallersGraphicsNoRubberLineIsDrawn) {
  struct Case {
    bool withCallback;
    size_t lines;
    size_t callbackPoints;
  };
  // The two kinds of graphics exclude each other: a callback gets the cursor point and replaces
  // the line from the base.
  const Case cases[] = {{true, 0, 1}, {false, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withCallback);
    KvPromptJigFrame frame;
    CKvGetAngleJig jig;
    RecordingPointDraw draw;
    std::vector<Drawn> seen;
    Move(30, 50);
    // Drawn while the prompt is still waiting, after the move and before Esc ends it.
    input->Call([&] { seen.push_back(DrawEntity(jig.entity(), &draw)); });
    input->Esc();
    const double base[3] = {20, 40, 0};
    double angle = 1;
    EXPECT_EQ(jig.GetAngle(frame, base, nullptr, c.withCallback ? &draw : nullptr, angle),
              QyEdJig::kCancel);
    // Cancelling sets the angle to 0 rather than keeping the caller's starting value.
    EXPECT_EQ(angle, 0);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].lines.size(), c.lines);
    ASSERT_EQ(seen[0].callbackPoints.size(), c.callbackPoints);
    if (c.lines == 1) {
      ExpectXY(seen[0].lines[0].from, 20, 40);
      ExpectXY(seen[0].lines[0].to, 30, 50);
    } else {
      ExpectXY(seen[0].callbackPoints[0], 30, 50);
    }
  }
}

TEST_F(AnglePrompt, ACursorAnswerTellsTheCallerTheSecondPoint) {
  // The second point, typed here, is what the caller hears of.
  RecordingPointDraw draw;
  Click(10, 10);
  Type(L"10,0");
  double angle = 0;
  EXPECT_EQ(Kv::qyedGetAngleImp(nullptr, nullptr, &angle, &draw), 5100);
  // From (10, 10) to (10, 0) is straight down, 270 degrees. The callback hears of the second point
  // once and of the first not at all.
  EXPECT_NEAR(angle, 3 * std::numbers::pi / 2, 1e-9);
  ASSERT_EQ(draw.told.size(), 1u);
  ExpectXY(draw.told[0], 10, 0);
  // A typed angle tells nothing.
  draw.told.clear();
  Type(L"30");
  EXPECT_EQ(Kv::qyedGetAngleImp(nullptr, nullptr, &angle, &draw), 5100);
  EXPECT_TRUE(draw.told.empty());
}

}  // namespace
