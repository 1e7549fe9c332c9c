// Making a region by hand: typed corners, the number dialog's proposal (one more than the
// largest number in use), the refusal of a number in use, and the mark placed in the middle of
// the corners' box; two corners or a cancelled dialog make nothing.
#include <memory>
#include <string>
#include <vector>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"
#include "plugins/sampleapp/CInBhDialog.h"
#include "plugins/sampleapp/tests/KvRegionFixture.h"

namespace {

using regiontest::RegionTest;
using sampleapp::CInBhDialog;

// Runs CreateNumber from typed input. The number dialog that follows the outline is answered by a
// UiDialogScript, which the test has to set up before calling Create.
class RegionNumbering : public RegionTest {
 protected:
  // Types each corner and confirms it, then Enter on an empty prompt ends the outline.
  bool Create(const std::vector<std::wstring>& corners) {
    InputInjector input(control->GetDocument()->GetViewWindow(),
                        control->GetDocument()->GetCmdFace()->GetWindow());
    // Running out of typed keys does nothing here, since what comes after the outline is up to the
    // dialog script.
    input.SetExhaustedHandler([](const char*) {});
    for (const std::wstring& corner : corners) input.Text(corner).Enter();
    input.Enter();
    KvResbuf in, out;
    // The result tells whether an outline was completed, not whether a mark was made: a cancelled
    // dialog still gives true, two corners give false.
    return Kv::CallCustomFunction(_T("CreateNumber"), &in, &out);
  }
  static CString Shown(CDialog& d) {
    CString text;
    d.GetDlgItem(CInBhDialog::kNumberEdit)->GetWindowText(text);
    return text;
  }
  static void Type(CDialog& d, const wchar_t* text) {
    d.GetDlgItem(CInBhDialog::kNumberEdit)->SetWindowText(text);
    // The message is sent, not posted, so OK has been handled when this returns and a caller can
    // check at once whether the dialog is still open.
    d.SendMessage(WM_COMMAND, IDOK, 0);
  }
  std::set<int32_t> Numbers() { return sampleapp::CollectRegionNumbers(); }
};

TEST_F(RegionNumbering, TheProposalIsOneMoreThanTheLargestNumberInUse) {
  // The row with -4 proposes -3, so 1 is the proposal for a drawing without marks and not a lower
  // limit.
  const struct {
    std::vector<int32_t> existing;
    const wchar_t* proposed;
  } cases[] = {{{}, L"1"}, {{3, 7}, L"8"}, {{-4}, L"-3"}};
  // Kept outside the loop and raised before use, so the existing marks stand apart at x 10, 20 and
  // 30.
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.proposed).GetString());
    for (int32_t n : c.existing) Square(x += 10, 50, 4, n);
    CString proposed, caption;
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      // Text and caption are read before Type, which accepts the proposal and ends the dialog.
      proposed = Shown(d);
      d.GetWindowText(caption);
      Type(d, proposed.GetString());
    });
    ASSERT_TRUE(Create({L"0,0", L"4,0", L"4,2"}));
    EXPECT_EQ(script.Unexpected(), 0u);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].templateId, 5000u);
    EXPECT_EQ(caption, CString(L"Dialog"));
    EXPECT_EQ(proposed, CString(c.proposed));
    EXPECT_EQ(Numbers().count(sampleapp::NumberOfText(proposed)), 1u);
    // This case's marks go, so that the next starts from its own.
    for (const auto& [number, id] : sampleapp::CollectRegionMarks())
      QyDbObjectPointer<QyDbEntity>(id, QyDb::kForWrite)->erase(true);
  }
}

