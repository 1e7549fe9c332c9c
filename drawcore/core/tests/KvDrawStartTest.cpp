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

#include "base/core/KvBaseDll.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/core/KvTzFileDisplay.h"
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
#include "platform/win/Module.h"

namespace {

void Note(const std::string& line) { OutputDebugStringA(line.c_str()); }

// Keeps whether the TArch workers were told to stop before the controls went.
class RecordingHost : public KvControlHost {
 public:
  void MakeControlList() override { Note("fake control list made"); }
  void ReleaseAllControls() override {
    KvTzFileDisplay* display = KvDrawData::Get().tzFileDisplay;
    workersStopped = display != nullptr && display->Pool().IsStopped();
    Note("fake controls released");
  }
  bool workersStopped = false;
};

QyRxObject* MakeNoCompareEntity() { return nullptr; }

class RecordingCompareEntity : public KvCompareEntity {
 public:
  QyRxClass::PseudoConstructor PseudoConstructor() override {
    Note("fake compare entity");
    return &MakeNoCompareEntity;
  }
};

// Says whose resources the manager is made with; hands out none.
class RecordingResources : public KvStartResources {
 public:
  KvResourcesManager* MakeResourcesManager() override {
    const bool own =
        AfxGetResourceHandle() == WinModuleFromAddress(reinterpret_cast<const void*>(&Note));
    Note(own ? "fake resources manager of the library" : "fake resources manager elsewhere");
    return nullptr;
  }
};

class NamedEditorReactor : public QyEditorReactor {
 public:
  explicit NamedEditorReactor(std::string name) : m_name(std::move(name)) {}
  void commandWillStart(const TCHAR*) override { Note("editor reactor " + m_name); }

 private:
  std::string m_name;
};

class RecordingEditorReactors : public KvEditorReactors {
 public:
  QyEditorReactor* PropertyToolBarReactor() override {
    Note("fake property tool bar reactor");
    return &propertyToolBar;
  }
  QyEditorReactor* AerialViewReactor() override {
    Note("fake aerial view reactor");
    return &aerialView;
  }
  NamedEditorReactor propertyToolBar{"property tool bar"};
  NamedEditorReactor aerialView{"aerial view"};
};

class NamedSystemReactor : public KvSystemEventReactor {
 public:
  explicit NamedSystemReactor(std::string name) : m_name(std::move(name)) {}
  void SystemDestroyStarted() override { Note("system reactor " + m_name); }

 private:
  std::string m_name;
};

class RecordingGripReactors : public KvGripReactors {
 public:
  KvSystemEventReactor* GripReactor() override {
    Note("fake grip reactor");
    return &grip;
  }
  KvSystemEventReactor* ExGripReactor() override {
    Note("fake extended grip reactor");
    return &exGrip;
  }
  NamedSystemReactor grip{"grip"};
  NamedSystemReactor exGrip{"extended grip"};
};

class RecordingBarKit : public KvBarKit {
 public:
  void SetTheme(int theme) override { Note("fake theme " + std::to_string(theme)); }
  void Release() override { Note("fake bar kit released"); }
};

bool AnswerTrue(const KvResbuf*, KvResbuf*) { return true; }

// Gives a body for every name but "Kv_EncryptString", which is then not added.
class RecordingCustomFunctions : public KvCustomFunctions {
 public:
  Function Body(const CString& name) override {
    Note("fake custom function " + std::string(CStringA(name).GetString()));
    return name == _T("Kv_EncryptString") ? nullptr : &AnswerTrue;
  }
};

class RecordingSockets : public KvSockets {
 public:
  void Cleanup() override { Note("fake sockets cleaned up"); }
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

// A text the start-up writes about a module it loads, whether or not the module was there:
// every one is a step, so that a module that loads where none was expected shows as a wrong
// step instead of a missing one.
bool IsModuleText(const std::string& line) {
  auto endsWith = [&line](const std::string& end) {
    return line.size() >= end.size() &&
           line.compare(line.size() - end.size(), end.size(), end) == 0;
  };
  return endsWith("模块成功... ...") || endsWith("模块失败... ...") ||
         line.find("成功 加载") != std::string::npos || line.find("没有 加载") != std::string::npos;
}

class DrawStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's libraries lie in a folder of their own, without the plug-ins the build puts
    // beside the libraries: the start-up's list finds none of its modules.
    ASSERT_EQ(std::string(CStringA(Kv::GetDllPath()).GetString()), KV_START_LIBRARY_DIR);
    for (const char* plugin : {"editmodule", "sampleapp", "extools", "propedit"}) {
      const std::string file = std::string(KV_START_LIBRARY_DIR) + "/" + plugin + "52(2017)x64.kpl";
      ASSERT_NE(::access(file.c_str(), F_OK), 0) << file;
    }
    KvDrawStart::UnInit();
    Kv::SystemEventManager().RegisterReactor(&events);
    compareEntityRegistered = KvDrawData::Get().compareEntityClass != nullptr;
  }
  void TearDown() override {
    KvDrawStart::UnInit();
    Kv::SystemEventManager().RemoveReactor(&events);
    // The start-up's reactors and functions live as long as the process; the fakes do not.
    Kv::SystemEventManager().RemoveReactor(&grips.grip);
    Kv::SystemEventManager().RemoveReactor(&grips.exGrip);
    if (QyEditor* editor = Kv::qyedEditor()) {
      editor->removeReactor(&editorReactors.propertyToolBar);
      editor->removeReactor(&editorReactors.aerialView);
    }
    Kv::RemoveCustomFunction(_T("KvDraw"), nullptr);
    Kv::SetInternationalEdition(false);
    Kv::SetKvTzTmpFileDir(nullptr);
    // The loader keeps what the start-up loaded until the CAD API ends, which a test does not.
    Kv::qyrxUnloadModule(_T("promptkit"));
  }

