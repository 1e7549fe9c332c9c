/*
 * Checks the helpers that prompts share: printing prompt text, copying text into a caller's
 * buffer, turning drag statuses into input results, and carrying the options of one prompt. The
 * text helpers are tested without a document. The last test follows a whole prompt, where options
 * set beforehand are taken up by the frame, applied to a jig and used in a drag, and are gone for
 * the next frame.
 */
#include "cadapi/editor/KvPromptJigFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cadapi/editor/CKvGetKeywordJig.h"
#include "cadapi/editor/tests/PromptTestSupport.h"

namespace {

using PromptFrame = PromptTest;

TEST(PromptFrameText, PromptsAreFormattedWithoutArguments) {
  struct Case {
    const wchar_t* prompt;
    const wchar_t* printed;
  };
  // Only a doubled percent sign is reduced to one. Other sequences stay as text because there are
  // no arguments for them. The third row splits into %%, %s, %% and a lone %, which gives %, %s, %
  // and %.
  const Case cases[] = {
      {L"\n进度 100%%:", L"\n进度 100%:"},
      {L"打开 C:/图纸/a%s%d%n.dwg", L"打开 C:/图纸/a%s%d%n.dwg"},
      {L"%%%s%%%", L"%%s%%"},
      {L"%", L"%"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.prompt).GetString());
    EXPECT_EQ(KvPromptJigFrame::WithoutArguments(c.prompt), CString(c.printed));
  }
  EXPECT_TRUE(KvPromptJigFrame::WithoutArguments(nullptr).IsEmpty());
}

TEST(PromptFrameText, ACallersBufferGetsAtMostItsLimitWithTheTerminator) {
  struct Case {
    int length;
    int copied;
  };
  // The terminator counts toward the limit: 511 characters fit whole, while a text of 512 already
  // loses its last one.
  const Case cases[] = {{0, 0}, {511, 511}, {512, 511}, {600, 511}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Exactly the limit, so that a longer write is an overflow the sanitizer reports.
    auto buffer = std::make_unique<wchar_t[]>(KvPromptJigFrame::kTextBufferSize);
    KvPromptJigFrame::CopyText(buffer.get(), CString(std::wstring(c.length, L'字').c_str()));
    EXPECT_EQ(std::wstring(buffer.get()), std::wstring(c.copied, L'字'));
  }
  // A caller may pass no buffer at all; the copy then does nothing.
  KvPromptJigFrame::CopyText(nullptr, CString(L"x"));
}

TEST_F(PromptFrame, DragStatusesMapToInputResultsAndAKeywordBecomesTheInputString) {
  CKvGetKeywordJig jig;
  jig.setKeywordList(L"Yes No");
  struct Case {
    int status;
    int result;
    const wchar_t* input;
  };
  // A positive status is the position of a keyword, counted from 1, and its upper-case form
  // becomes the input. The list has two keywords, so 3 and 21 name none and give the same result
  // as the unknown negative statuses.
  const Case cases[] = {
      {0, 5100, L""},  {-1, 5000, L""},  {-4, -5002, L""}, {1, -5005, L"YES"}, {2, -5005, L"NO"},
      {3, -5001, L""}, {-3, -5001, L""}, {-6, -5001, L""}, {21, -5001, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Cleared for each row so that a keyword from an earlier row cannot pass for this one's.
    doc->SetLastInput(CString());
    EXPECT_EQ(KvPromptJigFrame::MapStatus(c.status, doc, &jig), c.result);
    EXPECT_EQ(doc->GetLastInput(), CString(c.input));
  }
  // Without a jig there is no list to find the keyword in, so status 1 is an error. Without a
  // document the result still reports a keyword, but there is nowhere to store its text.
  EXPECT_EQ(KvPromptJigFrame::MapStatus(1, doc, nullptr), -5001);
  EXPECT_EQ(KvPromptJigFrame::MapStatus(1, nullptr, &jig), -5005);
}

TEST_F(PromptFrame, TheOptionsHoldForOnePromptAndABasePointBecomesTheLastPoint) {
  // The options have to be set before the frame is built, since the frame below already reports
  // them.
  ASSERT_EQ(Kv::qyedInitGet(1 | 2 | 4 | 0x800, _T("Left Right"), 0), 5100);
  {
    KvPromptJigFrame frame;
    EXPECT_EQ(frame.Document(), doc);
    EXPECT_TRUE(frame.IsXorDrag());
    EXPECT_EQ(frame.PointDynamicInputKind(), 3);
    CKvGetKeywordJig jig;
    frame.Prepare(jig, QyEdJig::kInputModeOne);
    EXPECT_EQ(jig.userInputControls(), 0x20 | 0x40 | 0x4000);
    EXPECT_EQ(jig.getInputKeyword(2), CString(L"RIGHT"));
    // The base point is where a relative point starts.
    input->Text(L"@3,4").Enter();
    QyGePoint3d base(10, 10, 0);
    QyGePoint3d point;
    struct PointJig : CKvGetKeywordJig {
      QyGePoint3d* out;
      DragStatus sampler() override { return acquirePoint(*out); }
    } pointJig;
    // The sampler writes through this pointer, so it must be set before the drag starts.
    pointJig.out = &point;
    // @3,4 is added to the base (10, 10) and gives (13, 14). The last point read afterwards is
    // that result and no longer the base.
    EXPECT_EQ(frame.Drag(pointJig, 0, &base), QyEdJig::kNormal);
    ExpectXY(point, 13, 14);
    QyGePoint3d last;
    ASSERT_TRUE(Database().imp()->SysVar().GetSysVar(_T("LASTPOINT"), last));
    ExpectXY(last, 13, 14);
  }
  ExpectOptionsReset();
  // The first frame's scope has ended, so this one starts with the defaults and shows that no
  // option is left over.
  KvPromptJigFrame frame;
  EXPECT_FALSE(frame.IsXorDrag());
  EXPECT_EQ(frame.PointDynamicInputKind(), 0);
}

}  // namespace
