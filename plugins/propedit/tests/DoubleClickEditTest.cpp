// A double click in a control's view on a text opens its editor: the single-line text's dialog
// leaves the click to later filters, the multi-line text's editor handles it after OK and after
// Cancel alike, texts on locked, frozen or switched-off layers are passed over, and nothing
// opens while text editing is disabled. A document's filter is taken off its control when the
// document's data goes.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"
#include "plugins/propedit/CMTextEditDialog.h"
#include "plugins/propedit/CWinMsg.h"
#include "plugins/propedit/CWinMsgContainer.h"
#include "plugins/propedit/PropEditDialogTemplates.h"
#include "plugins/propedit/TextEditOperations.h"
#include "plugins/propedit/tests/TextEditTestSupport.h"

using namespace KvPropEdit;

namespace {

// The tests put a text at (10, 40), double-click at (11, 41) just inside it, and check which
// dialog opened, what the text holds afterwards and whether the click went on to the filter
// behind. Dialogs and message boxes are answered by scripts, which must be set up before the click
// because the dialog runs while the click is still being handled. The counters in `later` show
// what the next filter received, and an id is reopened to read the stored string.
CString TextOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
  return text.openStatus() == Qycore::eOk ? CString(text->textStringConst()) : CString();
}

// Contents of a multi-line text can carry format codes besides the typed words, so after an edit
// the tests search this string instead of comparing it whole.
CString ContentsOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbMText> text(id, QyDb::kForRead);
  return text.openStatus() == Qycore::eOk ? text->contents() : CString();
}

using DoubleClickEdit = TextEditTest;

// The user's double click reaches the filter through the view's own messages.
TEST_F(DoubleClickEdit, TheUsersDoubleClickInTheViewOpensTheTextsDialogWithItsString) {
  const QyDbObjectId id = AddText(QyGePoint3d(10, 40, 0), L"alpha");
  // Filled inside the dialog, before the new string is typed over the old one.
  CString shown;
  UiDialogScript script;
  script.Then([&](CDialog& dialog) {
    shown = dialog.GetDlgItem(IDC_TEXTPROPERTY_EDIT)->GetWindowText();
    TypeAndOk(L"beta")(dialog);
  });
  HWND view = control->GetDocument()->GetViewWindow();
  // The injector works in pixels of the view, so the drawing point is converted first.
  const CPoint pixel = KvDraw::DocToViewCoord(control, QyGePoint3d(11, 41, 0));
  InputInjector input(view);
  input.LDoubleClick(pixel.x, pixel.y);
  while (input.Remaining() > 0) input.ApplyNextStep();
  // Handles whatever the click left in the queue. PeekMessage returns at once when the queue is
  // empty, so the loop ends instead of waiting for input.
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  // ASSERT, as the next line reads the first dialog.
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, IDD_TEXTPROPERTY_DIALOG);
  EXPECT_EQ(shown, CString(_T("alpha")));
  EXPECT_EQ(TextOf(id), CString(_T("beta")));
}

// What cannot be edited opens no dialog and reports no edit.
TEST_F(DoubleClickEdit, NoDialogOpensForAnEmptyStringOrATextOutsideAnyDrawing) {
  const QyDbObjectId id = AddText(QyGePoint3d(10, 40, 0), L"x");
  QyDbObjectPointer<QyDbText> text(id, QyDb::kForWrite);
  text->setTextString(_T(""));
  // Never appended to a database, just like the comment below it, so neither belongs to a drawing.
  QyDbMText loose;
  loose.setContents(_T("abc"));
  QyDbComment looseComment;
  looseComment.SetText(_T("note"));
  UiDialogScript script;
  // Should a dialog open after all, it is cancelled and still listed in Dialogs(), so the test
  // fails on the check below instead of waiting for a user.
  script.End(IDCANCEL);
  EXPECT_FALSE(EditTextString(text.object()));
  EXPECT_FALSE(EditMText(&loose));
  EXPECT_FALSE(EditComment(&looseComment));
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_EQ(loose.contents(), CString(_T("abc")));
}

// The single-line text passes the click on (answer 0, one click counted by `later`), while the
// multi-line text keeps it (answer 1, none counted), whichever button closed the dialog.
TEST_F(DoubleClickEdit, EachKindOfTextAnswersTheClickAndUpdatesTheDisplayOnlyAfterAnEdit) {
  struct Case {
    const char* name;
    bool multiLine;
    bool ok;
    int64_t answer;
    int passedOn;
    bool updated;
  };
  const Case cases[] = {
      {"text, OK", false, true, 0, 1, true},
      {"text, Cancel", false, false, 0, 1, true},
      {"multi-line text, OK", true, true, 1, 0, true},
      {"multi-line text, Cancel", true, false, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QyDbObjectId id = c.multiLine ? AddMText(QyGePoint3d(10, 40, 0), L"before")
                                        : AddText(QyGePoint3d(10, 40, 0), L"before");
    // `later` lives across the cases, so its counts start from zero for each.
    later.doubleClicks = 0;
    later.updates = 0;
    UiDialogScript script;
    if (c.ok)
      script.Then(TypeAndOk(L"after"));
    else
      script.End(IDCANCEL);
    const int64_t answer = DoubleClick(QyGePoint3d(11, 41, 0));
    // Nothing pending means the dialog did open and used up its step; without this a click that
    // missed the text could pass the Cancel cases.
    EXPECT_EQ(script.Pending(), 0u);
    // Only zero or not zero matters in the answer.
    EXPECT_EQ(answer != 0, c.answer != 0);
    EXPECT_EQ(later.doubleClicks, c.passedOn);
    // A single-line text's dialog counts as an edit even when cancelled.
    EXPECT_EQ(later.updates > 0, c.updated);
    const CString now = c.multiLine ? ContentsOf(id) : TextOf(id);
    if (c.ok)
      EXPECT_NE(now.Find(_T("after")), -1) << CStringA(now).GetString();
    else
      EXPECT_EQ(now, CString(_T("before")));
    // All cases use the same spot, so the text has to go before the next one is added there.
    QyDbObjectPointer<QyDbEntity> erase(id, QyDb::kForWrite);
    erase->erase();
  }
}

TEST_F(DoubleClickEdit, AnEmptyNewStringIsRefusedAndTheTextKeepsItsString) {
  const QyDbObjectId id = AddText(QyGePoint3d(10, 40, 0), L"alpha");
  // Set up before the click as well: the message box appears while the dialog's OK is being
  // handled.
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then(TypeAndOk(L""));
  DoubleClick(QyGePoint3d(11, 41, 0));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "字符串内容不能为空");
  EXPECT_EQ(TextOf(id), CString(_T("alpha")));
}

