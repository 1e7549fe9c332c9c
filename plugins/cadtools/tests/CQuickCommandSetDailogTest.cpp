// The quick-command dialog over a user file: its lists, an alias refused or taken in the edit, a
// deleted alias, and the save that writes the user file and loads it into the command aliases.
#include <gtest/gtest.h>

#include <fstream>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CQuickCommandSetDailog.h"
#include "plugins/cadtools/CadToolsCommands.h"

namespace {

// Runs the quick-command dialog the way the program does: the callback is looked up in the
// registered command table and called, while scripted steps queued beforehand act on the open
// dialog. The fixture first writes a small user file into a temporary user folder, so each test
// starts from the same two categories. Steps send list events and button commands, copy what they
// see into locals of the test, and the checks after the callback returns use those copies, the
// recorded message boxes and the file left on disk.
QyRxFunctionPtr QuickCommandCommand() {
  for (const cadtools::CadToolsCommand& row : cadtools::CadToolsCommands())
    if (CString(row.name) == _T("KvCloud_QuickCommand")) return row.callback;
  return nullptr;
}

// Plays one in-place edit as the list would report it and gives back the dialog's answer to the
// end event: 0 takes the text, -1 refuses it. Both events live on this stack frame and are passed
// by address, so they must be handled before SendMessage returns.
LRESULT EndEdit(CDialog& d, CMyListCtrl& list, int item, const TCHAR* typed) {
  MyListEvent begin;
  begin.kind = MyListEvent::kBeginEdit;
  begin.list = &list;
  begin.beginEditItem = item;
  begin.beginEditColumn = 0;
  d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&begin), 0);
  // The end event is given no text, so the typed text goes into the cell between the two events.
  // The cell still holds the earlier text when the edit begins, and a refused edit is expected to
  // bring it back.
  list.SetItemText(item, 0, typed);
  MyListEvent end;
  end.kind = MyListEvent::kEndEdit;
  end.list = &list;
  end.endEditItem = item;
  end.endEditColumn = 0;
  return d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&end), 0);
}

