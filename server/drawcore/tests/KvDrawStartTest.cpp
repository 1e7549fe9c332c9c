// The server drawing system's start-up, its drawing server and control objects, and its
// shut-down. CTest runs every case in a process of its own; each case that starts the system
// ends with UnInitKvDraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/KvMainDatabase.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawCallbacks.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

// Puts the view colour back as the case found it: the colour outlives a shut-down, and a case
// that sets it must not hand its colour to the cases after it in the same process.
class KeptViewColour {
 public:
  KeptViewColour() : m_saved(KvDrawData::Get().viewColor) {}
  KeptViewColour(const KeptViewColour&) = delete;
  KeptViewColour& operator=(const KeptViewColour&) = delete;
  ~KeptViewColour() { KvDrawData::Get().viewColor = m_saved; }

 private:
  uint32_t m_saved;
};

KvViewData* ViewDataOf(KvOcxObject* ocx) {
  void* display = ocx->GetDoc()->DisplayHandle();
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

TEST(KvDrawStart, CreateServerGivesTwoControlObjectsWithTheMainOneActive) {
  EXPECT_EQ(KvDraw::getServer(), nullptr);
  EXPECT_EQ(KvDraw::getOcx(), nullptr);
  EXPECT_EQ(KvDraw::getBackgroundOcx(), nullptr);
  // Shutting down what never started does nothing.
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
  ASSERT_TRUE(KvDraw::InitKvDraw());
  // Whether made with the data or again by this start, the file module is the one installed.
  ASSERT_NE(KvDrawData::Get().fileModule, nullptr);
  EXPECT_EQ(IKvFile::Get(), KvDrawData::Get().fileModule);
  ASSERT_NE(KvDrawData::Get().ocxList, nullptr);
  EXPECT_TRUE(KvDrawData::Get().ocxList->Objects().empty());
  EXPECT_NE(Kv::qyedRegCmds()->lookupGlobalCmd("KV_UNDO"), nullptr);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), nullptr);

  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(KvDraw::getServer(), server);
  KvOcxObject* main = KvDraw::getOcx();
  KvOcxObject* background = KvDraw::getBackgroundOcx();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(background, nullptr);
  EXPECT_NE(main, background);
  EXPECT_EQ(KvDrawData::Get().ocxList->Objects(), (std::list<KvOcxObject*>{background, main}));
  for (KvOcxObject* ocx : {main, background}) {
    KvViewData* view = ViewDataOf(ocx);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetVxlong(), 2000.0);
    EXPECT_EQ(view->GetVylong(), 2000.0);
  }
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), main);
  EXPECT_EQ(server->getDatabase(), main->GetDoc()->DataBase());
  EXPECT_EQ(server->getBackgroundDatabase(), background->GetDoc()->DataBase());
  EXPECT_TRUE(Kv::IsMainDatabase(server->getDatabase()));
  EXPECT_FALSE(Kv::IsMainDatabase(server->getBackgroundDatabase()));
  EXPECT_EQ(KvDraw::GetDatabase(), server->getDatabase());
  EXPECT_EQ(KvDraw::GetOcxHandleFormDatabase(server->getBackgroundDatabase()), background);
  EXPECT_EQ(KvDraw::GetOcxHandleFormDatabase(nullptr), nullptr);

  // A second call, and a second start, change nothing.
  EXPECT_EQ(KvDraw::createServer(), server);
  EXPECT_TRUE(KvDraw::InitKvDraw());
  EXPECT_EQ(KvDraw::getOcx(), main);
  EXPECT_EQ(KvDrawData::Get().ocxList->Objects().size(), 2u);

  EXPECT_TRUE(KvDraw::UnInitKvDraw());
  EXPECT_EQ(KvDraw::getServer(), nullptr);
  EXPECT_EQ(KvDrawData::Get().ocxList, nullptr);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), nullptr);
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
}

// The start installs every service the server's programs require (its own check passes), the
// active document among them: the active control's drawing, with its host services; the
// shut-down takes them out again.
TEST(KvDrawStart, TheStartInstallsEveryRequiredServiceAndTheActiveDocument) {
  ASSERT_FALSE(KvServices::MissingRequired().empty());
  ASSERT_TRUE(KvDraw::InitKvDraw());
  EXPECT_EQ(KvServices::MissingRequired(), std::vector<const char*>());
  EXPECT_EQ(KvServices::ActiveDocument().workingDatabase(), nullptr);  // no control yet
  KvDrawServer* server = KvDraw::createServer();
  ASSERT_NE(server, nullptr);
  KvDocArx* document = KvDraw::getOcx()->GetDoc();
  EXPECT_EQ(KvServices::ActiveDocument().workingDatabase(), server->getDatabase());
  EXPECT_EQ(KvServices::ActiveDocument().appServices(), document->HostApplicationServices());
  EXPECT_EQ(Kv::qydbHostApplicationServices(), document->HostApplicationServices());
  EXPECT_TRUE(KvDraw::UnInitKvDraw());
  EXPECT_FALSE(KvServices::MissingRequired().empty());
}

