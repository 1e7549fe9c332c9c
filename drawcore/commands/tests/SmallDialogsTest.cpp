// The small input dialogs of the commands, run from their templates in the control's resources
// and answered by the dialog script, with typing and clicks through the injector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/global/KvGlobalMisc.h"
#include "drawcore/commands/CDrawTextDialog.h"
#include "drawcore/commands/CGetPasswordDialog.h"
#include "drawcore/commands/CGetWebFileDialog.h"
#include "drawcore/commands/CObliqueDimDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/UiResources.h"
#include "platform/win/MessageBox.h"

namespace {

// Opens each dialog with DoModal while a UiDialogScript plays the user, its steps running in order
// inside the modal loop. Typing and clicks go through the fixture's one InputInjector, and a
// WinMessageBoxScript answers and records the message boxes. Window texts have to be read within a
// step, while the dialog exists; the entered values are read from its members after DoModal
// returns. The build name and the language are shared by the process, so the fixture sets them
// before each test and puts them back or frees them after it.
std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

class SmallDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    KvCommandDialogTemplates::Register();
    Kv::LoadKvIcon();
    // Kept before it is replaced, so that TearDown can put it back.
    previousName = Kv::GetBulidName();
    // A known name, because it turns up in the message box caption and in the web address dialog's
    // title.
    Kv::SetBulidName(_T("B"));
    // With no language loaded the dialogs show the texts of their resources, which most tests here
    // compare with.
    KvDrawLanguage::Free();
  }
  void TearDown() override {
    KvDrawLanguage::Free();
    Kv::SetBulidName(previousName);
    UiResetThreadQueue();
  }
  // A step that types the text into the field through the injector, replacing what it holds.
  std::function<void(CDialog&)> TypeInto(UINT id, const std::wstring& text) {
    // The id and text are captured by value because the step runs later, inside DoModal, when the
    // arguments of this call are gone.
    return [this, id, text](CDialog& d) {
      auto* field = dynamic_cast<CEdit*>(d.GetDlgItem(static_cast<int>(id)));
      ASSERT_NE(field, nullptr);
      field->SetFocus();
      // Selects the whole content, so the typed text replaces it instead of being added to it.
      field->SetSel(0, -1);
      // Typing nothing would leave the selected text in place, such as the "0.0" of the angle
      // field, so an empty text needs the delete key.
      if (text.empty()) {
        input.Key(VK_DELETE);
      } else {
        input.Text(text);
      }
      input.ApplyNextStep();
    };
  }
  // A step that clicks the button through the injector.
  std::function<void(CDialog&)> Click(UINT id) {
    return [this, id](CDialog& d) {
      // The click position is relative to the view, so the button itself becomes the view and (2,
      // 2) lies just inside its corner.
      input.SetView(d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
      input.LClick(2, 2);
      input.ApplyNextStep();
    };
  }
  InputInjector input;
  CString previousName;
  CKvDrawLocalResource resources;
};

TEST_F(SmallDialogs, TheTextDialogRefusesAnEmptyTextAndAnAngleThatIsNoNumber) {
  struct Case {
    const wchar_t* text;
    const wchar_t* angle;
    const char* message;  // null: OK closes the dialog
  };
  // The text is checked before the angle: with both wrong, as in the fourth case, only the message
  // about the text appears. The whole angle must be a number, so "9x" is refused despite its
  // leading digit.
  const Case cases[] = {{L"", L"0", "文字内容不能为空!"},
                        {L"abc", L"", "角度参数必须是个数值!"},
                        {L"abc", L"9x", "角度参数必须是个数值!"},
                        {L"", L"x", "文字内容不能为空!"},
                        {L"abc", L"30.5", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(CString(c.text)) + "/" + Utf8(CString(c.angle)));
    // Made anew for each case, so the count of boxes below belongs to this case alone.
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    UiDialogScript script;
    bool stillOpen = false;
    script.Then(TypeInto(IDC_DRAWTEXT_CONTENT, c.text))
        .Then(TypeInto(IDC_DRAWTEXT_ROTANG, c.angle))
        .Then(Click(IDOK))
        .Then([&](CDialog& d) {
          // Reached only if OK left the dialog open. It then cancels, as DoModal would not return
          // otherwise.
          stillOpen = true;
          d.EndDialog(IDCANCEL);
        });
    CDrawTextDialog dialog;
    dialog.m_angle = _T("0.0");
    const INT_PTR result = dialog.DoModal();
    const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
    if (c.message != nullptr) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_TRUE(stillOpen);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.message);
      EXPECT_EQ(shown[0].caption, "B");
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_FALSE(stillOpen);
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(dialog.m_text, CString(c.text));
      // The angle comes back as the typed text, not as a converted number.
      EXPECT_EQ(dialog.m_angle, CString(c.angle));
    }
  }
}