TEST_F(RegionNumbering, ANumberInUseIsRefusedWithTheDialogKeptAndLettersReadAsZero) {
  Square(50, 50, 4, 3);
  WinMessageBoxScript boxes;
  // One answer for each of the two refusals expected below.
  boxes.Answer(IDOK).Answer(IDOK);
  std::vector<bool> openAfter;
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    // "  +3x" also reads as 3, so it is refused just like the plain number.
    for (const wchar_t* typed : {L"3", L"  +3x"}) {
      Type(d, typed);
      openAfter.push_back(d.IsModalLoopRunning());
    }
    // Letters read as 0, which is not in use here, so this entry is accepted and makes the mark 0
    // found at the end.
    Type(d, L"abc");
  });
  ASSERT_TRUE(Create({L"0,0", L"4,0", L"4,2"}));
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true}));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  for (const WinMessageBoxRecord& box : boxes.Shown()) {
    EXPECT_EQ(box.text, "图上已经该编号");
    // The mask leaves the button type alone and ignores icon and other flags.
    EXPECT_EQ(box.type & MB_TYPEMASK, MB_OK);
  }
  EXPECT_EQ(Numbers(), (std::set<int32_t>{0, 3}));
}

TEST_F(RegionNumbering, TheMarkStandsInTheMiddleOfTheCornersBoxInWorldCoordinates) {
  // With the origin moved by 100 in x, the typed corner 0,0 is (100, 0) in world coordinates.
  KvDraw::SetUcsMatrix(control, QyGeMatrix3d::translation(QyGeVector3d(100, 0, 0)));
  UiDialogScript script;
  script.Then([&](CDialog& d) { Type(d, L"12"); });
  ASSERT_TRUE(Create({L"0,0", L"1,0", L"10,10", L"0,1"}));
  KvDraw::SetUcsMatrix(control, QyGeMatrix3d());
  const auto marks = sampleapp::CollectRegionMarks();
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(marks.count(12), 1u);
  QyDbObjectPointer<QyDbText> mark(marks.at(12), QyDb::kForRead);
  // The box runs from (100, 0) to (110, 10), so its middle is (105, 5); the average of the corners
  // would be (102.75, 2.75).
  EXPECT_TRUE(mark->alignmentPoint().isEqualTo(QyGePoint3d(105, 5, 0)))
      << "not the corners' average";
  // Closed first, because XData opens the same mark itself.
  mark->close();
  EXPECT_EQ(XData(marks.at(12), L"Regon"),
            (std::vector<std::pair<int, std::wstring>>{{1010, Point(100, 0, 0)},
                                                       {1010, Point(101, 0, 0)},
                                                       {1010, Point(110, 10, 0)},
                                                       {1010, Point(100, 1, 0)}}));
}

TEST_F(RegionNumbering, TwoCornersOrACancelledDialogMakeNothing) {
  {
    UiDialogScript script;
    EXPECT_FALSE(Create({L"0,0", L"4,0"}));
    EXPECT_TRUE(script.Dialogs().empty());
  }
  {
    UiDialogScript script;
    script.Then([](CDialog& d) {
      // A free number is typed before cancelling, so a mark made in spite of the cancel would show
      // up in Numbers().
      d.GetDlgItem(CInBhDialog::kNumberEdit)->SetWindowText(L"5");
      d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(Create({L"0,0", L"4,0", L"4,2"}));
    EXPECT_EQ(script.Dialogs().size(), 1u);
  }
  EXPECT_TRUE(Numbers().empty());
  // The marks' layer is missing too, so it must not be made before the dialog is accepted.
  EXPECT_FALSE(HasLayer(L"BhLayer"));
}

TEST(RegionNumberText, ANumberTextReadsAsTheRunTimeReadsIt) {
  // Leading blanks and a sign are taken, and reading stops at the first character that is no
  // digit, so "4 5" gives 4. Values too large for 32 bits end at the nearest limit. The lowest one
  // is written as a subtraction because 2147483648 does not fit an int.
  const struct {
    const wchar_t* text;
    int32_t number;
  } cases[] = {{L"12", 12},
               {L"  -7", -7},
               {L"+3x", 3},
               {L"abc", 0},
               {L"", 0},
               {L"4 5", 4},
               {L"99999999999", 2147483647},
               {L"-99999999999", -2147483647 - 1}};
  for (const auto& c : cases)
    EXPECT_EQ(sampleapp::NumberOfText(c.text), c.number) << CStringA(c.text).GetString();
}

}  // namespace
