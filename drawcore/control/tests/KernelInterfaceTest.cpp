// The callback objects the start-up hands the kernel and the CAD API: what they answer and
// where the TArch conversion's progress events go.
#include "drawcore/control/KernelInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawCallbacks.h"
#include "drawcore/control/KvDrawIKvArx.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KernelData.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "platform/testing/FreshProcess.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/WinMessage.h"

namespace {

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The start-up's callback objects are the control's own once the system has started; the CAD
// API's is made once, and no kernel host is made for a kernel that holds one. The CAD API keeps
// only the first callback object of a process, so the start-up must be the process's first.
using DrawCallbacks = ControlTest;
TEST_F(DrawCallbacks, TheStartUpMakesTheControlsCallbackObjects) {
  KV_IN_FRESH_PROCESS();
  KvStartCallbacks& callbacks = KvDrawServices::StartCallbacks();
  EXPECT_EQ(&callbacks, &KvDrawCallbacks::Get());
  IKvArx* arx = callbacks.MakeArxInterface();
  EXPECT_NE(dynamic_cast<KvDrawIKvArx*>(arx), nullptr);
  EXPECT_EQ(callbacks.MakeArxInterface(), arx);
  EXPECT_EQ(ArxData::Get().arxCallback, arx);
  ASSERT_NE(KernelData::Instance().m_host, nullptr);
  EXPECT_EQ(callbacks.MakeKernelInterface(), nullptr);
  IKernel* held = std::exchange(KernelData::Instance().m_host, nullptr);
  std::unique_ptr<IKernel> kernel(callbacks.MakeKernelInterface());
  KernelData::Instance().m_host = held;
  EXPECT_NE(dynamic_cast<KernelInterface*>(kernel.get()), nullptr);
}

// A start after a shut-down gives the kernel the control's host again, as the first start did.
TEST_F(DrawCallbacks, AStartAfterAShutDownGivesTheKernelTheControlsHostAgain) {
  KV_IN_FRESH_PROCESS();
  ASSERT_NE(dynamic_cast<KernelInterface*>(KernelData::Instance().m_host), nullptr);
  KvDraw::UnInitKvDraw();
  EXPECT_EQ(KernelData::Instance().m_host, nullptr);
  ASSERT_TRUE(KvDraw::InitKvDraw());
  EXPECT_NE(dynamic_cast<KernelInterface*>(KernelData::Instance().m_host), nullptr);
}

// The kernel's release of the current control's document makes the first other live control
// current before the window goes.
TEST_F(DrawCallbacks, FreeingTheCurrentControlsDocumentHandsOverToTheFirstOther) {
  // A shut-down earlier in the process would leave the system marked as going down.
  KV_IN_FRESH_PROCESS();
  COcxDlg* first = Make();
  COcxDlg* second = Make();
  COcxDlg* third = Make();
  ASSERT_EQ(KvDraw::GetCurOcxHandle(), third);
  KernelInterface kernel;
  EXPECT_EQ(kernel.FreeOcxWindow(third->GetDocument()), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), first);
  std::vector<COcxDlg*> live;
  KvDraw::getAllKvDraw(live);
  EXPECT_EQ(live, (std::vector<COcxDlg*>{first, second}));
  // The CAD API's object knows no command window of no document.
  EXPECT_FALSE(KvDrawIKvArx().IsCommandWindowShown(nullptr));
}

// Custom events reach the one listener with the document's control, the name and a copy of
// the arguments; without a listener nothing happens.
class Listener : public IKvDrawCustomEventBase {
 public:
  bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf* arguments,
                     CString& result) override {
    heard.push_back({control, name, arguments->AtDouble(0), result});
    return true;
  }
  static void Use(IKvDrawCustomEventBase* listener) { InitCallCustomEvent(listener); }
  struct Heard {
    COcxDlg* control;
    CString name;
    double first;
    CString result;
  };
  std::vector<Heard> heard;
};

TEST_F(DrawCallbacks, CustomEventsReachTheListenerWithTheDocumentsControl) {
  COcxDlg* control = Make();
  KvDrawIKvArx arx;
  KvResbuf arguments;
  arguments.AddDouble(2.5);
  resbuf* chain = arguments.GetResbuf();
  arx.FireCustomEvent(control->GetDocument(), _T("Kv_Test"), chain, _T(""));  // no listener
  Listener listener;
  Listener::Use(&listener);
  arx.FireCustomEvent(control->GetDocument(), _T("Kv_Test"), chain, _T("r"));
  Listener::Use(nullptr);
  Kv::qyutRelRb(chain);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].control, control);
  EXPECT_EQ(listener.heard[0].name, CString(_T("Kv_Test")));
  EXPECT_EQ(listener.heard[0].first, 2.5);
  EXPECT_EQ(listener.heard[0].result, CString(_T("r")));
}

