// The quick-command dialog over a user file: its lists, an alias refused or taken in the edit, a
// deleted alias, and the save that writes the user file and loads it into the command aliases.
#include <gtest/gtest.h>

#include <fstream>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CQuickCommandSetDailog.h"
#include "plugins/cadtools/CadToolsCommands.h"

namespace {

QyRxFunctionPtr QuickCommandCommand() {
  for (const cadtools::CadToolsCommand& row : cadtools::CadToolsCommands())
    if (CString(row.name) == _T("KvCloud_QuickCommand")) return row.callback;
  return nullptr;
}

LRESULT EndEdit(CDialog& d, CMyListCtrl& list, int item, const TCHAR* typed) {
  MyListEvent begin;
  begin.kind = MyListEvent::kBeginEdit;
  begin.list = &list;
  begin.beginEditItem = item;
  begin.beginEditColumn = 0;
  d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&begin), 0);
  list.SetItemText(item, 0, typed);
  MyListEvent end;
  end.kind = MyListEvent::kEndEdit;
  end.list = &list;
  end.endEditItem = item;
  end.endEditColumn = 0;
  return d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&end), 0);
}

class QuickCommandDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    WinSetProfilePath(m_folder.File("profile.ini"));
    std::ofstream(m_folder.File("KvCADQuickCommand.txt"), std::ios::binary) << WinWideToMultiByte(
        L"(\"绘图\")\r\n"
        L"(\"Kv_Line,画直线\" \"L\" \"LINE\")\r\n"
        L"(\"Kv_Circle,画圆\" \"C\")\r\n"
        L"(\"编辑\")\r\n"
        L"(\"Kv_Move,移动\" \"M\")\r\n",
        936);
  }
  void TearDown() override { WinSetProfilePath(""); }

  kvtest::CodePageScope m_codePage{936};
  // The remembered choices go to the program's profile, which needs a program object.
  CWinApp m_app;
  kvtest::TempFolder m_folder{"kvquickdlg"};
  kvtest::EnvironmentScope m_user{"USERPROFILE", m_folder.Path()};
};

struct TypedCase {
  const TCHAR* typed;
  LRESULT answer;
  const char* message;
};

TEST_F(QuickCommandDialog, EditsTheAliasesOfTheChosenCommandAndSavesThemToTheUserFile) {
  const QyRxFunctionPtr command = QuickCommandCommand();
  ASSERT_NE(command, nullptr);
  const TypedCase typed[] = {
      {_T(""), -1, "快捷命令无效"},     {_T("l i"), -1, "快捷命令无效"},
      {_T("l\"i"), -1, "快捷命令无效"}, {_T("c"), -1, "快捷命令:C已经在命令:Kv_Circle中使用"},
      {_T("li"), 0, nullptr},
  };
  WinMessageBoxScript boxes;
  CString caption;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<CQuickCommandSetDailog&>(d);
        d.GetWindowText(caption);
        ASSERT_EQ(dialog.categoryList().GetItemCount(), 2);
        EXPECT_EQ(dialog.categoryList().GetItemText(dialog.categoryList().GetCurSel(), 0),
                  CString(_T("绘图")));
        ASSERT_EQ(dialog.commandList().GetItemCount(), 2);
        EXPECT_EQ(dialog.commandList().GetItemText(dialog.commandList().GetCurSel(), 1),
                  CString(_T("Kv_Line")));
        CMyListCtrl& aliases = dialog.aliasList();
        ASSERT_EQ(aliases.GetItemCount(), 2);
        EXPECT_EQ(aliases.GetItemText(0, 0), CString(_T("l")));
        d.SendMessage(WM_COMMAND, CQuickCommandSetDailog::kAdd, 0);
        ASSERT_EQ(aliases.GetItemCount(), 3);
        for (const TypedCase& c : typed) {
          EXPECT_EQ(EndEdit(d, aliases, 2, c.typed), c.answer) << c.typed;
          EXPECT_EQ(aliases.GetItemText(2, 0), CString(c.answer == 0 ? _T("li") : _T("")));
        }
        // "line" is deleted; the row at its place, the added one, becomes the selection.
        aliases.SetCurSel(1);
        d.SendMessage(WM_COMMAND, CQuickCommandSetDailog::kDelete, 0);
        EXPECT_EQ(aliases.GetItemCount(), 2);
        EXPECT_EQ(aliases.GetCurSel(), 1);
        d.SendMessage(WM_COMMAND, IDOK, 0);
      })
      .End(IDCANCEL);
  command();
  EXPECT_EQ(caption, CString(_T("命令行快捷命令设置")));
  std::vector<std::string> shown;
  for (const WinMessageBoxRecord& box : boxes.Shown()) shown.push_back(box.text);
  EXPECT_EQ(shown,
            (std::vector<std::string>{"快捷命令无效", "快捷命令无效", "快捷命令无效",
                                      "快捷命令:C已经在命令:Kv_Circle中使用", "保存设置成功"}));

  cadtools::KvQuickCommandSet saved;
  ASSERT_TRUE(saved.Read(CQuickCommandSetDailog::UserFile()));
  EXPECT_EQ(saved.AliasesOf(_T("Kv_Line")), (std::vector<CString>{_T("L"), _T("LI")}));
  EXPECT_EQ(saved.AliasesOf(_T("Kv_Move")), std::vector<CString>{_T("M")});
  EXPECT_EQ(KvQuickCommand::Get().GetCommand(_T("LI")), CString(_T("Kv_Line")));
  EXPECT_TRUE(KvQuickCommand::Get().GetCommand(_T("LINE")).IsEmpty());
}

TEST_F(QuickCommandDialog, ChoosingACategoryShowsItsFirstCommandAndRemembersTheChoice) {
  CString category;
  CString current;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<CQuickCommandSetDailog&>(d);
        MyListEvent change;
        change.kind = MyListEvent::kSelChange;
        change.list = &dialog.categoryList();
        change.selectedItem = 1;
        d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&change), 0);
        category = dialog.currentCategory();
        current = dialog.currentCommand();
        EXPECT_EQ(dialog.aliasList().GetItemText(0, 0), CString(_T("m")));
      })
      .End(IDCANCEL);
  QuickCommandCommand()();
  EXPECT_EQ(category, CString(_T("编辑")));
  EXPECT_EQ(current, CString(_T("Kv_Move")));
  EXPECT_EQ(KvDraw::GetProfileStringW(_T("QuickCommandType"), _T(""), L"KvCloud"),
            CString(_T("编辑")));
}

}  // namespace
