/*
 * Exercises the shared error object: its current text, its log, and its output as a message box
 * or, in server mode, as a debugger string. The tests all work on the one object that Kv::ErrObj()
 * returns, so the fixture resets text, log and server mode around them. Script and capture objects
 * stand in for the user and the debugger, and must exist before Out is called.
 */
#include "base/core/KvError.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "base/core/KvDebug.h"

namespace {

CString KvT_Format(int t, int i) {
  CString s;
  s.Format(L"thread %d step %d", t, i);
  return s;
}

class KvErrorTest : public ::testing::Test {
 protected:
  void SetUp() override { Kv::ErrObj().Clear(); }
  // The log is emptied here and not in SetUp; tests that compare the whole log rely on the
  // previous one having done so.
  void TearDown() override {
    Kv::ErrObj().Clear();
    Kv::setServerMode(false);
    Kv::ErrObj().ClearLog();
  }
};

TEST_F(KvErrorTest, TextIsSetFormattedReadAndCleared) {
  KvError& e = Kv::ErrObj();
  e.Set1(_T("读取文件%s失败,错误码:%d"), _T("a.dwg"), 5);
  EXPECT_EQ(e.Get(), CString(_T("读取文件a.dwg失败,错误码:5")));
  e.Set2(_T("100%"));  // a text, not a format
  EXPECT_EQ(e.Get(), CString(_T("100%")));
  e.Clear();
  EXPECT_TRUE(e.Get().IsEmpty());

  KvError copy(e);
  e.Set2(_T("x"));
  copy = e;
  EXPECT_EQ(copy.Get(), CString(_T("x")));
}

TEST_F(KvErrorTest, ObjectsLiveFromFirstUseAndSurviveInitialisation) {
  KvError* before = &Kv::ErrObj();
  before->Set2(_T("kept"));
  KvDebug* debugBefore = &Kv::BugObj();
  Kv::InitBaseDll();
  Kv::InitBaseDll();
  EXPECT_EQ(&Kv::BugObj(), debugBefore);
  EXPECT_EQ(&Kv::ErrObj(), before);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(_T("kept")));
}

TEST_F(KvErrorTest, LogEntriesAccumulate) {
  KvError& e = Kv::ErrObj();
  e.AddLog2(L"a");
  e.AddLog1(L"%d", 2);
  e.AddLog2(L"c");
  EXPECT_EQ(e.GetLog(), CString(L"<a>,<2>,<c>"));
  e.ClearLog();
  e.AddLog2(L"c");
  EXPECT_EQ(e.GetLog(), CString(L"<c>"));
}

TEST_F(KvErrorTest, Utf16Text) {
  // The surrogate pair becomes one character, while the lone low surrogate DC00 becomes the
  // replacement character U+FFFD.
  const unsigned short text[] = {0x4E2D, 0xD83D, 0xDE00, 'x', 0xDC00, 0};
  Kv::ErrObj()._Set(text);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"\x4E2D\U0001F600x\xFFFD"));
}

TEST_F(KvErrorTest, OutShowsABoxOutsideServerMode) {
  WinMessageBoxScript script;
  // With no text set, the box says "unknown error"; in server mode the same call sends an empty
  // string.
  Kv::ErrObj().Out();
  Kv::ErrObj().Out(L"创建文件:%s失败", L"b.dwg");
  const auto shown = script.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "unknown error");
  EXPECT_EQ(shown[0].type, MB_OK);
  EXPECT_EQ(shown[1].text, "创建文件:b.dwg失败");
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"创建文件:b.dwg失败"));  // showing does not clear
}

TEST_F(KvErrorTest, OutGoesToTheDebuggerInServerMode) {
  WinMessageBoxScript script;
  WinDebugCapture capture;
  Kv::setServerMode(true);
  Kv::ErrObj().Out();
  Kv::ErrObj().Set2(L"当前电脑没有相关打印设备!");
  Kv::ErrObj().Out();
  EXPECT_TRUE(script.Shown().empty());
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "当前电脑没有相关打印设备!");
}

TEST_F(KvErrorTest, ConcurrentUseKeepsWholeTexts) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        // Logged before the lock is taken, so entries of different threads may interleave in any
        // order. That is why the end of the test checks the length of the log and not its text.
        Kv::ErrObj().AddLog1(L"%d", t);
        // Without this lock another thread could replace or clear the shared text between Set1 and
        // Get.
        KvErrorLock lock;  // recursive for one thread: the steps below are one unit
        Kv::ErrObj().Set1(L"thread %d step %d", t, i);
        EXPECT_EQ(Kv::ErrObj().Get(), KvT_Format(t, i));
        Kv::ErrObj().Clear();
      }
    });
  }
  for (auto& th : threads) th.join();
  // An entry is a one-digit thread number in angle brackets, three characters, plus a comma except
  // after the last: 800 * 4 - 1 = 3199.
  EXPECT_EQ(Kv::ErrObj().GetLog().GetLength(), 4 * 200 * 4 - 1);
}

}  // namespace
