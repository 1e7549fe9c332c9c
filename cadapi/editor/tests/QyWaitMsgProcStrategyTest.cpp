// The command line of an idle document: Enter and Space send the line (or the previous
// command), Up and Down browse the history, Esc prints the cancel text, and typed aliases reach
// their commands.
#include "cadapi/editor/QyWaitMsgProcStrategy.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/editor/QyRuningMsgProcStrategy.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/InputInjector.h"

namespace {

std::vector<std::string>* g_ran = nullptr;
template <int N>
void Body() {
  static const char* const kNames[] = {"LINE", "MOVE", "COPY"};
  if (g_ran) g_ran->push_back(kNames[N]);
}

// Hears the command-line event with its list.
struct Host : IKvArx {
  void FireCustomEvent(KvDocBase* document, LPCTSTR name, const resbuf* arguments,
                       LPCTSTR) override {
    events.push_back(CString(name));
    lines.push_back(document != nullptr && arguments != nullptr && arguments->restype == 1000 &&
                            arguments->rbnext == nullptr
                        ? CString(arguments->resval.rstring)
                        : CString(_T("?")));
  }
  std::vector<CString> events;
  std::vector<CString> lines;
};

// A private scratch folder, removed with its files at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvwaitXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }

 private:
  std::string m_path;
};

MSG KeyDown(int key) { return MSG{nullptr, WM_KEYDOWN, static_cast<WPARAM>(key), 0, 0, {0, 0}}; }
MSG Char(wchar_t c) { return MSG{nullptr, WM_CHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}}; }

class WaitStrategy : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    stack = Kv::qyedRegCmds();
    ASSERT_NE(stack, nullptr);
    stack->addCommand(L"WAITTEST", L"LINE", L"直线", 0, &Body<0>);
    stack->addCommand(L"WAITTEST", L"MOVE", L"移动", 0, &Body<1>);
    stack->addCommand(L"WAITTEST", L"COPY", L"复制", 0, &Body<2>);
    g_ran = &ran;
    previousHost = ArxData::Get().arxCallback;
    ArxData::Get().arxCallback = &host;
    doc = new KvDocArx();
    Kv::SetActiveDoc(doc);
    strategy = doc->GetWaitMsgProcStrategy();
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    delete doc;
    ArxData::Get().arxCallback = previousHost;
    Kv::setEnterRunPreCmd(true);
    Kv::SetShowShortcutCommandString(true);
    KvQuickCommand::Get().Clear();
    QyApDocManagerImp::Get().ClearRecentTexts();
    stack->removeGroup(L"WAITTEST");
    g_ran = nullptr;
  }
  CCmdFace* Face() { return doc->GetCmdFace(); }
  void Type(const wchar_t* text) {
    for (const wchar_t* c = text; *c != 0; ++c) strategy->CmdEditMsg(Char(*c));
  }

  std::vector<std::string> ran;
  Host host;
  IKvArx* previousHost = nullptr;
  QyEdCommandStack* stack = nullptr;
  KvDocArx* doc = nullptr;
  IMessagePorc* strategy = nullptr;
};

TEST_F(WaitStrategy, TheDocumentHandsTheCommandLineToTheStrategyOfItsState) {
  EXPECT_EQ(doc->CurrentMsgProcStrategy(), doc->GetWaitMsgProcStrategy());
  EXPECT_NE(dynamic_cast<QyWaitMsgProcStrategy*>(doc->GetWaitMsgProcStrategy()), nullptr);
  EXPECT_NE(dynamic_cast<QyRuningMsgProcStrategy*>(doc->GetRuningMsgProcStrategy()), nullptr);
  doc->SetRunningCommand(true);
  EXPECT_EQ(doc->CurrentMsgProcStrategy(), doc->GetRuningMsgProcStrategy());
  // While a command runs, keys are the command's: Enter sends nothing.
  Face()->SetCmdText(_T("MOVE"));
  EXPECT_EQ(SendMessage(Face()->GetWindow(), WM_KEYDOWN, VK_RETURN, 0), 0);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Face()->GetCmdText(), CString(_T("MOVE")));
  doc->SetRunningCommand(false);
  EXPECT_EQ(SendMessage(Face()->GetWindow(), WM_KEYDOWN, VK_RETURN, 0), 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"MOVE"}));
}

TEST_F(WaitStrategy, EnterOrSpaceSendsTheTrimmedLineOrThePreviousCommand) {
  struct Step {
    const wchar_t* typed;
    int key;
    std::vector<std::string> ran;
    CString event;
  };
  const std::vector<Step> steps = {
      {L"  move", VK_SPACE, {"MOVE"}, L"move"},
      {L"", VK_RETURN, {"MOVE"}, L"MOVE"},  // the previous command again
      {L"COPY", VK_RETURN, {"COPY"}, L"COPY"},
      {L"", VK_SPACE, {"COPY"}, L"COPY"},
  };
  for (const Step& s : steps) {
    ran.clear();
    Type(s.typed);
    EXPECT_EQ(strategy->CmdEditMsg(KeyDown(s.key)), 1) << CStringA(s.typed).GetString();
    // The key's own character does not land on the emptied line.
    strategy->CmdEditMsg(Char(s.key == VK_SPACE ? L' ' : L'\r'));
    EXPECT_TRUE(Face()->GetCmdText().IsEmpty());
    EXPECT_EQ(ran, s.ran) << CStringA(s.typed).GetString();
    ASSERT_FALSE(host.lines.empty());
    EXPECT_EQ(host.lines.back(), s.event);
  }
  EXPECT_EQ(host.events, std::vector<CString>(steps.size(), CString(_T("Kv_CommandLineString"))));
}