TEST(KvDrawStart, TheServersOwnControlObjectsAreNotFreed) {
  KvDraw::InitKvDraw();
  KvDraw::createServer();
  KvOcxObject* main = KvDraw::getOcx();
  KvOcxObject* background = KvDraw::getBackgroundOcx();
  EXPECT_EQ(KvDraw::FreeKvDrawMem(main), 0);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(background), 0);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(nullptr), 0);
  EXPECT_EQ(KvDrawData::Get().ocxList->Objects().size(), 2u);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), main);
  // The server still reaches a live drawing.
  EXPECT_EQ(KvDraw::getServer()->getDatabase(), main->GetDoc()->DataBase());
  KvDraw::UnInitKvDraw();
}

TEST(KvDrawStart, FreeingTheActiveControlObjectActivatesTheFirstOther) {
  KvDraw::InitKvDraw();
  KvOcxObjectObjectAlloc* list = KvDrawData::Get().ocxList;
  KvOcxObject* first = list->Alloc();
  KvOcxObject* second = list->Alloc();
  EXPECT_EQ(first->GetDoc()->GetOcx(), first);
  EXPECT_EQ(Kv::ActiveOcxDoc(), nullptr);
  EXPECT_TRUE(KvDraw::SetCurOcxHandle(second));
  EXPECT_FALSE(KvDraw::SetCurOcxHandle(nullptr));
  EXPECT_EQ(Kv::ActiveOcxDoc(), second->GetDoc());
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), second);

  EXPECT_EQ(KvDraw::FreeKvDrawMem(second), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), first);
  // The only one left: no document stays active.
  EXPECT_EQ(KvDraw::FreeKvDrawMem(first), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), nullptr);
  EXPECT_EQ(KvDraw::GetDatabase(), nullptr);
  EXPECT_TRUE(list->Objects().empty());

  // An object the list does not hold is left alone.
  KvOcxObject stray;
  EXPECT_EQ(KvDraw::FreeKvDrawMem(&stray), 1);
  EXPECT_EQ(stray.GetDoc()->GetOcx(), &stray);
  KvDraw::UnInitKvDraw();
}

// Notes, when its face goes with its document, which document that was.
class GoneObserver : public CInformationFaceObserver {
 public:
  GoneObserver(std::vector<int>* gone, int number) : m_gone(gone), m_number(number) {}
  ~GoneObserver() override { m_gone->push_back(m_number); }
  void OnNotify(const stuInformationFaceInfo&) override {}

 private:
  std::vector<int>* m_gone;
  int m_number;
};

TEST(KvDrawStart, FreeAllDestroysInCreationOrder) {
  KvDraw::InitKvDraw();
  std::vector<int> gone;
  KvOcxObjectObjectAlloc list;
  for (int number : {1, 2, 3})
    list.Alloc()->GetDoc()->GetInformationFace()->SetObserver(new GoneObserver(&gone, number));
  list.FreeAll();
  EXPECT_EQ(gone, (std::vector<int>{1, 2, 3}));
  KvDraw::UnInitKvDraw();
}

TEST(KvDrawStart, TheListFreesInCreationOrderAndOnce) {
  KvDraw::InitKvDraw();
  KvOcxObjectObjectAlloc list;
  EXPECT_EQ(list.Free(nullptr), 0);
  KvOcxObject* a = list.Alloc();
  KvOcxObject* b = list.Alloc();
  EXPECT_EQ(list.Objects(), (std::list<KvOcxObject*>{a, b}));
  EXPECT_EQ(list.Free(a), 1);
  EXPECT_EQ(list.Free(a), 0);
  EXPECT_EQ(list.Objects(), (std::list<KvOcxObject*>{b}));
  list.FreeAll();
  EXPECT_TRUE(list.Objects().empty());
  KvOcxObject* c = list.Alloc();
  EXPECT_EQ(list.Objects(), (std::list<KvOcxObject*>{c}));
  KvDraw::UnInitKvDraw();
}

TEST(KvDrawStart, WindowSizeReachesTheViewOnlyWithADisplay) {
  KvDraw::InitKvDraw();
  KvOcxObject* bare = KvDrawData::Get().ocxList->Alloc();
  bare->GetDoc()->onWindowSize(800, 600);  // no display: nothing happens
  EXPECT_EQ(bare->GetDoc()->DisplayHandle(), nullptr);
  KvDraw::createServer();
  KvOcxObject* main = KvDraw::getOcx();
  main->GetDoc()->onWindowSize(800, 600);
  EXPECT_EQ(ViewDataOf(main)->GetVxlong(), 800.0);
  EXPECT_EQ(ViewDataOf(main)->GetVylong(), 600.0);
  KvDraw::UnInitKvDraw();
}

