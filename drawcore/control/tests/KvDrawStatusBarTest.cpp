// The status bar of a control: its panes, the document's text and progress on it, its toggle
// panes clicked and shown pressed by the drawing's variables, and the progress of a TArch
// conversion on its hidden pane, and the right-button menus of three panes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "kernel/core/CInformationFace.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/InputInjector.h"

namespace {

using Bar = CKvDrawStatusBar;

class ControlStatusBar : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    precision = KvDrawData::Get().coordDisplayPrecision;
    buttons = KvDrawData::Get().showStatusBarButton;
  }
  void TearDown() override {
    KvDrawData::Get().coordDisplayPrecision = precision;
    KvDrawData::Get().showStatusBarButton = buttons;
    ControlTest::TearDown();
  }
  std::vector<UINT> PaneIds(const Bar& bar) const {
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetPaneCount(); ++i) ids.push_back(bar.GetPane(i)->GetID());
    return ids;
  }
  KvDabebaseSystemVariable& Variables(COcxDlg* control) {
    return control->GetDocument()->GetDatabase()->imp()->SysVar();
  }
  int precision = 6;
  bool buttons = true;
};

}  // namespace

// The panes in their order; without the status bar buttons only the text, line-weight, link,
// picture and conversion panes, the conversion pane hidden.
TEST_F(ControlStatusBar, PanesInTheirOrder) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->StatusBar(), nullptr);
  EXPECT_EQ(
      PaneIds(*control->StatusBar()),
      (std::vector<UINT>{Bar::kTextPane, Bar::kGridPane, Bar::kOrthoPane, Bar::kPolarPane,
                         Bar::kOsnapPane, Bar::kTrackPane, Bar::kDynPane, Bar::kLineWeightPane,
                         Bar::kLinkPane, Bar::kLogoPane, Bar::kConvertPane}));
  EXPECT_EQ(control->StatusBar()->FindPane(Bar::kOsnapPane)->GetText(), CString(L"对象捕捉"));
  EXPECT_TRUE(control->StatusBar()->FindPane(Bar::kOsnapPane)->IsButton());
  EXPECT_FALSE(control->StatusBar()->FindPane(Bar::kConvertPane)->IsVisible());
  EXPECT_EQ(control->StatusBar()->FindPane(Bar::kLinkPane)->GetTextColor(), Bar::kLinkColour);

  KvDrawData::Get().showStatusBarButton = false;
  COcxDlg* plain = Make();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(PaneIds(*plain->StatusBar()),
            (std::vector<UINT>{Bar::kTextPane, Bar::kLineWeightPane, Bar::kLinkPane, Bar::kLogoPane,
                               Bar::kConvertPane}));
}

// A tip is shown once and the coordinates come back on the next update; during progress the
// bar's progress control shows the face's visible steps.
TEST_F(ControlStatusBar, TextAndProgressOfTheDocument) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  Bar& bar = *control->StatusBar();
  CInformationFace* face = control->GetDocument()->GetInformationFace();
  KvDrawData::Get().coordDisplayPrecision = 6;
  face->SetTipInfo("pick");
  EXPECT_EQ(bar.Text(), CString(L"pick"));
  face->SetCursorCoord(1.5, -2.0, 0.0);
  EXPECT_EQ(bar.Text(), CString(L"1.500000,  -2.000000,  0.000000"));
  KvDrawData::Get().coordDisplayPrecision = 0;
  face->SetCursorCoord(-1.7, 2.9, 0.0);
  EXPECT_EQ(bar.Text(), CString(L"-1,  2,  0"));

  face->ShowProgressBar(1);
  face->SetProgressBarRange(900);
  face->SetProgressBarPos(450);
  ASSERT_NE(bar.Progress(), nullptr);
  EXPECT_TRUE(bar.Progress()->IsWindowVisible());
  int32_t minimum = -1, maximum = -1;
  bar.Progress()->GetRange32(minimum, maximum);
  EXPECT_EQ(maximum, 45) << "the face's visible steps";
  EXPECT_EQ(bar.Progress()->GetPos(), static_cast<int32_t>(face->GetShowProgressBarPos()));
  face->ShowProgressBar(0);
  EXPECT_FALSE(bar.Progress()->IsWindowVisible());
}

// A click on the object snap pane takes snapping off and back (37 and 16421), the polar pane
// flips bit 8 of AUTOSNAP only, and the panes show pressed by the variables once the control's
// windows are asked for their states, which a change of a shown variable does by itself.
TEST_F(ControlStatusBar, TogglePanesClickAndShowTheVariables) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  Bar& bar = *control->StatusBar();
  KvDabebaseSystemVariable& variables = Variables(control);
  variables.SetOSmode(37);
  bar.OnPaneClick(bar.FindPane(Bar::kOsnapPane));
  EXPECT_EQ(variables.GetOSmode(), 16421);
  bar.UpdateCommandUi();
  EXPECT_FALSE(bar.FindPane(Bar::kOsnapPane)->IsChecked());
  bar.OnPaneClick(bar.FindPane(Bar::kOsnapPane));
  EXPECT_EQ(variables.GetOSmode(), 37);
  bar.UpdateCommandUi();
  EXPECT_TRUE(bar.FindPane(Bar::kOsnapPane)->IsChecked());

  ASSERT_TRUE(variables.SetSysVar(L"AUTOSNAP", 0x37));
  bar.OnPaneClick(bar.FindPane(Bar::kPolarPane));
  int autosnap = 0;
  ASSERT_TRUE(variables.GetSysVar(L"AUTOSNAP", autosnap));
  EXPECT_EQ(autosnap, 0x3F);
  bar.UpdateCommandUi();
  EXPECT_TRUE(bar.FindPane(Bar::kPolarPane)->IsChecked());

  ASSERT_TRUE(variables.SetSysVar(L"ORTHOMODE", 0));
  bar.UpdateCommandUi();
  EXPECT_FALSE(bar.FindPane(Bar::kOrthoPane)->IsChecked());
  ASSERT_TRUE(variables.SetSysVar(L"ORTHOMODE", 1));
  EXPECT_TRUE(bar.FindPane(Bar::kOrthoPane)->IsChecked()) << "the variable's change asked";
}

