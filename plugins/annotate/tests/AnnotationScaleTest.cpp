// The annotation scale: read from the profile at load (a stored value that is no positive
// number reads 1), and set by calibration in a control: two typed points and the true distance
// typed in the dialog, refused with "输入不合法" when it gives no positive finite scale. The
// dimension layer's commands: the layer flipped, and said so, by Kv_HideAnno.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/annotate/AnnoSelectScale.h"
#include "plugins/annotate/AnnotateRegistration.h"
#include "plugins/annotate/AnnotationScale.h"

namespace {

// Each row stores a text, reads it back and compares the scale. 1e999 is beyond the range of a
// double and falls back to 1 like inf, while 4x reads 4 because the number at its start counts.
TEST(AnnotationScaleProfile, AStoredScaleIsReadAndOneThatIsNoPositiveNumberReadsOne) {
  kvtest::TempFolder folder("annoscale");
  const struct {
    const wchar_t* stored;  // null: nothing stored
    double expected;
  } cases[] = {{L"0.5", 0.5}, {nullptr, 1.0}, {L"2.500000", 2.5}, {L"0", 1.0},     {L"-3", 1.0},
               {L"abc", 1.0}, {L"inf", 1.0},  {L"nan", 1.0},      {L"1e999", 1.0}, {L"4x", 4.0}};
  int n = 0;
  for (const auto& c : cases) {
    // A profile of its own for each case, so that "nothing stored" is nothing.
    WinSetProfilePath(folder.File("profile" + std::to_string(++n) + ".ini"));
    // 7 is none of the expected values, so a read that left the scale alone would fail in every
    // row, including those that expect 1.
    annotate::SetCurrentAnnotationScale(7.0);
    if (c.stored != nullptr) {
      ASSERT_TRUE(WinWriteProfileString(annotate::kScaleSection, annotate::kScaleKey, c.stored));
    }
    annotate::ReadAnnotationScale();
    EXPECT_DOUBLE_EQ(annotate::CurrentAnnotationScale(), c.expected)
        << (c.stored != nullptr ? CStringA(c.stored).GetString() : "none");
  }
  WinSetProfilePath("");
}

// A control whose commands include the plug-in's; the scale starts at 1.
class AnnotateCommands : public DrawCommandTest {
 protected:
  AnnotateCommands() : DrawCommandTest("") {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    // A fatal assertion in the base only leaves the base's own SetUp, so this one has to ask
    // whether to go on.
    if (SetUpStopped()) return;
    annotate::RegisterAll();
    annotate::SetCurrentAnnotationScale(1.0);
  }
  static std::wstring StoredScale() {
    // The fallback text is no number, which lets a test tell a scale that was never stored from
    // one stored as 1.
    return WinGetProfileString(annotate::kScaleSection, annotate::kScaleKey, L"(none)");
  }
  // The scale command over two typed points, the dialog given the steps.
  void Calibrate(const wchar_t* first, const wchar_t* second, UiDialogScript& script) {
    // Both points are queued before the command runs and asks for them. Afterwards no scripted
    // step may be left over, which shows that the dialog did open, and no dialog may have come up
    // without a step.
    Type(first);
    Type(second);
    Run(L"Kv_Setscale");
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.Unexpected(), 0u);
  }
  static CString EditText(CDialog& d) {
    CString text;
    d.GetDlgItem(AnnoSelectScale::kEdit)->GetWindowText(text);
    return text;
  }
  // Replaces the text and sends the accept command as the button would. A refused entry leaves the
  // dialog open, so one step can try several entries in a row.
  static void Enter(CDialog& d, const wchar_t* text) {
    d.GetDlgItem(AnnoSelectScale::kEdit)->SetWindowText(text);
    d.SendMessage(WM_COMMAND, AnnoSelectScale::kAccept, 0);
  }
};

