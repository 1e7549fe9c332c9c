/*
 * Checks the prompt functions that ask the user for points, numbers, texts and keywords, and the
 * helpers that turn numbers into text or print messages. A prompt test first queues clicks or
 * typed text, then calls the function, which consumes them, and compares the result code and the
 * value written to the caller's variable. Options set by qyedInitGet apply to the next prompt
 * only, and a keyword answer is fetched afterwards with qyedGetInput. The GlobalText tests at the
 * end use no fixture, as they ask nothing at a command line.
 */
#include "cadapi/global/KvGlobalInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "base/core/KvBaseDll.h"
#include "cadapi/editor/CKvGetKeywordJig.h"
#include "cadapi/editor/KvPromptJigFrame.h"
#include "cadapi/editor/tests/PromptTestSupport.h"
#include "platform/win/MessageBox.h"

namespace {

using GlobalInput = PromptTest;
constexpr int kBufferSize = KvPromptJigFrame::kTextBufferSize;

// A caller's buffer of exactly the size the functions promise to stay within.
std::unique_ptr<wchar_t[]> Buffer() {
  // Sized to the limit and no larger, so a longer write would leave the allocation. The question
  // mark lets a test tell an emptied buffer from one that was not written.
  auto buffer = std::make_unique<wchar_t[]>(kBufferSize);
  buffer[0] = L'?';
  buffer[1] = 0;
  return buffer;
}

TEST_F(GlobalInput, APointInATurnedUserSystemComesBackInUserCoordinates) {
  TurnUcs();
  // The expected values are what a quarter turn with its origin at (10, 20) gives: the click is
  // (20, 5) away from there, which reads as (5, -20) along the turned axes. The 9 in z must be
  // overwritten with 0.
  Click(30, 25);
  double point[3] = {0, 0, 9};
  EXPECT_EQ(Kv::qyedGetPoint(nullptr, _T("\n指定点:"), point), 5100);
  EXPECT_NEAR(point[0], 5, 1e-9);
  EXPECT_NEAR(point[1], -20, 1e-9);
  EXPECT_EQ(point[2], 0.0);
}

TEST_F(GlobalInput, RealsAnglesAndCornersFromTheUser) {
  // A real can be shown by two points instead of typed. They lie 3 and 4 apart, so the value is 5,
  // and the output includes the extra request for the second point.
  Click(10, 10);
  Click(13, 14);
  double value = 0;
  EXPECT_EQ(Kv::qyedGetReal(_T("\n长度:"), &value), 5100);
  EXPECT_NEAR(value, 5, 1e-9);
  EXPECT_EQ(Output(), CString(L"\n长度:  指定第二点:"));

  // Typed in degrees but returned in radians.
  Type(L"90");
  EXPECT_EQ(Kv::qyedGetAngle(nullptr, nullptr, &value), 5100);
  EXPECT_DOUBLE_EQ(value, std::numbers::pi / 2);

  Type(L"12.5");
  // Tells the caller whether the distance was typed or picked; it starts as false so that the call
  // has to set it.
  bool typed = false;
  const double base[3] = {1, 1, 0};
  EXPECT_EQ(Kv::qyedGetDist(base, nullptr, &value, nullptr, &typed), 5100);
  EXPECT_EQ(value, 12.5);
  EXPECT_TRUE(typed);

  // Ortho mode is off while the corner is asked for, and back afterwards.
  ASSERT_TRUE(Database().imp()->SysVar().SetSysVar(_T("ORTHOMODE"), 1));
  // The last argument of the corner call, 2, holds the width at twice the height. The click at x =
  // 30 makes the box 10 wide, so it is 5 high and the corner lies at y = 25, not at the clicked
  // 22.
  Click(30, 22);
  const double first[3] = {20, 20, 0};
  double corner[3] = {};
  EXPECT_EQ(Kv::qyedGetCorner(first, nullptr, corner, 2), 5100);
  EXPECT_NEAR(corner[0], 30, 1e-9);
  EXPECT_NEAR(corner[1], 25, 1e-9);
  int ortho = 0;
  ASSERT_TRUE(Database().imp()->SysVar().GetSysVar(_T("ORTHOMODE"), ortho));
  EXPECT_EQ(ortho, 1);
}

TEST_F(GlobalInput, AKeywordIsAnsweredOnceAndEveryPromptResetsTheOptions) {
  auto text = Buffer();
  ASSERT_EQ(Kv::qyedInitGet(1, _T("Yes No")), 5100);
  Type(L"Yes");
  EXPECT_EQ(Kv::qyedGetKword(_T("\n继续? [Yes/No]:"), text.get()), 5100);
  // Keywords are answered in upper case.
  EXPECT_EQ(std::wstring(text.get()), L"YES");
  auto input = Buffer();
  EXPECT_EQ(Kv::qyedGetInput(input.get()), 5100);
  EXPECT_EQ(std::wstring(input.get()), L"YES");
  // Reading the keyword uses it up: a second read still succeeds but gives an empty text.
  EXPECT_EQ(Kv::qyedGetInput(input.get()), 5100);
  EXPECT_EQ(std::wstring(input.get()), L"");

  // The same answer where a number is asked for is a keyword.
  ASSERT_EQ(Kv::qyedInitGet(1, _T("Yes No")), 5100);
  Type(L"yes");
  // The 7 shows that a keyword answer sets the number to 0 instead of leaving the caller's value.
  int32_t number = 7;
  EXPECT_EQ(Kv::qyedGetInt(nullptr, &number), -5005);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(Kv::qyedGetInput(input.get()), 5100);
  EXPECT_EQ(std::wstring(input.get()), L"YES");

  // New options leave no keyword of an earlier answer to read.
  ASSERT_EQ(Kv::qyedInitGet(1, _T("Yes No")), 5100);
  Type(L"No");
  // With a keyword as the answer there is no point to store, and the null output is accepted.
  EXPECT_EQ(Kv::qyedGetPoint(nullptr, nullptr, nullptr), -5005);
  EXPECT_EQ(Kv::qyedInitGet(0, nullptr), 5100);
  EXPECT_EQ(Kv::qyedGetInput(input.get()), 5100);
  EXPECT_EQ(std::wstring(input.get()), L"");
}

TEST_F(GlobalInput, ACallersOwnJigsStatusMapsLikeAPrompts) {
  ASSERT_EQ(Kv::qyedInitGet(0, _T("[左(L)/右(R)]")), 5100);
  CKvQyedInitGet options;
  CKvGetKeywordJig jig;
  // The jig gets the same keyword list as the options, because the status is a place in that list
  // and has to be turned back into a word.
  jig.setKeywordList(options.Options().keywords.GetString());
  struct Case {
    int status;
    int result;
  };
  // Zero is a normal answer, and a positive status picks a keyword: 2 stands for the second, R,
  // while 3 runs past the two-word list and is an error. Negative ones are an empty answer, a
  // cancel and a failure.
  const Case cases[] = {{0, 5100}, {-1, 5000}, {-4, -5002}, {2, -5005}, {3, -5001}, {-6, -5001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(Kv::ProceQyEdJigResult(c.status, &options, &jig), c.result);
  }
  // Stored by the case with status 2; the two failing cases after it must not replace it.
  EXPECT_EQ(doc->GetLastInput(), CString(L"R"));
}

TEST_F(GlobalInput, TheOptionsAreResetAfterEveryPromptWhateverTheAnswer) {
  double value = 0;
  double point[3] = {};
  int32_t number = 0;
  auto text = Buffer();
  const double base[3] = {0, 0, 0};
  struct Case {
    const char* name;
    std::function<void(GlobalInput&)> answer;
    std::function<int()> prompt;
    int result;
  };
  // Each row queues its answer through the fixture passed in and then runs its prompt, which
  // writes to the locals captured by reference. The rows cover answered, cancelled and empty
  // prompts, with results 5100, -5002 and 5000.
  const Case cases[] = {
      {"point", [](GlobalInput& t) { t.Click(1, 1); },
       [&] { return Kv::qyedGetPoint(nullptr, nullptr, point); }, 5100},
      {"point cancelled", [](GlobalInput& t) { t.input->Esc(); },
       [&] { return Kv::qyedGetPoint(base, nullptr, point); }, -5002},
      {"corner", [](GlobalInput& t) { t.Click(5, 5); },
       [&] { return Kv::qyedGetCorner(base, nullptr, point); }, 5100},
      {"distance", [](GlobalInput& t) { t.Type(L"3"); },
       [&] { return Kv::qyedGetDist(nullptr, nullptr, &value); }, 5100},
      {"real cancelled", [](GlobalInput& t) { t.input->Esc(); },
       [&] { return Kv::qyedGetReal(nullptr, &value); }, -5002},
      {"angle", [](GlobalInput& t) { t.Type(L"30"); },
       [&] { return Kv::qyedGetAngle(nullptr, nullptr, &value); }, 5100},
      {"integer", [](GlobalInput& t) { t.Type(L"4"); },
       [&] { return Kv::qyedGetInt(nullptr, &number); }, 5100},
      {"integer, empty", [](GlobalInput& t) { t.Type(L""); },
       [&] { return Kv::qyedGetInt(nullptr, &number); }, 5000},
      {"text", [](GlobalInput& t) { t.Type(L"abc"); },
       [&] { return Kv::qyedGetString(0, nullptr, text.get()); }, 5100},
      {"keyword, empty", [](GlobalInput& t) { t.Type(L""); },
       [&] { return Kv::qyedGetKword(nullptr, text.get()); }, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Kv::qyedInitGet(0x200 | 0x40, _T("Yes No"), 1), 5100);
    // The answer has to be queued before the prompt starts, because the prompt does not return
    // until it has read one.
    c.answer(*this);
    EXPECT_EQ(c.prompt(), c.result);
    ExpectOptionsReset();
    EXPECT_EQ(input->ExhaustedWaits(), 0);
  }
}

TEST_F(GlobalInput, TextsIntoCallersBuffersStopAtTheLimit) {
  // Longer than the buffer, yet a valid keyword. It must be accepted and cut to fit, leaving room
  // for the closing zero.
  const std::wstring longWord(600, L'A');
  ASSERT_EQ(Kv::qyedInitGet(0, (L"B " + longWord).c_str()), 5100);
  Type(longWord.c_str());
  auto text = Buffer();
  EXPECT_EQ(Kv::qyedGetKword(nullptr, text.get()), 5100);
  EXPECT_EQ(std::wstring(text.get()), std::wstring(kBufferSize - 1, L'A'));
  auto input = Buffer();
  EXPECT_EQ(Kv::qyedGetInput(input.get()), 5100);
  EXPECT_EQ(std::wstring(input.get()), std::wstring(kBufferSize - 1, L'A'));

  Type(std::wstring(600, L'字').c_str());
  EXPECT_EQ(Kv::qyedGetString(1, nullptr, text.get()), 5100);
  // Typed text is checked against its own length of 509 characters, not against one worked out
  // from the buffer size.
  EXPECT_EQ(std::wstring(text.get()), std::wstring(509, L'字'));

  // 1e300 has 301 digits before the point.
  auto number = Buffer();
  // In full this would be 301 digits, a point and 400 decimals, 702 characters. The cut falls at
  // the end, so the leading digits stay.
  EXPECT_EQ(Kv::qydbRToS(1e300, 2, 400, number.get(), false), 5100);
  EXPECT_EQ(std::wstring(number.get()).size(), size_t(kBufferSize - 1));
  EXPECT_EQ(std::wstring(number.get()).substr(0, 3), L"100");
  EXPECT_EQ(Kv::qydbRToS(1e300, 2, 400, false).GetLength(), kBufferSize - 1);
  // The huge precision must not carry the text past the buffer, and the minus sign has to stay in
  // front.
  EXPECT_EQ(Kv::qydbAngToS(-1e300, 0, 1000000000, number.get()), 5100);
  EXPECT_EQ(std::wstring(number.get()).size(), size_t(kBufferSize - 1));
  EXPECT_EQ(number[0], L'-');
}

TEST_F(GlobalInput, APromptIsPrintedAsWrittenWhateverPercentSignsItHolds) {
  // A file name in the prompt: its conversions read no arguments.
  Type(L"x");
  auto text = Buffer();
  EXPECT_EQ(Kv::qyedGetString(0, _T("\n保存到 D:/图%s%n%d%ls%%.dwg? "), text.get()), 5100);
  // Only the doubled percent sign changes and becomes a single one; the other conversions are
  // printed as they stand.
  EXPECT_EQ(Output(), CString(L"\n保存到 D:/图%s%n%d%ls%.dwg? "));
  doc->GetCmdFace()->ClearOutput();
  Click(1, 1);
  double point[3] = {};
  EXPECT_EQ(Kv::qyedGetPoint(nullptr, _T("%s%s%s%s"), point), 5100);
  EXPECT_EQ(Output(), CString(L"%s%s%s%s"));

  // A caller's own format takes its arguments; plain prompts go out unchanged.
  doc->GetCmdFace()->ClearOutput();
  EXPECT_EQ(Kv::qyutPrintf(_T("\n找到 %d 个, %s"), 3, _T("好")), 5100);
  // Unlike the prompt of an input function, this text keeps even its doubled percent sign.
  EXPECT_EQ(Kv::qyutPrompt(_T(" 100%% %s")), 5100);
  EXPECT_EQ(Output(), CString(L"\n找到 3 个, 好 100%% %s"));
}

TEST_F(GlobalInput, WithoutADocumentNothingIsAsked) {
  Kv::SetActiveDoc(nullptr);
  double point[3] = {};
  const double base[3] = {};
  auto text = Buffer();
  // The codes differ by function: -5001 here and for the corner, -5002 for a point or a keyword.
  // Printing reports 5100 although it has nowhere to print.
  EXPECT_EQ(Kv::qyedInitGet(1, nullptr), -5001);
  EXPECT_EQ(Kv::qyedGetInput(text.get()), -5001);
  EXPECT_EQ(std::wstring(text.get()), L"");
  EXPECT_EQ(Kv::qyedGetPoint(nullptr, _T("p"), point), -5002);
  EXPECT_EQ(Kv::qyedGetKword(_T("k"), text.get()), -5002);
  EXPECT_EQ(Kv::qyedGetCorner(base, nullptr, point), -5001);
  EXPECT_EQ(Kv::qyutPrintf(_T("%d"), 1), 5100);
  EXPECT_EQ(input->ExhaustedWaits(), 0);
  // The document is put back before its output is read; the empty text shows that none of the
  // calls above printed to it.
  Kv::SetActiveDoc(doc);
  EXPECT_TRUE(Output().IsEmpty());
}

TEST(GlobalText, NumbersAndAnglesAsText) {
  struct Case {
    double value;
    int precision;
    bool trim;
    const wchar_t* text;
  };
  // A negative precision means three decimals. Trimming removes trailing zeros only after the
  // point, so 100 stays 100 and 12.000 becomes 12. The value -0.25 is an exact tie and rounds to
  // the even digit, -0.2.
  const Case cases[] = {
      {2.5, 3, true, L"2.5"},     {2.5, -1, false, L"2.500"}, {100.0, 0, true, L"100"},
      {12.5, 3, true, L"12.5"},   {12.0, 3, true, L"12"},     {100.0, 2, true, L"100"},
      {-0.25, 1, false, L"-0.2"}, {0.0, 2, true, L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SCOPED_TRACE(c.precision);
    auto text = Buffer();
    EXPECT_EQ(Kv::qydbRToS(c.value, 2, c.precision, text.get(), c.trim), 5100);
    EXPECT_EQ(std::wstring(text.get()), c.text);
    EXPECT_EQ(Kv::qydbRToS(c.value, 2, c.precision, c.trim), CString(c.text));
  }
  auto text = Buffer();
  // In mode 0 the angle is written in radians, without conversion to degrees.
  EXPECT_EQ(Kv::qydbAngToS(1.5707963, 0, 2, text.get()), 5100);
  EXPECT_EQ(std::wstring(text.get()), L"1.57");
  EXPECT_EQ(Kv::qydbAngToS(2.0, 0, -5), CString(L"2.000"));
}

TEST(GlobalText, PolarPointDistanceAndAngle) {
  const double p[3] = {1, 1, 5};
  double out[3] = {};
  // Moves 2 along the angle within the XY plane and keeps the base point's height, so (1, 1, 5)
  // goes to (3, 1, 5).
  Kv::qyutPolar(p, 0, 2, out);
  EXPECT_DOUBLE_EQ(out[0], 3);
  EXPECT_DOUBLE_EQ(out[1], 1);
  EXPECT_DOUBLE_EQ(out[2], 5);
  Kv::qyutPolar(p, std::numbers::pi / 2, 2, out);
  // The cosine of the rounded pi / 2 is not exactly 0, so x needs a tolerance.
  EXPECT_NEAR(out[0], 1, 1e-15);
  EXPECT_DOUBLE_EQ(out[1], 3);
  const double a[3] = {0, 0, 0}, below[3] = {0, -1, 0}, far[3] = {2, 3, 6};
  // Angles run from 0 up to a full turn, so straight down is 3π/2 and not -π/2. Height plays no
  // part in them, and two equal points give 0.
  EXPECT_DOUBLE_EQ(Kv::qyutAngle(a, below), 3 * std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(Kv::qyutAngle(QyGePoint3d(0, 0, 0), QyGePoint3d(-1, 0, 9)), std::numbers::pi);
  EXPECT_DOUBLE_EQ(Kv::qyutAngle(a, a), 0);
  // The distance does include height: the root of 4 + 9 + 36 is 7.
  EXPECT_DOUBLE_EQ(Kv::qyutDistance(a, far), 7);
  EXPECT_DOUBLE_EQ(Kv::qyutDistance(QyGePoint3d(1, 1, 1), QyGePoint3d(1, 1, 1)), 0);
}

TEST(GlobalText, AnAlertShowsABoxExceptInServerMode) {
  WinMessageBoxScript script;
  script.Answer(IDOK);
  EXPECT_EQ(Kv::qyedAlert(_T("图纸已保存")), 1);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "图纸已保存");
  // The mode is global and has to be switched back, or later tests would get no boxes. The call
  // returns 1 either way, so only the unchanged count shows that nothing appeared.
  Kv::setServerMode(true);
  EXPECT_EQ(Kv::qyedAlert(_T("x")), 1);
  Kv::setServerMode(false);
  EXPECT_EQ(script.Shown().size(), 1u);
}

}  // namespace