TEST(KvDrawStart, ViewColourKeepsItsFourthByteAndReachesTheKernel) {
  const KeptViewColour kept;
  KvDraw::InitKvDraw();
  EXPECT_EQ(KvDrawData::Get().viewColor, 0xFF000000u);
  KvDraw::SetViewColor(10, 20, 30, nullptr);
  unsigned char red = 0, green = 0, blue = 0;
  KvDraw::GetViewColor(red, green, blue);
  EXPECT_EQ(red, 10);
  EXPECT_EQ(green, 20);
  EXPECT_EQ(blue, 30);
  EXPECT_EQ(KvDrawData::Get().viewColor, 0xFF1E140Au);
  red = green = blue = 0;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(red, 10);
  EXPECT_EQ(blue, 30);
  KvDraw::UnInitKvDraw();
}

TEST(KvDrawStart, ARestartHasAFileModuleAgain) {
  const KeptViewColour kept;
  KvDraw::InitKvDraw();
  EXPECT_NE(dynamic_cast<KvFileImp*>(IKvFile::Get()), nullptr);
  KvDraw::UnInitKvDraw();
  // Shut: the CAD API keeps no module that has gone.
  EXPECT_EQ(IKvFile::Get(), nullptr);
  EXPECT_EQ(KvDrawData::Get().fileModule, nullptr);

  KvDraw::InitKvDraw();
  ASSERT_NE(KvDrawData::Get().fileModule, nullptr);
  EXPECT_EQ(IKvFile::Get(), KvDrawData::Get().fileModule);
  // The view colour still reaches the kernel after the restart.
  KvDraw::SetViewColor(1, 2, 3, nullptr);
  unsigned char red = 0, green = 0, blue = 0;
  Kv::GetViewColor(red, green, blue);
  EXPECT_EQ(green, 2);
  KvDraw::createServer();
  EXPECT_EQ(KvDrawData::Get().ocxList->Objects().size(), 2u);
  // Container files are written and read again, not refused for want of a module.
  kvtest::TempFolder folder("drawcore-restart");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder.File("again.kvb");
  EXPECT_TRUE(KvDraw::WriteFile(path.c_str(), nullptr));
  EXPECT_EQ(KvDraw::getServer()->getBackgroundDatabase()->imp()->readKvFile(path.c_str(), nullptr,
                                                                            true, nullptr),
            Qycore::eOk);
  KvDraw::UnInitKvDraw();
}

TEST(KvDrawStartDeathTest, UnloadingWhileStartedEndsTheProcessWithAFailureCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KvDraw::InitKvDraw();
        std::exit(0);
      },
      ::testing::ExitedWithCode(Kv::kUnloadedWhileStartedExitCode), "unloaded while");
  // Shut before the unload: the process ends as it was asked to.
  EXPECT_EXIT(
      {
        KvDraw::InitKvDraw();
        KvDraw::UnInitKvDraw();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A host observer that records what it hears and its own destruction.
struct Heard {
  std::vector<std::string> tips;
  int destroyed = 0;
};

class HostObserver : public IKvInformationFaceObserver {
 public:
  explicit HostObserver(Heard* heard) : m_heard(heard) {}
  ~HostObserver() override { ++m_heard->destroyed; }
  void OnNotify(const stuInformationFaceInfo* info) override {
    m_heard->tips.emplace_back(info->tipText);
  }

 private:
  Heard* m_heard;
};

TEST(KvDrawStart, AnInstalledObserverHasOneOwnerTheFace) {
  KvDraw::InitKvDraw();
  KvDraw::createServer();
  CInformationFace* face = KvDraw::getOcx()->GetDoc()->GetInformationFace();
  ASSERT_NE(face, nullptr);

  Heard first, second;
  // Never installed: the host's object frees its implementation itself.
  { HostObserver unused(&first); }
  EXPECT_EQ(first.destroyed, 1);
  first.destroyed = 0;

  IKvInformationFaceObserver* observer = new HostObserver(&first);
  face->SetTipInfo("one");
  face->Notify();  // nothing installed yet
  // The operation itself is covered with the other static operations; here the face takes it.
  KvInformationFaceObserver* imp = observer->getImp();
  imp->SetInstalled();
  face->SetObserver(imp);
  face->SetTipInfo("two");
  face->Notify();
  EXPECT_EQ(first.tips, (std::vector<std::string>{"two"}));

  // Replacing it destroys the first host observer once, through its virtual destructor.
  IKvInformationFaceObserver* next = new HostObserver(&second);
  next->getImp()->SetInstalled();
  face->SetObserver(next->getImp());
  EXPECT_EQ(first.destroyed, 1);
  face->Notify();
  EXPECT_EQ(second.tips, (std::vector<std::string>{"two"}));

  // The drawing goes: the face frees the second one with it.
  KvDraw::UnInitKvDraw();
  EXPECT_EQ(second.destroyed, 1);
  EXPECT_EQ(first.destroyed, 1);
}

}  // namespace
