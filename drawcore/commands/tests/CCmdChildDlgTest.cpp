/*
 * Runs the command line dialog against scripted mouse, keyboard, clipboard and menu input and
 * checks what the user and the host would see. CommandLine builds a document, a host window, a
 * view and the dialog, and the table in Cases drives it: act prepares the state and queues input,
 * Pump runs the message loop, check looks at the result. The host records requested heights and
 * desk toggles, and the recorder keeps the messages offered through the document's message
 * manager. Settings in KvDrawData are shared by the process, so the fixture's destructor resets
 * those the cases change.
 */
#include "drawcore/commands/CCmdChildDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CCmdWindowSplitterWnd.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/IIntelliCmd.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/testing/FreshProcess.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Caret.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CursorFile.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WindowDC.h"

namespace {

// The control window as the command line sees it: it records what the command line asks.
class Host : public CWnd, public ICmdChildDlgHost {
 public:
  // Only notes the height and resizes nothing, so a case can compare the exact list of requests;
  // an empty list means that no drag was completed.
  void SetCommandLineHeightByDrag(int height) override { heights.push_back(height); }
  bool StartDeskCmdWindowTimer() override {
    // Counts the request and reports success without starting a timer.
    ++deskToggles;
    return true;
  }
  std::vector<int> heights;
  int deskToggles = 0;
};

// A handler of the document's messages that hears the command line's and takes what the case
// says.
class Recorder : public IIntelliCmd {
 public:
  explicit Recorder(KvDocBase* document) : IIntelliCmd(document) {}
  BOOL CmdEditMsg(const MSG& msg) override {
    // Recorded before the decision, so a message that take accepts is still found by Offered.
    offered.push_back(msg);
    // With no take function set, nothing is consumed and the message goes on to the command line.
    return take && take(msg) ? TRUE : FALSE;
  }
  std::vector<MSG> offered;
  std::function<bool(const MSG&)> take;
};

// A control window of 600 x 400 at the screen's origin: the view above, the command area of
// 100 pixels below it (a 4-pixel splitter, then the dialog from 304 to 400).
struct CommandLine {
  // Builds the windows from the outside in, then connects them to the document. viewBottom changes
  // the view's height alone: the command area handed to MoveChildWindows stays 300 to 400 even for
  // the case that passes 459.
  explicit CommandLine(int viewBottom = 300)
      : recorder(&document), dialog(&document, &host), desk(&document, nullptr) {
    // All cases run on one thread, so its queue is reset before the windows of the next case are
    // made.
    UiResetThreadQueue();
    host.CreateEx(0, nullptr, _T("control"), WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}, nullptr,
                  0);
    view.CreateEx(0, nullptr, _T("view"), WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, viewBottom}, &host,
                  99998);
    // Needs the view's window handle, so it follows the creation of the view.
    Kv::RegisterDocWindows(&document, view.GetSafeHwnd(), document.GetCmdFace());
    // Both dialogs attach to the same command face, which is why text typed in one can show in the
    // other.
    dialog.Attach(document.GetCmdFace());
    desk.Attach(document.GetCmdFace());
    dialog.Create(&host);
    dialog.SetShown(1);
    dialog.ShowWindow(SW_SHOW);
    dialog.MoveChildWindows(RECT{0, 300, 600, 400});
    input.SetExhaustedHandler([](const char*) {});
    Kv::GetDocMessageManager(&document)->RegistIntelliCmd(&recorder);
  }
  ~CommandLine() {
    // The recorder is a member and dies with the fixture, so the message manager must let go of it
    // first.
    Kv::GetDocMessageManager(&document)->UnRegistIntelliCmd(&recorder);
    // Undoes the mode and the desk window flag for the next case. The run status is not reset
    // here; a case that changes it restores it itself.
    KvDrawData::Get().commandMessageModify = 0;
    KvDrawData::Get().customDeskCommandWindow = false;
    Kv::UnregisterDocWindows(&document);
  }
  // The thread's pump, as the program's message loop runs it.
  void Pump() {
    MSG m{};
    // GetMessage gives 0 on the quit message, which ends the loop. A message taken by the
    // pre-translation is not dispatched a second time.
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }
  CCmdFace& Face() { return *document.GetCmdFace(); }
  RECT Screen(const CWnd& window) const {
    RECT r;
    window.GetWindowRect(&r);
    return r;
  }
  bool Offered(UINT message, WPARAM key) const {
    // The key is a virtual key for WM_KEYDOWN but a character for WM_CHAR, so the message number
    // has to match too.
    for (const MSG& m : recorder.offered)
      if (m.message == message && m.wParam == key) return true;
    return false;
  }

  // The order of the members matters: the recorder and both dialogs are given the document's
  // address, and the dialog the host's, so those two are constructed earlier and destroyed later.
  KvDocArx document;
  Recorder recorder;
  Host host;
  CWnd view;
  CCmdChildDlg dialog;
  // The desk command window's command line: made by the cases that need it.
  CCmdChildDlg desk;
  InputInjector input;
  // The pop-up menus the case shows; a menu nobody scripted is dismissed.
  UiMenuScript menus;
};

