// The comment dialog: the library shown by category in its tree, a text chosen there filling
// both edits, additions and removals written back at the close, the reserved category and
// empty entries refused with the message, and the comment written into a stored mark; and the
// rectangle command taking its comment from the dialog.
#include <algorithm>
#include <memory>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/control/COcxDoc.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"
#include "plugins/cadtools/review/CKvGetMarkTextDialog.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvMarkCommands.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/KvReviewResources.h"
#include "cadapi/editor/QyApDocManager.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

// Runs each test with a marktext library of its own: the user's folder is pointed at the fixture's
// temporary one, and the plug-in's resource handle is pushed for as long as the test runs.
class ReviewCommentDialog : public ReviewMarks {
 protected:
  void SetUp() override {
    ReviewMarks::SetUp();
    // Needs the folder that the base SetUp has made. While it holds, the dialog reads and writes
    // the mark.json below instead of the real user's.
    user = std::make_unique<kvtest::EnvironmentScope>("USERPROFILE", folder->Path());
    folder->MakeFolder("marktext");
    folder->Write("marktext/mark.json", "{\"尺寸\": [\"缺失\", \"错误\"], \"最近\": []}");
    // The dialog's template is found through the plug-in's module, as its callers make it so.
    Kv::qyDocManager()->pushResourceHandle(ReviewResources());
    pushed = true;
  }
  // Undoes SetUp in reverse: the resource handle is popped only if it was pushed, and the
  // environment is restored before the base class tears down.
  void TearDown() override {
    if (pushed) Kv::qyDocManager()->popResourceHandle();
    user.reset();
    ReviewMarks::TearDown();
  }
  static void Set(CDialog& d, UINT id, const wchar_t* text) {
    d.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
  }
  static CString Get(CDialog& d, UINT id) {
    CString text;
    d.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
    return text;
  }

  std::unique_ptr<kvtest::EnvironmentScope> user;
  bool pushed = false;
};

using D = CKvGetMarkTextDialog;

TEST_F(ReviewCommentDialog, TheLibraryIsShownChosenFromAndWrittenBack) {
  WinMessageBoxScript boxes;
  // Two answers for the two messages expected: the refused addition to the reserved category, and
  // the close with both edits empty.
  boxes.Answer(IDOK).Answer(IDOK);
  UiDialogScript script;
  int rows = 0;
  CString category, content;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<D&>(d);
        // Counted before any change, so it covers only what the file held.
        rows = dialog.tree().GetCount();
        HTREEITEM size = dialog.tree().GetRootItem();
        dialog.tree().SelectItem(size);
        EXPECT_TRUE(Get(d, D::kContent).IsEmpty()) << "a category fills nothing";
        dialog.tree().SelectItem(dialog.tree().GetChildItem(size));
        category = Get(d, D::kCategory);
        content = Get(d, D::kContent);
        // Removes the text still selected in the tree, 缺失, which leaves 错误 as the category's only
        // entry.
        d.SendMessage(WM_COMMAND, D::kDelete, 0);
        Set(d, D::kCategory, L"最近");
        Set(d, D::kContent, L"新的");
        d.SendMessage(WM_COMMAND, D::kAdd, 0);
        // A refused addition leaves the edits as typed, and the next addition relies on that: it
        // changes the category and reuses the content.
        EXPECT_EQ(Get(d, D::kContent), CString(L"新的")) << "the reserved category is refused";
        Set(d, D::kCategory, L"文字");
        d.SendMessage(WM_COMMAND, D::kAdd, 0);
        // An accepted addition clears the content edit, which tells it from the refused one above.
        EXPECT_TRUE(Get(d, D::kContent).IsEmpty());
        // Both edits are emptied so that OK has no text to return, which brings up the second
        // message.
        Set(d, D::kCategory, L"");
        Set(d, D::kContent, L"");
      })
      .Then([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
  D dialog;
  (void)dialog.DoModal();
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(rows, 4) << "two categories, two texts";
  EXPECT_EQ(category, CString(L"尺寸"));
  EXPECT_EQ(content, CString(L"缺失"));
  EXPECT_TRUE(dialog.m_resultText.IsEmpty()) << "both edits empty: the message, then closed";
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "没有指定类型或内容");
  // Reads the file back from disk, so this checks what the close wrote and not the dialog's own
  // copy. 文字 is a new category made by the addition, and 最近 is still empty.
  EXPECT_EQ(ParseMarkTextLibrary(ReadMarkTextFile(MarkTextUserFile(), CString())),
            (MarkTextLibrary{{CString(L"尺寸"), {CString(L"错误")}},
                             {CString(L"文字"), {CString(L"新的")}},
                             {CString(L"最近"), {}}}));
}

// A stored mark's comment is shown and replaced by the dialog's text.
TEST_F(ReviewCommentDialog, AStoredMarksCommentIsEdited) {
  auto* mark = new CKvViewMarkEnt();
  mark->textBox().m_text = L"旧意见";
  QyDbObjectId id;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    // The mark and the block table record are both closed before the dialog runs, so that it can
    // open the mark itself.
    mark->close();
  }
  CString shown;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        shown = Get(d, D::kContent);
        Set(d, D::kContent, L"新意见");
      })
      .Then([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
  D dialog;
  // Set before DoModal, since the first scripted step already expects the old comment in the edit.
  dialog.m_markId = id;
  (void)dialog.DoModal();
  EXPECT_EQ(shown, CString(L"旧意见"));
  // Opened afresh by its id to see the stored text.
  QyDbObjectPointer<CKvViewMarkEnt> edited(id, QyDb::kForRead);
  EXPECT_EQ(edited->textBox().m_text, CString(L"新意见"));
}

// The rectangle command asks for the comment before the label; Cancel leaves it empty.
TEST_F(ReviewCommentDialog, TheRectangleCommandTakesItsCommentFromTheDialog) {
  KvDraw::SetCurOcxHandle(control);
  // Both runs type the same text and differ only in the button that ends the dialog, so a
  // difference in the comments comes from OK or Cancel alone.
  for (const int ending : {IDOK, IDCANCEL}) {
    UiDialogScript script;
    script.Then([ending](CDialog& d) {
      Set(d, D::kContent, L"标高不对");
      d.SendMessage(WM_COMMAND, static_cast<WPARAM>(ending), 0);
    });
    InputInjector input(control->GetDocument()->GetViewWindow(),
                        control->GetDocument()->GetCmdFace()->GetWindow());
    input.SetExhaustedHandler([](const char*) {});
    // Two corners, then the label's place. The clicks are queued before the command starts,
    // because it takes its input while it runs.
    for (const auto& [x, y] : {std::pair{100, 100}, std::pair{200, 200}, std::pair{300, 150}})
      input.Move(x, y).LClick(x, y);
    AddReviewMark();
    EXPECT_EQ(script.Unexpected(), 0u);
  }
  std::vector<CString> comments;
  for (const QyDbObjectId& id : MarkIdsOf(database)) {
    QyDbObjectPointer<CKvViewMarkEnt> mark(id, QyDb::kForRead);
    ASSERT_EQ(mark.openStatus(), Qycore::eOk);
    comments.push_back(mark->textBox().m_text);
  }
  // Sorted so that the check does not depend on the set's order; the empty comment comes first.
  // Two entries also show that Cancel in the dialog still lets the mark be made.
  std::sort(comments.begin(), comments.end());
  EXPECT_EQ(comments, (std::vector<CString>{CString(), CString(L"标高不对")}));
}

}  // namespace
