/*
 * Runs drags against a document with a view but no display and checks how the keyword and snap
 * menus feed them. Input is queued before drag() is called, and the menu calls sit in queued
 * callbacks, so they happen while the drag is reading its input. A menu choice then shows up as
 * the drag's result, its exit status or the snap mask of its message cycle.
 */
#include "cadapi/editor/QyEdJigPopMenu.h"

#include <gtest/gtest.h>

#include <functional>

#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/InputInjector.h"

namespace {

class KeywordJig : public QyEdJig {
 public:
  DragStatus sampler() override { return acquireKeyword(); }
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }
  QyDbLine line;
};

class JigMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    doc = new KvDocArx();
    ASSERT_TRUE(CreateViewWithoutDisplay(*doc, 100, 80));
    Kv::SetActiveDoc(doc);
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  // The injector goes first because it was built on the windows of the document.
  void TearDown() override {
    delete input;
    delete doc;
  }
  // The host chooses while it handles a message; one more message lets the cycle look again.
  void Wake() { PostMessage(doc->GetViewWindow(), WM_NULL, 0, 0); }
  KvDocArx* doc = nullptr;
  InputInjector* input = nullptr;
};

TEST_F(JigMenus, KeywordItemsSitBetweenSeparatorsUnderOkAndCancel) {
  KeywordJig jig;
  jig.setKeywordList(L"[Undo(U)/Exit(X)]");
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 500, L"host item");
  // The host builds its menu while the drag runs, and the user chooses Exit.
  input->Call([&] {
    jig.imp()->KeywordMenu()->AddMenuItems(&menu, 17025, 18024, true, true, true);
    // Ids count up from the base 17025: OK is +1, Cancel +2 and the keywords start at +3 in list
    // order. Exit is the second keyword, so its id is 17029, and the drag returns its number
    // counted from 1, which is 2.
    jig.imp()->KeywordMenu()->OnMenuCommand(17025 + 3 + 1);
  });
  EXPECT_EQ(jig.drag(), 2);
  struct Item {
    const wchar_t* text;
    UINT id;
    bool separator;
  };
  // The drag's items go above what the host already had in the menu. The keywords appear last
  // first, while their ids still follow the list, so Exit with 17029 stands over Undo with 17028.
  const Item want[] = {{L"确定", 17026, false},   {L"取消", 17027, false}, {L"", 0, true},
                       {L"Exit", 17029, false},   {L"Undo", 17028, false}, {L"", 0, true},
                       {L"host item", 500, false}};
  ASSERT_EQ(menu.GetMenuItemCount(), static_cast<int>(std::size(want)));
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(menu.GetMenuString(i), CStringW(want[i].text));
    EXPECT_EQ(menu.GetMenuItemID(i), want[i].id);
    EXPECT_EQ(menu.IsSeparator(i), want[i].separator);
  }
}

TEST_F(JigMenus, OkEntersWithKindTwoAndCancelCancels) {
  KeywordJig jig;
  jig.setKeywordList(L"Left Right");
  jig.setUserInputControls(QyEdJig::kAcceptNullInput);
  CMenu menu;
  menu.CreatePopupMenu();
  input->Call([&] {
    jig.imp()->KeywordMenu()->AddMenuItems(&menu, 17025, 18024, true, true, true);
    jig.imp()->KeywordMenu()->OnMenuCommand(17026);
    Wake();
  });
  EXPECT_EQ(jig.drag(), QyEdJig::kNull);
  EXPECT_EQ(jig.getExitStatus(), 2);
  // A blank-separated list has no display texts: OK and Cancel only.
  EXPECT_EQ(menu.GetMenuItemCount(), 2);
  // The items are not added again here: 17027 still means Cancel from the base given in the first
  // drag.
  input->Call([&] {
    jig.imp()->KeywordMenu()->OnMenuCommand(17027);
    Wake();
  });
  EXPECT_EQ(jig.drag(), QyEdJig::kCancel);
  EXPECT_EQ(jig.getExitStatus(), 1);
}

TEST_F(JigMenus, TheSnapMenuSetsTheOverrideMaskForTheDrag) {
  KeywordJig jig;
  jig.setKeywordList(L"Go");
  CMenu menu;
  menu.CreatePopupMenu();
  jig.imp()->OsnapMenu()->FillMenu(&menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 8);
  EXPECT_EQ(menu.GetMenuString(7), CStringW(L"关闭捕捉"));
  EXPECT_EQ(menu.GetMenuItemID(7), 18033u);
  // Starts at -1, so that a callback that never ran cannot pass for a mask of 0.
  int seen = -1;
  input->Call([&] { jig.imp()->OsnapMenu()->OnMenuCommand(18033); })
      .Call([&] { seen = jig.imp()->Cycle()->OsnapOverrideMask(); })
      .Text(L"go")
      .Enter();
  EXPECT_EQ(jig.drag(), 1);
  EXPECT_EQ(seen, 0x4000);
  // The next drag starts without it; an unknown item changes nothing.
  input
      ->Call([&] {
        // Read before the unknown id is sent, so the 0 checked below is the mask the new drag
        // began with.
        seen = jig.imp()->Cycle()->OsnapOverrideMask();
        jig.imp()->OsnapMenu()->OnMenuCommand(18099);
      })
      .Text(L"go")
      .Enter();
  EXPECT_EQ(jig.drag(), 1);
  EXPECT_EQ(seen, 0);
  // Shift + right button without a host is the view's own business.
  input->KeyDown(VK_SHIFT).RClick(5, 5).KeyUp(VK_SHIFT).Text(L"go").Enter();
  EXPECT_EQ(jig.drag(), 1);
}

}  // namespace
