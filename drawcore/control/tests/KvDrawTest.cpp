#include "drawcore/control/KvDrawCallbacks.h"
#include "drawcore/control/KvDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "drawcore/control/KvControlActiveDocument.h"
#include "drawcore/control/KvControlModelSpaceView.h"
#include "drawcore/control/KvControlUndoEcho.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/core/KvDrawStart.h"
#include "drawcore/core/KvDrawStartSettings.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/display/KvDispalyTable.h"

namespace {

// An instance of the static class carries nothing but its virtual table.
TEST(KvDrawFace, AnInstanceCarriesNoData) {
  static_assert(sizeof(KvDraw) == sizeof(void*));
  KvDraw face;
  (void)face;
}

TEST(KvDrawFace, TheExceptionFilterIsTheKernels) {
  EXPECT_EQ(KvDraw::CallHandleExceptionFun(nullptr), Kv::CallHandleExceptionFun(nullptr));
  EXPECT_EQ(KvDraw::CallHandleExceptionFun(nullptr), Kv::kExceptionContinueSearch);
}

class ThemeKit : public KvBarKit {
 public:
  void SetTheme(int theme) override { themes.push_back(theme); }
  std::vector<int> themes;
};

// The theme goes to the tool bar kit as given; the answer is 0 whatever the kit is.
TEST(KvDrawFace, TheThemeGoesToTheToolBarKit) {
  EXPECT_EQ(KvDraw::SetTheme(2), 0);
  ThemeKit kit;
  const KvScopedService<KvBarKit> guard(&kit);
  EXPECT_EQ(KvDraw::SetTheme(3), 0);
  EXPECT_EQ(KvDraw::SetTheme(0), 0);
  EXPECT_EQ(kit.themes, (std::vector<int>{3, 0}));
}

// The command line's message handling takes 0 and 1; anything else is 0.
TEST(KvDrawFace, TheCommandMessageModeIsZeroOrOne) {
  KvDrawData& data = KvDrawData::Get();
  const int before = data.commandMessageModify;
  const struct {
    int given;
    int stored;
  } cases[] = {{1, 1}, {0, 0}, {1, 1}, {2, 0}, {1, 1}, {5, 0}, {1, 1}, {-1, 0}};
  for (const auto& c : cases) {
    KvDraw::SetCommandMessgaeModify(c.given);
    EXPECT_EQ(data.commandMessageModify, c.stored) << c.given;
  }
  data.commandMessageModify = before;
}

bool Missing(const char* member) {
  const std::vector<const char*> missing = KvServices::MissingRequired();
  return std::any_of(missing.begin(), missing.end(),
                     [&](const char* m) { return std::string(m) == member; });
}

// The start-up's settings are the control's settings table, made for the start-up and dropped
// at its end; the started flag is the shared record's.
TEST(KvDrawStartUp, RunsTheControlsSettingsTableAndDropsIt) {
  KvDraw::UnInitKvDraw();
  EXPECT_FALSE(KvDrawData::Get().systemInitialised);
  ASSERT_TRUE(KvDraw::InitKvDraw());
  EXPECT_EQ(&KvDrawServices::StartSettings(), &KvDrawStartSettings::Get());
  EXPECT_EQ(KvDrawStartSettings::Get().Settings(), nullptr);
  EXPECT_TRUE(KvDrawData::Get().systemInitialised);
  KvDraw::UnInitKvDraw();
  EXPECT_FALSE(KvDrawData::Get().systemInitialised);
}

// The start-up installs the CAD API services only the control serves, and from then on each is
// required: one that answers its default again is missed. A second start changes nothing.
TEST(KvDrawStartUp, InstallsTheDocumentServicesTheControlServes) {
  KvDraw::UnInitKvDraw();
  ASSERT_TRUE(KvDraw::InitKvDraw());
  EXPECT_TRUE(KvDrawStart::IsStarted());
  EXPECT_EQ(&KvServices::ActiveDocument(), &KvControlActiveDocument::Get());
  EXPECT_EQ(&KvServices::ModelSpaceView(), &KvControlModelSpaceView::Get());
  EXPECT_EQ(&KvServices::UndoEcho(), &KvControlUndoEcho::Get());
  for (const char* member : {"activeDocument", "modelSpaceView", "undoEcho"})
    EXPECT_FALSE(Missing(member)) << member;
  {
    const KvScopedService<KvUndoEchoService> none(nullptr);
    EXPECT_TRUE(Missing("undoEcho"));
    EXPECT_FALSE(Missing("modelSpaceView"));
  }
  EXPECT_FALSE(Missing("undoEcho"));
  EXPECT_TRUE(KvDraw::InitKvDraw());
  EXPECT_EQ(&KvServices::UndoEcho(), &KvControlUndoEcho::Get());
  KvDraw::UnInitKvDraw();
  EXPECT_FALSE(KvDrawStart::IsStarted());
  KvDraw::UnInitKvDraw();
  EXPECT_FALSE(KvDrawStart::IsStarted());
  // The loader keeps what the start-up loaded until the CAD API ends, which a test does not.
  Kv::qyrxUnloadModule(_T("promptkit"));
}

// Without an active document the control's services answer as none installed would; with one
// they serve its database, its command line and its display table.
class ControlServices : public ::testing::Test {
 protected:
  // The CAD API keeps the first callback object of the process: the control's, so that a control
  // started later in this program still hears the CAD API.
  void SetUp() override { Kv::InitArx(0, KvDrawCallbacks::Get().MakeArxInterface()); }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    if (doc) doc->SetDatabase(nullptr);
    doc.reset();
    db.reset();
  }
  void MakeActiveDocument() {
    db = std::make_unique<QyDbDatabase>();
    doc = std::make_unique<KvDocArx>();
    doc->SetDatabase(db.get());
    Kv::SetActiveDoc(doc.get());
  }
  std::unique_ptr<QyDbDatabase> db;
  std::unique_ptr<KvDocArx> doc;
};

