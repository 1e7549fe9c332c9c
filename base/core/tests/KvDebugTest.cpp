/*
 * Captures what the debug object sends and compares it with the exact expected strings. A begin
 * call stores a tag, and the next end call sends it in parentheses before the message and uses it
 * up, so an end without a begin shows empty parentheses. Plain output carries no tag.
 */
#include "base/core/KvDebug.h"

#include <gtest/gtest.h>

#include "platform/win/Debug.h"

namespace {

TEST(KvDebug, SourcePositionIdiomSendsOneTaggedString) {
  WinDebugCapture capture;
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath("d:\\src\\n").GetString(), 7);
  Kv::BugObj().OutInfoEndNoFormat(L"50%");
  Kv::BugObj().OutInfoEnd(L"no tag %d", 3);
  KV_DEBUG_BEGIN_HERE();
  // Must stay directly below the macro, since the line it computes is the one the macro reports.
  const int line = __LINE__ - 1;
  Kv::BugObj().OutInfoEnd(L"bulge %g repaired", 0.5);
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\n (File:n,Line:7) 50%");
  EXPECT_EQ(lines[1], "\n () no tag 3");
  EXPECT_EQ(lines[2],
            "\n (File:KvDebugTest.cpp,Line:" + std::to_string(line) + ") bulge 0.5 repaired");
}

TEST(KvDebug, PlainOutput) {
  WinDebugCapture capture;
  KvDebug debug;
  debug.Out(L"%s=%d", L"x", 1);
  debug.OutNoFormat(L"100%");
  // The text ends at the 0 unit. D83D and DE00 form one surrogate pair, which comes out as a
  // single four-byte UTF-8 character.
  const unsigned short utf16[] = {0x4E2D, 0xD83D, 0xDE00, 0};
  debug._Out(utf16);
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\n x=1");
  EXPECT_EQ(lines[1], "\n 100%");
  EXPECT_EQ(lines[2], "\n \xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(KvDebug, FileNameOfAPath) {
  EXPECT_EQ(KvDebug::ProcFilePath("d:\\data\\plan.txt"), CString(L"plan.txt"));
  EXPECT_EQ(KvDebug::ProcFilePath("/home/u/src/geo/arc.cpp"), CString(L"arc.cpp"));
  EXPECT_EQ(KvDebug::ProcFilePath("c:name.ext"), CString(L"name.ext"));
  EXPECT_TRUE(KvDebug::ProcFilePath(nullptr).IsEmpty());
  EXPECT_EQ(KvDebug::ProcFilePath2("x/y.h"), CStringA("y.h"));
  // A name of 304 characters is refused as a whole and gives an empty text, not a shortened one.
  EXPECT_TRUE(KvDebug::ProcFilePath(("/" + std::string(300, 'a') + ".cpp").c_str()).IsEmpty());
}

TEST(KvDebug, CopiesCarryTheBegunText) {
  WinDebugCapture capture;
  KvDebug a;
  a.OutInfoBegin(L"tag");
  KvDebug b(a);
  // The copy holds its own tag: using it up in `b` leaves the one in `a`, which then serves for
  // one message.
  b.OutInfoEndNoFormat(L"m");
  a.OutInfoEndNoFormat(L"m");
  a.OutInfoEndNoFormat(L"m");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\n (tag) m");
  EXPECT_EQ(lines[1], "\n (tag) m");
  EXPECT_EQ(lines[2], "\n () m");
}

}  // namespace
