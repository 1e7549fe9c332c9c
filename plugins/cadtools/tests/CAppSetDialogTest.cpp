// The settings dialog answered by dialog scripts: what a change enables, what a save writes and
// applies, the questions and messages it shows, and what it leaves alone.
#include <gtest/gtest.h>

#include <functional>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CAppSetDialog.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/KvKvCADSet.h"

namespace {

using Step = std::function<void(CAppSetDialog&)>;

// Gives each test its own profile file in a fresh temporary folder. The settings caches are
// dropped both before and after a test, because a value cached from one profile would otherwise
// answer for the next.
class AppSetDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    WinSetProfilePath(m_folder.File("profile.ini"));
    KvKvCADSet::ResetCaches();
  }
  void TearDown() override {
    KvKvCADSet::ResetCaches();
    WinSetProfilePath("");
  }

  // Runs the settings command with one step inside the dialog; the dialog is cancelled after
  // it unless the step ended it. The message boxes shown are kept in `shown`. True when the
  // step's own actions ended the dialog.
  bool Run(const Step& step) {
    // `shown` holds the boxes of the latest run only, so a test that calls Run in a loop has to
    // check it before the next round.
    shown.clear();
    WinMessageBoxScript boxes;
    for (int answer : answers) boxes.Answer(answer);
    UiDialogScript script;
    // Two entries are queued: the step, then a cancel for a dialog that is still open. A step that
    // closes the dialog itself leaves the cancel unused, which is what the Pending() == 1 below
    // detects.
    script.Then([&](CDialog& d) { step(static_cast<CAppSetDialog&>(d)); }).End(IDCANCEL);
    // The dialog is reached through the command table, as a user's command would reach it. A row's
    // name may be null, so that is tested before the comparison.
    for (const cadtools::CadToolsCommand& row : cadtools::CadToolsCommands())
      if (row.name != nullptr && CString(row.name) == _T("Kv_SetAppDialog")) row.callback();
    for (const WinMessageBoxRecord& box : boxes.Shown()) shown.push_back(box.text);
    // Answers serve one run. A test that expects another question must fill them again before its
    // next Run.
    answers.clear();
    return script.Pending() == 1;
  }
  static bool ApplyEnabled(CAppSetDialog& d) {
    return d.GetDlgItem(CAppSetDialog::kApply)->IsWindowEnabled() != FALSE;
  }
  // BM_CLICK makes the button notify the dialog as a mouse click does, and SendMessage returns
  // only after the handler has finished, so results can be checked on the next line.
  static void Press(CAppSetDialog& d, UINT id) {
    d.GetDlgItem(static_cast<int>(id))->SendMessage(BM_CLICK, 0, 0);
  }
  static void Type(CAppSetDialog& d, UINT id, const TCHAR* text) {
    d.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
  }
  // The fallback text tells a key that was never written from one stored empty.
  static std::wstring Stored(const wchar_t* key) {
    return WinGetProfileString(L"APPSET", key, L"<none>");
  }

  CWinApp m_app;
  kvtest::TempFolder m_folder{"kvappsetdlg"};
  std::vector<int> answers;
  std::vector<std::string> shown;
};

// The list skips 4, so a stored 4 selects nothing (-1), while 3 still sits at index 3 because the
// gap comes after it. The colour "x" is no number and reads as 0. Filling the controls must not
// count as a change, hence the disabled apply button.
TEST_F(AppSetDialog, OpensDisabledWithTheStoredValuesAndOffersNoFourDecimals) {
  ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"BKColor", L"x"));
  ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"ConSurSize", L"42"));
  const struct {
    const wchar_t* stored;
    int selected;
  } cases[] = {{L"4", -1}, {L"3", 3}, {nullptr, 2}};
  for (const auto& c : cases) {
    if (c.stored != nullptr)
      ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"PZXSW", c.stored));
    else
      ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"PZXSW", L"2"));
    std::vector<CString> entries;
    // GetCurSel gives -1 for no selection, so starting at -2 keeps a step that never ran from
    // passing as the first case.
    int selected = -2;
    Run([&](CAppSetDialog& d) {
      EXPECT_FALSE(ApplyEnabled(d));
      EXPECT_EQ(d.viewColor().GetColor(), 0u);
      EXPECT_EQ(d.cursorSize().GetPos(), 42);
      EXPECT_EQ(d.GetDlgItem(CAppSetDialog::kCursorSizeText)->GetWindowText(), CString(_T("42")));
      EXPECT_EQ(d.GetDlgItem(CAppSetDialog::kTextHeight)->GetWindowText(), CString(_T("12")));
      for (int i = 0; i < d.decimals().GetCount(); ++i) {
        CString text;
        d.decimals().GetLBText(i, text);
        entries.push_back(text);
      }
      selected = d.decimals().GetCurSel();
    });
    EXPECT_EQ(entries, (std::vector<CString>{_T("0"), _T("1"), _T("2"), _T("3"), _T("5"), _T("6"),
                                             _T("7")}));
    EXPECT_EQ(selected, c.selected);
  }
}

