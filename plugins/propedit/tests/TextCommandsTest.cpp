// The text commands and the editor function through dialog scripts over a live control:
// "Kv_EditText" on the entity it is given or the selected one, the control's own text edited in
// place, a text made from a list handed back on OK, and a new multi-line text placed at a typed
// point.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/Crt.h"
#include "platform/win/Profile.h"
#include "plugins/propedit/PropEditCommandRow.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/tests/TextEditTestSupport.h"

using namespace KvPropEdit;

namespace {

// Makes a step that sends the dialog the message of a click on its Cancel button, so the dialog
// leaves through its own command handling.
UiDialogScript::Step Cancel() {
  return
      [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
}

// Fixture that runs the commands as plain functions, while their arguments, selection and dialogs
// are prepared beforehand through the command stack, the control and a dialog script.
class TextCommands : public TextEditTest {
 protected:
  void SetUp() override {
    TextEditTest::SetUp();
    // EditTextCommand and DrawMTextCommand take no control, so the fixture's control has to be the
    // current one.
    KvDraw::SetCurOcxHandle(control);
    RegisterPropEditCommands();
  }
  // Runs "Kv_EditText" with the number as its argument.
  static void EditWith(int64_t number) {
    KvResbuf list;
    list.AddObjectId(number);
    // The stack releases the list when the call ends.
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    // The command has to run while the object above is alive, since that is what makes the list
    // its argument.
    EditTextCommand();
  }
  // The two markers in angle brackets keep a failed open and an entity of another kind apart from
  // real contents, an empty text included.
  CString TextOf(QyDbObjectId id) const {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) return CString(_T("<closed>"));
    if (auto* text = QyDbText::cast(entity.object())) return text->textStringConst();
    if (auto* mtext = QyDbMText::cast(entity.object())) return mtext->contents();
    return CString(_T("<other>"));
  }
  // Walks all of model space and keeps the multi-line texts in the order of the walk, so the
  // caller can both count them and take the last one.
  std::vector<QyDbObjectId> MTexts() const {
    std::vector<QyDbObjectId> found;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    if (space.openStatus() != Qycore::eOk || space->newIterator(it) != Qycore::eOk) return found;
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      // Opening through this type doubles as the filter: for an entity of another kind the open
      // fails and the id is left out.
      QyDbObjectPointer<QyDbMText> text(id, QyDb::kForRead);
      if (text.openStatus() == Qycore::eOk) found.push_back(id);
    }
    delete it;
    return found;
  }
};

TEST_F(TextCommands, EditTextOpensTheEditorOfTheTextItIsGivenAndNothingElse) {
  const QyDbObjectId single = AddText(QyGePoint3d(0, 0, 0), L"旧文字");
  const QyDbObjectId multi = AddMText(QyGePoint3d(0, 20, 0), L"old");
  QyDbObjectId line;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
    auto* entity = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 5, 0));
    ASSERT_EQ(space->appendAcDbEntity(line, entity), Qycore::eOk);
    entity->close();
  }
  struct Case {
    const char* what;
    QyDbObjectId id;
    int64_t number;
    size_t dialogs;
    CString expected;
  };
  // Its address is a number that points at real memory but at no entity.
  int stray = 0;
  // The cases run in order on the same entities. The last one looks at the single-line text again
  // and expects the words typed in the first case, which shows that the bad number changed
  // nothing.
  const std::vector<Case> cases = {
      {"a single-line text", single, single.asOldId(), 1, _T("新文字")},
      {"a multi-line text", multi, multi.asOldId(), 1, _T("新文字")},
      {"a line", line, line.asOldId(), 0, _T("<other>")},
      {"a number that is no object", single, reinterpret_cast<intptr_t>(&stray), 0, _T("新文字")},
  };
  for (const Case& c : cases) {
    UiDialogScript script;
    // A step is queued only where a dialog is due, so a dialog opened for the line or for the
    // stray number would have no step to answer it.
    if (c.dialogs != 0) script.Then(TypeAndOk(L"新文字"));
    EditWith(c.number);
    EXPECT_EQ(script.Dialogs().size(), c.dialogs) << c.what;
    EXPECT_EQ(script.Unexpected(), 0u) << c.what;
    EXPECT_EQ(TextOf(c.id), c.expected) << c.what;
  }
}

