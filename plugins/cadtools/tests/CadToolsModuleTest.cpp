// The CAD tools plug-in's module loaded by name: the lock flag cleared and the library kept
// mapped after the unload, since what it registered stays registered; its commands found under
// their upper-cased names, the unload taking away its own group only, its panes and the help
// command's opener.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadshell/public/IKvCADDockingToolbar.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/public/KvCADDockingToolbarWnd.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/ShellExecute.h"

namespace {

const CString kModule = CString(KV_CADTOOLS_DIR) + _T("/cadtools");

class CadToolsModule : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    ASSERT_NE(linker, nullptr);
  }
  void TearDown() override { (void)Kv::qyrxUnloadModule(kModule.GetString()); }
  const QyEdCommand* Find(const TCHAR* name) { return Kv::qyedRegCmds()->lookupGlobalCmd(name); }
  QyRxDynamicLinker* linker = nullptr;
};

TEST_F(CadToolsModule, LoadsByNameClearsItsLockAndStaysMappedAfterTheUnload) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  EXPECT_TRUE(linker->isModuleLoaded(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLocked(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLoaded(kModule.GetString()));
  // The panes and other registrations outlive the unload and point into the library.
  void* handle = dlopen(KV_CADTOOLS_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  dlclose(handle);
  EXPECT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
}

struct CommandCase {
  const TCHAR* name;
  const TCHAR* group;
  bool staysAfterUnload;
};

TEST_F(CadToolsModule, CommandsAreFoundUpperCasedInTheirGroupsAndTheUnloadTakesOnlyTheToolsGroup) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  const CommandCase cases[] = {
      {_T("Kv_ComPareDialog"), _T("KvCloud"), true},
      {_T("Kv_ChangeAllColor"), _T("KvCloud"), true},
      {_T("KvCloud_SaveDwg"), _T("KvCloud"), true},
      {_T("Kv_ShowAnnoDialog"), _T("KvCADToolsCommand"), false},
      {_T("Kv_Arrow"), _T("KvCADToolsCommand"), false},
      {_T("Kv_CoorDinate"), _T("KvCADToolsCommand"), false},
      {_T("Kv_CircleMark"), _T("KvCADToolsCommand"), false},
      {_T("Kv_MatrixMark"), _T("KvCADToolsCommand"), false},
      {_T("KvCAD_About"), _T("KvCADToolsCommand"), false},
      {_T("Kv_SetAppDialog"), _T("KvCADToolsCommand"), false},
      {_T("Kv_ShowCommandWindow"), _T("KvCADToolsCommand"), false},
      {_T("Kv_WBlock"), _T("KvCADToolsCommand"), false},
      {_T("Kv_Help"), _T("KvCADToolsCommand"), false},
      {_T("KvCloud_CalculateCurveLength"), _T("KvCADToolsCommand"), false},
      {_T("Kv_ShowDrawToolbar"), _T("KvCADToolsCommand"), false},
      {_T("Kv_ShowEditToolbar"), _T("KvCADToolsCommand"), false},
      {_T("Kv_ShowCloudToolbar"), _T("KvCADToolsCommand"), false},
      {_T("_ExportJpg"), _T("KvCloud"), true},
      {_T("KvCloud_ExportJpg"), _T("KvCloud"), true},
      {_T("KvCloud_QuickCommand"), _T("KvCADToolsCommand"), false},
  };
  for (const CommandCase& c : cases) {
    CString upper = c.name;
    upper.MakeUpper();
    const QyEdCommand* command = Find(upper);
    ASSERT_NE(command, nullptr) << CStringA(c.name).GetString();
    EXPECT_EQ(CString(command->globalName()), upper);
    EXPECT_EQ(CString(command->localName()), CString(c.name));
    EXPECT_EQ(CString(command->groupName()).CompareNoCase(c.group), 0);
    EXPECT_EQ(command->commandFlags(), 0);
  }
  {
    // The attribute editor takes an argument list and stays with the property editor's group.
    const QyEdCommand* editor = Find(_T("KV_BLOCKPROPERTIES"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(CString(editor->groupName()), CString(_T("KvPropertyEditor")));
    EXPECT_EQ(editor->commandFlags(), 0xD000000);
  }
  {
    // Without a drawing in front the comparison pane's command does nothing and says nothing;
    // the command window's command changes nothing either.
    WinMessageBoxScript boxes;
    Find(_T("Kv_ComPareDialog"))->functionAddr()();
    Find(_T("Kv_ShowCommandWindow"))->functionAddr()();
    EXPECT_TRUE(boxes.Shown().empty());
  }
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  for (const CommandCase& c : cases)
    EXPECT_EQ(Find(c.name) != nullptr, c.staysAfterUnload) << CStringA(c.name).GetString();
  EXPECT_NE(Find(_T("Kv_BlockProperties")), nullptr);
  // What stays keeps working: the library is still mapped.
  Find(_T("Kv_ComPareDialog"))->functionAddr()();
}

TEST_F(CadToolsModule, RegistersItsPanesOnceInOrderWithTheirButtons) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  KvCADDockingToolbarManager* manager = KvCADDockingToolbarManager::getInstance();
  const struct {
    const wchar_t* title;
    size_t buttons;
  } panes[] = {{L"审图标注", 14}, {L"批注", 7}, {L"绘图", 17}, {L"编辑", 20}, {L"云图", 1}};
  int previous = 0;
  for (const auto& pane : panes) {
    const int id = manager->GetPaneId(pane.title);
    ASSERT_GT(id, previous) << CStringA(pane.title).GetString();
    previous = id;
    const IKvCADDockingToolbar* toolbar =
        manager->GetToolbar(id - KvCADDockingToolbarManager::kFirstPaneId);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetButtons().size(), pane.buttons);
    // Only the cloud bar opens at the first start; the others wait for their commands.
    EXPECT_EQ(toolbar->isDefaultShow(), CString(pane.title) == L"云图");
  }
  EXPECT_EQ(manager->GetToolbarCount(), 5);
  // Without a frame there is no pane to show; the command answers nothing and changes nothing.
  Kv::qyedRegCmds()->lookupGlobalCmd(_T("Kv_ShowDrawToolbar"))->functionAddr()();
}

// The review mark classes hang below their bases, and the review commands are in their group.
TEST_F(CadToolsModule, RegistersTheReviewMarkClassesAndCommands) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  std::vector<CString> chain;
  for (const QyRxClass* cls = Kv::ClassDictionaryAt(CString(L"CKvViewMarkEnt")); cls != nullptr;
       cls = cls->myParent())
    chain.emplace_back(cls->name());
  ASSERT_GE(chain.size(), 4u);
  EXPECT_EQ(chain[1], CString(L"CKvTwoPtBaseMark"));
  EXPECT_EQ(chain[2], CString(L"CKvBaseMark"));
  EXPECT_EQ(chain[3], CString(L"QyDbEntity"));
  for (const wchar_t* name : {L"Kv_Reviewcomments", L"Kv_AddReviewMark", L"Kv_FreeDraw",
                              L"Kv_PutMark", L"Kv_BlackAndwhiteDisplay"})
    EXPECT_NE(Kv::qyedRegCmds()->lookupGlobalCmd(name), nullptr) << CStringA(name).GetString();
}