// Each stage's text, replaced by an error kind's; kinds 4 and 15 blank it whatever the stage.
TEST(TzConvertStatus, StageAndErrorTexts) {
  const struct {
    int stage, error;
    const wchar_t* text;
  } cases[] = {
      {2, 0, L"计算Md5码."},
      {3, 0, L"得到转换数据."},
      {5, 0, L"得到转换数据."},
      {4, 0, L"转换数据"},
      {9, 0, L"得到天正数据."},
      {10, 0, L""},
      {1, 0, L""},
      {6, 1, L"计算Md5码出错"},
      {6, 4, L""},
      {2, 15, L""},
      {7, 13, L"服务器返回错误3"},
      {7, 19, L"服务器返回错误6"},
      {8, 20, L"创建转换数据."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage * 100 + c.error);
    EXPECT_EQ(Bar::GetTzConvertStatusText(c.stage, c.error), CString(c.text));
  }
}

// The conversion's posted progress: stage 0 shows the pane, a middle stage its text, stage 1
// empties and hides it.
TEST_F(ControlStatusBar, ConversionProgressOnItsPane) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  CXTPStatusBarPane* pane = control->StatusBar()->FindPane(Bar::kConvertPane);
  auto post = [control](int stage, int error) {
    control->SendMessage(kConvertTzEventMessage, static_cast<WPARAM>(stage),
                         static_cast<LPARAM>(error));
  };
  post(0, 0);
  EXPECT_TRUE(pane->IsVisible());
  post(6, 0);
  EXPECT_EQ(pane->GetText(), CString(L"加载天正:处理天正对象."));
  post(6, 4);
  EXPECT_EQ(pane->GetText(), CString(L"加载天正:"));
  post(1, 0);
  EXPECT_FALSE(pane->IsVisible());
  EXPECT_TRUE(pane->GetText().IsEmpty());
}

// A right-button press on the object snap pane shows its menu 100 ms later, its entries enabled
// by OSMODE; its "off" entry sets the off bit, its settings entry opens the object snap page;
// the polar menu sets and clears bit 8 of AUTOSNAP only.
TEST_F(ControlStatusBar, RightButtonMenusOfThePanes) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  Bar& bar = *control->StatusBar();
  // The bar lies along the bottom edge without height: give it room for the presses.
  bar.MoveWindow(0, 0, 600, 22, TRUE);
  bar.PositionPanes();
  struct Settings : KvDraftingSettingsDialog {
    int DoModal(int page, KvDocArx*, COcxDlg*) override {
      pages.push_back(page);
      return IDCANCEL;
    }
    std::vector<int> pages;
  } settings;
  const KvScopedService<KvDraftingSettingsDialog> guard(&settings);
  InputInjector input(bar.GetSafeHwnd());
  input.SetExhaustedHandler([](const char*) {});
  auto press = [&](UINT pane) {
    const CRect rect = bar.FindPane(pane)->GetRect();
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    HWND window = bar.GetSafeHwnd();
    input.Call([window, at] { PostMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, at); });
    input.Clock(50);
    input.Clock(100);
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  };
  KvDabebaseSystemVariable& variables = Variables(control);
  variables.SetOSmode(37);
  UiMenuScript script;
  script.Choose(32783).Choose(32779).Choose(32785).Choose(32787);
  press(Bar::kOsnapPane);
  ASSERT_EQ(script.Menus().size(), 1u);
  EXPECT_EQ(script.Menus()[0].ids, (std::vector<UINT>{32779, 0, 32781, 32783}));
  EXPECT_EQ(script.Menus()[0].greyed, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(variables.GetOSmode(), 16421);
  press(Bar::kOsnapPane);
  EXPECT_EQ(settings.pages, std::vector<int>{0});
  ASSERT_TRUE(variables.SetSysVar(L"AUTOSNAP", 0x31));
  press(Bar::kPolarPane);
  int autosnap = 0;
  ASSERT_TRUE(variables.GetSysVar(L"AUTOSNAP", autosnap));
  EXPECT_EQ(autosnap, 0x39);
  press(Bar::kPolarPane);
  ASSERT_TRUE(variables.GetSysVar(L"AUTOSNAP", autosnap));
  EXPECT_EQ(autosnap, 0x31);
  EXPECT_EQ(script.Pending(), 0u);
}