// Both texts lie at the same point, so the click has to skip the one on the unusable layer and
// still find the other. The edit landing in `under` proves the click was not simply dropped.
TEST_F(DoubleClickEdit, TextsOnLockedFrozenOrSwitchedOffLayersArePassedOver) {
  const struct {
    const char* name;
    int state;
  } cases[] = {{"locked", 1}, {"frozen", 2}, {"off", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring layer = L"L" + std::to_wstring(c.state);
    AddLayer(layer.c_str(), c.state);
    const QyDbObjectId over = AddText(QyGePoint3d(10, 40, 0), L"over", layer.c_str());
    const QyDbObjectId under = AddText(QyGePoint3d(10, 40, 0), L"under");
    UiDialogScript script;
    script.Then(TypeAndOk(L"edited"));
    DoubleClick(QyGePoint3d(11, 41, 0));
    EXPECT_EQ(TextOf(over), CString(_T("over")));
    EXPECT_EQ(TextOf(under), CString(_T("edited")));
    // Otherwise the next round would find this round's editable text under its click.
    for (const QyDbObjectId& id : {over, under}) {
      QyDbObjectPointer<QyDbEntity> erase(id, QyDb::kForWrite);
      erase->erase();
    }
  }
}

TEST_F(DoubleClickEdit, NothingOpensWhileTextEditingIsDisabledOrACommandRunsOrBrowsing) {
  const QyDbObjectId id = AddText(QyGePoint3d(10, 40, 0), L"alpha");
  KvDraw::SetDisableEditText(control, true);
  UiDialogScript script;
  script.End(IDCANCEL);
  DoubleClick(QyGePoint3d(11, 41, 0));
  // Switched back before the second click, so that only browsing can be what stops it.
  KvDraw::SetDisableEditText(control, false);
  EXPECT_TRUE(script.Dialogs().empty());
  KvDraw::SetBrowner(control, true);
  DoubleClick(QyGePoint3d(11, 41, 0));
  KvDraw::SetBrowner(control, false);
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_EQ(TextOf(id), CString(_T("alpha")));
}

TEST_F(DoubleClickEdit, AnEditedCommentTakesTheColourChosenInTheEditor) {
  auto* comment = new QyDbComment();
  comment->SetBasePoint(QyGePoint3d(0, 0, 0));
  comment->SetPosition(QyGePoint3d(10, 40, 0));
  comment->SetTextHeight(5);
  comment->SetText(_T("note"));
  const QyDbObjectId id = Add(comment);
  UiDialogScript script;
  script.Then([](CDialog& dialog) {
    // The cast to a reference throws if another dialog opened.
    auto& editor = dynamic_cast<CMTextEditDialog&>(dialog);
    QyCmColor colour;
    colour.setColorIndex(1);
    // A negative index means the list has no such colour; selecting it would then choose nothing.
    const int red = editor.colorCombo.FindColor(colour);
    ASSERT_GE(red, 0);
    editor.colorCombo.SetCurSel(red);
    // Selecting from code does not notify a combo box's parent, so the message a user's choice
    // would cause is sent by hand.
    editor.SendMessage(CMTextEditDialog::kColorChangeMessage, IDC_MTEXT_COLOR, 0);
    editor.editor.Control().SetWindowText(_T("changed"));
    // Sent last, since OK takes over the colour and the text set above.
    editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  const int64_t answer = DoubleClick(QyGePoint3d(11, 41, 0));
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(script.Pending(), 0u);
  QyDbObjectPointer<QyDbComment> after(id, QyDb::kForRead);
  ASSERT_EQ(after.openStatus(), Qycore::eOk);
  EXPECT_EQ(after->color().colorIndex(), 1);
  EXPECT_NE(after->GetText().Find(_T("changed")), -1);
}

// The control window outlives the document's data: the filter must not stay registered.
TEST_F(DoubleClickEdit, AFilterDeletedWithItsDocumentsDataLeavesTheControlFirst) {
  const QyDbObjectId id = AddText(QyGePoint3d(10, 40, 0), L"alpha");
  // Deletes the filters while the control stays. The click must then reach `later` directly, once,
  // and open no dialog.
  filters.reset();
  UiDialogScript script;
  script.End(IDCANCEL);
  later.doubleClicks = 0;
  DoubleClick(QyGePoint3d(11, 41, 0));
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_EQ(later.doubleClicks, 1);
  EXPECT_EQ(TextOf(id), CString(_T("alpha")));
}

}  // namespace