// The document's cursors, the same through either callback object: null makes the default
// current and shows it; releasing the default hides it once.
TEST_F(DrawCallbacks, TheDefaultCursorIsReleasedOnce) {
  const HCURSOR before = Kv::GetDefaultCursor();
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR other = ::LoadCursor(nullptr, IDC_ARROW + 1);
  Kv::SetDefaultCursor(arrow);
  COcxDlg* control = Make();
  Kv::SetDefaultCursor(before);
  KvDocBase* doc = control->GetDocument();
  KernelInterface kernel;
  KvDrawIKvArx arx;
  struct Road {
    const char* name;
    std::function<HCURSOR()> get;
    std::function<HCURSOR(HCURSOR)> set;
  };
  const Road roads[] = {
      {"kernel", [&] { return kernel.GetCursor(doc); },
       [&](HCURSOR c) { return kernel.SetCursor(doc, c); }},
      {"CAD API", [&] { return arx.GetCursor(doc); },
       [&](HCURSOR c) { return arx.SetCursor(doc, c); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    ::SetCursor(other);
    EXPECT_EQ(road.set(nullptr), other);  // the cursor shown before
    EXPECT_EQ(road.get(), arrow);
    EXPECT_EQ(::GetCursor(), arrow);
    EXPECT_TRUE(arx.ReleaseCursor(doc));
    EXPECT_EQ(road.get(), nullptr);
    EXPECT_EQ(::GetCursor(), nullptr);
    EXPECT_FALSE(arx.ReleaseCursor(doc));
    road.set(other);
    EXPECT_FALSE(arx.ReleaseCursor(doc));  // another cursor is current: nothing changes
    EXPECT_EQ(road.get(), other);
  }
  EXPECT_FALSE(arx.ReleaseCursor(nullptr));
}

// A progress event reaches a live window as its message, with the stage and the result; a
// handle that is no window gets nothing. Either way the event counts as handled.
TEST(KernelInterface, ProgressEventsArePostedToLiveWindowsOnly) {
  KernelInterface kernel;
  const HWND window = ::CreateWindowRecord(Quiet);
  const HWND gone = ::CreateWindowRecord(Quiet);
  ::DestroyWindow(gone);
  struct Case {
    const char* name;
    HWND target;
    int stage, result;
    bool posted;
  };
  const Case cases[] = {
      {"a window", window, 2, 5, true},
      {"the last stage", window, 1, -4, true},
      {"a destroyed window", gone, 2, 5, false},
      {"no window", nullptr, 2, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kernel.PostConvertTzEvent(c.target, c.stage, c.result), 1);
    MSG message{};
    const bool got =
        ::PeekMessage(&message, nullptr, kConvertTzEventMessage, kConvertTzEventMessage, PM_REMOVE);
    EXPECT_EQ(got, c.posted);
    if (got) {
      EXPECT_EQ(message.hwnd, window);
      EXPECT_EQ(message.wParam, static_cast<WPARAM>(c.stage));
      EXPECT_EQ(message.lParam, static_cast<LPARAM>(c.result));
    }
  }
  ::DestroyWindow(window);
}

// With the kernel's log on, each event posted is logged in its category; a handle that is no
// window logs nothing.
TEST(KernelInterface, PostedProgressEventsAreLoggedWhileTheLogIsOn) {
  kvtest::TempFolder folder("KernelInterfaceLog");
  KvDraw::SetLogPathNew(CString(folder.File("logs").c_str()), L"control.log");
  KvDraw::InitLogNew();
  KernelInterface kernel;
  const HWND window = ::CreateWindowRecord(Quiet);
  kernel.PostConvertTzEvent(window, 0, 0);  // the log is off
  KvDraw::EnableLogNew(true);
  kernel.PostConvertTzEvent(window, 2, 5);
  kernel.PostConvertTzEvent(nullptr, 3, 3);
  KvDraw::EnableLogNew(false);
  KvDraw::SetLogPathNew(CString(), CString());
  MSG message{};
  while (
      ::PeekMessage(&message, nullptr, kConvertTzEventMessage, kConvertTzEventMessage, PM_REMOVE)) {
  }
  ::DestroyWindow(window);
  EXPECT_EQ(kvtest::ReadFile(folder.File("logs/control.log")),
            "convertTzEvent:event:2,param:5\r\n");
}

class Refuses : public CKvDrawSystemEventReactor {
 public:
  bool askWhetherToConvertTz() override { return false; }
};

// The kernel's question goes to the control's reactors; with none, the answer is whether a
// conversion service is set.
TEST(KernelInterface, TheConversionQuestionGoesToTheReactors) {
  KernelInterface kernel;
  EXPECT_FALSE(kernel.AskWhetherToConvertTz());
  Kv::SetProcessTzServer(_T("http://127.0.0.1:9/tz"));
  EXPECT_TRUE(kernel.AskWhetherToConvertTz());
  Refuses refuses;
  CKvDrawSystemEventManager::Get().RegisterReactor(&refuses);
  EXPECT_FALSE(kernel.AskWhetherToConvertTz());
  CKvDrawSystemEventManager::Get().RemoveReactor(&refuses);
  Kv::SetProcessTzServer(CString());
}

TEST(KernelInterface, TheViewColourAndTextsComeFromTheControl) {
  KernelInterface kernel;
  const uint32_t before = Kv::GetDefBkColor();
  Kv::SetDefBkColor(0x8000FFu);
  unsigned char red = 0, green = 1, blue = 0;
  kernel.GetViewColor(red, green, blue);
  EXPECT_EQ(red, 255);
  EXPECT_EQ(green, 0);
  EXPECT_EQ(blue, 128);
  Kv::SetDefBkColor(before);
  // No language is loaded: the default text.
  EXPECT_EQ(kernel.GetLanguageString("NoSuchKey", _T("Fallback")), CString(_T("Fallback")));
}

// Only web addresses are fetched; anything else, or a fetch that fails, leaves the local path
// as it was.
TEST(KernelInterface, OnlyWebAddressesAreDownloaded) {
  KernelInterface kernel;
  struct Case {
    const TCHAR* address;
    const TCHAR* local;
  };
  const Case cases[] = {
      {_T("C:\\drawings\\plan.dwg"), _T("")},
      {_T("file:///tmp/plan.dwg"), _T("")},
      {_T(""), _T("kept.dwg")},
      {_T("http://127.0.0.1:1/plan.dwg"), _T("")},  // nothing listens there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.address).GetString());
    CString local = c.local;
    EXPECT_FALSE(kernel.DownloadWebFile(c.address, local));
    EXPECT_EQ(local, CString(c.local));
  }
}

// A web file lands in a new temporary file for an empty local path, or in the local path when
// no file has that name yet; an existing file is never overwritten.
TEST(KernelInterface, WebFilesLandWhereNothingIsLost) {
  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/plan.dwg", "drawing bytes");
  // Each transfer is asked for under the wait cursor, and the cursor from before comes back.
  std::atomic<int> waitingWhileAsked{0};
  server.OnRequest([&](const std::string&) { waitingWhileAsked = UiWaitCursorsLiving(); });
  const HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_HAND));
  const CString address(server.Url("/plan.dwg").c_str());
  kvtest::TempFolder scratch("KernelInterfaceDownload");
  scratch.Write("old.dwg", "previous");
  KernelInterface kernel;
  CString local;
  ASSERT_TRUE(kernel.DownloadWebFile(address, local));
  EXPECT_EQ(waitingWhileAsked.load(), 1);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
  SetCursor(before);
  ASSERT_FALSE(local.IsEmpty());
  EXPECT_EQ(kvtest::ReadFile(CStringA(local).GetString()), "drawing bytes");
  ::remove(CStringA(local).GetString());
  CString named(scratch.File("new.dwg").c_str());
  EXPECT_TRUE(kernel.DownloadWebFile(address, named));
  EXPECT_EQ(kvtest::ReadFile(scratch.File("new.dwg")), "drawing bytes");
  CString existing(scratch.File("old.dwg").c_str());
  EXPECT_FALSE(kernel.DownloadWebFile(address, existing));
  EXPECT_EQ(kvtest::ReadFile(scratch.File("old.dwg")), "previous");
}

TEST(KvDrawIKvArx, AnswersFollowTheControlsSharedData) {
  KvDrawIKvArx arx;
  KvDrawData& data = KvDrawData::Get();
  const bool lock = data.selectLockLayer, pan = data.panRunning;
  for (bool on : {true, false}) {
    data.selectLockLayer = on;
    data.panRunning = !on;
    EXPECT_EQ(arx.IsSelectLockLayer(), on);
    EXPECT_EQ(arx.IsPanRunning(), !on);
  }
  data.selectLockLayer = lock;
  data.panRunning = pan;
}

}  // namespace