TEST_F(ControlServices, WithoutAnActiveDocumentTheyServeNothing) {
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(KvControlActiveDocument::Get().workingDatabase(), nullptr);
  EXPECT_EQ(KvControlActiveDocument::Get().appServices(), nullptr);
  KvControlUndoEcho::Get().Echo(_T("undo"));
  KvControlModelSpaceView& views = KvControlModelSpaceView::Get();
  EXPECT_FALSE(views.HasModelSpaceDisplay());
  EXPECT_EQ(views.CurrentDisplayData(), nullptr);
  views.SetCurrentDisplayData(&views);
  views.MakeModelSpaceDisplayCurrent();
  EXPECT_TRUE(views.ModelSpaceViewId().isNull());
  views.ZoomPointToSearchSpace(1, 2, QyDbObjectId());
}

TEST_F(ControlServices, TheyServeTheActiveDocument) {
  MakeActiveDocument();
  EXPECT_EQ(KvControlActiveDocument::Get().workingDatabase(), db.get());
  EXPECT_EQ(KvControlActiveDocument::Get().appServices(), doc->HostApplicationServices());
  doc->GetCmdFace()->ClearOutput();
  KvControlUndoEcho::Get().Echo(_T("\n撤销: 直线"));
  KvControlUndoEcho::Get().Echo(nullptr);
  EXPECT_EQ(doc->GetCmdFace()->GetOutput(), CString(_T("\n撤销: 直线")));

  // The display data are the document's own, handed back as they came.
  KvControlModelSpaceView& views = KvControlModelSpaceView::Get();
  void* display = doc->DispalyTable()->CreateRecord(nullptr);
  views.SetCurrentDisplayData(display);
  EXPECT_EQ(doc->DispalyTable()->DisplayHandle(), display);
  EXPECT_EQ(views.CurrentDisplayData(), display);
  views.SetCurrentDisplayData(nullptr);
  EXPECT_EQ(views.CurrentDisplayData(), nullptr);
}

}  // namespace