TEST_F(SmallDialogs, TheTextDialogStartsInTheTextFieldWithItsLanguageTexts) {
  kvtest::TempFolder folder{"kvsmalldialogs"};
  // Leaves out IDCANCEL and gives IDC_DRAWTEXT_STATIC an empty text, to cover both ways in which
  // the resource text is kept.
  const std::string json =
      R"({"en": {"IDD_DRAWTEXT_DIALOG": "Text parameters", "IDC_DRAWTEXT_D_STATIC": "deg",)"
      R"( "IDOK": "Take", "IDC_DRAWTEXT_STATIC": ""}})";
  ASSERT_TRUE(KvDrawLanguage::Instance()->Load(folder.Write("language.json", json).c_str(), "en"));
  UiDialogScript script;
  CString title, degrees, ok, cancel, group, angle;
  bool focusInText = false;
  script.Then([&](CDialog& d) {
    title = d.GetWindowText();
    degrees = d.GetDlgItem(IDC_DRAWTEXT_D_STATIC)->GetWindowText();
    ok = d.GetDlgItem(IDOK)->GetWindowText();
    cancel = d.GetDlgItem(IDCANCEL)->GetWindowText();
    group = d.GetDlgItem(IDC_DRAWTEXT_STATIC)->GetWindowText();
    angle = d.GetDlgItem(IDC_DRAWTEXT_ROTANG)->GetWindowText();
    // Read within the step, as the field and its focus are gone once the dialog closes.
    focusInText = CWnd::GetFocus() == d.GetDlgItem(IDC_DRAWTEXT_CONTENT);
    d.EndDialog(IDCANCEL);
  });
  CDrawTextDialog dialog;
  dialog.m_angle = _T("0.0");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(title, CString(_T("Text parameters")));
  EXPECT_EQ(degrees, CString(_T("deg")));
  EXPECT_EQ(ok, CString(_T("Take")));
  EXPECT_EQ(cancel, CString(_T("取消"))) << "a missing key keeps the resource text";
  EXPECT_EQ(group, CString(_T("输入文字相关参数"))) << "an empty text keeps it too";
  EXPECT_EQ(angle, CString(_T("0.0")));
  EXPECT_TRUE(focusInText);
}

TEST_F(SmallDialogs, TheWebAddressDialogTakesTheSampleAndRefusesAnEmptyAddress) {
  const CString sample(_T("http://example.invalid/test.dwg"));
  {
    // The inner block ends this script and its dialog before the second run sets up its own.
    UiDialogScript script;
    CString shownSample, title;
    script
        .Then([&](CDialog& d) {
          shownSample = d.GetDlgItem(IDC_WEBFILE_SAMPLE)->GetWindowText();
          title = d.GetWindowText();
        })
        .Then(Click(IDC_WEBFILE_USE_SAMPLE))
        .Then(Click(IDOK));
    // Starts with an empty address, so OK can succeed only because the sample button has filled it
    // in.
    CGetWebFileDialog dialog(CString(), sample);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_address, sample);
    EXPECT_EQ(shownSample, sample);
    EXPECT_EQ(title, CString(_T("B-[输入网上dwg文件地址...]")));
  }
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  UiDialogScript script;
  bool stillOpen = false;
  script.Then(Click(IDOK)).Then([&](CDialog& d) {
    stillOpen = true;
    d.EndDialog(IDCANCEL);
  });
  // The sample is offered again but not taken; merely showing it does not count as an address, and
  // OK is refused.
  CGetWebFileDialog dialog(CString(), sample);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "dwg文件的网上路径不能为空");
}