TEST_F(AppSetDialog, CursorSizesSavedGiveTheirCrossHairLengths) {
  // The sizes below 100 follow 5 * (size + 1): 30 gives 155 and 99 gives 500. Size 100 breaks the
  // row and gives 0.
  const std::pair<int, int> cases[] = {{100, 0}, {0, 5}, {30, 155}, {99, 500}};
  for (const auto& [size, length] : cases) {
    // Every round starts from 50, a size none of the cases uses, so each position set is a real
    // change.
    ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"ConSurSize", L"50"));
    // The copy `size = size` is needed because a lambda could not capture a structured binding
    // before C++20.
    Run([&, size = size](CAppSetDialog& d) {
      d.cursorSize().SetPos(size, TRUE);
      EXPECT_TRUE(ApplyEnabled(d));
      CString shownSize;
      shownSize.Format(_T("%d"), size);
      EXPECT_EQ(d.GetDlgItem(CAppSetDialog::kCursorSizeText)->GetWindowText(), shownSize);
      Press(d, CAppSetDialog::kApply);
      EXPECT_FALSE(ApplyEnabled(d));
    });
    EXPECT_EQ(WinGetProfileInt(L"APPSET", L"ConSurSize", -1), size);
    int applied = -1;
    KvDraw::GetCursorCrossLong(nullptr, applied);
    EXPECT_EQ(applied, length) << size;
  }
  // The size typed into its box moves the slider.
  Run([&](CAppSetDialog& d) {
    Type(d, CAppSetDialog::kCursorSizeText, _T("77"));
    EXPECT_EQ(d.cursorSize().GetPos(), 77);
    EXPECT_TRUE(ApplyEnabled(d));
    Press(d, CAppSetDialog::kOk);
  });
  EXPECT_EQ(WinGetProfileInt(L"APPSET", L"ConSurSize", -1), 77);
}

TEST_F(AppSetDialog, TextHeightsAreSavedInRangeWithTwoDecimalsAndReadAgain) {
  KvKvCADSet& settings = KvKvCADSet::Instance();
  // This read puts the default height in the cache; without it the checks after each save could
  // not show that the save clears it.
  EXPECT_EQ(settings.GetPzTextHeight(), 12.0);
  const struct {
    const TCHAR* typed;
    const wchar_t* stored;
    double height;
  } cases[] = {{_T("0"), L"1.00", 1.0},
               {_T("-3"), L"1.00", 1.0},
               {_T("250"), L"100.00", 100.0},
               {_T("12"), L"12.00", 12.0}};
  for (const auto& c : cases) {
    CString shownAfter;
    Run([&](CAppSetDialog& d) {
      Type(d, CAppSetDialog::kTextHeight, c.typed);
      // Applying keeps the dialog open, so the box can be read after the save: a typed "0" is
      // raised to the lower limit and shown as "1.00", and "250" is cut to "100.00".
      Press(d, CAppSetDialog::kApply);
      shownAfter = d.GetDlgItem(CAppSetDialog::kTextHeight)->GetWindowText();
    });
    EXPECT_EQ(Stored(L"PzTxtH"), c.stored);
    EXPECT_EQ(shownAfter, CString(c.stored));
    // The save cleared the cache: the next question reads the new value.
    EXPECT_EQ(settings.GetPzTextHeight(), c.height);
  }
  // Not a number: said so, nothing written, and "确定" keeps the dialog open.
  ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"ConSurSize", L"30"));
  // The slider moves to 60 along with the bad height. The stored 30 must survive, which shows the
  // height is checked before any setting is written.
  const bool ended = Run([&](CAppSetDialog& d) {
    Type(d, CAppSetDialog::kTextHeight, _T("abc"));
    d.cursorSize().SetPos(60, TRUE);
    Press(d, CAppSetDialog::kOk);
  });
  // False means the step's press of OK did not close the dialog; the queued cancel did.
  EXPECT_FALSE(ended);
  EXPECT_EQ(shown, std::vector<std::string>{"批注文字高度数据不对"});
  EXPECT_EQ(Stored(L"PzTxtH"), L"12.00");
  EXPECT_EQ(WinGetProfileInt(L"APPSET", L"ConSurSize", -1), 30);
}

