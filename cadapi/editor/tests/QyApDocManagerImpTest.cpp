#include "cadapi/editor/QyApDocManagerImp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/Module.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#endif

namespace {

// Notes what it hears, tagged with its name.
struct NotingReactor : QyApDocManagerReactor {
  NotingReactor(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
  void documentCreated(QyApDocument* d) override { Note("created", d); }
  void documentToBeDestroyed(QyApDocument* d) override { Note("going", d); }
  void documentDestroyed(const TCHAR* fileName) override {
    log->push_back(name + " destroyed " + std::string(CStringA(fileName).GetString()));
  }
  void Note(const char* what, QyApDocument* d) {
    log->push_back(name + " " + what + (d != nullptr ? " doc" : " null"));
  }
  std::vector<std::string>* log;
  std::string name;
};

TEST(DocumentManager, ReactorsHearOnceEachInOrderOfRegistration) {
  QyApDocManagerImp manager;
  std::vector<std::string> log;
  NotingReactor first(&log, "first");
  NotingReactor second(&log, "second");
  NotingReactor stranger(&log, "stranger");
  manager.addReactor(&first);
  manager.addReactor(&second);
  manager.addReactor(&first);        // held once
  manager.removeReactor(&stranger);  // never registered: nothing changes
  auto* document = reinterpret_cast<QyApDocument*>(&log);
  manager.FireDocumentCreatedEvent(document);
  manager.FireDocumentBeDestroyedEvent(document);
  manager.FireDocumentDestroyedEvent(_T("a.dwg"));
  EXPECT_EQ(log, (std::vector<std::string>{"first created doc", "second created doc",
                                           "first going doc", "second going doc",
                                           "first destroyed a.dwg", "second destroyed a.dwg"}));
  log.clear();
  manager.removeReactor(&first);
  manager.FireDocumentCreatedEvent(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"second created null"}));
  manager.RemoveAll();
  log.clear();
  manager.FireDocumentCreatedEvent(nullptr);
  EXPECT_TRUE(log.empty());
}

TEST(DocumentManager, ResourceHandlesComeBackInReverseOrder) {
  QyApDocManagerImp manager;
  int a = 0;
  int b = 0;
  int before = 0;
  HINSTANCE original = AfxGetResourceHandle();
  AfxSetResourceHandle(&before);
  manager.popResourceHandle();  // nothing pushed: nothing changes
  EXPECT_EQ(AfxGetResourceHandle(), &before);
  EXPECT_EQ(manager.CurrentPushedHandle(), nullptr);
  manager.pushResourceHandle(&a);
  manager.pushResourceHandle(&b);
  EXPECT_EQ(AfxGetResourceHandle(), &b);
  manager.popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), &a);
  EXPECT_EQ(manager.CurrentPushedHandle(), &a);
  manager.popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), &before);
  EXPECT_EQ(manager.CurrentPushedHandle(), nullptr);
  EXPECT_EQ(manager.PushedHandleCount(), 0u);
  manager.pushQycoreResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), &before);
  AfxSetResourceHandle(original);
}

TEST(DocumentManager, DocumentsAreNotOpenedMadeClosedOrCountedHere) {
  QyRxObject* manager = Kv::qyDocManager();
  ASSERT_EQ(manager, static_cast<QyApDocManager*>(&QyApDocManagerImp::Get()));
  QyApDocManager* m = Kv::qyDocManager();
  EXPECT_EQ(m->openDocument(_T("a.dwg")), 20050);
  EXPECT_EQ(m->newDocument(), 20050);
  EXPECT_EQ(m->closeDocument(nullptr), 20050);
  EXPECT_EQ(m->documentCount(), -1);
  EXPECT_EQ(m->document(nullptr), nullptr);
}

TEST(DocumentManager, ItsClassesStayOutOfTheClassTreeUntilTheirRegistrationIsCalled) {
  KvTestStart::Editor();
  EXPECT_EQ(QyApDocManager::desc(), nullptr);
  EXPECT_EQ(QyApDocManagerImp::desc(), nullptr);
  EXPECT_EQ(QyApDocManagerReactor::desc(), nullptr);
  EXPECT_EQ(QyApDocManagerImp::cast(&QyApDocManagerImp::Get()), nullptr);
  EXPECT_EQ(QyApDocManagerImp::Get().isA(), nullptr);
}

