// The host's window-message filters of a control: objects are asked in registration order and
// the first that answers consumes the message; each object names the control whose view got
// the message while it is asked; filter functions see the view's messages before any object;
// every object hears each display update, and the host's listener hears "Kv_UpdateDisplay".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

std::vector<std::string> g_heard;

// Answers `answer` to every mouse and view message and records what it was asked, with the
// control it named then.
class Filter : public CKvDrawFilterWinMsgObject {
 public:
  Filter(const char* name, int64_t answer) : m_name(name), m_answer(answer) {}
  int64_t OnViewLButtonDown(UINT, QyGePoint2d p) override {
    named.push_back(GetCurOcx());
    return Heard("ldown " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  }
  int64_t OnViewMouseWheel(UINT, short delta, CPoint) override {
    return Heard("wheel " + std::to_string(delta));
  }
  int64_t OnViewMsg(MSG* msg) override { return Heard("view " + std::to_string(msg->message)); }
  int64_t OnCmdEditMsg(MSG* msg) override { return Heard("cmd " + std::to_string(msg->message)); }
  void OnUpdateDisplay(bool first, bool second) override {
    Heard(std::string("update ") + (first ? "1" : "0") + (second ? "1" : "0"));
  }
  // The control named during each left click.
  std::vector<COcxDlg*> named;

 private:
  int64_t Heard(const std::string& what) {
    g_heard.push_back(std::string(m_name) + " " + what);
    return m_answer;
  }
  const char* m_name;
  int64_t m_answer;
};

int LowFunction(MSG* msg) {
  g_heard.push_back("low " + std::to_string(msg->message));
  return 0;
}
int HighFunction(MSG* msg) {
  g_heard.push_back("high " + std::to_string(msg->message));
  return 7;
}

class Listener : public IKvDrawCustomEventBase {
 public:
  Listener() { InitCallCustomEvent(this); }
  ~Listener() override { InitCallCustomEvent(nullptr); }
  bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf* arguments,
                     CString&) override {
    if (name == CString(_T("Kv_UpdateDisplay"))) {
      EXPECT_EQ(arguments->GetCount(), 1);
      events.push_back({control, arguments->AtLong(0)});
    }
    return true;
  }
  struct Event {
    COcxDlg* control;
    int32_t value;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
};

class Filters : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_heard.clear();
    a = Make(RECT{0, 0, 400, 300});
    b = Make(RECT{400, 0, 800, 300});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
  }
  static LRESULT Send(COcxDlg* control, UINT message, WPARAM wParam, LPARAM lParam) {
    COcxDoc* document = control->GetDocument();
    MSG msg{document->GetViewWindow(), message, wParam, lParam, 0, POINT{0, 0}};
    return Kv::GetDocMessageManager(document)->ViewMsg(msg);
  }
  COcxDlg* a = nullptr;
  COcxDlg* b = nullptr;
};

TEST_F(Filters, TheFirstObjectThatAnswersConsumesTheClickAndLaterOnesAreNotAsked) {
  Filter first("first", 1), second("second", 0);
  KvDraw::RegisterFilterWinMsg(a, &first);
  KvDraw::RegisterFilterWinMsg(a, &second);
  KvDraw::RegisterFilterWinMsg(a, &first);  // once only
  EXPECT_EQ(Send(a, WM_LBUTTONDOWN, 0, MAKELPARAM(30, 40)), 1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"first ldown 30,40"}));
  // The wheel never reached the real-time zoom: the view keeps its scale.
  g_heard.clear();
  const double before = a->GetDocument()->ViewData()->DlongToVlong(1.0);
  POINT at{100, 100};
  ClientToScreen(a->GetDocument()->GetViewWindow(), &at);
  EXPECT_EQ(Send(a, WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, MAKELPARAM(at.x, at.y)), 1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"first wheel 120"}));
  EXPECT_DOUBLE_EQ(a->GetDocument()->ViewData()->DlongToVlong(1.0), before);
  // One unregistering removes it; the second now sees the click, then the view's own
  // handlers do.
  g_heard.clear();
  KvDraw::UnRegisterFilterWinMsg(a, &first);
  Send(a, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(g_heard.front(), "second ldown 5,6");
  KvDraw::UnRegisterFilterWinMsg(a, &second);
}

TEST_F(Filters, DuringAHandlerTheObjectNamesTheControlWhoseViewGotTheMessage) {
  Filter both("both", 0);
  KvDraw::RegisterFilterWinMsg(a, &both);
  KvDraw::RegisterFilterWinMsg(b, &both);
  KvDraw::SetCurOcxHandle(a);
  Send(b, WM_LBUTTONDOWN, 0, 0);
  Send(a, WM_LBUTTONDOWN, 0, 0);
  ASSERT_EQ(both.named.size(), 2u);
  EXPECT_EQ(both.named[0], b);
  EXPECT_EQ(both.named[1], a);
  // Outside a dispatch: the active control.
  EXPECT_EQ(both.GetCurOcx(), a);
  KvDraw::SetCurOcxHandle(b);
  EXPECT_EQ(both.GetCurOcx(), b);
  KvDraw::UnRegisterFilterWinMsg(a, &both);
  KvDraw::UnRegisterFilterWinMsg(b, &both);
}