// Without an argument the command edits the first entity of the control's current selection;
// an empty selection, or a first entity that is no text, opens nothing.
TEST_F(TextCommands, EditTextWithoutAnArgumentTakesTheFirstSelectedText) {
  const QyDbObjectId single = AddText(QyGePoint3d(0, 0, 0), L"选中的");
  const QyDbObjectId multi = AddMText(QyGePoint3d(0, 20, 0), L"multi");
  QyDbObjectId line;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
    auto* entity = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 5, 0));
    ASSERT_EQ(space->appendAcDbEntity(line, entity), Qycore::eOk);
    entity->close();
  }
  // Both texts are checked after each case, so an edit that reached the wrong one would show.
  struct Case {
    const char* what;
    std::vector<QyDbObjectId> selected;
    size_t dialogs;
    CString single, multi;
  };
  // Edits carry over from case to case: the third changes the single-line text, and the fourth
  // therefore expects both texts changed although it edits only the multi-line one.
  const std::vector<Case> cases = {
      {"nothing selected", {}, 0, _T("选中的"), _T("multi")},
      {"a line selected", {line}, 0, _T("选中的"), _T("multi")},
      {"the single-line text selected", {single}, 1, _T("改过的"), _T("multi")},
      {"the multi-line text selected", {multi}, 1, _T("改过的"), _T("改过的")},
  };
  for (const Case& c : cases) {
    // The selection is emptied first, because the next call adds to it and the command looks only
    // at the first entity.
    KvDraw::ClearCurrentSelect(control, 0);
    QyArray<QyDbObjectId> ids;
    for (const QyDbObjectId& id : c.selected) ids.append(id);
    // With nothing to select the call is left out, so the first case runs on the cleared
    // selection.
    if (!ids.isEmpty()) KvDraw::AddCurrentSelect(control, ids, 0, 0);
    UiDialogScript script;
    if (c.dialogs != 0) script.Then(TypeAndOk(L"改过的"));
    EditTextCommand();
    EXPECT_EQ(script.Dialogs().size(), c.dialogs) << c.what;
    EXPECT_EQ(script.Unexpected(), 0u) << c.what;
    EXPECT_EQ(TextOf(single), c.single) << c.what;
    EXPECT_EQ(TextOf(multi), c.multi) << c.what;
  }
  KvDraw::ClearCurrentSelect(control, 0);
}

TEST_F(TextCommands, TheControlsOwnTextIsEditedInPlaceThroughTheFunction) {
  // This text lives on the stack and belongs to no drawing, so the function can reach it only by
  // its address and has to write the result into this very object.
  QyDbMText text;
  (void)text.setContents(_T("abc"));
  (void)text.setTextHeight(2.5);
  {
    UiDialogScript script;
    script.Then(TypeAndOk(L"编辑后"));
    // The call marks the text as handed over while it runs, which is what lets the function accept
    // the address.
    EXPECT_TRUE(KvDraw::showMTextDialog(&text));
    EXPECT_EQ(script.Dialogs().size(), 1u);
  }
  // The editor may keep its height as a format code around the typed text.
  EXPECT_GE(text.contents().Find(_T("编辑后")), 0) << CStringA(text.contents()).GetString();
  {
    UiDialogScript script;
    script.Then(Cancel());
    // Cancel is reported as false, the same answer a refusal gives, so the scripted step is what
    // shows that a dialog did open here.
    EXPECT_FALSE(KvDraw::showMTextDialog(&text));
  }
  // Outside the control's call the same address is refused without a dialog.
  UiDialogScript none;
  KvResbuf input;
  input.AddObjectId(static_cast<int64_t>(reinterpret_cast<intptr_t>(&text)));
  // The list has the form that the marked call relies on, a single item with the address. The text
  // is still alive, so only the ended mark can explain the refusal.
  EXPECT_FALSE(Kv::CallCustomFunction(kShowMTextDialogName, &input, nullptr));
  EXPECT_TRUE(none.Dialogs().empty());
}

