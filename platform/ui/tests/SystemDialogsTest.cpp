// The system's colour dialog and folder browser as the dialog script answers them, and what a
// program without a script gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {

// The owner is a real, visible window, so the tests can ask it whether a running dialog has
// disabled it.
class SystemDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        m_owner.CreateEx(0, nullptr, _T("drawing"), WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
  }
  void TearDown() override { m_owner.DestroyWindow(); }
  // A step that notes whether the owner was disabled while the dialog ran.
  UiDialogScript::Step NoteOwner() {
    // The step captures the fixture and runs inside the modal call, so the members it fills are
    // read after that call returns. Each run overwrites both, so a loop case cannot pass on the
    // values of the case before it.
    return [this](CDialog& d) {
      m_ownerDisabled = !m_owner.IsWindowEnabled();
      m_caption = d.GetWindowText();
    };
  }
  CWnd m_owner;
  bool m_ownerDisabled = false;
  CString m_caption;
};

TEST_F(SystemDialogs, ColourDialogStartsAtTheInitialColourAndOkGivesThePicked) {
  struct Case {
    COLORREF initial;
    DWORD flags;
    bool pick;
    int end;
    // What the dialog showed before any pick, kept apart from the colour it holds once it has
    // ended.
    COLORREF shownAtStart;
    INT_PTR result;
    COLORREF color;
  } const cases[] = {
      // The panel's row colour: red as the initial colour, a person picks blue.
      {RGB(255, 0, 0), 0, true, IDOK, RGB(255, 0, 0), IDOK, RGB(0, 0, 255)},
      // OK without a pick gives the colour shown: the initial one, or black without one.
      {RGB(10, 20, 30), 0, false, IDOK, RGB(10, 20, 30), IDOK, RGB(10, 20, 30)},
      {0, 0, false, IDOK, 0, IDOK, 0},
      // Cancel keeps the result as it was, whatever was picked.
      {RGB(1, 2, 3), 0, true, IDCANCEL, RGB(1, 2, 3), IDCANCEL, RGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    // RGB leaves the top byte zero, so this value matches no expected colour and a step that never
    // ran fails the comparison.
    COLORREF shown = 0xFFFFFFFF;
    UiDialogScript script;
    script.Then(NoteOwner())
        .Then([&](CDialog& d) {
          // The cast is unchecked and holds because the colour dialog is the one dialog opened
          // while this script answers.
          auto& dialog = static_cast<CColorDialog&>(d);
          shown = dialog.UiShownColor();
          if (c.pick) dialog.UiSetColor(RGB(0, 0, 255));
        })
        .End(c.end);
    CColorDialog dialog(c.initial, c.flags, &m_owner);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(shown, c.shownAtStart);
    // In the last case blue is picked and then cancelled, so the colour is still RGB(1, 2, 3).
    EXPECT_EQ(dialog.GetColor(), c.color);
    EXPECT_TRUE(m_ownerDisabled);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_EQ(m_caption, CString(_T("Color")));
    EXPECT_EQ(script.Unexpected(), 0u);
  }
}

TEST_F(SystemDialogs, ChooseColorNeedsCustomColoursAndReportsOk) {
  COLORREF custom[16] = {};
  CHOOSECOLOR choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = m_owner.GetSafeHwnd();
  choice.rgbResult = RGB(9, 9, 9);
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  {
    // The inner scope ends this script before the loop below makes its own.
    UiDialogScript script;
    EXPECT_FALSE(ChooseColorW(&choice));  // no custom colours: nothing is shown
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_FALSE(ChooseColorW(nullptr));
  }
  // The structure holds just a pointer, so the array has to live as long as the calls that use it.
  choice.lpCustColors = custom;
  struct Case {
    int end;
    BOOL result;
    COLORREF color;
  } const cases[] = {{IDOK, TRUE, RGB(0, 128, 0)}, {IDCANCEL, FALSE, RGB(9, 9, 9)}};
  for (const Case& c : cases) {
    // The OK case leaves RGB(0, 128, 0) here. Without this reset the cancel case would open on
    // green and fail both colour checks.
    choice.rgbResult = RGB(9, 9, 9);
    COLORREF shown = 0;
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          shown = static_cast<CColorDialog&>(d).UiShownColor();
          static_cast<CColorDialog&>(d).UiSetColor(RGB(0, 128, 0));
        })
        .End(c.end);
    EXPECT_EQ(ChooseColorW(&choice), c.result);
    EXPECT_EQ(shown, RGB(9, 9, 9));
    EXPECT_EQ(choice.rgbResult, c.color);
  }
}

// A person clicks a basic colour's button, then OK or Cancel, as they would under a presenter.
TEST(ColorDialog, APersonPicksABasicColourByItsButton) {
  // A COLORREF keeps red in its lowest byte, so the 7 in the cancelled row is the dialog's initial
  // RGB(7, 0, 0).
  const struct {
    int basic;
    UINT end;
    COLORREF color;
  } cases[] = {{1, IDOK, RGB(255, 255, 255)}, {10, IDOK, RGB(0, 0, 128)}, {1, IDCANCEL, 7}};
  for (const auto& c : cases) {
    CString label;
    CColorDialog dialog(RGB(7, 0, 0));
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      CWnd* button = d.GetDlgItem(CColorDialog::kFirstBasicColor + c.basic);
      // A failed assertion leaves only this lambda, not the test, which goes on to the checks
      // after DoModal.
      ASSERT_NE(button, nullptr);
      label = button->GetWindowText();
      button->SendMessage(BM_CLICK, 0, 0);
      // The script has no End step, so this click is what closes the dialog, with the button's id
      // as the result.
      d.GetDlgItem(static_cast<int>(c.end))->SendMessage(BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(c.end));
    EXPECT_EQ(dialog.GetColor(), c.color);
    EXPECT_EQ(label, c.basic == 1 ? CString(_T("#FFFFFF")) : CString(_T("#000080")));
  }
}