int g_runs = 0;
void Count() { ++g_runs; }

#ifdef KV_SERVER_FAMILY
TEST(DocumentManager, AServerRequestRunsTheCommandAtOnceAndKeepsItsArguments) {
  KvTestStart::Editor();
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  stack->addCommand("SENDTEST", "COUNT", "count", 0, &Count);
  QyApDocManagerImp manager;
  g_runs = 0;
  EXPECT_EQ(manager.sendStringToExecute(nullptr, "count"), 0);
  EXPECT_EQ(g_runs, 1);
  resbuf* first = Kv::qyutNewRb(KvRb::kLong);
  EXPECT_EQ(manager.sendStringToExecute(nullptr, "nosuch", true, false, true, first), 0);
  EXPECT_EQ(manager.getCommandParam(), first);
  // The next request frees the arguments kept before.
  EXPECT_EQ(
      manager.sendStringToExecute(nullptr, "COUNT", true, false, true, Kv::qyutNewRb(KvRb::kShort)),
      0);
  EXPECT_EQ(g_runs, 2);
  ASSERT_NE(manager.getCommandParam(), nullptr);
  EXPECT_EQ(manager.getCommandParam()->restype, KvRb::kShort);
  stack->removeGroup("SENDTEST");
}
#else
TEST(SendStringToExecute, TrimsRemembersTenAndReachesTheRunner) {
  KvTestStart::Editor();
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  stack->addCommand(L"SENDTEST", L"COUNT", L"计数", 0, &Count);
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  manager.ClearRecentTexts();
  g_runs = 0;
  {
    KvDocArx doc;
    Kv::SetActiveDoc(&doc);
    // The active document is taken when none is given.
    EXPECT_EQ(manager.sendStringToExecute(nullptr, L"  COUNT  "), 0);
    EXPECT_EQ(g_runs, 1);
    ASSERT_FALSE(manager.RecentTexts().empty());
    EXPECT_EQ(manager.RecentTexts().front(), CString(L"COUNT"));
    // The same command again, in any case, is one entry.
    for (int i = 0; i < 11; ++i) manager.sendStringToExecute(&doc, L"count", true, false, false);
    EXPECT_EQ(g_runs, 12);
    EXPECT_EQ(manager.RecentTexts().size(), 1u);
    // A request the runner refuses is not reported as sent.
    EXPECT_EQ(
        manager.sendStringToExecute(&doc, L"NOSUCHCOMMAND", true, false, false, nullptr, true), 3);
    // A document in a fast exit runs nothing; its arguments are freed all the same.
    doc.SetFastExit(true);
    EXPECT_EQ(
        manager.sendStringToExecute(&doc, L"COUNT", true, false, true, Kv::qyutNewRb(KvRb::kLong)),
        3);
    EXPECT_EQ(g_runs, 12);
    doc.SetFastExit(false);
    Kv::SetActiveDoc(nullptr);
  }
  EXPECT_EQ(
      manager.sendStringToExecute(nullptr, L"COUNT", true, false, true, Kv::qyutNewRb(KvRb::kLong)),
      11);
  EXPECT_EQ(g_runs, 12);
  stack->removeGroup(L"SENDTEST");
  manager.ClearRecentTexts();
}

// The host of the drawing controls: releasing a control deletes its document, which stops being
// the active one.
class ControlHost : public IKernel {
 public:
  void GetViewColor(unsigned char&, unsigned char&, unsigned char&) override {}
  int FreeOcxWindow(KvDocBase* document) override {
    released.push_back(document);
    if (Kv::ActiveDoc() == document) Kv::SetActiveDoc(nullptr);
    if (owned.get() == document) owned.reset();
    return 1;
  }
  std::unique_ptr<KvDocArx> owned;
  std::vector<KvDocBase*> released;
};

void ExitFast() {
  if (auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc())) document->SetFastExit(true);
}