TEST_F(AnnotateCommands, CalibrationRefusesNoPositiveEntriesThenSetsAndStoresTheScale) {
  WinMessageBoxScript boxes;
  // One answer for each of the four entries that are refused below.
  boxes.Answer(IDOK).Answer(IDOK).Answer(IDOK).Answer(IDOK);
  CString caption, opened;
  std::vector<CString> after;
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    d.GetWindowText(caption);
    opened = EditText(d);
    // 1e39 is a positive number, but it exceeds the largest single-precision value, about 3.4e38,
    // and so gives no finite scale.
    for (const wchar_t* bad : {L"abc", L"0", L"-3", L"1e39"}) {
      Enter(d, bad);
      // Read after the refusal: the box must have gone back to the measured distance and not keep
      // the bad text.
      after.push_back(EditText(d));
    }
    Enter(d, L"1000");
  });
  // The picks lie 200 apart and the accepted entry is 1000, so the scale is 1000 / 200 = 5.
  Calibrate(L"0,0", L"200,0", script);
  EXPECT_EQ(caption, CString(L"输入实际尺寸"));
  EXPECT_EQ(opened, CString(L"200.000000")) << "the box opens on the measured distance";
  ASSERT_EQ(boxes.Shown().size(), 4u);
  for (const WinMessageBoxRecord& box : boxes.Shown()) EXPECT_EQ(box.text, "输入不合法");
  for (const CString& text : after) EXPECT_EQ(text, CString(L"200.000000"));
  EXPECT_DOUBLE_EQ(annotate::CurrentAnnotationScale(), 5.0);
  EXPECT_EQ(StoredScale(), L"5.000000");
  // The next run starts with the stored scale.
  annotate::SetCurrentAnnotationScale(1.0);
  annotate::ReadAnnotationScale();
  EXPECT_DOUBLE_EQ(annotate::CurrentAnnotationScale(), 5.0);
}

// Both picks are the same point, so the measured distance is 0 and even the valid entry 1000 gives
// no finite scale. The refusal leaves the dialog open, and Cancel then has to end it with the
// scale still 1 and nothing stored.
TEST_F(AnnotateCommands, CoincidingPicksGiveNoScaleAndCancelKeepsTheOldOne) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    Enter(d, L"1000");
    EXPECT_EQ(EditText(d), CString(L"0.000000"));
    d.SendMessage(WM_COMMAND, AnnoSelectScale::kCancel, 0);
  });
  Calibrate(L"5,5", L"5,5", script);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "输入不合法");
  EXPECT_DOUBLE_EQ(annotate::CurrentAnnotationScale(), 1.0);
  EXPECT_EQ(StoredScale(), L"(none)");
}

// The picks (0,0) and (3,4) lie 5 apart. 0.1 has no exact binary form, and its single-precision
// neighbour differs from its double one, so the two quotients by 5 differ and the last check can
// tell which was used.
TEST_F(AnnotateCommands, TheTypedDistanceIsRoundedToSinglePrecisionFirst) {
  UiDialogScript script;
  script.Then([&](CDialog& d) { Enter(d, L"0.1"); });
  Calibrate(L"0,0", L"3,4", script);
  EXPECT_DOUBLE_EQ(annotate::CurrentAnnotationScale(), static_cast<double>(0.1f) / 5);
  EXPECT_NE(annotate::CurrentAnnotationScale(), 0.1 / 5);
}

TEST_F(AnnotateCommands, EscapeAtThePicksShowsNoDialog) {
  UiDialogScript script;
  Type(L"0,0");
  // The first point is answered and the escape meets the prompt for the second.
  input->Esc();
  Run(L"Kv_Setscale");
  EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(AnnotateCommands, HideAnnoTwiceSaysHideThenShowAndLeavesTheLayerAsItWas) {
  const QyDbObjectId layerId = KvDraw::getKvDimLayerId(nullptr);
  ASSERT_FALSE(layerId.isNull());
  // Opens the record anew at each call and closes it on return, so it is not held open while the
  // command changes the layer. A record that does not open counts as not off.
  const auto isOff = [&] {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(layerId, QyDb::kForRead);
    return layer.openStatus() == Qycore::eOk && layer->isOff();
  };
  ASSERT_FALSE(isOff());
  // Clears what was printed before, so the searches below find only what these two runs say.
  Doc()->GetCmdFace()->ClearOutput();
  Run(L"Kv_HideAnno");
  EXPECT_TRUE(isOff());
  Run(L"Kv_HideAnno");
  EXPECT_FALSE(isOff());
  const std::wstring output(Doc()->GetCmdFace()->GetOutput().GetString());
  const size_t hidden = output.find(L"隐藏批注: KvDimLayer");
  const size_t shown = output.find(L"显示批注: KvDimLayer");
  ASSERT_NE(hidden, std::wstring::npos) << CStringA(output.c_str()).GetString();
  ASSERT_NE(shown, std::wstring::npos);
  EXPECT_LT(hidden, shown);
}

}  // namespace
