// The prompt classes of the plug-ins asked in a drawing: the answer of go for a value, an empty
// input, a keyword and Esc for every class, the entity filter, the string prompt's spaces, what
// a caller's drawing object sees last, and the snap switched off for a while.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/editor/KvDynamicInput.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/prompt/KplDbgTmpDisableSnap.h"
#include "drawcore/prompt/KplDbgUiPrAngleDef.h"
#include "drawcore/prompt/KplDbgUiPrDistDef.h"
#include "drawcore/prompt/KplDbgUiPrEntity.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "drawcore/prompt/KplDbgUiPrString.h"
#include "drawcore/prompt/tests/PromptDrawing.h"

namespace {

// Notes every point it is asked to draw at.
class RecordingDraw : public QyEdGetPointWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw*, const QyGePoint3d& point) override {
    points.push_back(point);
    return true;
  }
  // Kept in call order, so back() is the point of the last draw.
  std::vector<QyGePoint3d> points;
};

// The tests queue their input with Answer first and call go afterwards, so the script has
// something to play while go waits.
class PromptClasses : public PromptDrawing {
 protected:
  int OsMode() {
    resbuf value{};
    // Without this check a failed read would pass for mode 0, the content of the cleared buffer.
    EXPECT_EQ(CKvSysVar::qyedGetVar(_T("OSMODE"), &value, database.get()), 5100);
    return value.resval.rlong;
  }
};

