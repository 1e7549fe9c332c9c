/*
 * Drives the command runner through small registered commands whose bodies each test supplies, and
 * compares one shared log of events with the expected order. Bodies, editor and kernel listeners
 * and the start filter write to file-level state, because plain command functions cannot carry a
 * fixture pointer. SetUp resets that state and registers everything; TearDown takes it away again.
 * The tests cover queued, direct, cancelled, unknown and cross-document requests, and what they
 * leave in history, undo data, output and display.
 */
#include "cadapi/editor/CCmdRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvDisplayCallUp.h"
#include "kernel/display/KvDisplay.h"

namespace {

// What the commands of the fixture do, by name; they are plain functions, so they find their
// work here.
std::map<std::string, std::function<void()>> g_bodies;
// Points at the running fixture's log and is null between tests, so a late notice is dropped
// instead of reaching a destroyed vector.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& what) {
  if (g_log) g_log->push_back(what);
}

std::string Utf8(const TCHAR* text) { return std::string(CStringA(text).GetString()); }

// Each index gives a separate plain function that can be registered as a command. The run is noted
// before the body, so entries a body adds follow its own "run" entry. A name without a body only
// leaves that entry.
template <int N>
void Body() {
  static const char* const kNames[] = {"LINE", "MOVE", "COPY", "ARGS", "ALWAYS", "NOUNDO"};
  Note(std::string("run ") + kNames[N]);
  // Looked up with find so that a command without a body does not add an empty function to the
  // map, which would throw when called.
  auto it = g_bodies.find(kNames[N]);
  if (it != g_bodies.end()) it->second();
}

// Writes the editor's notices into the same log as the command bodies, which makes their relative
// order testable.
struct EditorListener : QyEditorReactor {
  void unknownCommand(const TCHAR* c, QyArray<void*>*) override { Note("unknown " + Utf8(c)); }
  void commandWillStart(const TCHAR* c) override { Note("willStart " + Utf8(c)); }
  void commandEnded(const TCHAR* c) override { Note("ended " + Utf8(c)); }
};

// The kernel's counterpart of the listener above; the different prefixes keep the two sources
// apart in the log.
struct KernelListener : KvSystemEventReactor {
  void StartRunCommand(KvDocBase*, const KvStringA& name, const QyEdCommand*) override {
    Note("kernelStart " + name);
  }
  void EndRunCommand(KvDocBase*, const KvStringA& name, const QyEdCommand*) override {
    Note("kernelEnd " + name);
  }
};

bool g_refuse = false;
std::vector<std::string> g_filtered;
// Records the text before answering, so a refused command is also seen in the list. The second
// parameter is not looked at.
bool Filter(const TCHAR* text, const TCHAR*) {
  g_filtered.push_back(Utf8(text));
  return !g_refuse;
}