// A command that asks for a fast exit ends with its control released by the host (3002); the
// manager touches the document no more, which the sanitizer holds it to. Without a host nothing
// is released and the answer is the same.
TEST(SendStringToExecute, AFastExitAfterTheCommandHasTheHostReleaseTheControl) {
  KvTestStart::Editor();
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  stack->addCommand(L"SENDTEST", L"QUITFAST", L"QUITFAST", 0, &ExitFast);
  stack->addCommand(L"SENDTEST", L"COUNT", L"COUNT", 0, &Count);
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  IKernel*& installed = KernelData::Instance().m_host;
  IKernel* const previous = installed;
  for (const bool withHost : {true, false}) {
    SCOPED_TRACE(withHost ? "with a host" : "without a host");
    ControlHost host;
    installed = withHost ? &host : nullptr;
    host.owned = std::make_unique<KvDocArx>();
    KvDocArx* doc = host.owned.get();
    Kv::SetActiveDoc(doc);
    // A command that does not ask for the exit releases nothing.
    EXPECT_EQ(manager.sendStringToExecute(doc, L"COUNT", true, false, false), 0);
    EXPECT_TRUE(host.released.empty());
    EXPECT_EQ(manager.sendStringToExecute(doc, L"QUITFAST", true, false, false),
              QyApDocManagerImp::kRanAndFreed);
    if (withHost) {
      EXPECT_EQ(host.released, std::vector<KvDocBase*>{doc});
      EXPECT_EQ(host.owned, nullptr);
    } else {
      EXPECT_TRUE(host.released.empty());
      ASSERT_NE(host.owned, nullptr);
      EXPECT_TRUE(host.owned->IsFastExit());
    }
    Kv::SetActiveDoc(nullptr);
    installed = previous;
  }
  stack->removeGroup(L"SENDTEST");
  manager.ClearRecentTexts();
}

void Nothing() {}

class RecentCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    stack = Kv::qyedRegCmds();
    ASSERT_NE(stack, nullptr);
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K"})
      stack->addCommand(L"RECENTTEST", name, name, 0, &Nothing);
    stack->addCommand(L"RECENTTEST", L"TAKESARGS", L"TAKESARGS", 0x4000000, &Nothing);
    stack->addCommand(L"RECENTTEST", L"NOECHO", L"NOECHO", 0x10000000, &Nothing);
    stack->addCommand(L"RECENTTEST", L"LINE", L"LINE", 0, &Nothing);
    KvQuickCommand::Get().SetAlias(L"L", L"LINE");
    KvQuickCommand::Get().SetAlias(L"X", L"NOSUCHTARGET");
    manager.ClearRecentTexts();
    // The keys that cancel a running command go to the view's window.
    ASSERT_EQ(doc.CreateView(RECT{0, 0, 100, 80}, nullptr, 1), 1);
    Kv::SetActiveDoc(&doc);
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    Kv::SetShowShortcutCommandString(true);
    KvQuickCommand::Get().Clear();
    stack->removeGroup(L"RECENTTEST");
    manager.ClearRecentTexts();
  }
  std::vector<CString> Recent() {
    std::vector<CString> recent;
    manager.GetRecentCommands(recent);
    return recent;
  }
  QyEdCommandStack* stack = nullptr;
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  KvDocArx doc;
};

TEST_F(RecentCommands, OnlyTypedRegisteredCommandsEnterAndOnlyTheNewestIsCompared) {
  struct Send {
    const wchar_t* text;
    bool arguments;
    bool direct;
  };
  struct Case {
    const char* what;
    std::vector<Send> sends;
    std::vector<CString> recent;
  };
  const std::vector<Case> cases = {
      {"same command in two cases", {{L"A", false, false}, {L"a", false, false}}, {L"A"}},
      {"only the newest entry is compared",
       {{L"A", false, false}, {L"B", false, false}, {L"A", false, false}},
       {L"A", L"B", L"A"}},
      {"argument list", {{L"A", true, false}}, {}},
      {"direct request", {{L"A", false, true}}, {}},
      {"command that takes an argument list", {{L"TAKESARGS", false, false}}, {}},
      {"command that never echoes", {{L"NOECHO", false, false}}, {}},
      {"no command", {{L"NOSUCH", false, false}}, {}},
      {"blanks only", {{L"   ", false, false}}, {}},
      {"alias enters as its command", {{L"l", false, false}, {L"LINE", false, false}}, {L"LINE"}},
      {"alias of no command", {{L"X", false, false}}, {}},
  };
  for (const Case& c : cases) {
    manager.ClearRecentTexts();
    for (const Send& s : c.sends) {
      resbuf* arguments = s.arguments ? Kv::qyutNewRb(KvRb::kLong) : nullptr;
      manager.sendStringToExecute(nullptr, s.text, true, false, false, arguments, s.direct);
    }
    EXPECT_EQ(Recent(), c.recent) << c.what;
  }
}