TEST_F(PromptClasses, EveryClassAnswersValueEmptyKeyWordOrCancel) {
  using Make = std::function<std::unique_ptr<KplDbgUiPrBase>()>;
  // Factories rather than finished prompts: each row of the table gets a new object, so no keyword
  // or value is left over from the row before.
  const Make point = [] {
    return std::make_unique<KplDbgUiPrPoint>(_T("\n指定点[删除(D)]:"), _T("D"));
  };
  const Make based = [] {
    return std::make_unique<KplDbgUiPrPoint>(_T("\n下一点[放弃(U)]:"), _T("U"),
                                             QyGePoint3d(10, 10, 0));
  };
  // Kind 3 refuses both zero and negative distances; the 12.5 typed below passes.
  const Make distance = [] {
    return std::make_unique<KplDbgUiPrDist>(_T("\n半径[直径(D)]:"), _T("D"), 3,
                                            QyGePoint3d(0, 0, 0));
  };
  // The only factory here with a default: its empty input takes the angle 0 and answers 1, where
  // the distance's empty input answers 2.
  const Make angle = [] {
    return std::make_unique<KplDbgUiPrAngleDef>(_T("\n角度[D]:"), _T("D"), 0);
  };
  const Make entity = [] {
    return std::make_unique<KplDbgUiPrEntity>(_T("\n选择对象[D]:"), _T("D"));
  };
  struct Case {
    const char* name;
    const Make* make;
    const wchar_t* answer;
    int status;
  };
  // The lower-case "d" is matched against the keyword "D", which also covers the comparison
  // without case. The entity click at (40, 40) lies on the line from (20, 40) to (60, 40).
  const Case cases[] = {
      {"point typed", &point, L"3,4", 1},
      {"point clicked", &point, L"<click 100 120>", 1},
      {"point empty", &point, L"", 2},
      {"point keyword", &point, L"d", 3},
      {"point cancelled", &point, L"<esc>", 0},
      {"based point clicked", &based, L"<click 50 60>", 1},
      {"based point keyword", &based, L"U", 3},
      {"distance typed", &distance, L"12.5", 1},
      {"distance empty", &distance, L"", 2},
      {"distance keyword", &distance, L"D", 3},
      {"distance cancelled", &distance, L"<esc>", 0},
      {"angle typed", &angle, L"30", 1},
      {"angle empty", &angle, L"", 1},
      {"angle keyword", &angle, L"D", 3},
      {"angle cancelled", &angle, L"<esc>", 0},
      {"entity picked", &entity, L"<click 40 40>", 1},
      {"entity empty", &entity, L"", 2},
      {"entity keyword", &entity, L"D", 3},
      {"entity cancelled", &entity, L"<esc>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KplDbgUiPrBase> prompt = (*c.make)();
    Answer(c.answer);
    EXPECT_EQ(prompt->go(), c.status);
    // The whole keyword list can stand for the keyword because each prompt here has exactly one; a
    // list such as "Y N" would not match a pick.
    EXPECT_EQ(prompt->isKeyWordPicked(prompt->keyWords()), c.status == 3);
  }
}

TEST_F(PromptClasses, ValuesComeInUserCoordinatesAndRadians) {
  KplDbgUiPrPoint point(_T("\n指定点:"), nullptr);
  // Drawing point (100, 120) is clicked at view pixel (100, 300 - 120 = 180), so a value left in
  // pixels would fail on y.
  Answer(L"<click 100 120>");
  ASSERT_EQ(point.go(), 1);
  EXPECT_NEAR(point.value().x, 100, 1e-9);
  EXPECT_NEAR(point.value().y, 120, 1e-9);

  // The empty answer has to come back as 1 with the default 5, not as 2.
  KplDbgUiPrDistDef distance(_T("\n距离:"), nullptr, 3, QyGePoint3d(0, 0, 0), 5.0);
  Answer(L"");
  ASSERT_EQ(distance.go(), 1);
  EXPECT_DOUBLE_EQ(distance.value(), 5.0);

  KplDbgUiPrAngleDef angle(_T("\n角度:"), nullptr, 0);
  // 90 typed in degrees is expected as pi / 2, about 1.5708.
  Answer(L"90");
  ASSERT_EQ(angle.go(), 1);
  EXPECT_NEAR(angle.value(), 3.14159265358979323846 / 2, 1e-9);
}

TEST_F(PromptClasses, TheFilterRefusesOtherTypesAndThePickAsksAgain) {
  resbuf* filter = Kv::qyutBuildList(5020, _T("LINE"), 0);
  ASSERT_NE(filter, nullptr);
  KplDbgUiPrEntity prompt(_T("\n选择直线:"), nullptr);
  prompt.setFilter(filter);
  // The prompt works on its own copy, so the caller's list can be released before go.
  Kv::qyutRelRb(filter);
  // The circle's rim, then empty paper, then the line.
  Answer(L"<click 210 150>");
  Answer(L"<click 300 250>");
  Answer(L"<click 40 40>");
  // A single go uses up all three clicks: the first two are refused inside its loop and only the
  // third returns.
  ASSERT_EQ(prompt.go(), 1);
  EXPECT_EQ(prompt.objectId(), line);

  KplDbgUiPrEntity any(_T("\n选择对象:"), nullptr);
  // The circle's centre x 200 plus its radius 10 gives 210, so this click meets the rim. It is the
  // click refused above, taken now because no filter is set.
  Answer(L"<click 210 150>");
  ASSERT_EQ(any.go(), 1);
  EXPECT_EQ(any.objectId(), circle);
}

TEST_F(PromptClasses, AStringKeepsItsSpacesWhenAsked) {
  struct Case {
    bool spaces;
    const TCHAR* defaultText;
    const wchar_t* typed;
    int status;
    const TCHAR* value;
  };
  // The first row has a space inside the text, which must not end the input. The last two differ
  // only in the default: without one an empty input answers 2 and leaves the value empty, with one
  // it answers 1.
  const Case cases[] = {
      {true, nullptr, L"东 立面", 1, _T("东 立面")},
      {false, nullptr, L"A1", 1, _T("A1")},
      {true, nullptr, L"", 2, _T("")},
      {true, _T("默认"), L"", 1, _T("默认")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.spaces << " " << c.status);
    KplDbgUiPrString prompt(_T("\n输入文字:"), c.spaces, c.defaultText);
    Answer(c.typed);
    EXPECT_EQ(prompt.go(), c.status);
    // Wrapped in CString so that the texts are compared and not the pointers.
    EXPECT_EQ(CString(prompt.value()), CString(c.value));
  }
  KplDbgUiPrString cancelled(_T("\n输入文字:"), true, nullptr);
  Answer(L"<esc>");
  EXPECT_EQ(cancelled.go(), 0);
}

TEST_F(PromptClasses, TheCallersDrawingSeesTheClickedPointLast) {
  struct Case {
    const char* name;
    // The steps are stored as functions because they must be queued only when their own row runs;
    // queued while the table is built, they would all land in the first prompt.
    std::function<void()> steps;
    QyGePoint3d answer;
  };
  const Case cases[] = {
      {"moved then clicked elsewhere",
       [this] {
         // The cursor last rests at (80, 90) but the click falls on (150, 160), so the drawing has
         // to be called once more for the clicked point.
         input->Move(Px(30), Py(30)).Move(Px(80), Py(90));
         Answer(L"<click 150 160>");
       },
       QyGePoint3d(150, 160, 0)},
      {"clicked where it rested",
       [this] {
         input->Move(Px(70), Py(70));
         Answer(L"<click 70 70>");
       },
       QyGePoint3d(70, 70, 0)},
      {"typed", [this] { Answer(L"12,34"); }, QyGePoint3d(12, 34, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the prompt, which keeps only a pointer to it, so it outlives the prompt.
    RecordingDraw draw;
    KplDbgUiPrPoint prompt(_T("\n指定点:"), nullptr, QyGePoint3d(0, 0, 0));
    prompt.setUserDraw(&draw);
    c.steps();
    ASSERT_EQ(prompt.go(), 1);
    ASSERT_FALSE(draw.points.empty());
    EXPECT_NEAR(draw.points.back().x, c.answer.x, 1e-9);
    EXPECT_NEAR(draw.points.back().y, c.answer.y, 1e-9);
    EXPECT_NEAR(prompt.value().x, c.answer.x, 1e-9);
  }
}

TEST_F(PromptClasses, TheDynamicInputTypeChoosesWhatShowsBesideTheCursor) {
  enum Shown { kNothing, kCoordinates, kDistance };
  auto shownDuring = [this](int type) {
    KplDbgUiPrPoint prompt(_T("\n插入点:"), nullptr, QyGePoint3d(10, 10, 0));
    // A negative type stands for a prompt whose type was never set.
    if (type >= 0) prompt.setDynamicInputType(type);
    Shown shown = kNothing;
    // The check runs as a step of the script, between the move and the click, because the jig has
    // to be looked at while go is still waiting.
    input->Move(Px(60), Py(60)).Call([&shown] {
      KvDynamicInput* dynamic = QyEdJig::s_pCurrentJig != nullptr
                                    ? QyEdJig::s_pCurrentJig->imp()->DynamicInput()
                                    : nullptr;
      // With no jig or no dynamic input the pointer is null, both casts give null and shown stays
      // kNothing.
      if (dynamic_cast<KvDynamicInputXYCoord*>(dynamic) != nullptr) shown = kCoordinates;
      if (dynamic_cast<KvDynamicInputDistance*>(dynamic) != nullptr) shown = kDistance;
    });
    Answer(L"<click 60 60>");
    EXPECT_EQ(prompt.go(), 1);
    return shown;
  };
  // Without a type a prompt from a base point shows the distance and angle from it.
  EXPECT_EQ(shownDuring(-1), kDistance);
  // Type 2 wins over the base point, which alone would bring up the distance.
  EXPECT_EQ(shownDuring(2), kCoordinates);
  EXPECT_EQ(shownDuring(4), kDistance);
}

TEST_F(PromptClasses, SnapIsSuspendedForTheLifetimeAndTheModesComeBack) {
  // 0 has no modes, 37 has some, and 37 | 0x4000 = 16421 is already suspended: there the bit must
  // survive the end of the object, so restoring cannot simply clear it.
  for (int mode : {0, 37, 37 | 0x4000}) {
    SCOPED_TRACE(mode);
    database->imp()->SysVar().SetOSmode(mode);
    {
      // The inner block ends the object's life before the restored mode is read.
      KplDbgTmpDisableSnap off;
      EXPECT_EQ(OsMode(), mode | 0x4000);
    }
    EXPECT_EQ(OsMode(), mode);
  }
  // Without an active drawing it leaves everything alone.
  Kv::SetActiveDoc(nullptr);
  database->imp()->SysVar().SetOSmode(5);
  { KplDbgTmpDisableSnap off; }
  // A write by the constructor would have to show here as 5 + 16384 = 16389 only inside the block,
  // so this checks the mode after the object has gone; OsMode names the database itself and needs
  // no active document.
  EXPECT_EQ(OsMode(), 5);
}

}  // namespace
