// A control's status information: the host's reactors registered through the static face, the
// progress strip where the full status bar is not made, and showing or hiding both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/ui/CCustomStatusBarDlg.h"
#include "drawcore/ui/CStatusBarInformationReactor.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"

namespace {

class TextReactor : public CStatusBarInformationReactor {
 public:
  void SetProgressBarText(const wchar_t* text) override { texts.emplace_back(text); }
  std::vector<std::wstring> texts;
};

class ControlStatus : public ControlTest {
 protected:
  void TearDown() override {
    KvDrawData::Get().showCustomStatusBar = false;
    KvDrawData::Get().showStatusBar = true;
    Kv::SetRunStatus(Kv::kRunStatusStart);
    ControlTest::TearDown();
  }
};

}  // namespace

// Registered twice, a reactor hears each text once; removed, it hears nothing; the hosted
// controls' service reaches the same list.
TEST_F(ControlStatus, ReactorsOfTheStaticFaceHearTheDocumentsText) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  TextReactor reactor;
  KvDraw::RegisterStatusBarInformationReactor(control, &reactor);
  KvDrawServices::HostedControls().RegisterStatusReactor(control, &reactor);
  KvDraw::RegisterStatusBarInformationReactor(nullptr, &reactor);
  CInformationFace* face = control->GetDocument()->GetInformationFace();
  face->SetTipInfo("tip");
  EXPECT_EQ(reactor.texts, std::vector<std::wstring>{L"tip"});
  KvDrawServices::HostedControls().RemoveStatusReactor(control, &reactor);
  face->SetCursorCoord(1.0, 2.0, 3.0);
  EXPECT_EQ(reactor.texts.size(), 1u);
}

// In run status 3 the full status bar is not made and the strip stands in when the status bar
// is to be shown; the setting asks for the strip in any run status. Hiding the status bar hides
// the strip and gives its room to the view.
TEST_F(ControlStatus, StripStandsInForTheStatusBar) {
  const struct {
    int runStatus;
    bool showStatusBar, customSetting, statusBar, strip;
  } cases[] = {
      {3, true, false, false, true}, {3, false, false, false, false}, {4, true, false, false, true},
      {1, true, false, true, false}, {1, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runStatus * 100 + c.showStatusBar * 10 + c.customSetting);
    Kv::SetRunStatus(static_cast<Kv::RunStatus>(c.runStatus));
    KvDrawData::Get().showStatusBar = c.showStatusBar;
    KvDrawData::Get().showCustomStatusBar = c.customSetting;
    COcxDlg* control = Make();
    Kv::SetRunStatus(Kv::kRunStatusStart);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->StatusBar() != nullptr, c.statusBar);
    ASSERT_EQ(control->CustomStatusBar() != nullptr, c.strip);
    if (!c.strip) continue;
    CCustomStatusBarDlg* strip = control->CustomStatusBar();
    EXPECT_TRUE(strip->IsWindowVisible());
    RECT view, bar;
    control->GetViewWnd()->GetWindowRect(&view);
    strip->GetWindowRect(&bar);
    EXPECT_LE(view.bottom, bar.top) << "the strip lies under the view";
    KvDraw::ShowStatusBar(control, false);
    EXPECT_FALSE(strip->IsWindowVisible());
    RECT larger;
    control->GetViewWnd()->GetWindowRect(&larger);
    EXPECT_GT(larger.bottom, view.bottom);
    KvDraw::ShowStatusBar(control, true);
    EXPECT_TRUE(strip->IsWindowVisible());
  }
}
