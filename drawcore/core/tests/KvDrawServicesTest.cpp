#include "drawcore/core/KvDrawServices.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CDC.h"

#include <gtest/gtest.h>

namespace {

class CountingHost : public KvControlHost {
 public:
  void MakeControlList() override { ++made; }
  void ReleaseAllControls() override { ++released; }
  int ReleaseControlOf(KvDocBase*) override { return 1; }
  int made = 0;
  int released = 0;
};

// Before anything is installed the control host has no controls: making and releasing the list
// does nothing and no control is released.
TEST(DrawServices, TheControlHostAnswersNoneUntilOneIsInstalled) {
  KvDrawServices::Uninstall();
  KvControlHost& fallback = KvDrawServices::ControlHost();
  fallback.MakeControlList();
  fallback.ReleaseAllControls();
  EXPECT_EQ(fallback.ReleaseControlOf(nullptr), 0);

  CountingHost host;
  KvDrawServices::Install({.controlHost = &host});
  EXPECT_EQ(&KvDrawServices::ControlHost(), &host);
  KvDrawServices::ControlHost().MakeControlList();
  EXPECT_EQ(KvDrawServices::ControlHost().ReleaseControlOf(nullptr), 1);
  EXPECT_EQ(host.made, 1);
  // An empty set leaves what is installed.
  KvDrawServices::Install({});
  EXPECT_EQ(&KvDrawServices::ControlHost(), &host);
  KvDrawServices::Uninstall();
  EXPECT_EQ(&KvDrawServices::ControlHost(), &fallback);
}

class ModelDisplay : public KvDocModelSpaceView {
 public:
  bool HasModelSpaceDisplay() override { return true; }
};

// One guard class serves both services objects, and each guard puts back the service that was
// in use before it, not the default: nested guards unwind in order.
TEST(DrawServices, ScopedGuardsOfEitherServicesObjectRestoreTheOneBefore) {
  KvDrawServices::Uninstall();
  KvControlHost& fallback = KvDrawServices::ControlHost();
  KvDocModelSpaceView* const viewsBefore = &KvServices::ModelSpaceView();
  CountingHost outer;
  CountingHost inner;
  ModelDisplay views;
  {
    KvScopedService<KvControlHost> outerGuard(&outer);
    {
      KvScopedService<KvControlHost> innerGuard(&inner);
      KvScopedService<KvDocModelSpaceView> viewGuard(&views);
      EXPECT_EQ(&KvDrawServices::ControlHost(), &inner);
      EXPECT_TRUE(KvServices::ModelSpaceView().HasModelSpaceDisplay());
    }
    EXPECT_EQ(&KvDrawServices::ControlHost(), &outer);
    EXPECT_EQ(&KvServices::ModelSpaceView(), viewsBefore);
    // A guard of null puts the default in for its scope.
    KvScopedService<KvControlHost> none(nullptr);
    EXPECT_EQ(&KvDrawServices::ControlHost(), &fallback);
  }
  EXPECT_EQ(&KvDrawServices::ControlHost(), &fallback);
}

}  // namespace