  // The lines of the capture that are steps: the stand-ins' and the events' lines, the module
  // texts and the texts the steps may write (not the loader's own diagnostics).
  std::vector<std::string> Steps(const std::vector<Step>& expected) const {
    std::vector<std::string> steps;
    for (const std::string& line : capture.Lines()) {
      bool known =
          line.rfind("fake ", 0) == 0 || line.rfind("event ", 0) == 0 || IsModuleText(line);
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

  // The comparison entity's class is registered by the first start of the process only.
  std::vector<Step> StartSteps(bool international) const {
    std::vector<Step> steps = {
        {"event init started"},
        {"fake settings first pass"},
        {"fake kernel interface"},
        {"fake arx interface"},
    };
    if (!compareEntityRegistered) steps.push_back({"fake compare entity"});
    const std::vector<Step> rest = {
        {"\n 成功 加载dwgbridge", "\n 没有 加载dwgbridge"},
        {"加载 promptkit模块成功... ..."},
        {"成功 加载dxfio.dll", "没有 加载dxfio.dll"},
        {"\n 成功 加载fileio", "\n 没有 加载fileio"},
        {"fake resources manager of the library"},
        {"fake control list made"},
        {"fake settings second pass"},
        {"加载 editmodule模块失败... ..."},
        {"\n 加载 sampleapp模块失败... ..."},
        {"\n 加载 extools 模块失败... ..."},
        {"加载 propedit模块失败... ..."},
        {"fake property tool bar reactor"},
        {"fake aerial view reactor"},
        {"event inited"},
        {"fake grip reactor"},
        {"fake extended grip reactor"},
        {"fake theme 0"},
        {"fake custom function Kv_ShowOsmodeDialog"},
        {"fake custom function Kv_GetPanRunning"},
        {"fake custom function Kv_SetPanExitNofity"},
        {"fake custom function Kv_EncryptString"},
        {"fake custom function sampleapp_HideEntitys"},
        {"fake custom function Kv_ShowDrawSetDialog"},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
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
  RecordingCompareEntity compareEntity;
  RecordingResources resources;
  RecordingEditorReactors editorReactors;
  RecordingGripReactors grips;
  RecordingBarKit barKit;
  RecordingCustomFunctions customFunctions;
  RecordingSockets sockets;
  RecordingEvents events;
  bool compareEntityRegistered = false;
  const KvScopedService<KvControlHost> hostGuard{&host};
  const KvScopedService<KvStartSettings> settingsGuard{&settings};
  const KvScopedService<KvStartLanguage> languageGuard{&language};
  const KvScopedService<KvStartCallbacks> callbacksGuard{&callbacks};
  const KvScopedService<KvCompareEntity> compareEntityGuard{&compareEntity};
  const KvScopedService<KvStartResources> resourcesGuard{&resources};
  const KvScopedService<KvEditorReactors> editorReactorsGuard{&editorReactors};
  const KvScopedService<KvGripReactors> gripsGuard{&grips};
  const KvScopedService<KvBarKit> barKitGuard{&barKit};
  const KvScopedService<KvCustomFunctions> customFunctionsGuard{&customFunctions};
  const KvScopedService<KvSockets> socketsGuard{&sockets};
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

// What the later parts of the control hand the start-up is in place afterwards: the editor
// reactors hear in their order, the grip reactors after the ones registered before them, the
// custom functions that have a body are there under their names, and the resource handle the
// resources manager was made with is given back.
TEST_F(DrawStart, HandsTheControlsPartsOnWhereTheyBelong) {
  HMODULE other =
      LoadLibraryA((std::string(KV_TEST_PLUGIN_DIR) + "/KvDrawTestPlugin52(2017)x64.kpl").c_str());
  ASSERT_NE(other, nullptr);
  const HINSTANCE before = AfxGetResourceHandle();
  AfxSetResourceHandle(other);
  ASSERT_TRUE(KvDrawStart::Init());
  EXPECT_EQ(AfxGetResourceHandle(), other);
  AfxSetResourceHandle(before);
  FreeLibrary(other);
  ExpectSteps(StartSteps(false));

  capture.Clear();
  QyEditorImp* editor = QyEditorImp::cast(Kv::qyedEditor());
  ASSERT_NE(editor, nullptr);
  editor->FireCommandWillStart(_T("LINE"));
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"editor reactor property tool bar",
                                                       "editor reactor aerial view"}));
  EXPECT_TRUE(Kv::CallCustomFunction(_T("Kv_GetPanRunning"), nullptr, nullptr));
  EXPECT_TRUE(Kv::CallCustomFunction(_T("Kv_ShowDrawSetDialog"), nullptr, nullptr));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("Kv_EncryptString"), nullptr, nullptr));

