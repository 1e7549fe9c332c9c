/*
 * Checks that text sent to OutputDebugString reaches a WinDebugCapture as UTF-8 and that message
 * boxes are answered by code instead of by a user. A WinMessageBoxScript in scope hands out its
 * queued answers in order and records the boxes shown. Once the answers run out, or with no script
 * at all, the result is the default button chosen by the type flags. Without a script, the caption
 * and text go to the debug output, where a capture can find them.
 */
#include "platform/testing/CodePageScope.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(DebugSink, CapturesBothCharacterTypesAsUtf8) {
  // Narrow text is decoded with this code page, so the bytes C4 E3 below and the wide U+4F60 both
  // end as E4 BD A0.
  kvtest::CodePageScope acp(936);
  WinDebugCapture capture;
  OutputDebugStringW(L"wide \x4F60\n");
  OutputDebugStringA("narrow \xC4\xE3");
  // Null adds no line: the four calls here leave three lines.
  OutputDebugStringA(nullptr);
  // The join comes before Lines(), so the other thread's text is there when the lines are counted.
  std::thread([] { OutputDebugString("from a thread"); }).join();
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "wide \xE4\xBD\xA0\n");
  EXPECT_EQ(lines[1], "narrow \xE4\xBD\xA0");
  EXPECT_EQ(lines[2], "from a thread");
  EXPECT_TRUE(capture.Contains("narrow"));
  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(DebugSink, CapturesNestAndRestore) {
  WinDebugCapture outer;
  {
    WinDebugCapture inner;
    OutputDebugStringA("inner");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  // With the inner capture gone, text reaches the outer one again, which never received "inner".
  OutputDebugStringA("outer");
  EXPECT_EQ(outer.Lines(), std::vector<std::string>{"outer"});
}

struct DefaultCase {
  UINT type;
  int button;
};

TEST(MessageBox, DefaultButtons) {
  const DefaultCase cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},  // no third button: the first
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  // Streaming the type names the failing row, since the check itself shows only button numbers.
  for (const auto& c : cases) EXPECT_EQ(WinDefaultButton(c.type), c.button) << c.type;
}

TEST(MessageBox, ScriptAnswersAndRecordsUnexpectedBoxes) {
  WinMessageBoxScript script;
  script.Answer(IDNO).Answer(IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"Save \x4F60?", L"Title", MB_YESNO), IDNO);
  EXPECT_EQ(AfxMessageBox(L"Go on?", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_TRUE(script.Unexpected().empty());
  // No answer left: recorded as unexpected, answered with the default button.
  EXPECT_EQ(MessageBoxA(nullptr, "Surprise", "Cap", MB_YESNO | MB_DEFBUTTON2), IDNO);
  auto shown = script.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Save \xE4\xBD\xA0?");
  EXPECT_EQ(shown[0].caption, "Title");
  auto unexpected = script.Unexpected();
  ASSERT_EQ(unexpected.size(), 1u);
  EXPECT_EQ(unexpected[0].text, "Surprise");
}

TEST(MessageBox, WithoutScriptLogsAndReturnsTheDefault) {
  WinDebugCapture capture;
  EXPECT_EQ(MessageBoxA(nullptr, "Disk full", "KvDraw Tip", MB_OK), IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Q", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_TRUE(capture.Contains("KvDraw Tip: Disk full"));
  EXPECT_TRUE(capture.Contains("Q: Replace?"));
}

}  // namespace
