/*
 * Checks what a drag returns and reports for typed, clicked, touched and scripted input, and what
 * it asks of its host. A test queues its input first and then calls drag(), which runs the jig's
 * sampler until a result ends it; the sampler's acquire call stores the value in a variable of the
 * test. Refused input leaves a message on the command line and the drag reads on, so such a test
 * must also queue something that ends it. The document, the scripted input and the host pointer
 * are shared beyond a single jig, so tests put back what they change.
 */
#include "cadapi/editor/QyEdJig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/InputInjector.h"

namespace {

// A jig whose sampler is whatever the test says, dragging a line (or nothing).
class TestJig : public QyEdJig {
 public:
  DragStatus sampler() override {
    ++samples;
    return step ? step(*this) : kNoChange;
  }
  bool update() override {
    ++updates;
    return true;
  }
  // Without an entity the drag has nothing to move and ends before the first sample. The cast is
  // needed because the method is const but hands out a pointer that can be written through.
  QyDbEntity* entity() const override {
    return withEntity ? const_cast<QyDbLine*>(&line) : nullptr;
  }

  std::function<DragStatus(TestJig&)> step;
  bool withEntity = true;
  int samples = 0;
  int updates = 0;
  QyDbLine line;
};

class Jig : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    doc = new KvDocArx();
    // View pixels are drawing units: the document shows nothing.
    ASSERT_TRUE(CreateViewWithoutDisplay(*doc, 100, 80));
    Kv::SetActiveDoc(doc);
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  void TearDown() override {
    delete input;
    delete doc;
    // The script lives in a manager shared by the whole process; one left over would feed the
    // first drag of the next test.
    CCmdRunManager::Get().ClearScriptedInput();
  }
  // Types the text on the command line and presses Enter.
  void Type(const wchar_t* text) { input->Text(text).Enter(); }
  CString Output() { return doc->GetCmdFace()->GetOutput(); }

  KvDocArx* doc = nullptr;
  InputInjector* input = nullptr;
};

TEST_F(Jig, KeywordsOfTheBracketFormAreTypedInFullInAnyCase) {
  TestJig jig;
  jig.setKeywordList(L"[Undo(U)/Exit(X)]");
  // The keyword is the text in parentheses, and the text before it is only for display. Keywords
  // are numbered from 1, so 0 and 3 lie outside a list of two and give an empty string, while the
  // pairs of GetKeyWordToString count from 0.
  EXPECT_EQ(jig.getInputKeyword(1), CString(L"U"));
  EXPECT_EQ(jig.getInputKeyword(2), CString(L"X"));
  EXPECT_TRUE(jig.getInputKeyword(0).IsEmpty());
  EXPECT_TRUE(jig.getInputKeyword(3).IsEmpty());
  ASSERT_EQ(jig.GetKeyWordToString().size(), 2u);
  EXPECT_EQ(jig.GetKeyWordToString()[1].second, CString(L"Exit"));
  jig.step = [](TestJig& j) { return j.acquireKeyword(); };
  struct Case {
    const wchar_t* typed;
    // The keyword number drag() returns; -100 marks a text that must be refused.
    int want;
  };
  // "Exit" is the display text, not a keyword: refused, and the drag goes on to the next line.
  const Case cases[] = {{L"U", 1}, {L"X", 2}, {L" x ", 2}, {L"Exit", -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.typed).GetString());
    doc->GetCmdFace()->ClearOutput();
    Type(c.typed);
    if (c.want == -100) {
      // Ends the drag that refused the line before it; without it no keyword would be left to
      // read.
      Type(L"u");
      EXPECT_EQ(jig.drag(), 1);
      EXPECT_EQ(Output(), CString(L"\n 需要输入关键字。 \n"));
    } else {
      EXPECT_EQ(jig.drag(), c.want);
    }
  }
  // An entry without parentheses takes no number, so Width becomes keyword 1.
  jig.setKeywordList(L"[Exit/Width(W)]");
  EXPECT_EQ(jig.getInputKeyword(1), CString(L"W"));
  // The double blank adds no empty keyword: Left is 1, Right 2 and Center 3, kept in capitals. The
  // last "left" repeats the first in another case and gets no number 4.
  jig.setKeywordList(L"Left  Right Center left");
  EXPECT_EQ(jig.getInputKeyword(3), CString(L"CENTER"));
  EXPECT_TRUE(jig.getInputKeyword(4).IsEmpty());  // a repeat keeps its first number
}

