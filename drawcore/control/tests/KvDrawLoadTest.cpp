// Loading an ezdxf drawing into a control on the threaded road: the reader and the regeneration
// thread, the opening dialog and its stop button, the classes regenerated late, the empty
// drawing, the view timers; and the layout tabs following the current layout of a drawing read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/commands/CMyKvFlatTabCtrl.h"
#include "drawcore/commands/KvDrawLoadDwg.h"
#include "drawcore/commands/KvDrawLoadDwgStatusDialog.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Time.h"

namespace {

constexpr int kLines = 200;
constexpr int kCircles = 6;
constexpr int kArcs = 4;

void Pump() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// One tick of the load's watch.
void Tick() {
  WinTestClockAdvance(KvArxLoadDwg::kTimerPeriodMs);
  Pump();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

template <typename Done>
bool TickUntil(Done done, int ticks = 3000) {
  for (int i = 0; i < ticks && !done(); ++i) Tick();
  return done();
}

// The load with windows into it: how much was drawn when reading had ended (with the entries
// handed over drawn) and around the completion; with parkAtCheck the reader waits at that look
// at the stop state until the load is stopped, as a user pressing stop at that moment.
class ObservedLoad : public KvDrawLoadDwg {
 public:
  explicit ObservedLoad(KvDocBase* document) : KvDrawLoadDwg(document) {}
  bool isStop() const override {
    if (parkAtCheck > 0 && KvThreadLocal::isReadThread() && ++checks == parkAtCheck) {
      parked = true;
      for (int i = 0; i < 10000 && !KvArxLoadDwg::isStop(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return KvArxLoadDwg::isStop();
  }
  void onReadThread() override {
    KvDrawLoadDwg::onReadThread();
    waitEntitiesDrained();
    drawnWhenRead = graphData()->readDataCount();
  }
  void onLoadComplete() override {
    drawnBeforeComplete = graphData()->readDataCount();
    KvDrawLoadDwg::onLoadComplete();
    drawnAfterComplete = graphData()->readDataCount();
  }

  int parkAtCheck = 0;
  mutable std::atomic<int> checks{0};
  mutable std::atomic<bool> parked{false};
  std::atomic<size_t> drawnWhenRead{0};
  size_t drawnBeforeComplete = 0;
  size_t drawnAfterComplete = 0;
};

class OpenedEvents : public KvSystemEventReactor {
 public:
  OpenedEvents() { Kv::SystemEventManager().RegisterReactor(this); }
  ~OpenedEvents() { Kv::SystemEventManager().RemoveReactor(this); }
  OpenedEvents(const OpenedEvents&) = delete;
  OpenedEvents& operator=(const OpenedEvents&) = delete;
  void OcxOpenDwgFile(KvDocBase* doc) override { opened.push_back(doc); }
  std::vector<KvDocBase*> opened;
};

class ThreadedLoad : public ControlTest {
 protected:
  void SetUp() override {
    WinTestClockSet(1000000);
    ControlTest::SetUp();
    circleKind = QyDbCircle::desc()->getDynmainRegenType();
    arcKind = QyDbArc::desc()->getDynmainRegenType();
    lineKind = QyDbLine::desc()->getDynmainRegenType();
    control = Make();
    ASSERT_NE(control, nullptr);
    WinTestClockAdvance(100);
    Pump();
  }
  void TearDown() override {
    QyDbCircle::desc()->setDynmainRegenType(circleKind);
    QyDbArc::desc()->setDynmainRegenType(arcKind);
    QyDbLine::desc()->setDynmainRegenType(lineKind);
    ControlTest::TearDown();
    WinTestClockReset();
  }
  // The drawing, made by ezdxf; false (the case is skipped) without ezdxf or the DWG module.
  bool Drawing(const std::string& extra = std::string()) {
    if (!MissingForDrawings().empty()) return false;
    path = folder->File("drawing.dxf");
    const std::string script = folder->Write("drawing.py",
                                             "import ezdxf\n"
                                             "doc = ezdxf.new('R2018')\n"
                                             "msp = doc.modelspace()\n"
                                             "for i in range(" +
                                                 std::to_string(kLines) +
                                                 "):\n"
                                                 "    msp.add_line((i, 0), (i, 10))\n"
                                                 "for i in range(" +
                                                 std::to_string(kCircles) +
                                                 "):\n"
                                                 "    msp.add_circle((i * 5, 20), 2)\n"
                                                 "for i in range(" +
                                                 std::to_string(kArcs) +
                                                 "):\n"
                                                 "    msp.add_arc((i * 5, 30), 2, 0, 90)\n" +
                                                 extra + "doc.saveas(r'" + path + "')\n");
    return std::system(("/usr/bin/python3 " + script + " >/dev/null 2>&1").c_str()) == 0;
  }
  QyDbDatabase* Database() { return control->GetDocument()->DataBase(); }
  // The model-space entities of each class.
  void Count(int& lines, int& circles, int& arcs) {
    lines = circles = arcs = 0;
    QyDbObjectPointer<QyDbBlockTableRecord> model(Database()->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    ASSERT_EQ(model->newIterator(walk), Qycore::eOk);
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() != Qycore::eOk) continue;
      lines += entity->isA() == QyDbLine::desc() ? 1 : 0;
      circles += entity->isA() == QyDbCircle::desc() ? 1 : 0;
      arcs += entity->isA() == QyDbArc::desc() ? 1 : 0;
    }
    delete walk;
  }
  KvLoadDwgDirector& Director() { return KvLoadDwgDirector::Of(control->GetDocument()); }
  // Starts the load as the static face does; the dialog's one step ticks the watch until the
  // load closes it.
  ObservedLoad* Start(UiDialogScript& script) {
    script.Then([](CDialog& dialog) {
      for (int i = 0; i < 3000 && dialog.IsModalLoopRunning(); ++i) Tick();
    });
    auto* load = new ObservedLoad(control->GetDocument());
    load->setFileName(CString(path.c_str()));
    load->setStatusParent(control);
    Director().startLoad(load);
    return load;
  }
  // Starts a load whose reader waits at its 60th look; the dialog's one step waits for that and
  // then does `then` with the dialog and the load.
  ObservedLoad* StartParked(UiDialogScript& script,
                            std::function<void(CDialog&, ObservedLoad&)> then) {
    auto* load = new ObservedLoad(control->GetDocument());
    load->parkAtCheck = 60;
    load->setFileName(CString(path.c_str()));
    script.Then([load, then](CDialog& dialog) {
      for (int i = 0; i < 5000 && !load->parked; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      then(dialog, *load);
    });
    Director().startLoad(load);
    return load;
  }

  COcxDlg* control = nullptr;
  std::string path;
  int circleKind = 0, arcKind = 0, lineKind = 0;
};

// Kind 1 as soon as read, kind 2 once reading has ended, kind 3 once the load completes.
TEST_F(ThreadedLoad, LateClassesAreDrawnWhenTheirKindSays) {
  if (!Drawing()) GTEST_SKIP() << "ezdxf or the DWG module is missing";
  QyDbLine::desc()->setDynmainRegenType(1);
  QyDbCircle::desc()->setDynmainRegenType(KvDrawLoadDwg::kRegenAfterRead);
  QyDbArc::desc()->setDynmainRegenType(KvDrawLoadDwg::kRegenAtComplete);
  OpenedEvents events;
  UiDialogScript script;
  ObservedLoad* load = Start(script);
  ASSERT_TRUE(TickUntil([&] { return !Director().isLoading(); }));
  EXPECT_EQ(load->loadResult(), 0);
  int lines = 0, circles = 0, arcs = 0;
  Count(lines, circles, arcs);
  EXPECT_EQ(lines, kLines);
  EXPECT_EQ(circles, kCircles);
  EXPECT_EQ(arcs, kArcs);
  EXPECT_EQ(load->drawnWhenRead.load(), static_cast<size_t>(kLines));
  EXPECT_EQ(load->drawnBeforeComplete, static_cast<size_t>(kLines + kCircles));
  EXPECT_EQ(load->drawnAfterComplete, static_cast<size_t>(kLines + kCircles + kArcs));
  // The dialog showed once and was closed by the load.
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, IDD_LOADDWGSTATUS_DIALOG);
  EXPECT_NE(script.Dialogs()[0].caption.Find(_T("正在打开图纸...")), -1);
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(load->StatusDialog(), nullptr);
  EXPECT_EQ(events.opened, (std::vector<KvDocBase*>{control->GetDocument()}));
}

// The stop button ends the dialog at once; what was read stays, and nothing waiting is drawn.
TEST_F(ThreadedLoad, StopKeepsWhatWasReadAndDrawsNothingMore) {
  if (!Drawing()) GTEST_SKIP() << "ezdxf or the DWG module is missing";
  UiDialogScript script;
  ObservedLoad* load = StartParked(script, [](CDialog& dialog, ObservedLoad& started) {
    ASSERT_TRUE(started.parked);
    dialog.SendMessage(WM_COMMAND, IDC_LOADDWGSTATUS_STOP, 0);
    EXPECT_FALSE(dialog.IsModalLoopRunning());
  });
  // The dialog has gone; the load ends on its watch.
  EXPECT_EQ(script.Unexpected(), 0u);
  ASSERT_TRUE(TickUntil([&] { return !Director().isLoading(); }));
  EXPECT_NE(load->loadResult(), 0);
  int lines = 0, circles = 0, arcs = 0;
  Count(lines, circles, arcs);
  EXPECT_GT(lines, 0);
  EXPECT_LT(lines, kLines);
  EXPECT_LT(load->drawnAfterComplete, static_cast<size_t>(lines));
}

// A control freed while its drawing is still being read stops the load before its document
// goes: the threads would read into, and draw for, a drawing that is gone.
TEST_F(ThreadedLoad, AControlFreedWhileItsDrawingLoadsStopsTheLoadFirst) {
  if (!Drawing()) GTEST_SKIP() << "ezdxf or the DWG module is missing";
  UiDialogScript script;
  // The dialog goes away without stopping anything; the reader waits in the middle.
  ObservedLoad* load =
      StartParked(script, [](CDialog& dialog, ObservedLoad&) { dialog.EndDialog(IDCANCEL); });
  ASSERT_TRUE(load->parked);
  EXPECT_TRUE(Director().isLoading());
  EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  control = nullptr;
  for (int i = 0; i < 5; ++i) Tick();
}

// Stopping every control's read waits for the running one and frees it.
TEST_F(ThreadedLoad, StopAllReadEndsARunningLoad) {
  if (!Drawing()) GTEST_SKIP() << "ezdxf or the DWG module is missing";
  UiDialogScript script;
  ObservedLoad* load =
      StartParked(script, [](CDialog& dialog, ObservedLoad&) { dialog.EndDialog(IDCANCEL); });
  ASSERT_TRUE(load->parked);
  KvDraw::StopAllRead();
  EXPECT_FALSE(Director().isLoading());
  EXPECT_EQ(Director().currentLoad(), nullptr);
  int lines = 0, circles = 0, arcs = 0;
  Count(lines, circles, arcs);
  EXPECT_LT(lines, kLines);
}

// A file that cannot be read ends the load with the reader's failure, the dialog closed.
TEST_F(ThreadedLoad, AnUnreadableFileEndsTheLoadWithAFailure) {
  UiDialogScript script;
  script.Then([](CDialog& dialog) {
    for (int i = 0; i < 3000 && dialog.IsModalLoopRunning(); ++i) Tick();
  });
  const CString missing((folder->File("missing.dxf")).c_str());
  EXPECT_TRUE(KvDraw::AsynRead(control, control, missing.GetString(), 0));
  ASSERT_TRUE(TickUntil([&] { return !Director().isLoading(); }));
  auto* load = static_cast<KvDrawLoadDwg*>(Director().currentLoad());
  ASSERT_NE(load, nullptr);
  EXPECT_NE(load->loadResult(), 0);
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(load->StatusDialog(), nullptr);
}

// The static face's own load reads the whole drawing; the tabs show its layouts.
TEST_F(ThreadedLoad, AsynReadReadsTheDrawingIntoTheControl) {
  if (!Drawing("doc.layouts.new('Sheet')\n")) GTEST_SKIP() << "ezdxf or the DWG module is missing";
  UiDialogScript script;
  script.Then([](CDialog& dialog) {
    for (int i = 0; i < 3000 && dialog.IsModalLoopRunning(); ++i) Tick();
  });
  const CString name(path.c_str());
  EXPECT_TRUE(KvDraw::AsynRead(control, control, name.GetString(), 0));
  ASSERT_TRUE(TickUntil([&] { return !Director().isLoading(); }));
  int lines = 0, circles = 0, arcs = 0;
  Count(lines, circles, arcs);
  EXPECT_EQ(lines + circles + arcs, kLines + kCircles + kArcs);
  EXPECT_EQ(CString(control->GetDocument()->FileName()), name);
  auto* load = static_cast<KvDrawLoadDwg*>(Director().currentLoad());
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->loadResult(), 0);
  EXPECT_EQ(load->graphData()->readDataCount(), static_cast<size_t>(kLines + kCircles + kArcs));
  EXPECT_EQ(script.Dialogs().size(), 1u);
  auto* tabs = static_cast<CMyKvFlatTabCtrl*>(control->TabControl());
  ASSERT_GT(tabs->GetItemCount(), 0);
  EXPECT_EQ(tabs->LayoutNameAt(tabs->GetItemCount() - 1), CString(_T("Sheet")));
}

TEST_F(ThreadedLoad, AnEmptyNameGivesAnEmptyModifiedDrawingWithoutADialog) {
  const QyGePoint3d a(0, 0, 0), b(1, 1, 0);
  {
    QyDbObjectPointer<QyDbBlockTableRecord> model(Database()->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    auto* line = new QyDbLine(a, b);
    ASSERT_EQ(model->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
  }
  OpenedEvents events;
  UiDialogScript script;
  EXPECT_TRUE(KvDraw::AsynRead(nullptr, control, L"", 0));
  EXPECT_FALSE(Director().isLoading());
  EXPECT_TRUE(script.Dialogs().empty());
  int lines = 0, circles = 0, arcs = 0;
  Count(lines, circles, arcs);
  EXPECT_EQ(lines, 0);
  EXPECT_TRUE(Database()->imp()->IsModifyed());
  EXPECT_EQ(CString(control->GetDocument()->FileName()), CString());
  EXPECT_EQ(events.opened, (std::vector<KvDocBase*>{control->GetDocument()}));
}

// A period below 10 ms runs every second; a stopped call runs no more.
TEST_F(ThreadedLoad, ViewTimersOfShortPeriodsRunEverySecond) {
  int calls = 0;
  const long timer = KvDraw::StartTimeCall(
      control, [&] { ++calls; }, 1, 5);
  ASSERT_NE(timer, 0);
  WinTestClockAdvance(999);
  Pump();
  EXPECT_EQ(calls, 0);
  WinTestClockAdvance(1);
  Pump();
  EXPECT_EQ(calls, 1);
  KvDraw::StopTimCall(control, timer);
  WinTestClockAdvance(2000);
  Pump();
  EXPECT_EQ(calls, 1);
}

// A drawing saved with a paper layout current (TILEMODE 0) names it in CTAB; made current from
// there, as the read routine does, its tab is selected.
TEST_F(ThreadedLoad, TheTabsOfADrawingReadFollowItsCurrentLayout) {
  if (!Drawing("doc.layouts.new('Sheet')\ndoc.layouts.set_active_layout('Sheet')\ndoc.header['$"
               "TILEMODE'] = 0\n"))
    GTEST_SKIP() << "ezdxf or the DWG module is missing";
  const CString name(path.c_str());
  ASSERT_EQ(Database()->readDwgFile(name.GetString()), Qycore::eOk);
  control->GetDocument()->LayoutControl()->UpdateLayoutTabs();
  auto* tabs = static_cast<CMyKvFlatTabCtrl*>(control->TabControl());
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetItemText(0), CString(L"模型"));
  ASSERT_EQ(tabs->GetItemCount(), 3);
  const resbuf* ctab = Database()->imp()->SysVar().GetSysVar(KvDabebaseSystemVariable::kCTAB);
  ASSERT_NE(ctab, nullptr);
  ASSERT_EQ(CString(ctab->resval.rstring), CString(_T("Sheet")));
  control->GetDocument()->HostApplicationServices()->layoutManager()->setCurrentLayout(
      ctab->resval.rstring);
  Pump();
  EXPECT_EQ(tabs->LayoutNameAt(tabs->GetCurSel()), CString(_T("Sheet")));
  EXPECT_EQ(tabs->GetItemText(tabs->GetCurSel()), CString(_T("Sheet")));
}

}  // namespace
