// The host's options of a control and its small services: the numbered user timers, user
// parameters, polar tracking, the old values the switches give back, the folders of referenced
// drawings and SHX fonts, message boxes in server mode and the password dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/control/tests/CustomEventListener.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"

namespace {

using Listener = CustomEventListener;

class HostOptions : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd());
    input->SetExhaustedHandler([](const char*) {});
    input->Clock(20);
    Pump();
  }
  void TearDown() override {
    input.reset();
    KvDraw::ClearDwgFileSearchPath();
    ControlTest::TearDown();
  }
  static void Pump() {
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }
  KvDabebaseSystemVariable& Variables() {
    return control->GetDocument()->GetDatabase()->imp()->SysVar();
  }

  COcxDlg* control = nullptr;
  std::unique_ptr<InputInjector> input;
};

// Only the numbers 1 to 999 start a numbered timer; 999 runs as timer 25323 and is heard as
// "Kv_UserTimerEx" 999 until it is stopped. Number 0 would start a timer the control never
// reports, so it is refused like 1000.
TEST_F(HostOptions, NumberedUserTimersRunFromOneTo999) {
  for (unsigned refused : {0u, 1000u}) {
    EXPECT_FALSE(Kv::StartUserTimerEx(control, 50, refused)) << refused;
    EXPECT_FALSE(Kv::StopUserTimerEx(control, refused)) << refused;
  }
  EXPECT_FALSE(Kv::StartUserTimerEx(nullptr, 50, 5));
  EXPECT_TRUE(control->GetDocument()->Host().userTimers.empty());

  Listener listener;
  ASSERT_TRUE(Kv::StartUserTimerEx(control, 50, 999));
  EXPECT_EQ(control->GetDocument()->Host().userTimers, std::set<unsigned>{999});
  input->Clock(50);
  Pump();
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].name, CString(_T("Kv_UserTimerEx")));
  EXPECT_EQ(listener.events[0].longs, std::vector<int>{999});
  EXPECT_TRUE(KillTimer(control->GetSafeHwnd(), 25323)) << "the timer of number 999";
  ASSERT_TRUE(Kv::StartUserTimerEx(control, 50, 999));

  ASSERT_TRUE(Kv::StopUserTimerEx(control, 999));
  EXPECT_TRUE(control->GetDocument()->Host().userTimers.empty());
  listener.events.clear();
  input->Clock(100);
  Pump();
  EXPECT_TRUE(listener.events.empty());

  Kv::StartUserTimer(control, 30);
  input->Clock(30);
  Pump();
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].name, CString(_T("Kv_UserTimer")));
  Kv::StopUserTimer(control);
}

TEST_F(HostOptions, UserParametersAreKeptByTheirUpperCaseKeyAndKeepTheirFirstValue) {
  Kv::AddUserParam(control, _T("abc"), _T("first"));
  EXPECT_EQ(KvDraw::GetUserParam(control, _T("ABC")), CString(_T("first")));
  Kv::AddUserParam(control, _T("ABC"), _T("second"));
  EXPECT_EQ(KvDraw::GetUserParam(control, _T("aBc")), CString(_T("first")));
  EXPECT_TRUE(KvDraw::GetUserParam(control, _T("other")).IsEmpty());
  Kv::AddUserParam(nullptr, _T("x"), _T("y"));
  Kv::AddUserParam(control, _T(""), _T("y"));
  EXPECT_EQ(control->GetDocument()->Host().userParams.size(), 1u);
}