TEST_F(RecentCommands, ElevenCommandsKeepTheTenNewestNewestFirst) {
  const std::vector<CString> names = {L"A", L"B", L"C", L"D", L"E", L"F",
                                      L"G", L"H", L"I", L"J", L"K"};
  for (const CString& name : names) manager.sendStringToExecute(nullptr, name.GetString());
  const std::vector<CString> expected(names.rbegin(), names.rend() - 1);
  EXPECT_EQ(Recent(), expected);
  // GetRecentCommands appends.
  std::vector<CString> more = {L"kept"};
  manager.GetRecentCommands(more);
  EXPECT_EQ(more.size(), 11u);
  EXPECT_EQ(more.front(), CString(L"kept"));
}

TEST_F(RecentCommands, ARunningCommandIsCancelledUnlessTheRequestIsDirect) {
  doc.SetRunningCommand(true);
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  manager.sendStringToExecute(nullptr, L"A", true, false, false, nullptr, true);
  EXPECT_FALSE(PeekMessage(&msg, doc.GetViewWindow(), 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(doc.IsCancelledForNewCommand());
  manager.sendStringToExecute(nullptr, L"B");
  std::vector<std::pair<UINT, WPARAM> > posted;
  while (PeekMessage(&msg, doc.GetViewWindow(), 0, 0, PM_REMOVE))
    posted.emplace_back(msg.message, msg.wParam);
  EXPECT_EQ(posted, (std::vector<std::pair<UINT, WPARAM> >{{WM_KEYDOWN, VK_ESCAPE},
                                                           {WM_KEYUP, VK_ESCAPE}}));
  EXPECT_TRUE(doc.IsCancelledForNewCommand());
  doc.SetRunningCommand(false);
  doc.SetCancelledForNewCommand(false);
}

TEST_F(RecentCommands, AnAliasShowsAsTypedWhenTheSwitchIsOff) {
  struct Case {
    const char* what;
    bool show;
    const wchar_t* typed;
    CString printed;
  };
  const std::vector<Case> cases = {
      {"switch on: the runner echoes the command", true, L"l", L"LINE\n"},
      {"switch off: the alias as typed, upper-cased, and no echo", false, L"l", L"L\n"},
      {"alias of no command: still printed, then the typed text is unknown", false, L"x",
       L"X\n未知命令\"X\"。\n命令:"},
  };
  for (const Case& c : cases) {
    manager.ClearRecentTexts();
    Kv::SetShowShortcutCommandString(c.show);
    doc.GetCmdFace()->ClearOutput();
    EXPECT_EQ(manager.sendStringToExecute(nullptr, c.typed), 0) << c.what;
    EXPECT_EQ(doc.GetCmdFace()->GetOutput(), c.printed) << c.what;
  }
}
#endif

}  // namespace

// What hears of a document's destruction finds the document in its fast exit, so that nothing
// repaints or runs a command for it while it goes.
TEST(DocumentTearDown, TheGoingDocumentIsInItsFastExit) {
  KvTestStart::Editor();
  struct Asker : QyApDocManagerReactor {
    void documentDestroyed(const TCHAR*) override {
      const KvDocBase* going = Kv::ActiveDoc();
      answers.push_back(going != nullptr && going->IsFastExit() ? 1 : 0);
    }
    std::vector<int> answers;
  } asker;
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  manager.addReactor(&asker);
  auto* doc = new KvDocArx();
  Kv::SetActiveDoc(doc);
  EXPECT_FALSE(doc->IsFastExit());
  delete doc;
  manager.removeReactor(&asker);
  EXPECT_EQ(asker.answers, std::vector<int>{1});
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
}