// The frame's part: a shown pane without a window asks the manager for it.
class Site : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_DOCKINGPANE_NOTIFY && wParam == XTP_DPN_SHOWWINDOW) {
      auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
      if (pane->GetChild() == nullptr)
        KvCADDockingToolbarManager::getInstance()->Attach(pane->GetID());
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(CadToolsModule, ShowCommandsToggleThePaneOfTheirTitleInAFrame) {
  kvtest::TempFolder folder("cadtoolspanes");
  WinSetProfilePath(folder.Path() + "/profile.ini");
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  UiResetThreadQueue();
  Site site;
  ASSERT_TRUE(site.CreateEx(0, _T("Site"), nullptr, WS_VISIBLE, RECT{0, 0, 800, 600},
                            static_cast<CWnd*>(nullptr), 0));
  {
    CXTPDockingPaneManager panes;
    panes.InstallDockingPanes(&site);
    KvCADDockingToolbarManager* manager = KvCADDockingToolbarManager::getInstance();
    manager->CreatePane(&panes, &site);
    const struct {
      const TCHAR* command;
      const wchar_t* title;
    } cases[] = {{_T("Kv_ShowDrawToolbar"), L"绘图"},
                 {_T("Kv_ShowEditToolbar"), L"编辑"},
                 {_T("Kv_ShowCloudToolbar"), L"云图"}};
    for (const auto& c : cases) {
      CXTPDockingPane* pane = panes.FindPane(manager->GetPaneId(c.title));
      ASSERT_NE(pane, nullptr) << CStringA(c.title).GetString();
      const bool closed = pane->IsClosed();
      Find(c.command)->functionAddr()();
      EXPECT_EQ(pane->IsClosed(), !closed) << CStringA(c.title).GetString();
      Find(c.command)->functionAddr()();
      EXPECT_EQ(pane->IsClosed(), closed) << CStringA(c.title).GetString();
    }
    // The cloud pane's window carries its one button once shown.
    CXTPDockingPane* cloud = panes.FindPane(manager->GetPaneId(L"云图"));
    if (cloud->IsClosed()) Find(_T("Kv_ShowCloudToolbar"))->functionAddr()();
    KvCADDockingToolbarWnd* window = manager->GetToolbarWnd(cloud->GetID());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetButtonCount(), 1);
  }
  // The panes are gone with their frame: the manager forgets them.
  KvCADDockingToolbarManager::DeleteInstance();
  site.DestroyWindow();
  WinSetProfilePath("");
}

TEST_F(CadToolsModule, HelpOpensTheSettingsAddressThroughTheShellsRule) {
  kvtest::TempFolder folder("cadtoolshelp");
  WinSetProfilePath(folder.Path() + "/profile.ini");
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  QyRxFunctionPtr help = Kv::qyedRegCmds()->lookupGlobalCmd(_T("Kv_Help"))->functionAddr();
  {
    // Without a setting there is no site to open.
    WinShellRecorder recorder;
    help();
    EXPECT_TRUE(recorder.Calls().empty());
  }
  {
    ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"HelpAddress", L"https://help.example.org/k"));
    WinShellRecorder recorder;
    help();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].back(), "https://help.example.org/k");
  }
  {
    // A setting cannot turn the help command into a way of running a program.
    ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"HelpAddress", L"/bin/sh"));
    WinShellRecorder recorder;
    help();
    EXPECT_TRUE(recorder.Calls().empty());
  }
  WinSetProfilePath("");
}

}  // namespace
