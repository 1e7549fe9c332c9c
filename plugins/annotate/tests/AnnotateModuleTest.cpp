// The annotation plug-in's module loaded by name: the lock flag cleared and the library kept
// mapped after the unload; its commands found with their groups and flags, the unload taking
// away the dimension group only; its "测量" tool bar registered once, each label on its own
// command, shown and hidden again by Kv_ShowAnnotation.
#include <gtest/gtest.h>

#include <dlfcn.h>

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
#include "platform/win/Profile.h"

namespace {

const CString kModule = CString(KV_ANNOTATE_DIR) + _T("/annotate");

// Starts the runtime before each test and unloads the module after it. The result of that unload
// is ignored because a test may have unloaded the module itself, as the one on groups and flags
// does.
class AnnotateModule : public ::testing::Test {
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

TEST_F(AnnotateModule, LoadsByNameClearsItsLockAndStaysMappedAfterTheUnload) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  EXPECT_TRUE(linker->isModuleLoaded(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLocked(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLoaded(kModule.GetString()));
  // With RTLD_NOLOAD dlopen maps nothing and gives a handle only for a library that is already
  // mapped, so a handle here proves that the unload left it in place. The handle counts as one
  // more reference, which dlclose gives back.
  void* handle = dlopen(KV_ANNOTATE_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << "the tool bar and the classes point into the library";
  dlclose(handle);
  // A module that stayed mapped must still load a second time.
  EXPECT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
}

TEST_F(AnnotateModule, CommandsCarryTheirGroupAndFlagsAndTheUnloadTakesTheDimensionGroup) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  const TCHAR* const names[] = {_T("Kv_Linear"),    _T("Kv_Setscale"), _T("Kv_Aligned"),
                                _T("Kv_FixLength"), _T("Kv_HideAnno"), _T("Kv_ShowAnnotation")};
  for (const TCHAR* name : names) {
    const QyEdCommand* command = Find(name);
    ASSERT_NE(command, nullptr) << CStringA(name).GetString();
    EXPECT_EQ(CString(command->localName()), CString(name));
    // This group name is compared without regard to case, the layer tool's below exactly.
    EXPECT_EQ(CString(command->groupName()).CompareNoCase(_T("KvEditCommands")), 0);
    EXPECT_EQ(command->commandFlags(), 0);
  }
  // Doing nothing needs no drawing.
  Find(_T("Kv_FixLength"))->functionAddr()();
  // These four belong to another group and carry flags of their own, unlike the names above, whose
  // flags are 0.
  const struct {
    const TCHAR* name;
    int32_t flags;
  } layerTool[] = {{_T("Kv_LayerTool"), 1},
                   {_T("Kv_callKvLayerManager"), 0x4000000},
                   {_T("Kv_callSelOffLayer"), 0x4000000},
                   {_T("Kv_RLayer"), 0x4000000}};
  for (const auto& c : layerTool) {
    const QyEdCommand* command = Find(c.name);
    ASSERT_NE(command, nullptr) << CStringA(c.name).GetString();
    EXPECT_EQ(CString(command->groupName()), CString(_T("sampleapp")));
    EXPECT_EQ(command->commandFlags(), c.flags);
  }
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  // The lookup answers null for a command that is gone, which is also why the loops above assert
  // the pointer before they use it.
  for (const TCHAR* name : names) EXPECT_EQ(Find(name), nullptr) << CStringA(name).GetString();
  // The layer tool's group stays.
  for (const auto& c : layerTool) EXPECT_NE(Find(c.name), nullptr) << CStringA(c.name).GetString();
}

// Checks the class descriptors that the load puts in the class dictionary: the parent, the names,
// the version numbers and the proxy flags. The two concrete dimensions must sit directly under
// KvCADDimension; the shared C++ base between them must not show up as a level.
TEST_F(AnnotateModule, TheDimensionClassesAreRegisteredUnderTheirParentWithTheirNames) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  const struct {
    const TCHAR* name;
    const TCHAR* parent;
    const TCHAR* application;
  } classes[] = {
      {_T("KvCADDimension"), _T("QyDbEntity"), _T("KvCAD KvCADDimension Entity")},
      {_T("KvCADAlignedDimension"), _T("KvCADDimension"), _T("KvCAD AlignedDimension Entity")},
      {_T("KvCADLinearDimension"), _T("KvCADDimension"), _T("KvCAD KvCADLinearDimension Entity")},
  };
  for (const auto& c : classes) {
    QyRxClass* cls = Kv::ClassDictionaryAt(c.name);
    ASSERT_NE(cls, nullptr) << CStringA(c.name).GetString();
    ASSERT_NE(cls->GetParent(), nullptr);
    EXPECT_EQ(CString(cls->GetParent()->name()), CString(c.parent));
    EXPECT_EQ(CString(cls->DXF0()), CString(c.name));
    EXPECT_EQ(CString(cls->App()), CString(c.application));
    EXPECT_EQ(cls->FileVar(), 500);
    EXPECT_EQ(cls->Var(), 201);
    EXPECT_EQ(cls->ProxyFlags(), 3071);
    // The creator makes an entity of the class with its defaults.
    QyRxObject* made = cls->create();
    ASSERT_NE(made, nullptr);
    // The new object must report the very descriptor that made it, not that of a parent. It was
    // never added to a drawing, so the test deletes it.
    EXPECT_EQ(made->isA(), cls);
    delete made;
  }
  // A second load registers nothing twice.
  QyRxClass* first = Kv::ClassDictionaryAt(_T("KvCADAlignedDimension"));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  // The same pointer after an unload and a load means that the descriptor outlived the unload and
  // was not replaced.
  EXPECT_EQ(Kv::ClassDictionaryAt(_T("KvCADAlignedDimension")), first);
}

// Loads, unloads and loads again before looking, so a bar registered at each load would be counted
// twice.
TEST_F(AnnotateModule, TheMeasureToolbarIsRegisteredOnceWithEachLabelOnItsOwnCommand) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  KvCADDockingToolbarManager* manager = KvCADDockingToolbarManager::getInstance();
  EXPECT_EQ(manager->GetToolbarCount(), 1) << "a second load keeps the first bar";
  const int id = manager->GetPaneId(L"测量");
  ASSERT_GT(id, 0);
  // Pane ids run from kFirstPaneId while GetToolbar takes an index from 0, hence the subtraction:
  // the id kFirstPaneId is index 0.
  const IKvCADDockingToolbar* toolbar =
      manager->GetToolbar(id - KvCADDockingToolbarManager::kFirstPaneId);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(toolbar->isDefaultShow());
  // The rows are compared by position, so their order is part of what is tested. The curve length
  // button has no icon, and its command begins with KvCloud_ where the others begin with Kv_. The
  // last button runs Kv_HideAnno, which flips the layer, and not Kv_ShowAnnotation, which shows
  // and hides this bar.
  const struct {
    const wchar_t* label;
    const wchar_t* command;
    const wchar_t* icon;
  } buttons[] = {
      {L"对齐", L"Kv_Aligned", L"Align.png"},
      {L"线性", L"Kv_Linear", L"Liner.png"},
      {L"面积", L"Kv_Arec", L"area.png"},
      {L"矩形面积", L"Kv_Matrixarec", L"matrixArec.png"},
      {L"连续测量", L"Kv_Conti", L"Conti.png"},
      {L"弧长", L"Kv_ArcLength", L"arc.png"},
      {L"点到直线距离", L"Kv_PtToLine", L"PtToLine.png"},
      {L"计算曲线长度", L"KvCloud_CalculateCurveLength", L""},
      {L"设置标注比例", L"Kv_Setscale", L"Scale.png"},
      {L"显示/隐藏标注", L"Kv_HideAnno", L"eye.png"},
  };
  // Asserted, not just expected, because the loop indexes the toolbar's buttons by the table's
  // length.
  ASSERT_EQ(toolbar->GetButtons().size(), std::size(buttons));
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const KvCADDockingButton& b = toolbar->GetButtons()[i];
    EXPECT_EQ(b.caption, CString(buttons[i].label)) << i;
    EXPECT_EQ(b.command, CString(buttons[i].command)) << i;
    EXPECT_EQ(b.image, CString(buttons[i].icon)) << i;
  }
}