// Members are built in declaration order and destroyed in reverse. The folder has to come before
// the environment scope, which takes its path.
class QuickCommandDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_FALSE(m_folder.Path().empty());
    WinSetProfilePath(m_folder.File("profile.ini"));
    // A row with one field opens a category. In the rows below it the first field is the command
    // and its description, split by a comma, and the remaining fields are its aliases. The stream
    // is a temporary, so the file is closed before the dialog reads it.
    std::ofstream(m_folder.File("KvCADQuickCommand.txt"), std::ios::binary) << WinWideToMultiByte(
        L"(\"绘图\")\r\n"
        L"(\"Kv_Line,画直线\" \"L\" \"LINE\")\r\n"
        L"(\"Kv_Circle,画圆\" \"C\")\r\n"
        L"(\"编辑\")\r\n"
        L"(\"Kv_Move,移动\" \"M\")\r\n",
        936);
  }
  // Runs before the members are destroyed, so the profile path is dropped while its folder object
  // still exists.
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
  // All cases edit the same added row, so the four refused ones come first and find it empty each
  // time. "c" is refused because Kv_Circle owns "C": aliases are compared without regard to case.
  // A quote would end its field early in the saved row.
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
        // A failing ASSERT leaves only this lambda. The script still goes on to its closing step
        // and the test body continues.
        ASSERT_EQ(dialog.categoryList().GetItemCount(), 2);
        EXPECT_EQ(dialog.categoryList().GetItemText(dialog.categoryList().GetCurSel(), 0),
                  CString(_T("绘图")));
        ASSERT_EQ(dialog.commandList().GetItemCount(), 2);
        EXPECT_EQ(dialog.commandList().GetItemText(dialog.commandList().GetCurSel(), 1),
                  CString(_T("Kv_Line")));
        CMyListCtrl& aliases = dialog.aliasList();
        ASSERT_EQ(aliases.GetItemCount(), 2);
        // The file holds "L", but the list shows aliases in lower case.
        EXPECT_EQ(aliases.GetItemText(0, 0), CString(_T("l")));
        // The new row is appended empty, at index 2 after "l" and "line".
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
        // The script ends the dialog with IDCANCEL, so the save checked below has to come from
        // this OK command.
        d.SendMessage(WM_COMMAND, IDOK, 0);
      })
      .End(IDCANCEL);
  command();
  EXPECT_EQ(caption, CString(_T("命令行快捷命令设置")));
  std::vector<std::string> shown;
  for (const WinMessageBoxRecord& box : boxes.Shown()) shown.push_back(box.text);
  // Three invalid texts and one clash give four boxes, the accepted "li" gives none, and the save
  // gives the fifth.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"快捷命令无效", "快捷命令无效", "快捷命令无效",
                                      "快捷命令:C已经在命令:Kv_Circle中使用", "保存设置成功"}));

  // A fresh set reads the file again, so these checks don't depend on the dialog's own maps.
  cadtools::KvQuickCommandSet saved;
  ASSERT_TRUE(saved.Read(CQuickCommandSetDailog::UserFile()));
  // Aliases are stored in upper case: "LINE" is gone and the typed "li" has become "LI".
  EXPECT_EQ(saved.AliasesOf(_T("Kv_Line")), (std::vector<CString>{_T("L"), _T("LI")}));
  // A command of the category that was not open keeps its alias through the save.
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
        // Copied here because the dialog can't be used once the command has returned.
        category = dialog.currentCategory();
        current = dialog.currentCommand();
        EXPECT_EQ(dialog.aliasList().GetItemText(0, 0), CString(_T("m")));
      })
      .End(IDCANCEL);
  QuickCommandCommand()();
  EXPECT_EQ(category, CString(_T("编辑")));
  EXPECT_EQ(current, CString(_T("Kv_Move")));
  // The dialog was cancelled, so the choice is remembered without OK.
  EXPECT_EQ(KvDraw::GetProfileStringW(_T("QuickCommandType"), _T(""), L"KvCloud"),
            CString(_T("编辑")));
}

}  // namespace

namespace {

// Answers the next file dialog with the path, or cancels it for an empty one.
void AnswerFileDialog(UiDialogScript& script, const std::string& path) {
  // The path is captured by value because the step runs after this function has returned. The step
  // ends the chooser itself, so no End step follows.
  script.Then([path](CDialog& d) {
    auto& chooser = static_cast<CFileDialog&>(d);
    if (!path.empty()) chooser.UiSelectFile(CString(WinMultiByteToWide(path, CP_UTF8).c_str()));
    chooser.EndDialog(path.empty() ? IDCANCEL : IDOK);
  });
}

CString Wide(const std::string& path) { return CString(WinMultiByteToWide(path, CP_UTF8).c_str()); }

TEST_F(QuickCommandDialog, ExportWritesGbkRowsTheReaderTakesBackIntoTheSameMaps) {
  const std::string exported = m_folder.File("exported.ini");
  const std::string unwritable = m_folder.File("no-such-folder/exported.ini");
  KvQuickCommand::AliasMap aliases;
  KvQuickCommand::ListMap commands;
  KvQuickCommand::ListMap categories;
  WinMessageBoxScript boxes;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<CQuickCommandSetDailog&>(d);
        d.SendMessage(WM_COMMAND, CQuickCommandSetDailog::kAdd, 0);
        // This edit is never confirmed with OK, so the export has to write the dialog's current
        // maps and not the user file.
        ASSERT_EQ(EndEdit(d, dialog.aliasList(), 2, _T("li")), 0);
        aliases = dialog.maps().Aliases();
        commands = dialog.maps().Commands();
        categories = dialog.maps().Categories();
        // A chooser opens inside a step of the outer script, so it needs its own script, alive for
        // all three exports. The answers are used in order: a good path, a path in a folder that
        // doesn't exist, then a cancel.
        UiDialogScript choosers;
        AnswerFileDialog(choosers, exported);
        AnswerFileDialog(choosers, unwritable);
        AnswerFileDialog(choosers, "");
        for (int i = 0; i < 3; ++i) d.SendMessage(WM_COMMAND, CQuickCommandSetDailog::kExport, 0);
        EXPECT_EQ(choosers.Pending(), 0u);
      })
      .End(IDCANCEL);
  QuickCommandCommand()();
  std::vector<std::string> shown;
  for (const WinMessageBoxRecord& box : boxes.Shown()) shown.push_back(box.text);
  // Three exports give two boxes, since a cancelled chooser shows nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"保存设置成功", "写配制文件失败"}));

  EXPECT_EQ(
      kvtest::CommandOutput("iconv -f GBK -t UTF-8 '" + exported + "' >/dev/null 2>&1; echo $?"),
      "0\n");
  // Every row, the category rows included, is quoted fields in parentheses ended by CR LF.
  EXPECT_EQ(kvtest::CommandOutput("LC_ALL=C grep -cvP '^\\(\"[^\"]*\"( \"[^\"]*\")*\\)\\r$' '" +
                                  exported + "'; true"),
            "0\n");
  KvQuickCommand::AliasMap readAliases;
  KvQuickCommand::ListMap readCommands;
  KvQuickCommand::ListMap readCategories;
  ASSERT_NE(Kv::ReadQuickCommandFile(Wide(exported), readAliases, &readCommands, &readCategories),
            0);
  EXPECT_EQ(readAliases, aliases);
  EXPECT_EQ(readCommands, commands);
  EXPECT_EQ(readCategories, categories);
  // Guards against both sides of the comparisons lacking the added alias.
  EXPECT_EQ(readAliases.at(_T("LI")), CString(_T("Kv_Line")));
}

