/*
 * Exercises the command line object from both sides: text enters through the print calls,
 * TypeChar, SetCmdText or messages sent to its window, and comes out as stored text, observer
 * notices or handler calls. The tests register small recording structs by pointer and then compare
 * what those collected. The same object also hands out the manager of dynamic inputs, whose list
 * and switch are tested here. Each test builds its own CCmdFace, so no registration carries over
 * to the next.
 */
#include "kernel/desktop/CCmdFace.h"

#include <gtest/gtest.h>

#include <vector>

#include "kernel/desktop/KvMessageCycle.h"

namespace {

struct Listener : ICmdFaceObserver {
  void OnCmdFacePrint(const CString& text) override { prints.push_back(text); }
  void OnCmdFaceTextChanged(const CString& text) override { texts.push_back(text); }
  std::vector<CString> prints;
  std::vector<CString> texts;
};

TEST(CCmdFace, PrintsKeepOutputAndThePromptIsTheTextAfterTheLastLineBreak) {
  CCmdFace face;
  EXPECT_TRUE(IsWindow(face.GetWindow()));
  EXPECT_TRUE(face.GetCmdTip().IsEmpty());
  face.AcutPrintf(_T("%s *取消*\n"), _T("LINE"));
  face.AcutPrintf(_T("\n%s:"), _T("命令"));
  EXPECT_EQ(face.GetOutput(), CString(_T("LINE *取消*\n\n命令:")));
  EXPECT_EQ(face.GetCmdTip(), CString(_T("命令:")));
  // A text from outside is printed as it is, never read as a format.
  face.AcutPrintfNoFormat(_T("\n100%d %s"));
  EXPECT_EQ(face.GetCmdTip(), CString(_T("100%d %s")));
  face.ClearOutput();
  EXPECT_TRUE(face.GetOutput().IsEmpty());
}

TEST(CCmdFace, TypingEditsTheTextAndLeavesEnterAndEscToTheCycle) {
  CCmdFace face;
  Listener l;
  face.AddObserver(&l);
  for (wchar_t c : std::wstring(L"7.9x\b\r\x1B")) face.TypeChar(c);
  EXPECT_EQ(face.GetCmdText(), CString(_T("7.9")));
  // Seven characters give five notices: 7, the point, 9, x and the backspace each change the text,
  // while Enter and Esc do not. Index 3 is therefore the text just before the backspace.
  ASSERT_EQ(l.texts.size(), 5u);
  EXPECT_EQ(l.texts[3], CString(_T("7.9x")));
  face.SetCmdText(_T("7.9"));  // unchanged: nobody is told
  EXPECT_EQ(l.texts.size(), 5u);
  face.SetCmdText(_T(""));
  face.TypeChar(L'\b');  // nothing to take off
  EXPECT_TRUE(face.GetCmdText().IsEmpty());
  // The sixth notice comes from clearing the text; the backspace on the empty text adds none.
  EXPECT_EQ(l.texts.size(), 6u);
  // The listener is declared after the face and so destroyed first; it is taken out while both
  // exist.
  face.RemoveObserver(&l);
}

TEST(CCmdFace, AnObserverRegisteredTwiceHearsOnceAndMayLeaveWhileHearing) {
  CCmdFace face;
  Listener a;
  // Changes the observer list from inside a notice, while the face is still telling its observers.
  struct Leaver : ICmdFaceObserver {
    CCmdFace* face = nullptr;
    ICmdFaceObserver* other = nullptr;
    int heard = 0;
    void OnCmdFacePrint(const CString&) override {
      ++heard;
      face->RemoveObserver(this);
      face->RemoveObserver(other);
    }
  } leaver;
  leaver.face = &face;
  leaver.other = &a;
  // The leaver has to be registered first, so that it hears the print before the observer it
  // removes.
  face.AddObserver(&leaver);
  face.AddObserver(&a);
  face.AddObserver(&a);
  face.AcutPrintfNoFormat(_T("x"));
  // The leaver took the other observer out before its turn came.
  EXPECT_EQ(leaver.heard, 1);
  EXPECT_TRUE(a.prints.empty());
  face.AddObserver(&a);
  face.AddObserver(&a);
  face.AcutPrintfNoFormat(_T("y"));
  EXPECT_EQ(a.prints.size(), 1u);
  EXPECT_EQ(leaver.heard, 1);
}

TEST(KvDynamicInputManager, RegistersEachInputOnce) {
  CCmdFace face;
  struct Input : IKvDynamicInput {
  } one, two;
  KvDynamicInputManager* m = face.GetDynamicInput();
  ASSERT_NE(m, nullptr);
  m->RegInput(&one);
  m->RegInput(&one);
  m->RegInput(&two);
  m->RegInput(nullptr);
  // Four registrations leave two entries: the repeated one and the null are ignored.
  EXPECT_EQ(m->Inputs().size(), 2u);
  m->UnRegInput(&one);
  ASSERT_EQ(m->Inputs().size(), 1u);
  EXPECT_EQ(m->Inputs()[0], &two);
}

TEST(KvDynamicInputManager, TheSwitchReachesEveryRegisteredInput) {
  CCmdFace face;
  KvDynamicInputManager* m = face.GetDynamicInput();
  struct Input : IKvDynamicInput {
    bool isEnable() const override { return on; }
    void setEnable(bool value) override {
      on = value;
      ++calls;
      // Shrinks the manager's list in the middle of UpDynInputShow.
      if (leaveWith) manager->UnRegInput(leaveWith);
    }
    bool on = true;
    int calls = 0;
    KvDynamicInputManager* manager = nullptr;
    IKvDynamicInput* leaveWith = nullptr;
  } one, two, gone;
  m->RegInput(&one);
  m->RegInput(&two);
  m->RegInput(&gone);
  // The first input's switch ends the drag of the last one, which is then left alone.
  one.manager = m;
  one.leaveWith = &gone;
  m->UpDynInputShow(false);
  EXPECT_FALSE(one.on);
  EXPECT_FALSE(two.on);
  EXPECT_EQ(gone.calls, 0);
  one.leaveWith = nullptr;
  m->UpDynInputShow(true);
  EXPECT_TRUE(one.on && two.on);
  // One call for each of the two switches, so the removal during the first made it neither miss a
  // turn nor get a second one.
  EXPECT_EQ(two.calls, 2);
  // An input that does not switch keeps the interface's answer.
  IKvDynamicInput plain;
  plain.setEnable(true);
  EXPECT_FALSE(plain.isEnable());
}

TEST(CCmdFace, TheHandlerHearsTheWindowOnlyWhileNoCycleOwnsIt) {
  CCmdFace face;
  std::vector<UINT> heard;
  face.SetMessageHandler([&heard](const MSG& msg) {
    heard.push_back(msg.message);
    return TRUE;
  });
  // The handler's TRUE comes back as the result of SendMessage.
  EXPECT_EQ(SendMessage(face.GetWindow(), WM_KEYDOWN, VK_UP, 0), 1);
  // A cycle that passes a message of its own window on does not reach the handler.
  struct Cycle : KvMessageCycle {
    int BeginMsgCyc() override {
      result = SendMessage(CommandWindow(), WM_KEYDOWN, VK_DOWN, 0);
      return 0;
    }
    // Starts at a value no answer here gives, so the 0 checked below shows that the message was
    // really sent and went unanswered.
    LRESULT result = -1;
  } cycle;
  cycle.SetWindows(nullptr, &face);
  Kv::MessageCycleManager()->DoMessageCycle(&cycle);
  EXPECT_EQ(cycle.result, 0);
  face.SetMessageHandler(nullptr);
  EXPECT_EQ(SendMessage(face.GetWindow(), WM_KEYDOWN, VK_UP, 0), 0);
  // Of the three keys sent, just the first was heard: the second fell within the cycle, the third
  // came after the handler was removed.
  EXPECT_EQ(heard, std::vector<UINT>{WM_KEYDOWN});
}

}  // namespace

