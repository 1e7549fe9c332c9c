// The start-up and shut-down of the drawing system with recording stand-ins for the control's
// settings, language tables, callback objects and windows: every stand-in and the kernel's
// system events write a line to the debugger output, where the start-up writes its module
// texts, so that one capture holds the order of all of them.
#include "drawcore/core/KvDrawStart.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CommonControls.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

void Note(const std::string& line) { OutputDebugStringA(line.c_str()); }

class RecordingHost : public KvControlHost {
 public:
  void MakeControlList() override { Note("fake control list made"); }
  void ReleaseAllControls() override { Note("fake controls released"); }
};

class RecordingSettings : public KvStartSettings {
 public:
  void MakeAndRunFirstPass() override { Note("fake settings first pass"); }
  void RunSecondPass() override { Note("fake settings second pass"); }
  void Drop() override { Note("fake settings dropped"); }
};

class RecordingLanguage : public KvStartLanguage {
 public:
  bool LoadLanguage(const CString& key, const CString& fileName) override {
    Note("fake language " + std::string(CStringA(key).GetString()) + " from '" +
         CStringA(fileName).GetString() + "'");
    return true;
  }
  void FreeTables() override { Note("fake language tables freed"); }
};

// Hands out no objects (the kernel and the CAD API start without them) but says when asked.
class RecordingCallbacks : public KvStartCallbacks {
 public:
  IKernel* MakeKernelInterface() override {
    Note("fake kernel interface");
    return nullptr;
  }
  IKvArx* MakeArxInterface() override {
    Note("fake arx interface");
    return nullptr;
  }
};

class RecordingEvents : public KvSystemEventReactor {
 public:
  void SystemInitStarted() override { Note("event init started"); }
  void SystemInited() override { Note("event inited"); }
  void SystemDestroyStarted() override { Note("event destroy started"); }
  void SystemDestroyed() override { Note("event destroyed"); }
};

// One expected line: any of the texts (a file module may be there or not).
using Step = std::vector<std::string>;

class DrawStart : public ::testing::Test {
 protected:
  void SetUp() override {
    KvDrawStart::UnInit();
    Kv::SystemEventManager().RegisterReactor(&events);
  }
  void TearDown() override {
    KvDrawStart::UnInit();
    Kv::SystemEventManager().RemoveReactor(&events);
    Kv::SetInternationalEdition(false);
    Kv::SetKvTzTmpFileDir(nullptr);
    // The loader keeps what the start-up loaded until the CAD API ends, which a test does not.
    Kv::qyrxUnloadModule(_T("promptkit"));
  }

  // The lines of the capture that are steps: the stand-ins' and the events' lines and the texts
  // the steps may write (not the loader's own diagnostics).
  std::vector<std::string> Steps(const std::vector<Step>& expected) const {
    std::vector<std::string> steps;
    for (const std::string& line : capture.Lines()) {
      bool known = line.rfind("fake ", 0) == 0 || line.rfind("event ", 0) == 0;
      for (const Step& step : expected)
        for (const std::string& text : step) known = known || line == text;
      if (known) steps.push_back(line);
    }
    return steps;
  }

  void ExpectSteps(const std::vector<Step>& expected) const {
    const std::vector<std::string> steps = Steps(expected);
    ASSERT_EQ(steps.size(), expected.size()) << ::testing::PrintToString(steps);
    for (size_t i = 0; i < expected.size(); ++i) {
      bool matched = false;
      for (const std::string& text : expected[i]) matched = matched || steps[i] == text;
      EXPECT_TRUE(matched) << "step " << i << ": " << steps[i];
    }
  }

  static std::vector<Step> StartSteps(bool international) {
    std::vector<Step> steps = {
        {"event init started"},
        {"fake settings first pass"},
        {"fake kernel interface"},
        {"fake arx interface"},
        {"\n 成功 加载dwgbridge", "\n 没有 加载dwgbridge"},
        {"加载 promptkit模块成功... ..."},
        {"成功 加载dxfio.dll", "没有 加载dxfio.dll"},
        {"\n 成功 加载fileio", "\n 没有 加载fileio"},
        {"fake control list made"},
        {"fake settings second pass"},
        {"加载 editmodule模块失败... ..."},
        {"\n 加载 sampleapp模块失败... ..."},
        {"\n 加载 extools 模块失败... ..."},
        {"加载 propedit模块失败... ..."},
        {"event inited"},
    };
    if (international) steps.push_back({"fake language en from ''"});
    steps.push_back({"fake settings dropped"});
    return steps;
  }

  // The temporary folders of the test's own, so that the TArch folder goes with them.
  kvtest::TempFolder system{"KvDrawStartTmp"};
  kvtest::EnvironmentScope tmpdir{"TMPDIR", system.Path()};
  RecordingHost host;
  RecordingSettings settings;
  RecordingLanguage language;
  RecordingCallbacks callbacks;
  RecordingEvents events;
  const KvScopedService<KvControlHost> hostGuard{&host};
  const KvScopedService<KvStartSettings> settingsGuard{&settings};
  const KvScopedService<KvStartLanguage> languageGuard{&language};
  const KvScopedService<KvStartCallbacks> callbacksGuard{&callbacks};
  WinDebugCapture capture;
};