TEST_F(AppSetDialog, ClosingAsksOnlyAfterAChangeThatMatters) {
  const struct {
    const char* name;
    UINT pressed;
    bool asks;
  } cases[] = {{"online loading only", CAppSetDialog::kOnlineEntities, false},
               {"grouping", CAppSetDialog::kGrouping, true},
               {"logging", CAppSetDialog::kEnableLog, true}};
  for (const auto& c : cases) {
    // An answer is queued only where a question is expected.
    if (c.asks) answers = {IDNO};
    const bool closed = Run([&](CAppSetDialog& d) {
      Press(d, c.pressed);
      d.SendMessage(WM_CLOSE, 0, 0);
    });
    // Answering no still closes the dialog; it only discards the changes.
    EXPECT_TRUE(closed) << c.name;
    EXPECT_EQ(shown,
              c.asks ? std::vector<std::string>{"是否应用更改？"} : std::vector<std::string>{})
        << c.name;
    // Neither way saves anything.
    EXPECT_EQ(KvDraw::GetProfileBOOL(_T("IsConvertTz"), 0), 0) << c.name;
    EXPECT_EQ(Stored(L"PzTxtH"), L"<none>") << c.name;
  }
  // Yes saves, with the online loading box as it was left.
  answers = {IDYES};
  Run([&](CAppSetDialog& d) {
    // The online loading box alone would raise no question. The layout paper box does, and
    // answering yes then saves both.
    Press(d, CAppSetDialog::kOnlineEntities);
    Press(d, CAppSetDialog::kLayoutPaper);
    d.SendMessage(WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(KvDraw::GetProfileBOOL(_T("IsConvertTz"), 0), 1);
  // The default of -1 separates a stored 0 from a missing key.
  EXPECT_EQ(WinGetProfileInt(L"APPSET", L"IsDrawLayoutBackground", -1), 0);
}

TEST_F(AppSetDialog, AColourChosenIsSavedAndAppliedToTheView) {
  Run([&](CAppSetDialog& d) {
    // The chooser's script must exist before the button is pressed, since the colour dialog opens
    // and closes inside that press.
    UiDialogScript chooser;
    chooser.Then([](CDialog& c) {
      dynamic_cast<CColorDialog&>(c).UiSetColor(RGB(255, 255, 255));
      c.EndDialog(IDOK);
    });
    Press(d, CAppSetDialog::kViewColor);
    EXPECT_EQ(d.viewColor().GetColor(), RGB(255, 255, 255));
    EXPECT_TRUE(ApplyEnabled(d));
    Press(d, CAppSetDialog::kOk);
  });
  // The colour is stored as a decimal number: white is 0xFFFFFF, or 16777215.
  EXPECT_EQ(Stored(L"BKColor"), L"16777215");
  EXPECT_EQ(KvDraw::GetViewColor(nullptr), RGB(255, 255, 255));
}

// A folder that cannot be opened empties its box and brings up the message, yet the typed path is
// stored all the same.
TEST_F(AppSetDialog, AnShxFolderThatCannotBeOpenedIsReportedAfterTheRestIsSaved) {
  const std::string existing = m_folder.Path();
  const struct {
    CString typed;
    bool reported;
  } cases[] = {{CString(existing.c_str()) + _T("/missing"), true},
               {CString(existing.c_str()), false}};
  for (const auto& c : cases) {
    CString left;
    Run([&](CAppSetDialog& d) {
      Type(d, CAppSetDialog::kShxFolder, c.typed.GetString());
      EXPECT_TRUE(ApplyEnabled(d));
      // The pick box size is changed too, as a witness that the other settings are saved despite
      // the bad folder.
      d.pickBox().SetPos(9, TRUE);
      Press(d, CAppSetDialog::kApply);
      left = d.GetDlgItem(CAppSetDialog::kShxFolder)->GetWindowText();
    });
    EXPECT_EQ(shown, c.reported ? std::vector<std::string>{"shx目录无法打开！"}
                                : std::vector<std::string>{});
    EXPECT_EQ(left, c.reported ? CString() : c.typed);
    EXPECT_EQ(WinGetProfileInt(L"APPSET", L"PickRect", -1), 9);
    EXPECT_EQ(Stored(L"ShxPath"), std::wstring(c.typed.GetString()));
  }
}

}  // namespace