namespace {

// The start-up services answer "nothing there" with none installed: no settings rows, no
// language table, no callback objects.
TEST(DrawServices, TheStartUpServicesAnswerNoneUntilInstalled) {
  KvDrawServices::Uninstall();
  KvDrawServices::StartSettings().MakeAndRunFirstPass();
  KvDrawServices::StartSettings().RunSecondPass();
  KvDrawServices::StartSettings().Drop();
  EXPECT_FALSE(KvDrawServices::StartLanguage().LoadLanguage(_T("en"), CString()));
  KvDrawServices::StartLanguage().FreeTables();
  EXPECT_EQ(KvDrawServices::StartCallbacks().MakeKernelInterface(), nullptr);
  EXPECT_EQ(KvDrawServices::StartCallbacks().MakeArxInterface(), nullptr);
  // The parts of the control that come later: no comparison entity, no resources, no reactors,
  // no custom function bodies; the tool bar kit and the sockets do nothing.
  EXPECT_EQ(KvDrawServices::CompareEntity().PseudoConstructor(), nullptr);
  EXPECT_EQ(KvDrawServices::StartResources().MakeResourcesManager(), nullptr);
  EXPECT_EQ(KvDrawServices::EditorReactors().PropertyToolBarReactor(), nullptr);
  EXPECT_EQ(KvDrawServices::EditorReactors().AerialViewReactor(), nullptr);
  EXPECT_EQ(KvDrawServices::GripReactors().GripReactor(), nullptr);
  EXPECT_EQ(KvDrawServices::GripReactors().ExGripReactor(), nullptr);
  KvDrawServices::BarKit().SetTheme(0);
  KvDrawServices::BarKit().Release();
  EXPECT_EQ(KvDrawServices::CustomFunctions().Body(_T("Kv_GetPanRunning")), nullptr);
  KvDrawServices::Sockets().Cleanup();
  EXPECT_EQ(KvDrawServices::FilePreviews().GetPreviewBmp(L"a.dwg"), nullptr);
  KvHostedControls& hosted = KvDrawServices::HostedControls();
  EXPECT_EQ(hosted.CreateControl(nullptr, RECT{0, 0, 10, 10}, CString()), nullptr);
  EXPECT_EQ(hosted.OpenDrawing(nullptr, _T("a.dwg"), 0), 0);
  EXPECT_EQ(hosted.Database(nullptr), nullptr);
  EXPECT_TRUE(hosted.CurrentViewportId(nullptr).isNull());
  EXPECT_FALSE(hosted.DrawWindowToDC(nullptr, nullptr, 1, 1, QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
}

class English : public KvStartLanguage {
 public:
  bool LoadLanguage(const CString& key, const CString&) override { return key == _T("en"); }
};

// A set installs only its non-null members; each guard of a start-up service restores the one in
// use before it.
TEST(DrawServices, ASetInstallsItsMembersAndGuardsRestoreTheOneBefore) {
  KvDrawServices::Uninstall();
  KvStartSettings* const settingsBefore = &KvDrawServices::StartSettings();
  English first;
  English second;
  KvDrawServices::Install({.startLanguage = &first});
  EXPECT_EQ(&KvDrawServices::StartLanguage(), &first);
  EXPECT_EQ(&KvDrawServices::StartSettings(), settingsBefore);
  {
    KvScopedService<KvStartLanguage> guard(&second);
    EXPECT_EQ(&KvDrawServices::StartLanguage(), &second);
    EXPECT_TRUE(KvDrawServices::StartLanguage().LoadLanguage(_T("en"), CString()));
  }
  EXPECT_EQ(&KvDrawServices::StartLanguage(), &first);
  KvDrawServices::Uninstall();
  EXPECT_FALSE(KvDrawServices::StartLanguage().LoadLanguage(_T("en"), CString()));
}

}  // namespace

namespace {

// Without the output folder the print dialog is never shown: it answers cancelled and asks for
// no pick, whatever `repick` held; without the control folder a control's display switches read
// off and change nothing.
TEST(DrawServices, ThePrintDialogAndTheDisplaySwitchesAnswerNoneUntilInstalled) {
  KvDrawServices::Uninstall();
  bool repick = true;
  double ratio = 7;
  EXPECT_EQ(KvDrawServices::Output().ShowMainPrintDialog(nullptr, true, QyGePoint2d(1, 2), 3, 4,
                                                         repick, 1, ratio),
            2);
  EXPECT_FALSE(repick);
  KvControlDisplay& display = KvDrawServices::ControlDisplay();
  display.SetHighQualityDraw(nullptr, true);
  display.SetShowLineWeight(nullptr, true);
  EXPECT_FALSE(display.IsHighQualityDraw(nullptr));
  EXPECT_FALSE(display.IsShowLineWeight(nullptr));
  display.SetViewColor(nullptr, 0x123456);
  display.RefreshAerialView(nullptr);
  display.SetFullScreen(nullptr, 2);
  EXPECT_FALSE(display.CustomizeToolbars(nullptr));
}

}  // namespace