// The steps run in their order, the window services and the graphics library are started once
// each, the CAD API is up with the prompt library loaded, and a second start does nothing.
TEST_F(DrawStart, RunsItsStepsInOrderOnce) {
  const CommonControlsRecord before = CommonControlsStarted();
  const int graphics = Gdiplus::GdiplusLiveStartups();
  ASSERT_FALSE(KvDrawStart::IsStarted());
  EXPECT_TRUE(KvDrawStart::Init());
  EXPECT_TRUE(KvDrawStart::IsStarted());
  ExpectSteps(StartSteps(false));

  const CommonControlsRecord after = CommonControlsStarted();
  EXPECT_EQ(after.richEdit2Calls, before.richEdit2Calls + 1);
  EXPECT_EQ(after.commonControlsCalls, before.commonControlsCalls + 1);
  EXPECT_EQ(after.commonControlClasses & ICC_WIN95_CLASSES, ICC_WIN95_CLASSES);
  EXPECT_EQ(after.controlContainerCalls, before.controlContainerCalls + 1);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), graphics + 1);
  ASSERT_NE(Kv::qyedDynamicLinker(), nullptr);
  EXPECT_TRUE(Kv::qyedDynamicLinker()->isModuleLoaded(_T("promptkit")));

  capture.Clear();
  EXPECT_TRUE(KvDrawStart::Init());
  EXPECT_TRUE(capture.Lines().empty()) << capture.Text();
  EXPECT_EQ(CommonControlsStarted().richEdit2Calls, before.richEdit2Calls + 1);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), graphics + 1);
}

TEST_F(DrawStart, TheInternationalEditionLoadsEnglishFromTheDefaultFile) {
  Kv::SetInternationalEdition(true);
  EXPECT_TRUE(KvDrawStart::Init());
  ExpectSteps(StartSteps(true));
}

// The TArch files go to the folder "kvtz" made in the temporary folder; when it cannot be made
// there, to the temporary folder itself.
TEST_F(DrawStart, TheTArchFolderIsMadeInTheTemporaryFolder) {
  const std::string temp = WinTempFolder();
  ASSERT_EQ(temp.rfind(system.Path(), 0), 0u);
  ASSERT_TRUE(KvDrawStart::Init());
  const std::string folder = Kv::GetKvTzTmpFileDir().GetString();
  EXPECT_EQ(folder, temp + "kvtz");
  EXPECT_TRUE(::PathFileExists(CString(folder.c_str()).GetString()));
}

// The folder cannot be made where a file of its name lies (as in a read-only folder, which the
// superuser running the tests could write all the same).
TEST_F(DrawStart, WithoutItsFolderTheTemporaryFolderHoldsTheTArchFiles) {
  std::string temp = WinTempFolder();
  ASSERT_FALSE(temp.empty());
  kvtest::WriteFile(temp + "kvtz", "not a folder");
  ASSERT_TRUE(KvDrawStart::Init());
  temp.pop_back();
  EXPECT_EQ(std::string(Kv::GetKvTzTmpFileDir().GetString()), temp);
}

TEST_F(DrawStart, AReadOnlyTemporaryFolderHoldsTheTArchFilesItself) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  std::string temp = WinTempFolder();
  ASSERT_FALSE(temp.empty());
  ASSERT_EQ(::chmod(temp.c_str(), 0500), 0);
  const bool started = KvDrawStart::Init();
  ::chmod(temp.c_str(), 0700);
  ASSERT_TRUE(started);
  temp.pop_back();
  EXPECT_EQ(std::string(Kv::GetKvTzTmpFileDir().GetString()), temp);
}

// Shut-down before start-up and a second shut-down do nothing; a shut-down after a start runs
// its steps in reverse, stops the graphics library, and a later start runs again.
TEST_F(DrawStart, ShutsDownOnlyWhatWasStartedInReverse) {
  KvDrawStart::UnInit();
  EXPECT_TRUE(capture.Lines().empty()) << capture.Text();

  const int graphics = Gdiplus::GdiplusLiveStartups();
  ASSERT_TRUE(KvDrawStart::Init());
  capture.Clear();
  KvDrawStart::UnInit();
  EXPECT_FALSE(KvDrawStart::IsStarted());
  ExpectSteps({{"event destroy started"},
               {"fake controls released"},
               {"event destroyed"},
               {"fake language tables freed"}});
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), graphics);
  capture.Clear();
  KvDrawStart::UnInit();
  EXPECT_TRUE(capture.Lines().empty()) << capture.Text();

  ASSERT_TRUE(KvDrawStart::Init());
  EXPECT_EQ(Steps(StartSteps(false)).size(), StartSteps(false).size());
}

}  // namespace
