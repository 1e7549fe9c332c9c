// The value dialogs as a user meets them: the scale dialog takes a number from 0.01 to 10000
// and keeps itself open with the class library's message for anything else; the password
// dialog hides what is typed; the comment text dialog takes its texts from the language table
// and keeps the template's text for a key the table lacks.
#include <gtest/gtest.h>

#include <memory>

#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"
#include "platform/win/CodePage.h"
#include "platform/ui/CEdit.h"
#include "platform/win/MessageBox.h"
#include "plugins/extools/CInPasswordDialog.h"
#include "plugins/extools/CInScaleDialog.h"
#include "plugins/extools/CInTextDialog.h"
#include "plugins/extools/ExToolsResources.h"

namespace {

// The dialogs run as the plug-in runs them: in a started drawing system, with the plug-in's
// resources current.
class InputDialogs : public ControlTest {
 protected:
  // The resources are made current only after the base class has started the drawing system.
  void SetUp() override {
    ControlTest::SetUp();
    resources = std::make_unique<extools::ResourceScope>();
  }
  void TearDown() override {
    // The scope ends before the system stops, in the reverse order of SetUp. As a plain member it
    // would live until the fixture's destructor, which runs after TearDown.
    resources.reset();
    ControlTest::TearDown();
  }
  std::unique_ptr<extools::ResourceScope> resources;
};

// Types the text into the dialog's edit field as keys would, replacing what it held.
void TypeInto(CDialog& dialog, UINT edit, const wchar_t* text) {
  // The cast gives null both for a missing control and for one that is no edit field. The ASSERT
  // leaves only this helper; the calling step goes on.
  auto* box = dynamic_cast<CEdit*>(dialog.GetDlgItem(edit));
  ASSERT_NE(box, nullptr);
  // The range 0 to -1 selects the whole text, so the empty replacement clears the field.
  box->SetSel(0, -1);
  box->ReplaceSel(L"");
  // One WM_CHAR per character lets the field handle each as a key press, which setting the window
  // text at once would bypass.
  for (const wchar_t* c = text; *c != L'\0'; ++c) box->SendMessage(WM_CHAR, *c, 1);
}

TEST_F(InputDialogs, TheScaleIsTakenOnlyFromZeroPointZeroOneToTenThousand) {
  constexpr const char* kRange = "Please enter a number between 0.01 and 10000.";
  constexpr const char* kNumber = "Please enter a number.";
  // The message decides which outcome is expected; null means accepted. Both limits are allowed:
  // 0.01 and 10000 pass, while 0.005 and 10000.5 get the range message. "2x" is no number at all
  // and gets the other one; blanks around 2.5 do no harm.
  const struct {
    const wchar_t* typed;
    double taken;  // 0: refused
    const char* message;
  } cases[] = {
      {L"0.005", 0, kRange},    {L"10000", 10000, nullptr}, {L"0.01", 0.01, nullptr},
      {L" 2.5 ", 2.5, nullptr}, {L"10000.5", 0, kRange},    {L"2x", 0, kNumber},
      {L"", 0, kNumber},        {L"-3", 0, kRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WinWideToMultiByte(c.typed, CP_UTF8));
    WinMessageBoxScript boxes;
    if (c.message != nullptr) boxes.Answer(IDOK);
    UiDialogScript script;
    CString shown;
    bool stillOpen = false;
    // DoModal blocks, so the steps are queued beforehand and run inside it. The captured locals
    // outlive that call.
    script.Then([&](CDialog& d) {
      shown = d.GetDlgItem(CInScaleDialog::kEdit)->GetWindowText();
      TypeInto(d, CInScaleDialog::kEdit, c.typed);
      d.SendMessage(WM_COMMAND, IDOK, 0);
      // SendMessage returns after OK has been handled, so the flag already tells whether the
      // dialog accepted the number.
      stillOpen = d.IsModalLoopRunning();
    });
    // A refused number leaves the dialog open, and this second step ends it. An accepted one has
    // closed already and needs no further step.
    if (c.message != nullptr) script.End(IDCANCEL);
    CInScaleDialog dialog;
    // No case types 2.25, so a value left alone cannot be mistaken for one taken from the field.
    dialog.m_scale = 2.25;
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(shown, CString(L"2.25")) << "the caller's value shows first";
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs()[0].caption, CString(L"输入缩放比例"));
    EXPECT_EQ(stillOpen, c.message != nullptr);
    EXPECT_EQ(result, c.message != nullptr ? IDCANCEL : IDOK);
    EXPECT_EQ(dialog.m_scale, c.message != nullptr ? 2.25 : c.taken);
    ASSERT_EQ(boxes.Shown().size(), c.message != nullptr ? 1u : 0u);
    if (c.message != nullptr) {
      EXPECT_EQ(boxes.Shown()[0].text, c.message);
    }
  }
}