TEST_F(QuickCommandDialog, ImportTakesAFileWithCategoriesAndKeepsTheMapsOtherwise) {
  const std::string good = m_folder.File("good.ini");
  const std::string empty = m_folder.File("empty.ini");
  std::ofstream(good, std::ios::binary)
      << WinWideToMultiByte(L"(\"标注\")\r\n(\"Kv_Dim,标注\" \"D\" \"DI\")\r\n", 936);
  std::ofstream(empty, std::ios::binary) << "";
  // The failing files come first because a successful import replaces the user file that the next
  // dialog opens with. Both failures therefore still show the two categories from SetUp.
  const struct {
    std::string file;
    const char* message;
    size_t categories;
  } cases[] = {{empty, "加载设置文件失败", 2},
               {m_folder.File("missing.ini"), "加载设置文件失败", 2},
               {good, "加载设置成功", 1}};
  for (const auto& c : cases) {
    WinMessageBoxScript boxes;
    size_t categories = 0;
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          UiDialogScript chooser;
          AnswerFileDialog(chooser, c.file);
          d.SendMessage(WM_COMMAND, CQuickCommandSetDailog::kImport, 0);
          categories = static_cast<CQuickCommandSetDailog&>(d).categoryList().GetItemCount();
        })
        .End(IDCANCEL);
    QuickCommandCommand()();
    ASSERT_EQ(boxes.Shown().size(), 1u) << c.file;
    EXPECT_EQ(boxes.Shown()[0].text, c.message) << c.file;
    EXPECT_EQ(categories, c.categories) << c.file;
  }
  // The import became the user's file and the command aliases.
  cadtools::KvQuickCommandSet user;
  // OK is never sent in this test, so the import itself writes the user file.
  ASSERT_TRUE(user.Read(CQuickCommandSetDailog::UserFile()));
  EXPECT_EQ(user.AliasesOf(_T("Kv_Dim")), (std::vector<CString>{_T("D"), _T("DI")}));
  // One category remains, so an import replaces the old rows instead of merging with them.
  EXPECT_EQ(user.Categories().size(), 1u);
  EXPECT_EQ(KvQuickCommand::Get().GetCommand(_T("DI")), CString(_T("Kv_Dim")));
}

}  // namespace