void EmptyTheClipboard() {
  // ASSERT_TRUE leaves only this helper; the calling case carries on after the failure is noted.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

void PutOnTheClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // One character more than the text for the closing zero: "KEEP" needs five.
  HANDLE memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy(text.c_str(), text.c_str() + text.size() + 1,
            static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  // From here the system owns the memory block, so it is not freed.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::wstring ClipboardText() {
  std::wstring text;
  // Returns an empty string when the clipboard cannot be opened or holds no Unicode text; a
  // function with a result cannot use the ASSERT macros.
  if (!OpenClipboard(nullptr)) return text;
  HANDLE memory = GetClipboardData(CF_UNICODETEXT);
  if (memory != nullptr) {
    // The text is copied while the block is locked; the pointer must not be used after the unlock.
    text = static_cast<const wchar_t*>(GlobalLock(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return text;
}

// act runs before the message loop and check after it. Input queued in act has therefore not
// arrived when act returns, and whatever must happen between two inputs goes into a Call.
struct Case {
  const char* what;
  int viewBottom;
  std::function<void(CommandLine&)> act;
  std::function<void(CommandLine&)> check;
};

// Coordinates are relative to the splitter, whose top is at 300 on the screen. The press at y 1
// grabs the bar one pixel below its top, so without a limit it ends at 300 + toY - 1.
void DragSplitter(CommandLine& c, int toY) {
  c.input.SetView(c.dialog.Splitter()->GetSafeHwnd());
  c.input.LButtonDown(5, 1).Move(5, toY).LButtonUp(5, toY);
}

const std::vector<Case>& Cases() {
  // Built once; the functions keep no state of their own and work on the CommandLine passed in.
  static const std::vector<Case> cases = {
      {"the first prompt shows in the prompt box, the history keeps the lines before it", 300,
       [](CommandLine&) {},
       [](CommandLine& c) {
         // The face holds one text, which the dialog divides at the last line break: the part up
         // to it belongs to the history, the rest to the prompt box.
         EXPECT_EQ(c.Face().GetOutput(), CString(_T("\n\n命令:")));
         EXPECT_EQ(c.dialog.Prompt().GetWindowText(), CString(_T("命令:")));
         EXPECT_EQ(c.dialog.History().GetWindowText(), CString(_T("\n\n")));
       }},
      {"a long prompt pushes the input box right up to the scroll bar, which keeps its place", 300,
       [](CommandLine& c) {
         // Measured on both sides of the print within act, so the new layout has to be in place as
         // soon as AcutPrintf returns, before any message is pumped.
         const RECT before = c.Screen(c.dialog.Input());
         c.Face().AcutPrintf(_T("\n%s"), _T("指定第一个角点或 [倒角(C)/标高(E)/圆角(F)/厚度(T)]:"));
         const RECT after = c.Screen(c.dialog.Input());
         EXPECT_EQ(after.right, before.right);
         EXPECT_GT(after.left, before.left);
         // No gap and no overlap: the input box begins exactly where the prompt box ends.
         EXPECT_EQ(after.left, c.Screen(c.dialog.Prompt()).right);
         EXPECT_EQ(after.top, before.top);
         EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
         CDC measure;
         measure.CreateCompatibleDC(nullptr);
         // Without the dialog's own font the context would measure with its default font and the
         // widths would not agree.
         measure.SelectObject(const_cast<CFont*>(&c.dialog.Font()));
         const CString prompt = c.Face().GetCmdTip();
         EXPECT_EQ(c.Screen(c.dialog.Prompt()).right - c.Screen(c.dialog.Prompt()).left,
                   measure.GetTextExtent(prompt.GetString(), prompt.GetLength()).cx);
         EXPECT_LE(after.right, c.Screen(c.dialog.ScrollBar()).left);
       },
       [](CommandLine& c) {
         // The finished prompt moves to the history together with the line break that opened the
         // new one.
         EXPECT_EQ(c.dialog.History().GetWindowText(), CString(_T("\n\n命令:\n")));
       }},
      {"typed text reaches the command face", 300,
       [](CommandLine& c) {
         c.dialog.Input().SetFocus();
         c.input.Text(L"LINE");
       },
       [](CommandLine& c) { EXPECT_EQ(c.Face().GetCmdText(), CString(_T("LINE"))); }},
      {"keys typed into the history without Ctrl land on the input box", 300,
       [](CommandLine& c) {
         c.dialog.History().SetFocus();
         c.input.Key('L').Key('A');
       },
       [](CommandLine& c) {
         EXPECT_EQ(c.Face().GetCmdText(), CString(_T("LA")));
         // The history must stay unchanged: the keys are passed on, not typed twice.
         EXPECT_EQ(c.dialog.History().GetWindowText(), CString(_T("\n\n")));
         EXPECT_EQ(CWnd::GetFocus(), &c.dialog.Input());
       }},
      {"Ctrl+C in the history copies its selected text", 300,
       [](CommandLine& c) {
         c.Face().AcutPrintf(_T("\nLINE 100,200\n"));
         const int at = c.dialog.History().GetWindowText().Find(_T("LINE"));
         // The end of a selection is exclusive: four characters from the start of LINE.
         c.dialog.History().SetSel(at, at + 4);
         c.dialog.History().SetFocus();
         // Ctrl stays down around the C; without it the key would be sent on to the input box.
         c.input.KeyDown(VK_CONTROL).Key('C').KeyUp(VK_CONTROL);
       },
       [](CommandLine& c) {
         ASSERT_TRUE(OpenClipboard(nullptr));
         HANDLE memory = GetClipboardData(CF_UNICODETEXT);
         ASSERT_NE(memory, nullptr);
         EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(memory)), L"LINE");
         GlobalUnlock(memory);
         CloseClipboard();
         // The copy must not leave a C on the input box.
         EXPECT_TRUE(c.Face().GetCmdText().IsEmpty());
       }},
      {"Esc reaches the message manager in mode 0 and the command line stays", 300,
       [](CommandLine& c) {
         c.dialog.Input().SetFocus();
         c.input.Esc().Enter();
       },
       [](CommandLine& c) {
         EXPECT_TRUE(c.Offered(WM_KEYDOWN, VK_ESCAPE));
         EXPECT_TRUE(c.Offered(WM_KEYDOWN, VK_RETURN));
         // Esc must not close the dialog, as it would by default in a dialog box.
         EXPECT_TRUE(IsWindow(c.dialog.GetSafeHwnd()));
         EXPECT_TRUE(c.dialog.IsWindowVisible());
       }},
      {"a key the message manager takes does not edit the input, in mode 1 as in mode 0", 300,
       [](CommandLine& c) {
         KvDrawData::Get().commandMessageModify = 1;
         // Takes just the character X. A and B pass, so AXB leaves AB, while the X is still on
         // record as offered.
         c.recorder.take = [](const MSG& m) { return m.message == WM_CHAR && m.wParam == 'X'; };
         c.dialog.Input().SetFocus();
         c.input.Text(L"AXB");
       },
       [](CommandLine& c) {
         EXPECT_EQ(c.Face().GetCmdText(), CString(_T("AB")));
         EXPECT_TRUE(c.Offered(WM_CHAR, 'X'));
       }},
      {"typed text shows on every command line of the face, the desk command window's too", 300,
       [](CommandLine& c) {
         // Created without a parent but attached to the same face, so it has to follow what is
         // typed in the other dialog.
         c.desk.Create(nullptr);
         c.desk.ShowWindow(SW_SHOW);
         c.dialog.Input().SetFocus();
         c.input.Text(L"CIRCLE");
       },
       [](CommandLine& c) {
         EXPECT_EQ(c.desk.Input().GetWindowText(), CString(_T("CIRCLE")));
         EXPECT_EQ(c.dialog.Input().GetWindowText(), CString(_T("CIRCLE")));
         EXPECT_EQ(c.desk.Prompt().GetWindowText(), c.dialog.Prompt().GetWindowText());
       }},
      {"Enter on the desk command window's command line gives the focus back to the view", 300,
       [](CommandLine& c) {
         c.desk.Create(nullptr);
         c.desk.ShowWindow(SW_SHOW);
         // The focus goes back to the view only on request, so the case switches that on before
         // pressing Enter.
         c.desk.Input().SetReturnFocus(true);
         c.desk.Input().SetFocus();
         c.input.Enter();
       },
       [](CommandLine& c) {
         EXPECT_EQ(GetFocus(), c.view.GetSafeHwnd());
         EXPECT_TRUE(c.Offered(WM_KEYDOWN, VK_RETURN));
       }},
      {"in mode 1 a backspace released without its key-down is pressed again while typing", 300,
       [](CommandLine& c) {
         KvDrawData::Get().commandMessageModify = 1;
         Kv::SetRunStatus(static_cast<Kv::RunStatus>(2));
         c.dialog.Input().SetFocus();
         // A release with no press before it, as if the key-down had gone elsewhere.
         c.input.KeyUp(VK_BACK);
         // With its key-down seen, a release is only a release.
         c.input.KeyDown(VK_BACK).KeyUp(VK_BACK);
       },
       [](CommandLine& c) {
         // One key-down repeated for the lone release, one typed; the second release repeats
         // nothing.
         int downs = 0;
         for (const MSG& m : c.recorder.offered) downs += m.message == WM_KEYDOWN ? 1 : 0;
         EXPECT_EQ(downs, 2);
         // The fixture's destructor does not cover the run status, so it is put back before the
         // next case.
         Kv::SetRunStatus(Kv::kRunStatusStart);
       }},
      {"a document being torn down leaves the command line as it was", 300,
       [](CommandLine& c) {
         // The flag is up just for the print and cleared at once, so the message loop and the
         // teardown run on an ordinary document.
         c.document.SetFastExit(true);
         c.Face().AcutPrintf(_T("\n%s"), _T("指定圆心:"));
         c.document.SetFastExit(false);
       },
       [](CommandLine& c) { EXPECT_EQ(c.dialog.Prompt().GetWindowText(), CString(_T("命令:"))); }},
      {"the splitter dragged above its limit stops 100 pixels below the view's top", 300,
       [](CommandLine& c) { DragSplitter(c, -1000); },
       [](CommandLine& c) { EXPECT_EQ(c.host.heights, (std::vector<int>{400 - 100})); }},
      {"the splitter dragged to the bottom leaves the command line 54 pixels", 300,
       [](CommandLine& c) { DragSplitter(c, 1000); },
       [](CommandLine& c) { EXPECT_EQ(c.host.heights, (std::vector<int>{54})); }},
      {"a command line dragged to almost nothing keeps 10 pixels", 459,
       [](CommandLine& c) { DragSplitter(c, 1000); },
       [](CommandLine& c) { EXPECT_EQ(c.host.heights, (std::vector<int>{10})); }},
      {"the bar drawn over the locked desktop while dragging is gone afterwards", 300,
       [](CommandLine& c) {
         c.input.SetView(c.dialog.Splitter()->GetSafeHwnd());
         CDC* desktop = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW);
         // Taken before the drag: the bar starts at 300 to 304, so the pixel at y 250 still shows
         // the plain desktop.
         const COLORREF before = desktop->GetPixel(10, 250);
         // Runs inside the drag's own message loop, with the button still down. The lambda
         // outlives act, so the context pointer and the colour are captured by value.
         c.input.LButtonDown(5, 1).Move(5, -50).Call([&c, desktop, before] {
           EXPECT_EQ(UiLockedWindow(), GetDesktopWindow());
           EXPECT_EQ(GetCapture(), c.dialog.Splitter()->GetSafeHwnd());
           // The bar now covers 249 to 253. 10 + 250 is even, so this pixel is inverted; 11 + 250
           // is odd, so its neighbour is left alone by the half-tone.
           EXPECT_EQ(desktop->GetPixel(10, 250), before ^ 0x00FFFFFFu);
           EXPECT_EQ(desktop->GetPixel(11, 250), before);
         });
         // After the release the second drawing has cancelled the first and the desktop's colour
         // is back.
         c.input.LButtonUp(5, -50).Call(
             [desktop, before] { EXPECT_EQ(desktop->GetPixel(10, 250), before); });
       },
       [](CommandLine& c) {
         // Grabbed a pixel below its top, the bar's top follows the mouse to 249.
         EXPECT_EQ(c.host.heights, (std::vector<int>{400 - 249}));
         EXPECT_EQ(UiLockedWindow(), nullptr);
         EXPECT_EQ(GetCapture(), nullptr);
       }},
      {"Esc during the drag leaves the height alone", 300,
       [](CommandLine& c) {
         c.input.SetView(c.dialog.Splitter()->GetSafeHwnd());
         // Esc ends the drag first; the release that follows finds no drag and must not report a
         // height.
         c.input.LButtonDown(5, 1).Move(5, -50).Esc().LButtonUp(5, -50);
       },
       [](CommandLine& c) {
         EXPECT_TRUE(c.host.heights.empty());
         EXPECT_EQ(GetCapture(), nullptr);
       }},
      {"a hidden command line has no drag", 300,
       [](CommandLine& c) {
         // Hidden before the press, so the splitter must refuse to start a drag at all.
         c.dialog.SetShown(0);
         DragSplitter(c, -50);
       },
       [](CommandLine& c) { EXPECT_TRUE(c.host.heights.empty()); }},
      {"F2 in the input box starts the desk command window's toggle", 300,
       [](CommandLine& c) {
         c.dialog.Input().SetFocus();
         c.input.Key(0x71);
       },
       [](CommandLine& c) { EXPECT_EQ(c.host.deskToggles, 1); }},
      {"with the host's own desk command window F2 is left alone", 300,
       [](CommandLine& c) {
         KvDrawData::Get().customDeskCommandWindow = true;
         c.dialog.Input().SetFocus();
         c.input.Key(0x71);
       },
       [](CommandLine& c) {
         EXPECT_EQ(c.host.deskToggles, 0);
         // The key is not swallowed either: it still goes the way of other keys.
         EXPECT_TRUE(c.Offered(WM_KEYDOWN, 0x71));
       }},
      {"a right click asks for the menu, which timer 33 takes up 10 ms later", 300,
       [](CommandLine& c) {
         c.input.SetView(c.dialog.Prompt().GetSafeHwnd());
         c.input.RClick(3, 3).Call(
             [&c] { EXPECT_EQ(c.dialog.PendingPopupBox(), &c.dialog.Prompt()); });
         // At 9 ms the request is still pending; the last millisecond below completes the 10.
         c.input.Clock(9).Call([&c] { EXPECT_NE(c.dialog.PendingPopupBox(), nullptr); });
         c.input.Clock(1);
       },
       [](CommandLine& c) {
         EXPECT_EQ(c.dialog.PendingPopupBox(), nullptr);
         ASSERT_EQ(c.menus.Menus().size(), 1u);
       }},
      {"the prompt box's menu greys copy and cut without a selection, paste without text", 300,
       [](CommandLine& c) {
         EmptyTheClipboard();
         // An empty selection, which greys copy and cut; the emptied clipboard greys paste.
         c.dialog.Prompt().SetSel(0, 0);
         c.input.SetView(c.dialog.Prompt().GetSafeHwnd());
         c.input.RClick(3, 4).Clock(10);
       },
       [](CommandLine& c) {
         ASSERT_EQ(c.menus.Menus().size(), 1u);
         const UiMenuScript::Shown& menu = c.menus.Menus()[0];
         // In the order of the texts below: 8577 copies, 8578 cuts and 8579 pastes. The later
         // cases pass these numbers to Choose.
         EXPECT_EQ(menu.ids, (std::vector<UINT>{8577, 8578, 8579}));
         EXPECT_EQ(menu.texts[0], CStringW(L"复制(&C)"));
         EXPECT_EQ(menu.texts[1], CStringW(L"剪切(&T)"));
         EXPECT_EQ(menu.texts[2], CStringW(L"粘贴(&P)"));
         EXPECT_EQ(menu.greyed, (std::vector<bool>{true, true, true}));
         // TPM_RETURNCMD makes the menu call return the chosen id, and TPM_NONOTIFY keeps the
         // owner window from being notified.
         EXPECT_EQ(menu.flags, TPM_RETURNCMD | TPM_NONOTIFY);
         // The menu opens at the click in screen coordinates. x and y of the click differ, so a
         // mix-up of the two would show.
         POINT at{3, 4};
         c.dialog.Prompt().ClientToScreen(&at);
         EXPECT_EQ(menu.x, at.x);
         EXPECT_EQ(menu.y, at.y);
       }},
      {"copy from the history's menu puts its selected text on the clipboard", 300,
       [](CommandLine& c) {
         EmptyTheClipboard();
         c.Face().AcutPrintf(_T("\nCIRCLE 5\n"));
         const int at = c.dialog.History().GetWindowText().Find(_T("CIRCLE"));
         c.dialog.History().SetSel(at, at + 6);
         // The choice has to be in place before the loop runs, because the menu opens and closes
         // while the input is pumped.
         c.menus.Choose(8577);
         c.input.SetView(c.dialog.History().GetSafeHwnd());
         c.input.RClick(5, 5).Clock(10);
       },
       [](CommandLine& c) {
         ASSERT_EQ(c.menus.Menus().size(), 1u);
         // The selection enables copy and cut, while the emptied clipboard keeps paste grey.
         EXPECT_EQ(c.menus.Menus()[0].greyed, (std::vector<bool>{false, false, true}));
         EXPECT_EQ(ClipboardText(), std::wstring(L"CIRCLE"));
       }},
      {"paste from the input box's menu types the clipboard's text", 300,
       [](CommandLine& c) {
         PutOnTheClipboard(L"ARC");
         c.menus.Choose(8579);
         c.input.SetView(c.dialog.Input().GetSafeHwnd());
         c.input.RClick(5, 5).Clock(10);
       },
       [](CommandLine& c) {
         ASSERT_EQ(c.menus.Menus().size(), 1u);
         // The reverse of the history's case: nothing is selected, but there is text to paste.
         EXPECT_EQ(c.menus.Menus()[0].greyed, (std::vector<bool>{true, true, false}));
         EXPECT_EQ(c.Face().GetCmdText(), CString(_T("ARC")));
       }},
      {"cut from the input box's menu moves the selection to the clipboard", 300,
       [](CommandLine& c) {
         EmptyTheClipboard();
         c.dialog.Input().SetFocus();
         c.menus.Choose(8578);
         // The letters arrive during the message loop, so the selection can be made only in a Call
         // that follows them.
         c.input.Text(L"LINE").Call([&c] {
           // Characters 0 and 1 are selected, so LI is cut and NE remains.
           c.dialog.Input().SetSel(0, 2);
           c.input.SetView(c.dialog.Input().GetSafeHwnd());
         });
         c.input.RClick(5, 5).Clock(10);
       },
       [](CommandLine& c) {
         EXPECT_EQ(ClipboardText(), std::wstring(L"LI"));
         EXPECT_EQ(c.Face().GetCmdText(), CString(_T("NE")));
       }},
      {"a greyed item cannot be chosen: copy without a selection leaves the clipboard", 300,
       [](CommandLine& c) {
         PutOnTheClipboard(L"KEEP");
         c.dialog.Prompt().SetSel(0, 0);
         // Asks for copy although it is grey; the clipboard's text shows whether the choice went
         // through.
         c.menus.Choose(8577);
         c.input.SetView(c.dialog.Prompt().GetSafeHwnd());
         c.input.RClick(3, 3).Clock(10);
       },
       [](CommandLine& c) {
         ASSERT_EQ(c.menus.Menus().size(), 1u);
         EXPECT_EQ(ClipboardText(), std::wstring(L"KEEP"));
       }},
      {"the focused input box shows a bold caret, the prompt box none", 300,
       [](CommandLine& c) { c.dialog.Input().SetFocus(); },
       [](CommandLine& c) {
         CHARFORMAT2 format{};
         c.dialog.Input().GetDefaultCharFormat(format);
         const UiCaretState caret = UiGetCaret();
         EXPECT_EQ(caret.owner, c.dialog.Input().GetSafeHwnd());
         EXPECT_TRUE(caret.shown);
         EXPECT_EQ(caret.width, 2);
         // yHeight is in twips, 15 to a pixel at 96 dpi: a font of 180 twips gives 12 pixels and a
         // caret of 14.
         EXPECT_EQ(caret.height, format.yHeight / 15 + 2);
         // The focus moves within the check, so the caret must vanish without another turn of the
         // message loop.
         c.dialog.Prompt().SetFocus();
         EXPECT_FALSE(UiGetCaret().shown);
       }},
      {"the kernel's edit query is answered with 1", 300, [](CommandLine&) {},
       [](CommandLine& c) { EXPECT_EQ(c.dialog.SendMessage(0x7102), 1); }},
  };
  return cases;
}

// The cases start the drawing system themselves; a shut-down earlier in the process would leave
// the kernel marked as going down, so they run in a process of their own.
TEST(CCmdChildDlg, CommandLineCases) {
  KV_IN_FRESH_PROCESS();
  // Declared before the environment scope, so the folder is still there until TMPDIR has been
  // restored.
  kvtest::TempFolder system{"kvcmdline"};
  kvtest::EnvironmentScope tmp{"TMPDIR", system.Path()};
  for (const Case& k : Cases()) {
    // Adds the case's description to a failure, since all cases share one test.
    SCOPED_TRACE(k.what);
    // A new fixture per case; it is destroyed at the end of each pass, before the next is built.
    CommandLine c(k.viewBottom);
    k.act(c);
    c.Pump();
    k.check(c);
  }
}

TEST(CCmdChildDlg, TheSplitterTakesTheTopStripOfTheCommandArea) {
  CommandLine c;
  const RECT splitter = c.Screen(*c.dialog.Splitter());
  EXPECT_EQ(splitter.top, 300);
  // The top 4 of the area's 100 pixels go to the splitter over the full width, and the dialog gets
  // the remaining 96.
  EXPECT_EQ(splitter.bottom, 304);
  EXPECT_EQ(splitter.right - splitter.left, 600);
  EXPECT_EQ(c.Screen(c.dialog).top, 304);
  EXPECT_EQ(c.Screen(c.dialog).bottom, 400);
  EXPECT_EQ(c.dialog.Splitter()->GetClassName(), CString(_T("KvSplitterWnd")));
  // Without a parent (the desk command window's) there is no splitter.
  CCmdChildDlg desk(&c.document, nullptr);
  EXPECT_EQ(desk.Splitter(), nullptr);
}

// The splitter shows the control's own splitter cursor, not a system one.
TEST(CCmdChildDlg, TheSplitterShowsTheResourcesSplitterCursor) {
  int anchor = 0;
  // The address of a local variable serves as a module handle that nothing else in the process
  // uses; it must stay alive until the resources are removed.
  HINSTANCE module = static_cast<HINSTANCE>(&anchor);
  ASSERT_TRUE(UiAddCursorResource(module, KvResourcesManager::kCommandLineSplitter, 37, 41, 5, 7));
  KvResourcesManager manager(module);
  manager.Load();
  ASSERT_NE(manager.CommandLineSplitterCursor(), nullptr);
  // The previous manager is kept and put back, because the one installed here is a local object.
  KvResourcesManager* const before = KvDrawData::Get().resourcesManager;
  KvDrawData::Get().resourcesManager = &manager;
  {
    // The inner block destroys the command line while the test's manager is still installed and
    // its cursors are still loaded.
    CommandLine c;
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // The cursor was set to the arrow first, so a splitter that ignores the message would leave
    // the arrow and fail the check.
    c.dialog.Splitter()->SendMessage(WM_SETCURSOR, 0, 0);
    EXPECT_EQ(GetCursor(), manager.CommandLineSplitterCursor());
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZENS));
  }
  // The shared pointer is restored before the cursors are freed and the local manager goes out of
  // scope.
  KvDrawData::Get().resourcesManager = before;
  manager.FreeAll();
  UiRemoveCursorResources(module);
}

}  // namespace
