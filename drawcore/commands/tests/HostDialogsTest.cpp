// The hidden hosts of a drawing control and the scroll bar child dialog: what they ask of the
// control folder (made through a recording stand-in of its services), the view DrawViewToDC
// sets and the window it draws, and the thumb positions the scroll dialog hands on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDrawToDCDialog.h"
#include "drawcore/commands/CKvVerticalScrollDialog.h"
#include "drawcore/commands/CSearchSpaceDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/core/KvDrawStart.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/testing/FreshProcess.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/InputInjector.h"

namespace {

// Stands for the control folder: hands out a token as the control and records every call.
class Hosted : public KvHostedControls {
 public:
  COcxDlg* CreateControl(CWnd* parent, const RECT& rect, const CString& toolbarFiles) override {
    madeIn = parent;
    madeAt = rect;
    toolbars = toolbarFiles;
    return Control();
  }
  void FreeControl(COcxDlg* control) override { freed += control == Control() ? 1 : 100; }
  int OpenDrawing(COcxDlg*, const CString& path, int mode) override {
    opened = path;
    openMode = mode;
    reactorWhileOpening = reactor;
    return openAnswer;
  }
  void RegisterStatusReactor(COcxDlg*, CStatusBarInformationReactor* r) override { reactor = r; }
  void RemoveStatusReactor(COcxDlg*, CStatusBarInformationReactor* r) override {
    if (reactor == r) reactor = nullptr;
  }
  QyDbDatabase* Database(COcxDlg*) override { return database; }
  QyDbObjectId CurrentViewportId(COcxDlg*) override { return viewport; }
  bool DrawWindowToDC(COcxDlg*, CDC* dc, int width, int height, const QyGePoint2d& corner1,
                      const QyGePoint2d& corner2) override {
    drawn.push_back({dc, width, height, corner1, corner2});
    return true;
  }
  COcxDlg* Control() { return reinterpret_cast<COcxDlg*>(&token); }