TEST_F(TextCommands, AListedTextComesBackOnOkAndTheOutputStaysOnCancel) {
  // Only contents, height and colour are given; the style name and the flag at positions 3 and 4
  // are left out, and the reply still has four items.
  KvResbuf input;
  input.AddString(_T("原文"));
  input.AddDouble(4.0);
  input.AddLong(1);
  {
    UiDialogScript script;
    script.Then(TypeAndOk(L"改后"));
    KvResbuf output;
    ASSERT_TRUE(Kv::CallCustomFunction(kShowMTextDialogName, &input, &output));
    ASSERT_EQ(output.GetCount(), 4);
    CString contents;
    double height = 0;
    int32_t color = 0;
    // Searched for and not compared whole, because the editor may put format codes around the
    // typed words.
    EXPECT_TRUE(output.AtString(0, contents) && contents.Find(_T("改后")) >= 0);
    EXPECT_TRUE(output.AtDouble(1, height) && height == 4.0);
    EXPECT_TRUE(output.AtLong(2, color) && color == 1);
  }
  UiDialogScript script;
  script.Then(Cancel());
  KvResbuf output;
  // The item put in beforehand makes the check meaningful: a cancel that cleared the output would
  // leave 0 items, and one that appended a reply would leave more than 1.
  output.AddString(_T("kept"));
  EXPECT_FALSE(Kv::CallCustomFunction(kShowMTextDialogName, &input, &output));
  EXPECT_EQ(output.GetCount(), 1);
}

TEST_F(TextCommands, ANewMultiLineTextIsPlacedAtTheTypedPointOnlyOnOk) {
  (void)WinWriteProfileString(L"KvPE_DrawMText", L"KvPE_DrawMText_CurTextHeight", L"6");
  // Counted once for both cases: the cancelled one has to add nothing, so the confirmed one ends
  // at exactly one more.
  const size_t before = MTexts().size();
  struct Case {
    const char* what;
    bool ok;
    size_t added;
  };
  for (const Case& c : {Case{"cancelled", false, 0}, Case{"confirmed", true, 1}}) {
    UiDialogScript script;
    script.Then(c.ok ? TypeAndOk(L"新的") : Cancel());
    // Typed input goes to the control's view and its command line, separately from the dialog
    // script, which answers only the editor.
    InputInjector input(control->GetDocument()->GetViewWindow(),
                        control->GetDocument()->GetCmdFace()->GetWindow());
    // Running out of typed input is accepted here, so the handler does nothing.
    input.SetExhaustedHandler([](const char*) {});
    // Queued before the command starts, because the command asks for its point while it runs and
    // returns only when it is done.
    input.Text(L"30,40").Enter();
    DrawMTextCommand();
    EXPECT_EQ(MTexts().size(), before + c.added) << c.what;
  }
  const std::vector<QyDbObjectId> texts = MTexts();
  ASSERT_FALSE(texts.empty());
  // The last text of the walk is the one just appended, since nothing else was added after it.
  QyDbObjectPointer<QyDbMText> placed(texts.back(), QyDb::kForRead);
  ASSERT_EQ(placed.openStatus(), Qycore::eOk);
  EXPECT_EQ(placed->contents(), CString(_T("新的")));
  EXPECT_NEAR(placed->location().x, 30, 1e-9);
  EXPECT_NEAR(placed->location().y, 40, 1e-9);
  // With this attachment the typed point 30,40 is the lower left corner of the text, so the text
  // extends up and to the right from it.
  EXPECT_EQ(placed->attachment(), QyDbMText::kBottomLeft);
  // The height the text kept is stored for the next one.
  EXPECT_NEAR(
      _wtof(WinGetProfileString(L"KvPE_DrawMText", L"KvPE_DrawMText_CurTextHeight", L"").c_str()),
      placed->textHeight(), 1e-6);
}

}  // namespace