// The frame's part: a shown pane without a window asks the manager for it.
class Site : public CWnd {
 public:
  // Attaches a toolbar window the first time its pane is shown; a pane that already has a child
  // keeps it. The answer 1 stops the notification here, and every other message goes on to CWnd.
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

TEST_F(AnnotateModule, ShowAnnotationTogglesTheMeasureBarAndTwiceLeavesItAsItWas) {
  kvtest::TempFolder folder("annotatepanes");
  // Points the profile into the temporary folder before the module is loaded, so what is read from
  // or written to it during the test stays there.
  WinSetProfilePath(folder.Path() + "/profile.ini");
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  UiResetThreadQueue();
  Site site;
  ASSERT_TRUE(site.CreateEx(0, _T("Site"), nullptr, WS_VISIBLE, RECT{0, 0, 800, 600},
                            static_cast<CWnd*>(nullptr), 0));
  {
    // The inner scope fixes the order of the teardown: the pane manager goes first, then the
    // toolbar manager, and last the site window on which both were set up.
    CXTPDockingPaneManager panes;
    panes.InstallDockingPanes(&site);
    KvCADDockingToolbarManager* manager = KvCADDockingToolbarManager::getInstance();
    manager->CreatePane(&panes, &site);
    CXTPDockingPane* pane = panes.FindPane(manager->GetPaneId(L"测量"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsClosed()) << "closed until asked for";
    // The function is taken from the command stack once and called directly, so the test needs no
    // control or drawing to run the command.
    const QyRxFunctionPtr show = Find(_T("Kv_ShowAnnotation"))->functionAddr();
    show();
    EXPECT_FALSE(pane->IsClosed());
    // The toolbar window comes from the notification that Site handles, so it can be asked for
    // only after the pane has been shown.
    KvCADDockingToolbarWnd* window = manager->GetToolbarWnd(pane->GetID());
    ASSERT_NE(window, nullptr);
    // Ten is the number of rows in the button table of the test above.
    EXPECT_EQ(window->GetButtonCount(), 10);
    show();
    EXPECT_TRUE(pane->IsClosed());
  }
  KvCADDockingToolbarManager::DeleteInstance();
  site.DestroyWindow();
  WinSetProfilePath("");
}

}  // namespace
