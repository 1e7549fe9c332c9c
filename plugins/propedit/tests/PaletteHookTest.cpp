// The property-edit hook and the editor reactor over a live control: the palette put into the
// pane once, its window moved with the pane, the selection reaching it, and a drawing of no
// document passed over; with the window switched off the editor reactor is not added.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/propedit/CEditorReactor.h"
#include "plugins/propedit/CKvObjectProperty.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CObjectPropertyDialogContainer.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/PropEditGlobals.h"
#include "platform/testing/FreshProcess.h"

using namespace KvPropEdit;

namespace {

class PaletteHook : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    KvDraw::EnablePropertyEditWindow(true);
    StartGlobals();  // as the load does, before any control
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    KvDraw::ShowPropertyEditWindow(control, 1);
    database = KvDraw::GetDatabase(control);
    palette = PaletteOf(Kv::qyDocManager()->document(database));
    ASSERT_NE(palette, nullptr);
  }
  void TearDown() override {
    KvDraw::EnablePropertyEditWindow(false);
    ControlTest::TearDown();
  }
  QyDbObjectId AddLine() {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  CObjectPropertyDialog* palette = nullptr;
};

TEST_F(PaletteHook, ThePaneGetsOnePaletteWindowThatMovesWithIt) {
  ASSERT_NE(palette->GetSafeHwnd(), nullptr);  // made when the control built its pane
  const HWND first = palette->GetSafeHwnd();
  CKvObjectProperty second;
  EXPECT_EQ(second.CreatePropertyEditWindow(control->PropertyPane(), control), 1);
  EXPECT_EQ(palette->GetSafeHwnd(), first);

  EXPECT_EQ(second.MovePropertyEditWindow(RECT{3, 4, 203, 304}, control), 1);
  RECT client{};
  palette->GetClientRect(&client);
  EXPECT_EQ(client.right - client.left, 200);
  EXPECT_EQ(client.bottom - client.top, 300);
}

TEST_F(PaletteHook, TheNewSelectionReachesThePaletteOfTheDrawingsDocument) {
  const QyDbObjectId line = AddLine();
  QyArray<QyDbObjectId> previous;
  QyArray<QyDbObjectId> current;
  current.append(line);
  EditorReactor().selectModified(database, previous, current, false, nullptr, nullptr);
  ASSERT_EQ(palette->Selection().length(), 1);
  EXPECT_EQ(palette->Selection()[0], line);

  // While the property window is disabled the reactor hands nothing over.
  KvDraw::EnablePropertyEditWindow(false);
  EditorReactor().selectModified(database, current, previous, false, nullptr, nullptr);
  KvDraw::EnablePropertyEditWindow(true);
  EXPECT_EQ(palette->Selection().length(), 1);
}

TEST_F(PaletteHook, ADrawingOfNoDocumentIsPassedOver) {
  auto side = std::make_unique<QyDbDatabase>(true, true);
  ASSERT_EQ(Kv::qyDocManager()->document(side.get()), nullptr);
  QyArray<QyDbObjectId> none;
  EditorReactor().selectModified(side.get(), none, none, false, nullptr, nullptr);
  EditorReactor().selectModified(nullptr, none, none, false, nullptr, nullptr);
  // No palette was made for the missing document.
  EXPECT_FALSE(Palettes().hasData(nullptr));
  EXPECT_EQ(PaletteOf(nullptr), nullptr);
}

TEST_F(PaletteHook, EditEntityShowsExactlyThatEntityAndRefusesOthers) {
  const QyDbObjectId shown = AddLine();
  const QyDbObjectId other = AddLine();
  QyArray<QyDbObjectId> previous;
  QyArray<QyDbObjectId> both;
  both.append(shown);
  both.append(other);
  EditorReactor().selectModified(database, previous, both, false, nullptr, nullptr);
  ASSERT_EQ(palette->Selection().length(), 2);
  const auto run = [](int64_t number) {
    KvResbuf list;
    list.AddObjectId(number);
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    EditEntityCommand();
  };
  run(0);
  EXPECT_EQ(palette->Selection().length(), 2);
  run(shown.asOldId());
  ASSERT_EQ(palette->Selection().length(), 1);
  EXPECT_EQ(palette->Selection()[0], shown);
}

TEST_F(PaletteHook, ASelectionMadeWhileThePaneIsHiddenIsShownOnceItIsShownAgain) {
  const QyDbObjectId line = AddLine();
  KvDraw::ShowPropertyEditWindow(control, 0);
  QyArray<QyDbObjectId> previous;
  QyArray<QyDbObjectId> current;
  current.append(line);
  EditorReactor().selectModified(database, previous, current, false, nullptr, nullptr);
  EXPECT_TRUE(palette->SavedTypes().empty());  // nothing collected while hidden
  KvDraw::ShowPropertyEditWindow(control, 1);
  ASSERT_EQ(palette->SavedTypes().size(), 1u);
  EXPECT_EQ(palette->SavedTypes().begin()->first, QyDbLine::desc());
  EXPECT_EQ(palette->SavedTypes().begin()->second, 1);
}

// The reactor is added once for the process, so the case needs one where nothing added it yet:
// while the property window is switched off the hook's calls leave the editor without it, and
// the first call once it is on adds it.
TEST_F(ControlTest, TheEditorReactorIsAddedOnlyWhileThePropertyWindowIsOn) {
  KV_IN_FRESH_PROCESS();
  auto* editor = dynamic_cast<QyEditorImp*>(Kv::qyedEditor());
  ASSERT_NE(editor, nullptr);
  KvDraw::EnablePropertyEditWindow(false);
  StartGlobals();
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::SetCurOcxHandle(control);
  HearSelectionsOnce();
  KvDraw::ShowPropertyEditWindow(control, 1);
  EXPECT_FALSE(editor->hasReactor(&EditorReactor()));
  KvDraw::EnablePropertyEditWindow(true);
  HearSelectionsOnce();
  EXPECT_TRUE(editor->hasReactor(&EditorReactor()));
  editor->removeReactor(&EditorReactor());
  KvDraw::EnablePropertyEditWindow(false);
}

}  // namespace