// Gives each test its own document and runner on top of the process-wide command stack, editor and
// event manager. What is registered with those shared objects has to be removed in TearDown, or it
// would reach into the next test with pointers to a dead fixture.
class CommandRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    stack = Kv::qyedRegCmds();
    ASSERT_NE(stack, nullptr);
    stack->addCommand(L"RUNTEST", L"LINE", L"直线", 0, &Body<0>);
    stack->addCommand(L"RUNTEST", L"MOVE", L"移动", 0, &Body<1>);
    stack->addCommand(L"RUNTEST", L"COPY", L"复制", 0, &Body<2>);
    stack->addCommand(L"RUNTEST", L"ARGS", L"参数", 0x4000000, &Body<3>);
    stack->addCommand(L"RUNTEST", L"ALWAYS", L"总是", 0x10000000 | 0x4000000, &Body<4>);
    // Set before the listeners are registered, so the first notice already has a place to go.
    g_log = &log;
    g_bodies.clear();
    g_refuse = false;
    g_filtered.clear();
    editor = QyEditorImp::cast(Kv::qyedEditor());
    ASSERT_NE(editor, nullptr);
    editor->addReactor(&editorListener);
    Kv::SystemEventManager().RegisterReactor(&kernelListener);
    doc = new KvDocArx();
    run = doc->GetCmdRunObject();
  }
  void TearDown() override {
    // The document goes first, while the listeners and commands it may still refer to exist. The
    // log pointer is cleared last, so notices sent during the teardown are still written to a
    // living vector.
    delete doc;
    Kv::SystemEventManager().RemoveReactor(&kernelListener);
    editor->removeReactor(&editorListener);
    stack->removeGroup(L"RUNTEST");
    // Aliases and the start filter are global; left in place, they would change how the next
    // test's commands are resolved or called.
    KvQuickCommand::Get().Clear();
    Kv::SetKvStartCommandFunction(nullptr);
    g_bodies.clear();
    g_log = nullptr;
  }
  CString Output() { return doc->GetCmdFace()->GetOutput(); }
  // Builds a one-element argument list. The tests pass it to RunCmd and do not free it themselves,
  // also when the request is unknown, cancelled or empty.
  static resbuf* Args(int32_t value) {
    resbuf* rb = Kv::qyutNewRb(KvRb::kLong);
    rb->resval.rlong = value;
    return rb;
  }

  std::vector<std::string> log;
  QyEdCommandStack* stack = nullptr;
  QyEditorImp* editor = nullptr;
  EditorListener editorListener;
  KernelListener kernelListener;
  KvDocArx* doc = nullptr;
  CCmdRun* run = nullptr;
};