  int token = 0;
  CWnd* madeIn = nullptr;
  RECT madeAt{};
  CString toolbars;
  int freed = 0;
  CString opened;
  int openMode = -1;
  int openAnswer = 1;
  CStatusBarInformationReactor* reactor = nullptr;
  CStatusBarInformationReactor* reactorWhileOpening = nullptr;
  QyDbDatabase* database = nullptr;
  QyDbObjectId viewport;
  struct Drawn {
    CDC* dc;
    int width, height;
    QyGePoint2d corner1, corner2;
  };
  std::vector<Drawn> drawn;
};

class HostDialogs : public ::testing::Test {
 protected:
  // The cases start the drawing system and shut it down again, which leaves the kernel marked
  // as going down for the rest of its process: each runs in a process of its own, and only
  // there is the system started.
  static void SetUpTestSuite() {
    if (kvtest::IsFreshRun()) {
      ASSERT_TRUE(KvDrawStart::Init());
    }
  }
  static void TearDownTestSuite() {
    if (kvtest::IsFreshRun()) KvDrawStart::UnInit();
  }
  void SetUp() override {
    UiResetThreadQueue();
    KvCommandDialogTemplates::Register();
  }
  void TearDown() override { UiResetThreadQueue(); }
  Hosted hosted;
  KvScopedService<KvHostedControls> guard{&hosted};
  CKvDrawLocalResource resources;
};

TEST_F(HostDialogs, TheDrawToDcHostOpensItsFileIntoAHiddenControlWithoutToolBars) {
  KV_IN_FRESH_PROCESS();
  CStatusBarInformationReactor* reactor = reinterpret_cast<CStatusBarInformationReactor*>(&hosted);
  struct Case {
    int answer;
    bool opened;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    hosted.openAnswer = c.answer;
    hosted.freed = 0;
    {
      CDrawToDCDialog dialog(_T("/d/plan.dwg"), reactor, 3);
      ASSERT_TRUE(dialog.Create(IDD_DRAWTODC_DIALOG, static_cast<CWnd*>(nullptr)));
      EXPECT_FALSE(dialog.IsWindowVisible());
      EXPECT_EQ(dialog.IsOpened(), c.opened);
      EXPECT_EQ(dialog.HostedControl(), hosted.Control());
      EXPECT_EQ(hosted.madeIn, &dialog);
      EXPECT_EQ(hosted.madeAt.right, 1500);
      EXPECT_EQ(hosted.madeAt.bottom, 1500);
      EXPECT_EQ(hosted.toolbars, CString(_T("1010ADA9-D8A2-43d1-A52D-D84D5C05F4EA_NOTOOLBAR.kvt")));
      EXPECT_EQ(hosted.opened, CString(_T("/d/plan.dwg")));
      EXPECT_EQ(hosted.openMode, 3);
      EXPECT_EQ(hosted.reactorWhileOpening, reactor);
      EXPECT_EQ(hosted.reactor, nullptr) << "removed after the open";
      dialog.DestroyWindow();
    }
    EXPECT_EQ(hosted.freed, 1);
  }
}

TEST_F(HostDialogs, DrawViewToDcSetsTheViewAndDrawsItsWindowTwistedOrAxisParallel) {
  KV_IN_FRESH_PROCESS();
  QyDbDatabase database;
  QyDbObjectId active;
  {
    QyDbObjectPointer<QyDbViewportTable> table(database.imp()->viewportTableId());
    ASSERT_EQ(table.openStatus(), Qycore::eOk);
    ASSERT_EQ(table->getAt(_T("*Active"), active), Qycore::eOk);
  }
  hosted.database = &database;
  hosted.viewport = active;
  CDrawToDCDialog dialog(_T("/d/plan.dwg"), nullptr, 0);
  ASSERT_TRUE(dialog.Create(IDD_DRAWTODC_DIALOG, static_cast<CWnd*>(nullptr)));
  CDC dc;
  struct Case {
    double twist;
    QyGePoint2d corner1, corner2;
  };
  const double quarter = std::acos(-1.0) / 2;
  // 200 x 100 pixels of 0.5 units around (100, 50): a window of 100 x 50 units.
  const Case cases[] = {{0.0, QyGePoint2d(50, 25), QyGePoint2d(150, 75)},
                        {quarter, QyGePoint2d(125, 0), QyGePoint2d(75, 100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twist);
    hosted.drawn.clear();
    EXPECT_TRUE(DrawViewToDC(&dialog, &dc, 200, 100, QyGePoint3d(100, 50, 0), c.twist, 0.5));
    ASSERT_EQ(hosted.drawn.size(), 1u);
    const Hosted::Drawn& d = hosted.drawn[0];
    EXPECT_EQ(d.dc, &dc);
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 100);
    EXPECT_NEAR(d.corner1.x, c.corner1.x, 1e-9);
    EXPECT_NEAR(d.corner1.y, c.corner1.y, 1e-9);
    EXPECT_NEAR(d.corner2.x, c.corner2.x, 1e-9);
    EXPECT_NEAR(d.corner2.y, c.corner2.y, 1e-9);
    QyDbObjectPointer<QyDbViewportTableRecord> record(active, QyDb::kForRead);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    EXPECT_DOUBLE_EQ(record->width(), 100.0);
    EXPECT_DOUBLE_EQ(record->height(), 50.0);
    EXPECT_DOUBLE_EQ(record->centerPoint().x, 100.0);
    EXPECT_DOUBLE_EQ(record->centerPoint().y, 50.0);
    EXPECT_DOUBLE_EQ(record->viewTwist(), c.twist);
  }
  // Nothing to draw: no host, a view record that cannot be opened, a file that did not open.
  hosted.drawn.clear();
  EXPECT_FALSE(DrawViewToDC(nullptr, &dc, 200, 100, QyGePoint3d(0, 0, 0), 0, 1));
  hosted.viewport = QyDbObjectId();
  EXPECT_FALSE(DrawViewToDC(&dialog, &dc, 200, 100, QyGePoint3d(0, 0, 0), 0, 1));
  dialog.DestroyWindow();
  hosted.openAnswer = 0;
  hosted.viewport = active;
  CDrawToDCDialog unopened(_T("/d/missing.dwg"), nullptr, 0);
  ASSERT_TRUE(unopened.Create(IDD_DRAWTODC_DIALOG, static_cast<CWnd*>(nullptr)));
  EXPECT_FALSE(DrawViewToDC(&unopened, &dc, 200, 100, QyGePoint3d(0, 0, 0), 0, 1));
  EXPECT_TRUE(hosted.drawn.empty());
  unopened.DestroyWindow();
}

TEST_F(HostDialogs, TheSearchSpaceHostCoversItsFrameAndFreesItsControl) {
  KV_IN_FRESH_PROCESS();
  {
    CSearchSpaceDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SEARCHSPACE_DIALOG, GetDesktopWindow()));
    RECT frame;
    dialog.GetDlgItem(IDC_SEARCHSPACE_FRAME)->GetWindowRect(&frame);
    dialog.ScreenToClient(&frame);
    EXPECT_EQ(hosted.madeIn, &dialog);
    EXPECT_EQ(hosted.madeAt.left, frame.left);
    EXPECT_EQ(hosted.madeAt.bottom, frame.bottom);
    EXPECT_TRUE(hosted.toolbars.IsEmpty());
    EXPECT_EQ(dialog.HostedControl(), hosted.Control());
    EXPECT_EQ(hosted.freed, 0);
    dialog.DestroyWindow();
  }
  EXPECT_EQ(hosted.freed, 1);
}

class Owner : public KvVerticalScrollOwner {
 public:
  void OnVerticalThumb(int position) override { positions.push_back(position); }
  std::vector<int> positions;
};

TEST_F(HostDialogs, TheScrollDialogHandsDraggedThumbPositionsToItsOwner) {
  KV_IN_FRESH_PROCESS();
  CWnd view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, _T("view"), WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
  Owner owner;
  CKvVerticalScrollDialog dialog(&owner);
  ASSERT_TRUE(dialog.Create(IDD_VERTICALSCROLL_DIALOG, &view));
  dialog.MoveWindow(780, 0, 20, 234);
  CScrollBar* bar = dialog.ScrollBar();
  ASSERT_NE(bar, nullptr);
  RECT r;
  bar->GetClientRect(&r);
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.bottom, 234) << "the bar fills the dialog";
  int low = -1, high = -1;
  bar->GetScrollRange(&low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  // The track between the arrows is 234 - 2 x 20 = 194 pixels.
  InputInjector input(bar->GetSafeHwnd());
  input.LButtonDown(10, 20 + 97).Move(10, 20 + 194).LButtonUp(10, 20 + 194).LClick(10, 5);
  input.SetExhaustedHandler([](const char*) {});
  MSG m{};
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  EXPECT_EQ(owner.positions, (std::vector<int>{50, 100, 100}));
  EXPECT_EQ(bar->GetScrollPos(), 100);
  dialog.DestroyWindow();
}

}  // namespace
