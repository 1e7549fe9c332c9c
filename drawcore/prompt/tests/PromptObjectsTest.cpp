// The prompt objects asked once with typed input on the command line of an active document:
// what go answers for a value, an empty input, a keyword and Esc, and what they read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/prompt/KplDbgUiPrAngleDef.h"
#include "drawcore/prompt/KplDbgUiPrDistDef.h"
#include "drawcore/prompt/KplDbgUiPrKeyWordDef.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "kernel/core/KvKernel.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every test gets its own document with a 400 by 300 view, made the active one. Ask is the common
// path: it prepares the typed input, runs one prompt and returns the status of go, while the test
// reads the value from the prompt afterwards.
class PromptObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    doc = std::make_unique<KvDocArx>();
    ASSERT_EQ(doc->CreateView(RECT{0, 0, 400, 300}, nullptr, 1), 1);
    Kv::SetActiveDoc(doc.get());
    ASSERT_TRUE(doc->ViewData()->setViewSize(400, 300));
    bool recomputed = false;
    ASSERT_TRUE(doc->ViewData()->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(400, 300, 0), recomputed));
  }
  void TearDown() override {
    // The active document is cleared before the object is destroyed, so that the global setting
    // does not outlive it.
    Kv::SetActiveDoc(nullptr);
    doc.reset();
    // Messages the test left in the queue are drained, so that the next test does not start with
    // them.
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // Asks the object with the typed text (then Enter), or Esc when the text is "<esc>".
  int Ask(KplDbgUiPrBase& prompt, const std::wstring& typed) {
    // The input has to be prepared before go, whose return value is already the answer. The
    // injector is a local that lives until go has returned.
    InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    input.SetExhaustedHandler([](const char*) {});
    if (typed == L"<esc>")
      input.Esc();
    else
      input.Text(typed).Enter();
    return prompt.go();
  }

  std::unique_ptr<KvDocArx> doc;
};

TEST_F(PromptObjects, ADistanceOfKindThreeTakesAPositiveValueOrTheDefault) {
  struct Case {
    const wchar_t* typed;
    int status;
    double value;
  };
  // A refused zero or negative value asks again; Esc then ends the prompt.
  for (const Case& c : {Case{L"2.5", 1, 2.5}, Case{L"", 1, 7.0}, Case{L"<esc>", 0, 0.0}}) {
    // A new prompt for each case keeps an earlier answer from passing for the default; 7.0 is what
    // the empty input must give.
    KplDbgUiPrDistDef prompt(_T("\n 高度:"), _T(""), 3, 7.0);
    EXPECT_EQ(Ask(prompt, c.typed), c.status) << c.typed;
    if (c.status == 1) {
      EXPECT_DOUBLE_EQ(prompt.value(), c.value) << c.typed;
    }
  }
  KplDbgUiPrDistDef refused(_T("\n 高度:"), _T(""), 3, 7.0);
  InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  // One call of go uses up all three entries: 0 and -1 are refused and asked again, then 4 is
  // taken.
  input.Text(L"0").Enter().Text(L"-1").Enter().Text(L"4").Enter();
  EXPECT_EQ(refused.go(), 1);
  EXPECT_DOUBLE_EQ(refused.value(), 4.0);
}

TEST_F(PromptObjects, AnAngleComesInRadiansFromDegreesOrTheDefault) {
  struct Case {
    const wchar_t* typed;
    int status;
    double value;
  };
  // Typed text is in degrees, so 90 gives kPi / 2, but the default is already in radians: an empty
  // input gives 0.25 unconverted.
  for (const Case& c : {Case{L"90", 1, kPi / 2}, Case{L"-45", 1, -kPi / 4}, Case{L"", 1, 0.25},
                        Case{L"<esc>", 0, 0}}) {
    KplDbgUiPrAngleDef prompt(_T("\n 旋转角度:"), _T(""), 0, 0.25, _T("0.25"));
    prompt.setBasePt(QyGePoint3d(10, 10, 0));
    EXPECT_EQ(Ask(prompt, c.typed), c.status) << c.typed;
    if (c.status == 1) {
      // The input may bring the angle back into one turn.
      const double turn = 2 * kPi;
      // The difference is compared modulo a full turn: if -45 comes back as 7/4 kPi, the
      // difference to -kPi / 4 is one turn and the remainder is 0.
      EXPECT_NEAR(std::remainder(prompt.value() - c.value, turn), 0.0, 1e-9) << c.typed;
    }
  }
}

TEST_F(PromptObjects, AKeyWordIsTakenTypedOrByDefault) {
  struct Case {
    const wchar_t* typed;
    int status;
    const TCHAR* picked;
  };
  for (const Case& c :
       {Case{L"Y", 1, _T("Y")}, Case{L"", 1, _T("N")}, Case{L"<esc>", 0, nullptr}}) {
    KplDbgUiPrKeyWordDef prompt(_T("\n 删除源对象? [是(Y)/否(N)]:"), _T("Y N"), _T("N"), nullptr);
    EXPECT_EQ(Ask(prompt, c.typed), c.status) << c.typed;
    // Both keywords are asked for each time, so a prompt that reports the wrong one as well fails;
    // after Esc neither may be picked.
    EXPECT_EQ(prompt.isKeyWordPicked(_T("Y")), c.picked != nullptr && CString(c.picked) == _T("Y"));
    EXPECT_EQ(prompt.isKeyWordPicked(_T("N")), c.picked != nullptr && CString(c.picked) == _T("N"));
  }
}

TEST_F(PromptObjects, APointComesTypedAndAnEmptyInputOrEscBringsNone) {
  KplDbgUiPrPoint point(_T("\n 指定基点:"));
  ASSERT_EQ(Ask(point, L"3,4"), 1);
  EXPECT_NEAR(point.value().x, 3.0, 1e-12);
  EXPECT_NEAR(point.value().y, 4.0, 1e-12);
  KplDbgUiPrPoint empty(_T("\n 指定基点:"));
  // Only success is ruled out here; which other status an empty input gives is left open.
  EXPECT_NE(Ask(empty, L""), 1);
  KplDbgUiPrPoint cancelled(_T("\n 指定基点:"));
  EXPECT_EQ(Ask(cancelled, L"<esc>"), 0);
}

TEST_F(PromptObjects, APointAskedFromABasePointTakesARelativeInputFromIt) {
  KplDbgUiPrPoint point(_T("在图形中拾取点"), nullptr, QyGePoint3d(10, 10, 0));
  // The offset is added to the base point: 10 + 2 is 12 and 10 + 3 is 13.
  ASSERT_EQ(Ask(point, L"@2,3"), 1);
  EXPECT_NEAR(point.value().x, 12.0, 1e-12);
  EXPECT_NEAR(point.value().y, 13.0, 1e-12);
}

}  // namespace