namespace {

// Stands for a command window that is either able to take keys or not, and keeps those it took.
struct KeyWindow : ICmdFaceObserver {
  explicit KeyWindow(bool valid) : valid(valid) {}
  BOOL IsValidWindow() override { return valid; }
  BOOL SendKeyboardMsg(const MSG& msg) override {
    if (!valid) return FALSE;
    keys.push_back(msg.wParam);
    return TRUE;
  }
  bool valid;
  std::vector<WPARAM> keys;
};

TEST(CCmdFace, AKeyForTheCommandWindowGoesToTheFirstWindowThatCanTakeIt) {
  CCmdFace face;
  KeyWindow hidden(false), shown(true), second(true);
  EXPECT_FALSE(face.IsValidCmdWindow());
  face.AddObserver(&hidden);
  EXPECT_FALSE(face.IsValidCmdWindow());
  EXPECT_FALSE(face.SendKeyboardMsgToCmdWindow(MSG{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}}));
  face.AddObserver(&shown);
  face.AddObserver(&second);
  EXPECT_TRUE(face.IsValidCmdWindow());
  EXPECT_TRUE(face.SendKeyboardMsgToCmdWindow(MSG{nullptr, WM_KEYDOWN, 'B', 0, 0, {0, 0}}));
  // The search stops at the first taker, so the second valid window gets nothing. The earlier 'A',
  // refused while no valid window was registered, is not delivered later.
  EXPECT_EQ(shown.keys, (std::vector<WPARAM>{'B'}));
  EXPECT_TRUE(second.keys.empty());
}

}  // namespace