  capture.Clear();
  KvDrawStart::UnInit();
  ExpectSteps({{"event destroy started"},
               {"system reactor grip"},
               {"system reactor extended grip"},
               {"fake controls released"},
               {"fake bar kit released"},
               {"event destroyed"},
               {"fake language tables freed"}});
}

// The comparison entity's class is registered once per process, with its names, versions and
// proxy flags, and kept over a shut-down and the next start.
TEST_F(DrawStart, TheComparisonEntitysClassIsRegisteredOnce) {
  ASSERT_TRUE(KvDrawStart::Init());
  QyRxClass* registered = KvDrawData::Get().compareEntityClass;
  ASSERT_NE(registered, nullptr);
  EXPECT_STREQ(registered->name(), _T("KvCompareFlagEntity"));
  ASSERT_NE(registered->GetParent(), nullptr);
  EXPECT_STREQ(registered->GetParent()->name(), _T("QyDbEntity"));
  EXPECT_STREQ(registered->DXF0(), _T("KvCompareFlagEntity"));
  EXPECT_STREQ(registered->App(), _T("KvDrawObj Compare Custom Entity"));
  EXPECT_EQ(registered->FileVar(), 500);
  EXPECT_EQ(registered->Var(), 201);
  EXPECT_EQ(registered->ProxyFlags(), 3071);
  EXPECT_EQ(registered->create(), nullptr);

  KvDrawStart::UnInit();
  capture.Clear();
  ASSERT_TRUE(KvDrawStart::Init());
  EXPECT_EQ(KvDrawData::Get().compareEntityClass, registered);
  EXPECT_FALSE(capture.Contains("fake compare entity"));
}

// The registrations the start-up clears: callback objects set before it are forgotten.
TEST_F(DrawStart, TheStartForgetsTheCallbacksRegisteredBefore) {
  KvDrawData& data = KvDrawData::Get();
  data.drawCommandIdCall = reinterpret_cast<ICallCommandId*>(&data);
  data.customEventSink = reinterpret_cast<IKvDrawCustomEventBase*>(&data);
  ASSERT_TRUE(KvDrawStart::Init());
  EXPECT_EQ(data.drawCommandIdCall, nullptr);
  EXPECT_EQ(data.customEventSink, nullptr);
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
               {"fake bar kit released"},
               {"event destroyed"},
               {"fake language tables freed"}});
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), graphics);
  capture.Clear();
  KvDrawStart::UnInit();
  EXPECT_TRUE(capture.Lines().empty()) << capture.Text();

  compareEntityRegistered = KvDrawData::Get().compareEntityClass != nullptr;
  ASSERT_TRUE(KvDrawStart::Init());
  EXPECT_EQ(Steps(StartSteps(false)).size(), StartSteps(false).size());
}

// The shut-down's steps for what the started system took up on the way: the TArch workers are
// stopped before the controls go, the map module's library is told and freed, started sockets
// are cleaned up and tried again after the next start.
TEST_F(DrawStart, ShutsDownWhatTheSystemTookUpOnTheWay) {
  ASSERT_TRUE(KvDrawStart::Init());
  KvDrawData& data = KvDrawData::Get();
  // A display of its own, whose workers no earlier shut-down stopped.
  delete data.tzFileDisplay;
  data.tzFileDisplay = new KvTzFileDisplay;
  ASSERT_FALSE(data.tzFileDisplay->Pool().IsStopped());
  data.gisLibrary =
      LoadLibraryA((std::string(KV_TEST_PLUGIN_DIR) + "/KvDrawTestPlugin52(2017)x64.kpl").c_str());
  ASSERT_NE(data.gisLibrary, nullptr);
  data.socketsStarted = true;
  data.socketsTried = true;
  capture.Clear();
  KvDrawStart::UnInit();
  ExpectSteps({{"event destroy started"},
               {"fake controls released"},
               {"fake bar kit released"},
               {"KvDrawTestPlugin Uninit"},
               {"event destroyed"},
               {"fake sockets cleaned up"},
               {"fake language tables freed"}});
  EXPECT_TRUE(host.workersStopped);
  EXPECT_EQ(data.gisLibrary, nullptr);
  EXPECT_FALSE(data.socketsStarted);
  EXPECT_FALSE(data.socketsTried);

  // Sockets that were only tried need no clean-up.
  ASSERT_TRUE(KvDrawStart::Init());
  data.socketsTried = true;
  capture.Clear();
  KvDrawStart::UnInit();
  EXPECT_FALSE(capture.Contains("fake sockets cleaned up"));
  EXPECT_FALSE(data.socketsTried);
}

}  // namespace