TEST_F(InputDialogs, ThePasswordIsTypedUnseenAndACancelGivesNone) {
  // The two steps serve two dialogs, in the order in which they are shown below.
  UiDialogScript script;
  DWORD style = 0;
  CString before;
  script.Then([&](CDialog& d) {
    CWnd* edit = d.GetDlgItem(CInPasswordDialog::kEdit);
    style = edit->GetStyle();
    before = edit->GetWindowText();
    TypeInto(d, CInPasswordDialog::kEdit, L"口令 7");
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  script.Then([](CDialog& d) {
    // Text is typed before the cancel, so the empty password below shows that typed text is
    // dropped.
    TypeInto(d, CInPasswordDialog::kEdit, L"другой");
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  CInPasswordDialog typed;
  EXPECT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(typed.m_password, CString(L"口令 7"));
  EXPECT_TRUE(before.IsEmpty()) << "it starts empty";
  EXPECT_NE(style & ES_PASSWORD, 0u) << "each character shows as a star";
  CInPasswordDialog cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_TRUE(cancelled.m_password.IsEmpty());
  ASSERT_EQ(script.Dialogs().size(), 2u);
  EXPECT_EQ(script.Dialogs()[0].caption, CString(L"输入密码"));
  EXPECT_EQ(script.Dialogs()[0].templateId, 1006u);
}

TEST_F(InputDialogs, TheCommentDialogKeepsTheTemplatesTextWhereTheTableHasNone) {
  kvtest::TempFolder folder("kvextoolsdialog");
  const std::string table =
      folder.Write("lang.json",
                   "{\"en\": {\"IDD_INTEXT_DIALOG\": \"Comment text\", \"IDOK\": \"OK\", "
                   "\"IDCANCEL\": \"Cancel\", \"IDC_INT_CONTENT_STATIC\": \"Comment\"}}");
  ASSERT_TRUE(KvDrawLanguage::Instance()->Load(table.c_str(), "en"));
  UiDialogScript script;
  CString caption, ok, cancel, group, label;
  script.Then([&](CDialog& d) {
    // The texts are copied while the dialog is open, since its controls cannot be read after
    // DoModal returns.
    caption = d.GetWindowText();
    ok = d.GetDlgItem(IDOK)->GetWindowText();
    cancel = d.GetDlgItem(IDCANCEL)->GetWindowText();
    group = d.GetDlgItem(CInTextDialog::kGroup)->GetWindowText();
    label = d.GetDlgItem(CInTextDialog::kLabel)->GetWindowText();
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  CInTextDialog dialog;
  const INT_PTR result = dialog.DoModal();
  // The language table is one shared instance, so it is loaded again right after the dialog,
  // before any check, and later tests do not meet the English texts.
  KvDrawLanguage::Instance()->Load("", "zh");
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(caption, CString(L"Comment text"));
  EXPECT_EQ(ok, CString(L"OK"));
  EXPECT_EQ(cancel, CString(L"Cancel"));
  EXPECT_EQ(group, CString(L"Comment"));
  // The table has four keys for the five texts read; this label has none and keeps the template's
  // text.
  EXPECT_EQ(label, CString(L"输入批注文字："));
}

}  // namespace