TEST_F(SmallDialogs, TheWebAddressHintIsDrawnWithoutItsBlue) {
  // Left half pure blue, right half green.
  UiImage hint;
  hint.width = 8;
  hint.height = 4;
  // Pixels are pushed row by row, each row being four blue ones and then four green ones.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) hint.pixels.push_back(x < 4 ? 0xFF0000FF : 0xFF00FF00);
  // Has to be in the control's resources before the dialog opens and looks for its hint.
  ASSERT_TRUE(
      UiAddBitmapResource(CKvDrawLocalResource::ControlResources(), IDB_WEBFILE_HINT, hint));
  UiDialogScript script;
  std::vector<uint32_t> row;
  int blue = 0;
  script.Then([&](CDialog& d) {
    d.RedrawWindow();
    RECT frame;
    d.GetDlgItem(IDC_WEBFILE_HINT_FRAME)->GetWindowRect(&frame);
    // GetWindowRect gives screen coordinates, while the picture is read in those of the dialog's
    // client area.
    d.ScreenToClient(&frame);
    const UiImage picture = d.WindowPicture()->ToImage();
    for (int x = 0; x < 8; ++x) row.push_back(picture.At(frame.left + x, frame.top + 1));
    // Counts over the whole window, so blue drawn outside the hint's frame would be noticed as
    // well.
    for (uint32_t pixel : picture.pixels) blue += pixel == 0xFF0000FF ? 1 : 0;
    d.EndDialog(IDCANCEL);
  });
  // Braces, because with parentheses CString() twice would be parsed as the declaration of a
  // function.
  CGetWebFileDialog dialog{CString(), CString()};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Removed before the checks, since a failing ASSERT would return and leave the test bitmap to
  // later tests.
  UiRemoveModuleResources(CKvDrawLocalResource::ControlResources());
  ASSERT_EQ(row.size(), 8u);
  // Only the green half has a fixed colour. Where the blue was, the background shows through, so
  // those pixels are only required not to be blue.
  for (int x = 4; x < 8; ++x) EXPECT_EQ(row[static_cast<size_t>(x)], 0xFF00FF00u) << x;
  EXPECT_EQ(blue, 0);
}

TEST_F(SmallDialogs, PasswordAndObliqueAngleGiveWhatWasTyped) {
  {
    UiDialogScript script;
    CString title;
    script.Then([&](CDialog& d) { title = d.GetWindowText(); })
        .Then(TypeInto(IDC_GETPASSWORD_EDIT, L"s3cret"))
        .Then(Click(IDOK));
    CGetPasswordDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_password, CString(_T("s3cret")));
    EXPECT_EQ(title, CString(_T("输入KVG文件密码"))) << "a plain dialog keeps its title";
  }
  UiDialogScript script;
  CString shown;
  // Reads the field before the next step types over it, to show that m_angle was put into it on
  // opening.
  script.Then([&](CDialog& d) { shown = d.GetDlgItem(IDC_QD_ANGEL)->GetWindowText(); })
      .Then(TypeInto(IDC_QD_ANGEL, L"not checked here"))
      .Then(Click(IDOK));
  CObliqueDimDialog dialog;
  dialog.m_angle = _T("30.000");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, CString(_T("30.000")));
  // Unlike the text dialog, this one accepts text that is no number and hands it on unchanged, so
  // its caller has to check the angle.
  EXPECT_EQ(dialog.m_angle, CString(_T("not checked here")));
}

}  // namespace
