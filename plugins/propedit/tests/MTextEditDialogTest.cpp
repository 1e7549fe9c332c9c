// The multi-line text editor run through dialog scripts: the heights it offers (the stored
// list, the style's, the text's own), a typed height, one height for the whole text, the width
// set from the contents, the refusal of empty contents, and the font list's fallback face.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/UiFontFamilies.h"
#include "platform/ui/UiResources.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/propedit/CMTextEditDialog.h"
#include "plugins/propedit/PropEditDialogTemplates.h"
#include "plugins/propedit/tests/TextEditTestSupport.h"

using namespace KvPropEdit;

namespace {

// The profile section and entry that hold the dialog's list of heights as one comma-separated
// string. Tests seed it before a run and read it back afterwards.
constexpr const wchar_t* kSection = L"MTextEditDialog";
constexpr const wchar_t* kHeights = L"MTextEditDialog_TextHeight";

std::vector<CString> Entries(const CComboBox& box) {
  std::vector<CString> entries;
  for (int i = 0; i < box.GetCount(); ++i) {
    CString text;
    box.GetLBText(i, text);
    entries.push_back(text);
  }
  return entries;
}

bool Has(const std::vector<CString>& entries, const wchar_t* text) {
  for (const CString& entry : entries)
    if (entry == CString(text)) return true;
  return false;
}

// Gives an empty string when no line is selected, so a comparison with a real entry fails cleanly
// instead of asking the list for line -1.
CString Selected(const CComboBox& box) {
  CString text;
  if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
  return text;
}

// The height of the selected characters in the editor's own units, not the drawing's. Compare it
// with a result of TextHeightToShowHeight, not with a text height. cbSize has to be set before the
// call, because a rich edit control tells the format structure's version by it.
LONG SelectionHeight(CMTextEditDialog& dialog) {
  CHARFORMAT2 format{};
  format.cbSize = sizeof(format);
  dialog.editor.GetSelectionCharFormat(format);
  return format.yHeight;
}

// Imitates typing: the list selection is dropped first, then the text goes into the combo's edit
// part. The dialog reacts only once the caller also sends CBN_KILLFOCUS through Command.
void SetHeightText(CMTextEditDialog& dialog, const wchar_t* text) {
  dialog.heightCombo.SetCurSel(-1);
  dialog.heightCombo.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Sends the notification a control would send, with the id in the low word and the code in the
// high word. SendMessage returns after the dialog has handled it, so a test can check the effect
// on the next line.
void Command(CMTextEditDialog& dialog, UINT id, WORD code) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

// Keeps the edited text and the chosen style outside the dialog, so a test can still inspect the
// text after Run has returned and the dialog is gone.
class MTextEditor : public TextEditTest {
 protected:
  // Runs the editor on a new text of the height; the step sees the open dialog and ends it.
  INT_PTR Run(double height, const std::function<void(CMTextEditDialog&)>& step,
              bool setWidth = false, bool single = false, const wchar_t* contents = L"abc") {
    // Each run starts from a fresh text that the fixture owns; it replaces the one from an earlier
    // run.
    text = std::make_unique<QyDbMText>();
    text->setTextHeight(height);
    text->setContents(contents);
    // The drawing's current style unless a test made one: a style without a fixed size.
    text->setTextStyle(style.isNull() ? Database()->textstyle() : style);
    // The script must be in place before DoModal, which does not return until the dialog ends; the
    // step therefore runs inside that call. The flag shows that it ran at all, since otherwise its
    // expectations would be skipped without a failure.
    UiDialogScript script;
    bool ran = false;
    script.Then([&](CDialog& dialog) {
      ran = true;
      step(dynamic_cast<CMTextEditDialog&>(dialog));
    });
    // As the callers do: this module's resources hold the template.
    Kv::qyDocManager()->pushResourceHandle(PropEditDialogTemplates::Resources());
    CMTextEditDialog dialog(setWidth, Database(), text.get(), nullptr, false, single);
    const INT_PTR result = dialog.DoModal();
    Kv::qyDocManager()->popResourceHandle();
    EXPECT_TRUE(ran);
    return result;
  }
  // A TrueType style of the face for the next run.
  void UseTrueTypeStyle(const wchar_t* face) {
    // Adding the record fills in the fixture's style id, and that makes the next Run use this
    // style instead of the drawing's current one. Once added, the record belongs to the table, so
    // it is closed and not deleted.
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(Database()->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(_T("TT"));
    record->setFont(face, false, false, 0, 0);
    EXPECT_EQ(table->add(style, record), Qycore::eOk);
    record->close();
    table->close();
  }
  std::unique_ptr<QyDbMText> text;
  // Null until a test makes a style; Run then falls back to the drawing's current one.
  QyDbObjectId style;
};

TEST_F(MTextEditor, AHeightOfZeroIsOfferedAndSelectedAndTheEditorShowsHeightOne) {
  Run(0, [](CMTextEditDialog& d) {
    EXPECT_TRUE(Has(Entries(d.heightCombo), L"0.000000"));
    EXPECT_EQ(Selected(d.heightCombo), CString(_T("0.000000")));
    // With the contents gone, selecting everything covers no character, so the format read next is
    // the one that newly typed text would get.
    d.editor.Control().SetWindowText(_T(""));
    d.editor.SetSel(0, -1);
    EXPECT_EQ(SelectionHeight(d), d.editor.TextHeightToShowHeight(1));
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(MTextEditor, TheStoredHeightsOfferOnlyTheirNumbers) {
  // Two numbers with an empty item and a word between them. Only 2.5 and 5 may reach the list,
  // written with six decimals; the 3.000000 expected below comes from the text's own height.
  WinWriteProfileString(kSection, kHeights, L"2.5,,word,5");
  Run(3, [](CMTextEditDialog& d) {
    const std::vector<CString> entries = Entries(d.heightCombo);
    EXPECT_TRUE(Has(entries, L"2.500000"));
    EXPECT_TRUE(Has(entries, L"5.000000"));
    EXPECT_TRUE(Has(entries, L"3.000000"));
    for (const CString& entry : entries) {
      EXPECT_NE(entry, CString(_T("")));
      EXPECT_NE(entry, CString(_T("word")));
    }
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(MTextEditor, ATypedNegativeHeightAddsItsSizeAndAppliesItToTheSelection) {
  Run(2.5, [](CMTextEditDialog& d) {
    d.editor.SetSel(0, -1);
    // The sign is dropped: -7 becomes the entry 7.000000, and the selected text gets height 7.
    SetHeightText(d, L"-7");
    Command(d, IDC_MTEXT_HEIGHT, CBN_KILLFOCUS);
    EXPECT_TRUE(Has(Entries(d.heightCombo), L"7.000000"));
    EXPECT_EQ(SelectionHeight(d), d.editor.TextHeightToShowHeight(7));
    // A word is no height: the list goes back to its first entry.
    SetHeightText(d, L"tall");
    Command(d, IDC_MTEXT_HEIGHT, CBN_KILLFOCUS);
    EXPECT_EQ(d.heightCombo.GetCurSel(), 0);
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(MTextEditor, WithOneHeightTheListChangesNoCharacterAndOkGivesTheTextTheChosenHeight) {
  const INT_PTR result = Run(
      2.5,
      [](CMTextEditDialog& d) {
        d.editor.SetSel(0, -1);
        const LONG before = SelectionHeight(d);
        // Typing 6 only adds the entry 6.000000, so it is looked up in that form and then chosen
        // like any other line.
        SetHeightText(d, L"6");
        Command(d, IDC_MTEXT_HEIGHT, CBN_KILLFOCUS);
        const int six = d.heightCombo.FindStringExact(-1, _T("6.000000"));
        ASSERT_GE(six, 0);
        d.heightCombo.SetCurSel(six);
        Command(d, IDC_MTEXT_HEIGHT, CBN_SELCHANGE);
        // In the single-height mode the choice leaves the characters as they were. It reaches the
        // text only with OK, which moves its height from 2.5 to 6.
        EXPECT_EQ(SelectionHeight(d), before);
        Command(d, IDOK, BN_CLICKED);
      },
      false, true);
  EXPECT_EQ(result, IDOK);
  EXPECT_DOUBLE_EQ(text->textHeight(), 6);
}

TEST_F(MTextEditor, TheWidthFromTheContentsUsesTheLargestHeight) {
  WinWriteProfileString(kSection, kHeights, L"2.5");
  const INT_PTR result = Run(
      2.5,
      [](CMTextEditDialog& d) {
        d.editor.Control().SetWindowText(_T("0123456789"));
        Command(d, IDOK, BN_CLICKED);
      },
      true);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(text->contents(), CString(_T("0123456789")));
  // Run gives the text no width, so this value comes from the dialog, opened here with setWidth
  // on.
  EXPECT_DOUBLE_EQ(text->width(), 500);
}

TEST_F(MTextEditor, EmptyContentsAreRefusedButTheHeightsAreAlreadyStored) {
  WinWriteProfileString(kSection, kHeights, L"4");
  WinMessageBoxScript boxes;
  // The answer is prepared before the run because the message box opens inside the OK command,
  // while the step is still executing.
  boxes.Answer(IDOK);
  bool stayed = false;
  const INT_PTR result = Run(2.5, [&](CMTextEditDialog& d) {
    d.editor.Control().SetWindowText(_T(""));
    Command(d, IDOK, BN_CLICKED);
    stayed = true;
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "文本内容不能为空");
  EXPECT_EQ(text->contents(), CString(_T("abc")));
  // The seed was "4" and the text's height is 2.5. Finding 4.000000 and 2.500000 shows that the
  // list was written again, with the text's height added, although OK was refused.
  const std::wstring stored = WinGetProfileString(kSection, kHeights, L"");
  EXPECT_NE(stored.find(L"4.000000"), std::wstring::npos);
  EXPECT_NE(stored.find(L"2.500000"), std::wstring::npos);
}

TEST_F(MTextEditor, ATrueTypeFaceTheFontListLacksSelectsTheDefaultFace) {
  std::vector<UiFontFamily> families(2);
  families[0].face = _T("Other Sans");
  families[0].charSets = {0};
  families[1].face = _T("宋体");
  families[1].charSets = {134};
  // Has to come before Run, since the dialog fills its font list on opening. Neither family is the
  // style's face, and the expected fallback is deliberately not the first of the two.
  UiSetFontFamilies(&families);
  UseTrueTypeStyle(L"Missing Face");
  CString chosenStyle, chosenFont;
  Run(2.5, [&](CMTextEditDialog& d) {
    chosenStyle = Selected(d.styleCombo);
    chosenFont = Selected(d.fontCombo);
    d.EndDialog(IDCANCEL);
  });
  // Takes the test's families out again while the vector still exists, so later tests do not meet
  // them.
  UiSetFontFamilies(nullptr);
  EXPECT_EQ(chosenStyle, CString(_T("TT")));
  EXPECT_EQ(chosenFont, CString(_T("宋体")));
}

TEST_F(MTextEditor, TheTogglesSetTheSelectionsEffectAndFollowTheSelection) {
  Run(2.5, [](CMTextEditDialog& d) {
    d.editor.Control().SetWindowText(_T("abcdef"));
    d.editor.SetSel(0, 3);
    // A sent BN_CLICKED does not flip the button as a real click does, so the check state is set
    // first and the command follows.
    d.boldButton.SetCheck(BST_CHECKED);
    Command(d, IDC_MTEXT_BOLD, BN_CLICKED);
    d.underlineButton.SetCheck(BST_CHECKED);
    Command(d, IDC_MTEXT_UNDERLINE, BN_CLICKED);
    // The unformatted part: the buttons come up.
    d.editor.SetSel(4, 6);
    // Asks for the refresh of the buttons directly, so the check does not depend on when the
    // editor reports its new selection.
    d.SendMessage(KvMTextEdit::kSelectionToolsMessage, 0, 0);
    EXPECT_EQ(d.boldButton.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(d.underlineButton.GetCheck(), BST_UNCHECKED);
    // Back on the formatted part: bold and underline show pressed, italic not.
    d.editor.SetSel(0, 2);
    d.SendMessage(KvMTextEdit::kSelectionToolsMessage, 0, 0);
    EXPECT_EQ(d.boldButton.GetCheck(), BST_CHECKED);
    EXPECT_EQ(d.italicButton.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(d.underlineButton.GetCheck(), BST_CHECKED);
    d.EndDialog(IDCANCEL);
  });
}

// A shape-font style shows its file and big font as one entry, made when the list lacks it.
TEST_F(MTextEditor, AShapeFontStyleIsOfferedAsItsFileAndBigFont) {
  CString expected;
  {
    // The inner scope closes the style record before the dialog runs. The names are copied into
    // strings while it is open: two names "a" and "b" give "a,b", and a single one stands without
    // a comma.
    QyDbObjectPointer<QyDbTextStyleTableRecord> current(Database()->textstyle(), QyDb::kForRead);
    ASSERT_EQ(current.openStatus(), Qycore::eOk);
    const TCHAR* file = nullptr;
    const TCHAR* bigFont = nullptr;
    current->fileName(file);
    current->bigFontFileName(bigFont);
    const CString f = file != nullptr ? file : _T("");
    const CString b = bigFont != nullptr ? bigFont : _T("");
    expected = !f.IsEmpty() && !b.IsEmpty() ? f + _T(",") + b : (f.IsEmpty() ? b : f);
  }
  // Without this, an empty expectation would match a combo with nothing selected and the test
  // would prove nothing.
  ASSERT_FALSE(expected.IsEmpty());
  CString selected;
  Run(2.5, [&](CMTextEditDialog& d) {
    selected = Selected(d.fontCombo);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(selected, expected);
}

TEST_F(MTextEditor, CancelChangesNothingButAColourPutOnTheEntity) {
  text = std::make_unique<QyDbMText>();
  text->setContents(_T("abc"));
  text->setTextHeight(2.5);
  text->setTextStyle(Database()->textstyle());
  UiDialogScript script;
  script.Then([](CDialog& dialog) {
    auto& d = dynamic_cast<CMTextEditDialog&>(dialog);
    QyCmColor red;
    red.setColorIndex(1);
    d.colorCombo.SetCurSel(d.colorCombo.FindColor(red));
    // This message puts the colour on the text at once, so it outlasts the cancel. The new
    // contents below stay in the editor control and are lost with it.
    d.SendMessage(CMTextEditDialog::kColorChangeMessage, IDC_MTEXT_COLOR, 0);
    d.editor.Control().SetWindowText(_T("other"));
    d.EndDialog(IDCANCEL);
  });
  Kv::qyDocManager()->pushResourceHandle(PropEditDialogTemplates::Resources());
  // Built here and not through Run, which passes false for the fifth argument.
  CMTextEditDialog dialog(false, Database(), text.get(), nullptr, true, false);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  Kv::qyDocManager()->popResourceHandle();
  EXPECT_EQ(text->contents(), CString(_T("abc")));
  EXPECT_EQ(text->color().colorIndex(), 1);
}

// The toggles show their glyph pictures, black on the white shown through.
TEST_F(MTextEditor, TheTogglesShowTheirGlyphPictures) {
  Run(2.5, [](CMTextEditDialog& d) {
    for (CButtonST* button : {&d.boldButton, &d.italicButton, &d.underlineButton}) {
      ASSERT_NE(button->UiPicture(), nullptr);
      EXPECT_EQ(button->UiTransparentColor(), RGB(255, 255, 255));
    }
    d.EndDialog(IDCANCEL);
  });
  UiImage bold;
  ASSERT_TRUE(UiFindBitmapResource(PropEditDialogTemplates::Resources(), IDB_MTEXT_BOLD, &bold));
  EXPECT_EQ(bold.At(3, 2), 0xFF000000u);
  // The corner is the same white that the buttons treat as transparent, while the pixel above
  // belongs to the black glyph.
  EXPECT_EQ(bold.At(0, 0), 0xFFFFFFFFu);
}

// Choosing a style brings its font to the selection; the style itself stays off the entity.
TEST_F(MTextEditor, AChosenStyleGivesTheSelectionItsFontButIsNotStored) {
  std::vector<UiFontFamily> families(2);
  families[0].face = _T("Other Sans");
  families[0].charSets = {0};
  families[1].face = _T("宋体");
  families[1].charSets = {134};
  UiSetFontFamilies(&families);
  UseTrueTypeStyle(L"Other Sans");
  const QyDbObjectId made = style;
  // Cleared so that the text opens with the drawing's current style; otherwise it would already
  // have TT and the last check on the style could not hold.
  style = QyDbObjectId();
  CString face, font;
  const INT_PTR result = Run(2.5, [&](CMTextEditDialog& d) {
    d.editor.Control().SetWindowText(_T("abc"));
    d.editor.SetSel(0, -1);
    // SelectString moves the selection without telling the dialog, hence the CBN_SELCHANGE that
    // follows.
    ASSERT_GE(d.styleCombo.SelectString(-1, _T("TT")), 0);
    Command(d, IDC_MTEXT_STYLE, CBN_SELCHANGE);
    font = Selected(d.fontCombo);
    CHARFORMAT2 format{};
    format.cbSize = sizeof(format);
    d.editor.GetSelectionCharFormat(format);
    face = format.szFaceName;
    Command(d, IDOK, BN_CLICKED);
  });
  UiSetFontFamilies(nullptr);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(font, CString(_T("Other Sans")));
  EXPECT_EQ(face, CString(_T("Other Sans")));
  EXPECT_NE(text->textStyle(), made);
  EXPECT_EQ(text->contents(), CString(_T("abc")));
}

// Shortly after opening, the caret stands at the end of the text and the editor has the focus.
TEST_F(MTextEditor, TheCaretTimerPutsTheCaretAtTheEnd) {
  Run(2.5, [](CMTextEditDialog& d) {
    // Puts the caret at the start, so that finding it at the end can only be the timer's work.
    d.editor.SetSel(0, 0);
    d.SendMessage(WM_TIMER, CMTextEditDialog::kCaretTimer, 0);
    LONG start = -1, end = -1;
    d.editor.GetSel(start, end);
    EXPECT_EQ(start, d.editor.GetTextLength());
    EXPECT_EQ(end, d.editor.GetTextLength());
    // KillTimer fails when no such timer is left, so this shows that the handler has already
    // stopped it and the caret is not moved again later.
    EXPECT_FALSE(KillTimer(d.GetSafeHwnd(), CMTextEditDialog::kCaretTimer));
    d.EndDialog(IDCANCEL);
  });
}

}  // namespace