// What the caller's callback hears, and what it asks.
struct Heard {
  UINT notice;
  // Empty when the notice carried no item list or the list gave no file system path.
  std::wstring path;
};
struct Listener {
  std::vector<Heard> heard;
  // The folder to select once the browser reports itself ready; empty leaves the selection alone.
  std::wstring preselect;
};

int Callback(HWND window, UINT notice, LPARAM lParam, LPARAM data) {
  auto* listener = reinterpret_cast<Listener*>(data);
  wchar_t path[MAX_PATH] = {};
  if (lParam != 0) SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path);
  // Noted before the message below is sent, because selecting a folder can call back into this
  // function. The other order would put the selection change ahead of the initialisation.
  listener->heard.push_back({notice, path});
  // TRUE as the message's first parameter says that the second is a path string and not an item
  // list.
  if (notice == BFFM_INITIALIZED && !listener->preselect.empty())
    ::SendMessage(window, BFFM_SETSELECTIONW, TRUE,
                  reinterpret_cast<LPARAM>(listener->preselect.c_str()));
  return 0;
}

TEST_F(SystemDialogs, FolderBrowserTellsTheCallbackAndOkGivesTheSelectedFolder) {
  kvtest::TempFolder folder("kvbrowse");
  const std::string first = folder.MakeFolder("first");
  const std::string second = folder.MakeFolder("second folder");
  Listener listener;
  listener.preselect = WinWidePath(first);
  wchar_t name[MAX_PATH] = L"unchanged";
  BROWSEINFOW info{};
  info.hwndOwner = m_owner.GetSafeHwnd();
  info.pszDisplayName = name;
  info.lpszTitle = L"Choose the output folder";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = Callback;
  // The browser hands this value back as the callback's last argument, which is how the plain
  // function reaches the listener.
  info.lParam = reinterpret_cast<LPARAM>(&listener);
  bool refused = false;
  CString title;
  UiDialogScript script;
  script.Then(NoteOwner())
      .Then([&](CDialog& d) {
        auto& browser = static_cast<UiFolderBrowser&>(d);
        title = browser.UiTitle();
        // The missing folder is tried first. Its refusal must also stay silent, since the expected
        // notices below have no entry for it.
        refused = !browser.UiSelectFolder(CString(WinWidePath(folder.File("missing")).c_str()));
        browser.UiSelectFolder(CString(WinWidePath(second).c_str()));
      })
      .End(IDOK);
  // The caller owns the returned item list, so it is freed with CoTaskMemFree, after the path has
  // been read from it.
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  ASSERT_NE(chosen, nullptr);
  wchar_t path[MAX_PATH] = {};
  EXPECT_TRUE(SHGetPathFromIDListW(chosen, path));
  CoTaskMemFree(chosen);
  EXPECT_EQ(std::wstring(path), WinWidePath(second));
  // The display name is the last part of the path alone, and it replaces the text the buffer
  // started with.
  EXPECT_EQ(std::wstring(name), L"second folder");
  EXPECT_TRUE(refused);
  EXPECT_EQ(title, CString(_T("Choose the output folder")));
  EXPECT_EQ(m_caption, CString(_T("Browse For Folder")));
  EXPECT_TRUE(m_ownerDisabled);
  EXPECT_TRUE(m_owner.IsWindowEnabled());
  // The first change comes from the callback's own preselection, the second from the script's
  // step.
  const std::vector<std::pair<UINT, std::wstring>> expected = {
      {BFFM_INITIALIZED, L""},
      {BFFM_SELCHANGED, WinWidePath(first)},
      {BFFM_SELCHANGED, WinWidePath(second)}};
  // Stops the test on a different count, since the loop indexes both lists by the expected size.
  ASSERT_EQ(listener.heard.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listener.heard[i].notice, expected[i].first);
    EXPECT_EQ(listener.heard[i].path, expected[i].second);
  }
}

TEST_F(SystemDialogs, FolderBrowserGivesNothingOnCancelOrWithoutASelection) {
  kvtest::TempFolder folder("kvbrowse");
  // One case has a selection but is cancelled, the other is accepted with nothing selected; both
  // must give null.
  struct Case {
    bool select;
    int end;
  } const cases[] = {{true, IDCANCEL}, {false, IDOK}};
  for (const Case& c : cases) {
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          if (c.select)
            static_cast<UiFolderBrowser&>(d).UiSelectFolder(
                CString(WinWidePath(folder.Path()).c_str()));
        })
        .End(c.end);
    BROWSEINFOW info{};
    EXPECT_EQ(SHBrowseForFolderW(&info), nullptr);
  }
  EXPECT_EQ(SHBrowseForFolderW(nullptr), nullptr);
  EXPECT_FALSE(SHGetPathFromIDListW(nullptr, nullptr));
}

// A program with nobody to answer: each dialog is cancelled at once and says so.
TEST(SystemDialogsUnscripted, AreCancelledAndLogged) {
  // Made before the dialogs run, so that their messages fall within its lifetime.
  WinDebugCapture debug;
  CColorDialog colour(RGB(5, 5, 5));
  EXPECT_EQ(colour.DoModal(), IDCANCEL);
  EXPECT_EQ(colour.GetColor(), RGB(5, 5, 5));
  BROWSEINFOW info{};
  EXPECT_EQ(SHBrowseForFolderW(&info), nullptr);
  EXPECT_TRUE(debug.Contains("dialog cancelled, nobody to answer it: Color"));
  EXPECT_TRUE(debug.Contains("dialog cancelled, nobody to answer it: Browse For Folder"));
}

}  // namespace