TEST_F(Jig, NumbersStringsAndAnglesFromTheCommandLine) {
  TestJig jig;
  int integer = 0;
  jig.step = [&](TestJig& j) { return j.acquireInt(integer); };
  // The fraction is cut off, not rounded: 7.9 gives 7.
  Type(L"7.9");
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(integer, 7);

  double angle = 0;
  jig.step = [&](TestJig& j) { return j.acquireAngle(angle); };
  // Angles are typed in degrees and delivered in radians.
  Type(L"90");
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_DOUBLE_EQ(angle, std::numbers::pi / 2);

  wchar_t buffer[512];
  jig.step = [&](TestJig& j) { return j.acquireString(buffer); };
  // A text too long for the buffer is cut: 600 characters come back as 509, which with the
  // terminator fit the 512 places.
  Type(std::wstring(600, L'字').c_str());
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(std::wstring(buffer), std::wstring(509, L'字'));
}

TEST_F(Jig, RefusedNumbersNameTheRuleAndTheDragGoesOn) {
  TestJig jig;
  int value = 0;
  jig.step = [&](TestJig& j) { return j.acquireInt(value); };
  struct Case {
    int controls;
    const wchar_t* typed;
    const wchar_t* message;
  };
  // Bit 0x40 refuses negative numbers and 0x20 refuses zero. With both set, 0x60, either fault
  // gets the same combined message. With neither, an empty line is still refused because null
  // input has not been allowed.
  const Case cases[] = {
      {0x60, L"0", L"\n 值必须为正 且非零。 \n"}, {0x60, L"-3", L"\n 值必须为正 且非零。 \n"},
      {0x40, L"-3", L"\n 值必不能为负。 \n"},     {0x20, L"0", L"\n 值必不能为零。 \n"},
      {0, L"", L"\n 需要整数或选项关键字。 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.typed).GetString());
    jig.setUserInputControls(c.controls);
    doc->GetCmdFace()->ClearOutput();
    Type(c.typed);
    // The valid number that ends the drag. It prints nothing, so the output must equal the one
    // refusal message.
    Type(L"4");
    EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(Output(), CString(c.message));
  }
  // With this bit an Enter alone ends the drag with kNull instead of the refusal in the last row
  // above.
  jig.setUserInputControls(0x2);
  input->Enter();
  EXPECT_EQ(jig.drag(), QyEdJig::kNull);
}

TEST_F(Jig, TypedPointsAreAbsoluteRelativeOrADistanceAlongTheLastMove) {
  TestJig jig;
  QyGePoint3d point;
  jig.step = [&](TestJig& j) { return j.acquirePoint(point); };
  // Right after the command started neither "@" nor a single number is a point.
  Type(L"@10,0");
  Type(L"5");
  Type(L"3<45");
  Type(L"10,10");
  // The first three lines, 3<45 among them, are refused with one message each, and 10,10 ends the
  // drag.
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(
      Output(),
      CString(L"\n 需要点或选项关键字。 \n\n 需要点或选项关键字。 \n\n 需要点或选项关键字。 \n"));
  EXPECT_EQ(point.x, 10);
  EXPECT_EQ(point.y, 10);
  QyGePoint3d last;
  // An accepted point becomes the document's last point, the base for relative input: @10,0 below
  // goes from (10, 10) to (20, 10).
  ASSERT_TRUE(doc->GetLastPoint(last));
  EXPECT_EQ(doc->GetPointStatus() & 0x1, 0);

  Type(L"@10,0");
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(point.x, 20);
  EXPECT_EQ(point.y, 10);

  // The cursor moves to the right of the last point; then 5 goes 5 that way.
  input->Move(100, 10);
  // The cursor at (100, 10) lies level with the last point (20, 10), so the direction is purely
  // along x. Only the direction counts, not the 80 units to the cursor: 20 + 5 gives 25.
  Type(L"5");
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_DOUBLE_EQ(point.x, 25);
  EXPECT_DOUBLE_EQ(point.y, 10);
  Type(L"3,4,5");
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(point.z, 5);
}

TEST_F(Jig, ClicksMovesAndTouchesReachTheSampler) {
  TestJig jig;
  QyGePoint3d point;
  QyEdJig::UserInputEventType type = QyEdJig::kNone;
  std::vector<int> types;
  jig.step = [&](TestJig& j) {
    const QyEdJig::DragStatus s = j.acquirePoint(point, &type, 0);
    types.push_back(type);
    return s;
  };
  input->Move(3, 4).LClick(5, 6);
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  // One sample for the move, type 1, and one for the click, type 2.
  EXPECT_EQ(types, (std::vector<int>{1, 2}));
  EXPECT_EQ(point.x, 5);
  EXPECT_GE(jig.updates, 2);

  // With mouse and touch both on, a first touch makes the mouse buttons of this jig ignored.
  types.clear();
  input->Touch({{7, 8, TOUCHEVENTF_DOWN}}).LClick(1, 1).Esc();
  jig.imp()->Cycle()->SetUseTouch(true);
  EXPECT_EQ(jig.imp()->drag(false, true, true, false), QyEdJig::kCancel);
  EXPECT_EQ(types, (std::vector<int>{13, 0}));  // the touch down, then the Esc
  EXPECT_EQ(jig.getExitStatus(), 1);
}

TEST_F(Jig, TheDragShowsTheSpecialCursorOfItsTypeAndFollowsTheSampler) {
  struct Case {
    int type;
    int kind;
  };
  void* display = doc->DisplayHandle();
  for (const Case& c :
       {Case{-1, 4}, Case{7, 3}, Case{8, 2}, Case{13, 5}, Case{0, 1}, Case{99, 1}}) {
    SCOPED_TRACE(c.type);
    // A new jig for each row, because the sampler changes the cursor type of the one it runs in.
    TestJig jig;
    EXPECT_EQ(jig.specialCursorType(), -1);
    jig.setSpecialCursorType(c.type);
    std::vector<int> seen;
    QyGePoint3d point;
    jig.step = [&](TestJig& j) {
      // Noted before the type is changed, so the first sample sees the shape the drag began with
      // and the second, for the click, sees kind 2 from type 8. A type left at -1 begins with kind
      // 4, while 0 and the unknown 99 both begin with kind 1.
      seen.push_back(KvSpecialCursor::GetKind(display));
      // The sampler turns the cursor into the pick box for the samples after this one.
      j.setSpecialCursorType(8);
      return j.acquirePoint(point);
    };
    input->Move(3, 4).LClick(5, 6);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    EXPECT_EQ(seen, (std::vector<int>{c.kind, 2}));
    // The shape goes with the drag.
    EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
  }
}

TEST_F(Jig, WithoutAnEntityTheDragGivesNullAndWithoutADocumentItCancels) {
  TestJig jig;
  jig.withEntity = false;
  EXPECT_EQ(jig.drag(), QyEdJig::kNull);
  EXPECT_EQ(jig.samples, 0);
  // The early return must leave no message cycle behind.
  EXPECT_EQ(Kv::MessageCycleManager()->Depth(), 0);
  // The fixture still holds the document, so TearDown deletes it as usual.
  Kv::SetActiveDoc(nullptr);
  jig.withEntity = true;
  EXPECT_EQ(jig.drag(), QyEdJig::kCancel);
  EXPECT_EQ(QyEdJig::s_pCurrentJig, nullptr);
}

TEST_F(Jig, ScriptedItemsFeedTheDragAndANonPointCancelsIt) {
  TestJig jig;
  QyGePoint3d point;
  jig.step = [&](TestJig& j) { return j.acquirePoint(point); };
  resbuf* name = Kv::qyutNewRb(KvRb::kString);
  Kv::qyutNewString(L"LINE", &name->resval.rstring);
  resbuf* p = Kv::qyutNewRb(KvRb::kPoint3d);
  p->resval.rpoint[0] = 1;
  p->resval.rpoint[1] = 2;
  resbuf* text = Kv::qyutNewRb(KvRb::kString);
  Kv::qyutNewString(L"oops", &text->resval.rstring);
  name->rbnext = p;
  p->rbnext = text;
  // The list starts with the command's name, so the second argument points past it to the first
  // item a drag is to read.
  CCmdRunManager::Get().SetScriptedInput(name, p);
  // No user input is needed for the first drag.
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(point.y, 2);
  // The next item is a text where a point is wanted: the drag cancels and the rest of the script
  // is dropped.
  EXPECT_EQ(jig.drag(), QyEdJig::kCancel);
  EXPECT_EQ(CCmdRunManager::Get().ScriptedInput(), nullptr);
  // Nothing was queued in the injector, so a drag that had turned to the user would have been
  // counted here.
  EXPECT_EQ(input->ExhaustedWaits(), 0);
}

resbuf* PointItem(double x, double y) {
  resbuf* p = Kv::qyutNewRb(KvRb::kPoint3d);
  p->resval.rpoint[0] = x;
  p->resval.rpoint[1] = y;
  return p;
}

resbuf* TextItem(const wchar_t* text) {
  resbuf* t = Kv::qyutNewRb(KvRb::kString);
  Kv::qyutNewString(text, &t->resval.rstring);
  return t;
}

// A registered command is a plain function without arguments, so it reports through these
// pointers. They point to locals of the test and must be set before the command runs and cleared
// before the test ends.
std::vector<int>* g_statuses = nullptr;
std::vector<double>* g_xs = nullptr;

// A command that drags twice for a point.
void TwoPoints() {
  TestJig jig;
  QyGePoint3d point;
  jig.step = [&](TestJig& j) { return j.acquirePoint(point); };
  for (int i = 0; i < 2; ++i) {
    const int status = jig.drag();
    g_statuses->push_back(status);
    if (status == QyEdJig::kNormal) g_xs->push_back(point.x);
    // A cancel stops the command, so a cancelled first drag leaves a single status.
    if (status == QyEdJig::kCancel) return;
  }
}

TEST_F(Jig, ACommandRunByListReadsTheRestOfTheListInItsDrags) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  stack->addCommand(L"JIGTEST", L"TWOPOINTS", L"两点", 0, &TwoPoints);
  std::vector<int> statuses;
  std::vector<double> xs;
  g_statuses = &statuses;
  g_xs = &xs;
  // The name is found in any case: it was registered in capitals.
  resbuf* list = TextItem(L"twopoints");
  list->rbnext = PointItem(1, 2);
  list->rbnext->rbnext = PointItem(3, 4);
  // The result tells that the command was run, not how its drags ended: it is 5100 again below,
  // where the drag is cancelled. A list that does not begin with a name, or no list, gives 5014.
  EXPECT_EQ(Kv::qyedCommand(list), 5100);
  EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
  EXPECT_EQ(xs, (std::vector<double>{1, 3}));
  EXPECT_EQ(input->ExhaustedWaits(), 0);  // nobody waited for the user

  // A text where a point is wanted cancels the drag and drops the script.
  statuses.clear();
  list = TextItem(L"TWOPOINTS");
  list->rbnext = TextItem(L"5,5");
  // Must stay unread: the text before it cancels the first drag, and the command returns.
  list->rbnext->rbnext = PointItem(3, 4);
  EXPECT_EQ(Kv::qyedCommand(list), 5100);
  EXPECT_EQ(statuses, (std::vector<int>{QyEdJig::kCancel}));
  EXPECT_EQ(CCmdRunManager::Get().ScriptedInput(), nullptr);

  // A new command forgets the previous command's point: a relative point is refused now.
  doc->SetPointStatus(0);
  statuses.clear();
  xs.clear();
  // The list holds only the name, so the drags turn to the typed lines. The first @1,1 is refused,
  // 8,8 ends the first drag, and the second @1,1 then counts from it, giving x = 9.
  list = TextItem(L"TWOPOINTS");
  input->Text(L"@1,1").Enter().Text(L"8,8").Enter().Text(L"@1,1").Enter();
  EXPECT_EQ(Kv::qyedCommand(list), 5100);
  EXPECT_EQ(xs, (std::vector<double>{8, 9}));
  EXPECT_NE(doc->GetCmdFace()->GetOutput().Find(L"需要点或选项关键字"), -1);

  EXPECT_EQ(Kv::qyedCommand(PointItem(0, 0)), 5014);
  EXPECT_EQ(Kv::qyedCommand(nullptr), 5014);
  // The command stack outlives the test, so the command is taken out again.
  stack->removeGroup(L"JIGTEST");
  g_statuses = nullptr;
  g_xs = nullptr;
}