TEST_F(Filters, FunctionsSeeViewMessagesFirstInAddressOrderAndStopTheObjects) {
  Filter object("object", 0);
  KvDraw::RegisterFilterWinMsg(a, &object);
  KvDraw::SetCurOcxHandle(a);
  ASSERT_EQ(KvDraw::qyedRegisterFilterWinMsg(&HighFunction), 1);
  ASSERT_EQ(KvDraw::qyedRegisterFilterWinMsg(&LowFunction), 1);
  const bool lowFirst = std::less<int (*)(MSG*)>()(&LowFunction, &HighFunction);
  // A message no handler of its own kind takes: the functions, then the objects.
  EXPECT_EQ(Send(a, WM_TIMER, 0, 0), 1);
  const std::string t = std::to_string(WM_TIMER);
  if (lowFirst)
    EXPECT_EQ(g_heard, (std::vector<std::string>{"low " + t, "high " + t}));
  else
    EXPECT_EQ(g_heard, (std::vector<std::string>{"high " + t}));
  // Without the answering function the objects are asked; the command line's keys reach only
  // the objects.
  ASSERT_EQ(KvDraw::qyedRemoveFilterWinMsg(&HighFunction), 1);
  g_heard.clear();
  EXPECT_EQ(Send(a, WM_TIMER, 0, 0), 0);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"low " + t, "object view " + t}));
  g_heard.clear();
  MSG key{a->GetDocument()->GetCmdFace()->GetWindow(), WM_KEYDOWN, 'A', 0, 0, POINT{0, 0}};
  Kv::GetDocMessageManager(a->GetDocument())->CmdEditMsg(key);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"object cmd " + std::to_string(WM_KEYDOWN)}));
  ASSERT_EQ(KvDraw::qyedRemoveFilterWinMsg(&LowFunction), 1);
  KvDraw::UnRegisterFilterWinMsg(a, &object);
  // Without an active control nothing is registered.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(KvDraw::qyedRegisterFilterWinMsg(&LowFunction), 0);
  EXPECT_EQ(KvDraw::qyedRemoveFilterWinMsg(&LowFunction), 0);
}

TEST_F(Filters, EveryObjectHearsADisplayUpdateAndTheHostHearsKvUpdateDisplay) {
  Filter first("first", 1), second("second", 1);
  KvDraw::RegisterFilterWinMsg(a, &first);
  KvDraw::RegisterFilterWinMsg(a, &second);
  Listener listener;
  COcxDoc* document = a->GetDocument();
  struct Case {
    bool first, second, panning;
    std::vector<Listener::Event> events;
  };
  const Case cases[] = {{true, false, false, {{a, 0}}},
                        {true, true, false, {{a, 1}}},
                        {false, true, false, {}},
                        {true, true, true, {}}};
  for (const Case& c : cases) {
    g_heard.clear();
    listener.events.clear();
    KvDrawData::Get().panRunning = c.panning;
    KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0,
                             c.first, c.second);
    const std::string flags = std::string(c.first ? "1" : "0") + (c.second ? "1" : "0");
    EXPECT_EQ(g_heard,
              (std::vector<std::string>{"first update " + flags, "second update " + flags}));
    EXPECT_EQ(listener.events, c.events);
  }
  KvDrawData::Get().panRunning = false;
  KvDraw::UnRegisterFilterWinMsg(a, &first);
  KvDraw::UnRegisterFilterWinMsg(a, &second);
}

// The switches of the view's input handlers: per control, or the process default without one.
TEST_F(Filters, TheMouseMoveViewSwitchIsAControlsOwnAndTheRightButtonSwitchTheProcesss) {
  const bool defaultBefore = KvDrawData::Get().mouseMoveView;
  EXPECT_TRUE(KvDraw::EnableMouseMoveView(a, false));
  EXPECT_FALSE(KvDraw::EnableMouseMoveView(a, false));
  EXPECT_TRUE(KvDraw::EnableMouseMoveView(b, true));
  // A wheel over the switched-off control no longer zooms.
  const double before = a->GetDocument()->ViewData()->DlongToVlong(1.0);
  POINT at{100, 100};
  ClientToScreen(a->GetDocument()->GetViewWindow(), &at);
  Send(a, WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, MAKELPARAM(at.x, at.y));
  EXPECT_DOUBLE_EQ(a->GetDocument()->ViewData()->DlongToVlong(1.0), before);
  EXPECT_EQ(KvDraw::EnableMouseMoveView(nullptr, false), defaultBefore);
  EXPECT_FALSE(KvDrawData::Get().mouseMoveView);
  KvDrawData::Get().mouseMoveView = defaultBefore;
  KvDraw::RButtonDownZoomWindow(true);
  EXPECT_TRUE(KvDrawData::Get().rButtonDownZoomWindow);
  KvDraw::RButtonDownZoomWindow(false);
  EXPECT_FALSE(KvDrawData::Get().rButtonDownZoomWindow);
}

}  // namespace