TEST_F(CommandRunner, EventsSurroundTheCommandInTheirOrder) {
  EXPECT_EQ(run->RunCmd(L"line", false, nullptr, false), 1);
  // The kernel's pair encloses the editor's pair, which encloses the call. The notices carry the
  // text as typed, "line", while the body reports the registered command LINE it was resolved to.
  const std::vector<std::string> want = {"kernelStart line", "willStart line", "run LINE",
                                         "ended line", "kernelEnd line"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(Kv::ActiveDoc(), doc);
  EXPECT_FALSE(doc->IsRunningCommand());
  // Nothing is printed after an ordinary command: the command line prompts on its own.
  EXPECT_TRUE(Output().IsEmpty());
}

TEST_F(CommandRunner, RequestsQueuedBehindARunningCommandRunInOrderWithTheirEchoes) {
  g_bodies["LINE"] = [&] {
    EXPECT_EQ(Kv::IsRuningCommand(), 1);
    // The result is 1 although MOVE has only been queued; it starts after this body has returned,
    // which the "line done" entry proves.
    EXPECT_EQ(run->RunCmd(L"MOVE", true, Args(1), false), 1);
    EXPECT_EQ(run->RunCmd(L"COPY", true, nullptr, false), 1);
    Note("line done");
  };
  g_bodies["MOVE"] = [&] { Note("move sees " + std::string(CStringA(Output()).GetString())); };
  run->RunCmd(L"LINE", true, nullptr, false);
  std::vector<std::string> runs;
  for (const std::string& l : log)
    if (l.rfind("run ", 0) == 0 || l == "line done" || l.rfind("move sees", 0) == 0)
      runs.push_back(l);
  // MOVE sees its own echo but not COPY's, so each echo is printed when its request starts and not
  // when it is queued.
  const std::vector<std::string> want = {"run LINE", "line done", "run MOVE",
                                         "move sees LINE\nMOVE\n", "run COPY"};
  EXPECT_EQ(runs, want);
  EXPECT_EQ(Output(), CString(L"LINE\nMOVE\nCOPY\n"));
  EXPECT_EQ(Kv::IsRuningCommand(), 0);
}

TEST_F(CommandRunner, ExitAllCmdCancelsTheCommandAndBothQueuedRequests) {
  g_bodies["LINE"] = [&] {
    run->RunCmd(L"MOVE", false, Args(1), false);
    run->RunCmd(L"COPY", false, Args(2), false);
    // Called from inside LINE, so it has to deal with a command that is still on the stack as well
    // as with two requests that have not begun.
    run->ExitAllCmd();
  };
  run->RunCmd(L"LINE", false, nullptr, false);
  // Both argument lists are freed; the leak checker would say otherwise.
  EXPECT_EQ(Output(), CString(L"LINE *取消*\nMOVE *取消*\nCOPY *取消*\n\n命令:"));
  // The end request must not outlast the commands it was meant for, or the next RunCmd would be
  // cancelled too.
  EXPECT_FALSE(doc->IsMustEndCommand());
  EXPECT_EQ(std::count(log.begin(), log.end(), "run MOVE"), 0);
  // The document takes requests again.
  log.clear();
  run->RunCmd(L"MOVE", false, nullptr, false);
  EXPECT_EQ(std::count(log.begin(), log.end(), "run MOVE"), 1);
}

// Writes down its begin and end notices.
class TempCommand : public CTempMessageCommand {
 public:
  explicit TempCommand(std::vector<std::string>* heard) : m_heard(heard) {}
  void OnBeginCommand() override {
    // The begin notice tells two things apart: "idle" is added only if the command already knows
    // its document and that document runs no command.
    auto* document = dynamic_cast<KvDocArx*>(GetDocument());
    m_heard->push_back(document != nullptr && !document->IsRunningCommand() ? "temp begin idle"
                                                                            : "temp begin");
  }
  void OnEndCommand(bool forced) override {
    m_heard->push_back(forced ? "temp end forced" : "temp end");
  }

 private:
  std::vector<std::string>* m_heard;
};

// A temporary command accepted during a command is parked until that command is over. It then
// stays current without keeping the runner busy, until ExitAllCmd ends it by force.
TEST_F(CommandRunner, ATemporaryCommandHandedOverByACallbackStartsAfterItAndEndsWithAll) {
  CTempMessageCommandManager* temp = Kv::GetDocTempMessageCommandManager(doc);
  g_bodies["LINE"] = [&] {
    // Handed over to the manager and not deleted by the test.
    CTempMessageCommand* command = new TempCommand(&log);
    EXPECT_TRUE(temp->RunCmd(command));
    Note("line done");
    // Accepted but not begun: at this point the manager reports a waiting command and no current
    // one.
    EXPECT_EQ(temp->GetCurrentCmd(), nullptr);
    EXPECT_TRUE(temp->IsWaitingToStart());
  };
  run->RunCmd(L"LINE", false, nullptr, false);
  std::vector<std::string> seen;
  for (const std::string& l : log)
    if (l.rfind("temp", 0) == 0 || l == "line done") seen.push_back(l);
  // It began for the document once the command no longer ran.
  EXPECT_EQ(seen, (std::vector<std::string>{"line done", "temp begin idle"}));
  ASSERT_NE(temp->GetCurrentCmd(), nullptr);
  run->ExitAllCmd();
  EXPECT_EQ(temp->GetCurrentCmd(), nullptr);
  EXPECT_EQ(log.back(), "temp end forced");
}

TEST_F(CommandRunner, AnAliasEchoesItsTargetWhileEverythingElseSeesTheAlias) {
  KvQuickCommand::Get().SetAlias(L"l", L"LINE");
  Kv::SetKvStartCommandFunction(&Filter);
  run->RunCmd(L"L", false, nullptr, false);
  // The request asks for no echo, yet the alias's target is printed, followed by a blank. The
  // typed "L" itself does not appear.
  EXPECT_EQ(Output(), CString(L"LINE \n"));
  EXPECT_EQ(run->GetPrvCmd(), CString(L"L"));
  ASSERT_EQ(run->History().size(), 1u);
  EXPECT_EQ(run->History().front(), CString(L"L"));
  EXPECT_EQ(g_filtered, std::vector<std::string>{"L"});
  // Only the body's entry names LINE. A listener that compares command names therefore has to
  // expect the alias.
  const std::vector<std::string> want = {"kernelStart L", "willStart L", "run LINE", "ended L",
                                         "kernelEnd L"};
  EXPECT_EQ(log, want);
}

TEST_F(CommandRunner, AnUnknownCommandIsHeardThenReportedAndItsArgumentsFreed) {
  run->RunCmd(L"nosuch", false, Args(3), false);
  // The unknown notice is the sole entry: no start or end notices are sent, and the history stays
  // empty. The listener hears the text as typed, while the printed message shows it in capitals.
  EXPECT_EQ(log, std::vector<std::string>{"unknown nosuch"});
  EXPECT_EQ(Output(), CString(L"未知命令\"NOSUCH\"。\n命令:"));
  EXPECT_TRUE(run->History().empty());
}

TEST_F(CommandRunner, EmptyTextPromptsAndARefusingFilterSkipsOnlyTheCall) {
  // An empty request of an idle document does nothing; behind a running command it prompts.
  run->RunCmd(L"", false, Args(1), false);
  EXPECT_TRUE(Output().IsEmpty());
  // The empty request is made from within MOVE because only a busy runner answers it with a
  // prompt.
  g_bodies["MOVE"] = [&] { run->RunCmd(L"", false, Args(1), false); };
  run->RunCmd(L"MOVE", false, nullptr, false);
  EXPECT_EQ(Output(), CString(L"\n命令:"));
  g_bodies.clear();
  Kv::SetKvStartCommandFunction(&Filter);
  g_refuse = true;
  log.clear();
  run->RunCmd(L"LINE", false, nullptr, false);
  // Refusing removes just the "run LINE" entry; start and end notices still come in pairs, so
  // listeners that count them stay balanced.
  const std::vector<std::string> want = {"kernelStart LINE", "willStart LINE", "ended LINE",
                                         "kernelEnd LINE"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(run->History().front(), CString(L"LINE"));
}

TEST_F(CommandRunner, EachCommandLeavesAnUndoBoundaryUnlessItsFlagsSayNot) {
  // Makes a database active for the length of the test, so that the commands have an undo recorder
  // to write to.
  ActiveDatabase active;
  KvUndo* undo = active.database.imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  undo->SetRecordUndo(true);
  // Registered here because only this test needs it; the group removal in TearDown covers it as
  // well.
  stack->addCommand(L"RUNTEST", L"NOUNDO", L"无撤销", 0x1000000, &Body<5>);
  // Collects the names of the boundary units in recorded order and skips other kinds of units, so
  // the comparison does not depend on what else was recorded.
  auto boundaries = [&] {
    std::vector<CString> names;
    for (const KvUndo::stuUdUnit* unit : undo->UndoData()->units())
      if (unit->kind == KvUndo::stuUdUnit::kBoundary) names.push_back(unit->name);
    return names;
  };
  run->RunCmd(L"line", false, nullptr, false);
  run->RunCmd(L"NOUNDO", false, nullptr, false);
  // A refused command still leaves its boundary; the text is kept as it was asked for.
  Kv::SetKvStartCommandFunction(&Filter);
  g_refuse = true;
  run->RunCmd(L"Move", false, nullptr, false);
  // Three commands ran but two boundaries remain: NOUNDO, registered with 0x1000000, leaves none.
  // "line" and "Move" keep the typed spelling.
  const std::vector<CString> want = {L"line", L"Move"};
  EXPECT_EQ(boundaries(), want);
}

TEST_F(CommandRunner, TheCommandWindowIsPutBackAsTheHostHadIt) {
  // Stands in for the host program and remembers the window's state, so a "show" is reflected in
  // the next answer to "shown?".
  struct Host : IKvArx {
    bool IsCommandWindowShown(KvDocBase*) override {
      log.push_back("shown?");
      return shown;
    }
    void ShowCommandWindow(KvDocBase*, bool show) override {
      log.push_back(show ? "show" : "hide");
      shown = show;
    }
    std::vector<std::string> log;
    bool shown = false;
  } host;
  // The host above is a local object, so the saved pointer has to be put back before the test
  // returns.
  IKvArx* savedHost = ArxData::Get().arxCallback;
  ArxData::Get().arxCallback = &host;
  // The command shows the window; afterwards it is hidden again.
  g_bodies["LINE"] = [&] { host.ShowCommandWindow(doc, true); };
  run->RunCmd(L"LINE", false, nullptr, false);
  // Not asked unless the window is shown automatically: only the command's own call.
  EXPECT_EQ(host.log, std::vector<std::string>{"show"});
  host.shown = false;
  ArxData::Get().autoShowCommandWindows = true;
  host.log.clear();
  run->RunCmd(L"LINE", false, nullptr, false);
  // The runner asks first and hears false, the body then shows the window, and the runner hides it
  // to restore that answer.
  const std::vector<std::string> want = {"shown?", "show", "hide"};
  EXPECT_EQ(host.log, want);
  EXPECT_FALSE(host.shown);
  ArxData::Get().autoShowCommandWindows = false;
  ArxData::Get().arxCallback = savedHost;
}

TEST_F(CommandRunner, HistoryKeepsTheOlderSpellingAndFollowsTheFlags) {
  struct Step {
    const wchar_t* text;
    bool echo;
    bool withArgs;
    std::vector<CString> history;  // most recent first
    const wchar_t* printed;
  };
  // The steps build on each other in one history. "line" finds LINE already there and changes
  // nothing; ARGS is left out with and without arguments; ALWAYS is recorded despite its arguments
  // and prints no echo although one is asked for; "move" goes to the front in its typed spelling.
  const Step steps[] = {
      {L"LINE", false, false, {L"LINE"}, L""},
      {L"line", false, false, {L"LINE"}, L""},
      {L"ARGS", false, true, {L"LINE"}, L""},
      {L"ARGS", false, false, {L"LINE"}, L""},
      {L"ALWAYS", true, true, {L"ALWAYS", L"LINE"}, L""},  // echo suppressed
      {L"move", true, false, {L"move", L"ALWAYS", L"LINE"}, L"move\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(CStringA(s.text).GetString());
    // Cleared for each step so that the expected text is that step's output alone.
    doc->GetCmdFace()->ClearOutput();
    run->RunCmd(s.text, s.echo, s.withArgs ? Args(1) : nullptr, false);
    EXPECT_EQ(std::vector<CString>(run->History().begin(), run->History().end()), s.history);
    EXPECT_EQ(Output(), CString(s.printed));
  }
  // The previous command is kept in capitals, unlike the history entry "move".
  EXPECT_EQ(run->GetPrvCmd(), CString(L"MOVE"));
}

TEST_F(CommandRunner, BrowsingTheHistoryWraps) {
  // With no browsing under way there is no position to step down from, so the key is refused.
  EXPECT_FALSE(run->MoveDownKey());
  for (const wchar_t* c : {L"LINE", L"MOVE", L"COPY"}) run->RunCmd(c, false, nullptr, false);
  std::vector<int> positions;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(run->MoveUpKey());
    positions.push_back(run->HistoryPosition());
  }
  // The history is COPY, MOVE, LINE, most recent first. The first step up lands on 0, the next two
  // reach 2, and the fourth wraps to 0. Stepping down from 0 wraps the other way, to 2, which is
  // LINE.
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(run->GetListCommad(), CString(L"COPY"));
  EXPECT_TRUE(run->MoveDownKey());
  EXPECT_EQ(run->HistoryPosition(), 2);
  EXPECT_EQ(run->GetListCommad(), CString(L"LINE"));
  // A new command ends browsing.
  run->RunCmd(L"MOVE", false, nullptr, false);
  EXPECT_FALSE(run->MoveDownKey());
}

TEST_F(CommandRunner, ADirectRequestRunsAtOnceEvenInsideACommand) {
  int32_t seen = 0;
  // Reads the arguments where a command finds them, on the command stack; -1 would mean that none
  // had been set for the call.
  g_bodies["MOVE"] = [&] {
    resbuf* args = stack->imp()->functionArgs;
    seen = args ? args->resval.rlong : -1;
  };
  g_bodies["LINE"] = [&] { EXPECT_EQ(run->RunCmd(L"move", false, Args(42), true), 1); };
  run->RunCmd(L"LINE", false, nullptr, false);
  EXPECT_EQ(seen, 42);
  // The arguments are only in place during the direct call; a pointer left here would reach the
  // next command.
  EXPECT_EQ(stack->imp()->functionArgs, nullptr);
  EXPECT_EQ(run->History().size(), 1u);  // the direct call is not recorded
  EXPECT_EQ(std::count(log.begin(), log.end(), "willStart move"), 0);
  // A direct request reports an unknown name through its result, 0, instead of 1.
  EXPECT_EQ(run->RunCmd(L"nosuch", false, Args(1), true), 0);
}

TEST_F(CommandRunner, ARequestForAnotherDocumentWaitsUntilTheRunningOneEnds) {
  KvDocArx other;
  g_bodies["LINE"] = [&] {
    // The request goes to the other document's runner, yet it has to wait for this document's
    // command, so waiting is not a matter of one runner's own queue.
    EXPECT_EQ(other.GetCmdRunObject()->RunCmd(L"COPY", false, Args(5), false), 1);
    // The running document was told to end its commands.
    EXPECT_TRUE(doc->IsMustEndCommand());
  };
  run->RunCmd(L"LINE", false, nullptr, false);
  EXPECT_EQ(std::count(log.begin(), log.end(), "run COPY"), 1);
  EXPECT_EQ(Kv::ActiveDoc(), &other);
  // LINE is reported as cancelled although its body returned normally, because the end request was
  // pending when it finished.
  EXPECT_EQ(Output(), CString(L"LINE *取消*\n\n命令:"));
}

}  // namespace

// The view is painted again once a command that changed the display's units has ended, from
// wherever the command came (here the runner alone, without the view's cycles); a command that
// changed nothing leaves the picture as it is, and a direct call inside a running command
// leaves the painting to that command's end.
namespace {
// Counts paint requests instead of painting, so a test can tell one repaint from several.
struct PaintCounter : KvSystemEventCallUpDisplayReactor {
  void CallUpDisplayFun(void*, bool, bool) override { ++paints; }
  int paints = 0;
};
}  // namespace

TEST_F(CommandRunner, AViewWhoseUnitsTheCommandChangedIsPaintedOnceItEnds) {
  void* display = nullptr;
  ASSERT_TRUE(ShowDrawingWindow(*doc, display, 200, 100));
  PaintCounter counter;
  Kv::SystemEventCallUpDisplayFunManager().RegisterReactor(&counter);
  // Starts from valid buffers; otherwise the first case could be painted for a reason other than
  // its command.
  KvDisplay::ValidateAllBufer(display);
  g_bodies["MOVE"] = [&] { KvDisplay::InvalidateAllBufer(display); };
  struct Case {
    const wchar_t* text;
    bool direct;
    int paints;
  };
  // MOVE invalidates the buffers and gives one paint, queued or direct, when no command surrounds
  // it. COPY changes nothing and gives none. LINE gives one in total, although the MOVE inside it
  // does the invalidating.
  for (const Case& c : {Case{L"MOVE", false, 1}, Case{L"COPY", false, 0}, Case{L"MOVE", true, 1},
                        Case{L"LINE", false, 1}}) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    counter.paints = 0;
    // LINE calls MOVE directly: only LINE's end paints.
    g_bodies["LINE"] = [&] {
      EXPECT_EQ(run->RunCmd(L"MOVE", false, nullptr, true), 1);
      EXPECT_EQ(counter.paints, 0);
    };
    EXPECT_EQ(run->RunCmd(c.text, false, nullptr, c.direct), 1);
    EXPECT_EQ(counter.paints, c.paints);
    // Painting has to leave the buffers valid, or the next case would begin with a repaint already
    // due.
    EXPECT_FALSE(KvDisplay::IsAllBuferInvalid(display));
  }
  // The counter lives on this function's stack and must be unregistered before it goes.
  Kv::SystemEventCallUpDisplayFunManager().RemoveReactor(&counter);
}