TEST_F(WaitStrategy, WithNoPreviousCommandAnEmptyLineIsSent) {
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_RETURN)), 1);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(host.lines, std::vector<CString>{CString()});
  EXPECT_TRUE(QyApDocManagerImp::Get().RecentTexts().empty());
}

TEST_F(WaitStrategy, WithTheRunLineSwitchOffEnterAndSpaceAreLeftAlone) {
  Kv::setEnterRunPreCmd(false);
  Type(L"LINE");
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_RETURN)), 0);
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_SPACE)), 0);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(Face()->GetCmdText(), CString(_T("LINE")));
}

TEST_F(WaitStrategy, EscPrintsTheCancelTextAndLeavesTheKeyToTheKernel) {
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_ESCAPE)), 0);
  EXPECT_EQ(Face()->GetOutput(), CString(_T(" *取消*\n命令:")));
  // Other keys and messages are not handled.
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_LEFT)), 0);
  EXPECT_EQ(strategy->CmdEditMsg(MSG{nullptr, WM_KEYUP, VK_RETURN, 0, 0, {0, 0}}), 0);
  EXPECT_TRUE(ran.empty());
}

TEST_F(WaitStrategy, UpAndDownBrowseTheHistoryAndWrap) {
  // Down before any Up does nothing.
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_DOWN)), 0);
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_UP)), 0);  // no history yet
  for (const wchar_t* line : {L"LINE", L"MOVE"}) {
    Type(line);
    strategy->CmdEditMsg(KeyDown(VK_RETURN));
  }
  std::vector<CString> shown;
  for (int key : {VK_UP, VK_UP, VK_UP, VK_DOWN, VK_DOWN}) {
    EXPECT_EQ(strategy->CmdEditMsg(KeyDown(key)), 1);
    shown.push_back(Face()->GetCmdText());
  }
  EXPECT_EQ(shown, (std::vector<CString>{L"MOVE", L"LINE", L"MOVE", L"LINE", L"MOVE"}));
}

TEST_F(WaitStrategy, EveryHistoryEntryShownIsToldToTheObservers) {
  struct Observer : ICmdFaceObserver {
    void OnCmdFaceTextChanged(const CString& text) override { told.push_back(text); }
    std::vector<CString> told;
  } observer;
  Type(L"COPY");
  strategy->CmdEditMsg(KeyDown(VK_RETURN));
  Face()->AddObserver(&observer);
  // One entry: Up shows it each time, also when it is on the line already.
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_UP)), 1);
  EXPECT_EQ(strategy->CmdEditMsg(KeyDown(VK_UP)), 1);
  EXPECT_EQ(observer.told, (std::vector<CString>{L"COPY", L"COPY"}));
  Face()->RemoveObserver(&observer);
}

TEST_F(WaitStrategy, ATypedAliasFromTheQuickCommandFileRunsItsCommand) {
  Scratch folder;
  ASSERT_FALSE(folder.Path().empty());
  // The file is in the application code page.
  folder.Write("QuickCommand.ini", "(\"LINE,\xD6\xB1\xCF\xDF\" \"L\" \"LI\")\r\n");
  KvQuickCommand::AliasMap aliases;
  KvQuickCommand::ListMap commands;
  ASSERT_EQ(Kv::ReadQuickCommandFile(CString(CStringA((folder / "QuickCommand.ini").c_str())),
                                     aliases, &commands, nullptr),
            1);
  EXPECT_EQ(commands[_T("LINE")], (std::vector<CString>{L"直线", L"L", L"LI"}));
  KvQuickCommand::Get().LoadAtStart(CString(), CString(CStringA(folder.Path().c_str())));
  ASSERT_EQ(KvQuickCommand::Get().GetCommand(_T("LI")), CString(_T("LINE")));

  struct Case {
    bool show;
    CString printed;
  };
  for (const Case& c : {Case{true, L"LINE\n"}, Case{false, L"L\n"}}) {
    Kv::SetShowShortcutCommandString(c.show);
    QyApDocManagerImp::Get().ClearRecentTexts();
    Face()->ClearOutput();
    ran.clear();
    // Typed keys reach the idle document's strategy through its command line's window.
    InputInjector input(doc->GetViewWindow(), Face()->GetWindow());
    input.Text(L"l").Enter();
    MSG msg{};
    while (input.ApplyNextStep()) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"LINE"})) << c.show;
    EXPECT_EQ(Face()->GetOutput(), c.printed) << c.show;
    EXPECT_TRUE(Face()->GetCmdText().IsEmpty());
  }
}

}  // namespace