TEST_F(HostOptions, PolarTrackingSetsOrClearsBitEightOfAutosnapOnly) {
  const struct {
    int before;
    bool on;
    int after;
  } cases[] = {{0, true, 8}, {63, false, 55}, {8, true, 8}, {7, false, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ASSERT_TRUE(Variables().SetSysVar(_T("AUTOSNAP"), c.before));
    KvDraw::SetPoloarTrace(control, c.on);
    int bits = -1;
    ASSERT_TRUE(Variables().GetSysVar(_T("AUTOSNAP"), bits));
    EXPECT_EQ(bits, c.after);
    EXPECT_EQ(Kv::GetAutoOsnap(), c.after) << "the object snap hears the bits";
  }
}

// The switches give back the value before: the control's own, or the default of new controls
// without one.
TEST_F(HostOptions, SwitchesAnswerTheirOldValue) {
  KvDrawData& data = KvDrawData::Get();
  const bool frame = data.drawExGripFrame;
  EXPECT_EQ(KvDraw::SetDrawExGripFrame(control, 0), frame ? 1 : 0) << "the default at first";
  EXPECT_EQ(KvDraw::SetDrawExGripFrame(control, 1), 0);
  EXPECT_EQ(KvDraw::SetDrawExGripFrame(nullptr, 0), frame ? 1 : 0);
  EXPECT_FALSE(data.drawExGripFrame);
  EXPECT_EQ(KvDraw::SetDrawExGripFrame(nullptr, frame ? 1 : 0), 0);

  EXPECT_FALSE(KvDraw::SetCorelDRAWMode(control, true));
  EXPECT_TRUE(KvDraw::SetCorelDRAWMode(control, false));

  EXPECT_TRUE(KvDraw::SetTranslateKeyMessage(control, false));
  EXPECT_FALSE(KvDraw::SetTranslateKeyMessage(control, true));
  KvDraw::SetDisableEditText(control, true);
  EXPECT_TRUE(KvDraw::IsDisableEditText(control));
  KvDraw::SetDisableEditText(control, false);

  const double scale = KvDraw::SetShowWeightScale(nullptr, 2.5);
  EXPECT_DOUBLE_EQ(KvDraw::SetShowWeightScale(nullptr, scale), 2.5);
  EXPECT_DOUBLE_EQ(KvDraw::SetShowWeightScale(control, 0.75), 0.75);
  EXPECT_DOUBLE_EQ(KvDraw::GetShowWeightScale(control), 0.75);
  double stored = 0;
  ASSERT_TRUE(Variables().GetSysVar(_T("LWSCALE"), stored));
  EXPECT_DOUBLE_EQ(stored, 0.75);

  const double width = KvDraw::SetPrintLineWidthScale(3.0);
  EXPECT_DOUBLE_EQ(KvDraw::SetPrintLineWidthScale(width), 3.0);
  const bool blackAndWhite = KvDraw::SetBlackAndWhitePrint(true);
  EXPECT_TRUE(KvDraw::SetBlackAndWhitePrint(blackAndWhite));
}

// Referenced drawings are looked for in the folders in the order added, by the name's last part
// only, so that a name cannot climb out of them.
TEST_F(HostOptions, ReferencedDrawingsAreFoundInTheFirstFolderThatHoldsThem) {
  namespace fs = std::filesystem;
  const fs::path root = folder->Path();
  for (const char* name : {"one", "two", "two/inner"}) fs::create_directories(root / name);
  std::ofstream(root / "two" / "plan.dwg") << "x";
  std::ofstream(root / "secret.dwg") << "x";
  fs::create_directories(root / "two" / "sub.dwg");

  EXPECT_TRUE(KvDraw::FindDwgFilePath(_T("plan.dwg")).IsEmpty()) << "no folder yet";
  KvDraw::AddDwgFileSearchPath(CString((root / "one").c_str()));
  KvDraw::AddDwgFileSearchPath(CString((root / "two").c_str()));
  const CString expected((root / "two" / "plan.dwg").c_str());
  EXPECT_EQ(KvDraw::FindDwgFilePath(_T("plan.dwg")), expected);
  EXPECT_EQ(KvDraw::FindDwgFilePath(_T("C:\\drawings\\plan.dwg")), expected);
  EXPECT_TRUE(KvDraw::FindDwgFilePath(_T("../secret.dwg")).IsEmpty());
  EXPECT_TRUE(KvDraw::FindDwgFilePath(_T("sub.dwg")).IsEmpty()) << "a folder is no drawing";
  EXPECT_TRUE(KvDraw::FindDwgFilePath(_T("..")).IsEmpty());
  KvDraw::ClearDwgFileSearchPath();
  EXPECT_TRUE(KvDraw::FindDwgFilePath(_T("plan.dwg")).IsEmpty());
}

TEST_F(HostOptions, MessageBoxesShowNothingInServerMode) {
  Kv::setServerMode(true);
  const int answer = KvDraw::KvMessageBox(_T("text"), MB_OKCANCEL, nullptr);
  Kv::setServerMode(false);
  EXPECT_EQ(answer, 2);
}

TEST_F(HostOptions, ThePasswordDialogReplacesTheTextOnlyOnOk) {
  CString password = _T("old");
  {
    UiDialogScript script;
    script.Then([](CDialog& d) { d.GetDlgItem(IDC_GETPASSWORD_EDIT)->SetWindowText(L"n3w"); })
        .End(IDCANCEL);
    EXPECT_FALSE(KvDraw::ShowPasswordDialog(password));
    EXPECT_EQ(script.Pending(), 0u) << "the dialog was shown";
  }
  EXPECT_EQ(password, CString(_T("old")));
  UiDialogScript script;
  script.Then([](CDialog& d) { d.GetDlgItem(IDC_GETPASSWORD_EDIT)->SetWindowText(L"n3w"); })
      .Then([](CDialog& d) { d.OnOK(); });
  EXPECT_TRUE(KvDraw::ShowPasswordDialog(password));
  EXPECT_EQ(password, CString(_T("n3w")));
}

}  // namespace