// A host that notes the calls a drag makes on it.
class DragHost : public IKvArx {
 public:
  // The drag must pass its document and both menu objects; a null among them shows in the log as a
  // different entry.
  void SetPopMenuCommandHandlers(KvDocBase* document, IKvPopMenuBarCustom* a,
                                 IKvRightKeyOsmodeSetPopMenu* b) override {
    log.push_back(document && a && b ? "handlers" : "handlers missing");
  }
  int ClearPopMenuCommandHandlers(KvDocBase*) override {
    log.push_back("clear handlers");
    return 0;
  }
  bool IsLeftButtonPan(KvDocBase*) override {
    log.push_back("pan?");
    return pan;
  }
  bool ReleaseCursor(KvDocBase*) override {
    log.push_back("release cursor");
    return true;
  }
  HCURSOR SetCursor(KvDocBase*, HCURSOR cursor) override {
    log.push_back(cursor ? "set cursor" : "default cursor");
    return nullptr;
  }
  void ShowCommandWindow(KvDocBase*, bool show) override {
    log.push_back(show ? "show command window" : "hide command window");
  }
  std::vector<std::string> log;
  // The answer to IsLeftButtonPan, chosen by the test for each row.
  bool pan = false;
};

TEST_F(Jig, TheDragHandsItsMenusAndTheCursorToTheHostAndTakesThemBack) {
  DragHost host;
  // The host is a local of this test but the pointer to it is global, so the old one is saved here
  // and put back at the end. The checks in the loop are EXPECTs, which do not return early, so a
  // failure still reaches that restore.
  IKvArx* savedHost = ArxData::Get().arxCallback;
  const bool savedAutoShow = ArxData::Get().autoShowCommandWindows;
  ArxData::Get().arxCallback = &host;
  struct Row {
    bool pan;
    bool autoShow;
    std::vector<std::string> log;
  };
  // The order counts as much as the calls. Without panning the host is asked once, and its cursor
  // is left alone. With panning the drag releases the cursor at the start, asks again at the end
  // and sets the default cursor before the menu handlers are cleared.
  const Row rows[] = {
      {false, false, {"handlers", "pan?", "clear handlers"}},
      {true,
       true,
       {"handlers", "pan?", "release cursor", "show command window", "pan?", "default cursor",
        "clear handlers"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pan);
    host.log.clear();
    host.pan = row.pan;
    ArxData::Get().autoShowCommandWindows = row.autoShow;
    TestJig jig;
    QyGePoint3d point;
    jig.step = [&](TestJig& j) { return j.acquirePoint(point); };
    input->LClick(5, 6);
    EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
    EXPECT_EQ(host.log, row.log);
  }
  ArxData::Get().arxCallback = savedHost;
  ArxData::Get().autoShowCommandWindows = savedAutoShow;
}

}  // namespace
