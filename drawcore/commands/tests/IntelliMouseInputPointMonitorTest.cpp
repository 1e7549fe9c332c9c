// The control's input point monitor: the view's mouse messages reach the plug-ins' monitors as
// drawing points once each, the command line's key-downs and key-ups as key codes (not its
// characters), whichever way the command line hands its keys to the message manager.
#include "drawcore/commands/IntelliMouseInputPointMonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/QyEdInputPointMonitor.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/ui/CWnd.h"

namespace {

// Writes down what it hears, with whole drawing coordinates.
class Monitor : public QyEdInputPointMonitor {
 public:
  int MouseMoveEvent(const QyGePoint3d& p) override { return Log("move", p); }
  int LButtonDownEvent(const QyGePoint3d& p) override { return Log("ldown", p); }
  int LButtonUpEvent(const QyGePoint3d& p) override { return Log("lup", p); }
  int LButtonDblclkEvent(const QyGePoint3d& p) override { return Log("ldbl", p); }
  int RButtonDownEvent(const QyGePoint3d& p) override { return Log("rdown", p); }
  int RButtonUpEvent(const QyGePoint3d& p) override { return Log("rup", p); }
  int MButtonDownEvent(const QyGePoint3d& p) override { return Log("mdown", p); }
  int MButtonUpEvent(const QyGePoint3d& p) override { return Log("mup", p); }
  int MouseWheel(const QyGePoint3d& p, short delta) override {
    return Log("wheel" + std::to_string(delta), p);
  }
  int KeyDown(int key) override {
    heard.push_back("keydown " + std::to_string(key));
    return takeKeys;
  }
  int KeyUp(int key) override {
    heard.push_back("keyup " + std::to_string(key));
    return takeKeys;
  }
  std::vector<std::string> heard;
  int takeKeys = 0;

 private:
  int Log(const std::string& what, const QyGePoint3d& p) {
    heard.push_back(what + " " + std::to_string(static_cast<int>(p.x + 0.5)) + "," +
                    std::to_string(static_cast<int>(p.y + 0.5)));
    return 0;
  }
};

class InputPointMonitor : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(doc->inputPointManager()->addPointMonitor(&monitor), Qycore::eOk);
  }
  void TearDown() override {
    doc->inputPointManager()->removePointMonitor(&monitor);
    InputTest::TearDown();
  }
  // "name x,y" with the drawing point under the view pixel.
  std::string At(const char* name, int x, int y) const {
    const QyGePoint3d p = Drawing(x, y);
    return std::string(name) + " " + std::to_string(static_cast<int>(p.x + 0.5)) + "," +
           std::to_string(static_cast<int>(p.y + 0.5));
  }
  Monitor monitor;
};

TEST_F(InputPointMonitor, TheViewsMouseReachesTheMonitorsOnceEachAsDrawingPoints) {
  InputInjector input(View(), CommandLine());
  input.Move(10, 20).LClick(30, 40).RClick(50, 60).MButtonDown(70, 80).MButtonUp(70, 80);
  input.LDoubleClick(90, 100).Wheel(110, 120, -120);
  // The points as the view shows them before the wheel, which the real-time zoom then takes.
  const std::vector<std::string> want = {
      At("move", 10, 20), At("ldown", 30, 40),      At("lup", 30, 40), At("rdown", 50, 60),
      At("rup", 50, 60),  At("mdown", 70, 80),      At("mup", 70, 80), At("ldbl", 90, 100),
      At("lup", 90, 100), At("wheel-120", 110, 120)};
  // The view shows the drawing window upright: y grows upwards.
  EXPECT_EQ(At("p", 10, 20), "p 10,280");
  Pump(input);
  EXPECT_EQ(monitor.heard, want);
}

// A command-line edit of its own that hands its keys to the document's message manager either
// before they are dispatched (mode 0) or in its window procedure (mode 1); a key the manager
// consumed goes no further.
class CommandEdit : public CWnd {
 public:
  CommandEdit(KvDocBase* document, int mode) : m_document(document), m_mode(mode) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (m_mode == 0 && IsKey(*msg)) return Offer(*msg);
    return CWnd::PreTranslateMessage(msg);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const MSG msg{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}};
    if (m_mode == 1 && IsKey(msg) && Offer(msg)) return 0;
    if (IsKey(msg)) ++defaultHandled;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int defaultHandled = 0;

 private:
  static bool IsKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR;
  }
  BOOL Offer(const MSG& msg) {
    return Kv::GetDocMessageManager(m_document)->CmdEditMsg(msg) != 0 ? TRUE : FALSE;
  }
  KvDocBase* m_document;
  int m_mode;
};

TEST_F(InputPointMonitor, CommandLineKeysReachTheMonitorsInBothModesButNotItsCharacters) {
  struct Case {
    int mode;
    int takeKeys;
    int defaultHandled;  // key-downs and key-ups the edit handled itself
  };
  for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 2}, Case{0, 1, 0}, Case{1, 1, 0}}) {
    monitor.heard.clear();
    monitor.takeKeys = c.takeKeys;
    CommandEdit edit(doc.get(), c.mode);
    ASSERT_TRUE(edit.CreateEx(0, _T("EDIT"), _T(""), WS_CHILD, RECT{0, 0, 100, 20}, nullptr, 0));
    SetFocus(edit.GetSafeHwnd());
    InputInjector input(View(), CommandLine());
    input.Key('L').Text(L"x");
    Pump(input);
    SetFocus(nullptr);
    edit.DestroyWindow();
    const std::vector<std::string> want = {"keydown 76", "keyup 76"};
    EXPECT_EQ(monitor.heard, want) << c.mode << " " << c.takeKeys;
    // The keys reach the edit only when no monitor took them; the characters ("L" and "x") went
    // onto the document's command line.
    EXPECT_EQ(edit.defaultHandled, c.defaultHandled) << c.mode << " " << c.takeKeys;
    EXPECT_EQ(doc->GetCmdFace()->GetCmdText(), CString(_T("Lx"))) << c.mode << " " << c.takeKeys;
    doc->GetCmdFace()->SetCmdText(CString());
  }
}

TEST_F(InputPointMonitor, TheDocumentsOwnCommandLineHandsOverKeysButNotCharacters) {
  InputInjector input(View(), CommandLine());
  SetFocus(CommandLine());
  input.Key('Q').Text(L"ab");
  Pump(input);
  SetFocus(nullptr);
  const std::vector<std::string> want = {"keydown 81", "keyup 81"};
  EXPECT_EQ(monitor.heard, want);
  // The characters went on to the command line.
  EXPECT_EQ(doc->GetCmdFace()->GetCmdText(), CString(_T("Qab")));
}

}  // namespace
