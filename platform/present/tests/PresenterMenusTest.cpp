// A person answers pop-up menus and message boxes under the presenter; scripts still answer
// them first.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/ui/CMenu.h"
#include "platform/win/MessageBox.h"

namespace {

// The frame is presented before a menu or box opens over it. Its menu holds two items that can be
// chosen, 11 and 13, with a separator and a greyed item between them for the keys to pass over.
class PresenterMenus : public PresenterTest {
 protected:
  void SetUp() override {
    PresenterTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("menu frame"), WS_VISIBLE,
                               RECT{100, 100, 600, 500}, nullptr, 0));
    presenter->Present();
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 11, L"First");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 12, L"Greyed");
    menu.AppendMenu(MF_STRING, 13, L"Third");
  }
  void TearDown() override {
    frame.DestroyWindow();
    PresenterTest::TearDown();
  }
  // Runs xdotool with each argument list in turn on another thread while `run` waits.
  template <typename Run>
  auto WithPerson(const std::vector<std::vector<std::string>>& steps, Run run) {
    // The thread has to start first, because `run` blocks until somebody answers. The join comes
    // before the return, since the thread uses `steps` by reference and a std::thread destroyed
    // unjoined ends the program.
    std::thread person([&] {
      for (const auto& step : steps) Xdotool(step);
    });
    auto result = run();
    person.join();
    return result;
  }
  CWnd frame;
  CMenu menu;
};

}  // namespace

TEST_F(PresenterMenus, APersonChoosesFromAPopupMenuOrDismissesIt) {
  // The person acts once the menu shows (its window has the pop-up menu's class).
  const std::vector<std::string> kShown{"search", "--sync", "--onlyvisible", "--classname",
                                        "#32768"};
  // Items are 22 pixels high from 2 pixels down; the separator takes 8.
  const struct {
    const char* what;
    // The menu opens at (200, 200), so the first item spans y 202 to 224, the separator 224 to 232
    // and the greyed item 232 to 254. A click at y 213 hits the first and one at 243 the greyed
    // item; (500, 450) is on the frame but off the menu.
    std::vector<std::vector<std::string>> steps;
    // Zero means that nothing was chosen, so no item uses it as its id.
    UINT chosen;
  } cases[] = {
      {"a click on the first item", {{"mousemove", "230", "213", "click", "1"}}, 11},
      {"the arrows skip the separator and the greyed item",
       {{"key", "Down", "Down", "Return"}},
       13},
      {"a click on the greyed item chooses nothing, Esc then dismisses",
       {{"mousemove", "230", "243", "click", "1"}, {"key", "Escape"}},
       0},
      {"a click outside dismisses", {{"mousemove", "500", "450", "click", "1"}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // TPM_RETURNCMD makes the call return the chosen id, which is what lets it be compared here.
    const UINT chosen = WithPerson(c.steps, [&] {
      return static_cast<UINT>(menu.TrackPopupMenuEx(TPM_RETURNCMD, 200, 200, frame.GetSafeHwnd()));
    });
    EXPECT_EQ(chosen, c.chosen);
  }
  // A script still answers first.
  UiMenuScript script;
  // No person runs for this call, so the 11 comes from the script.
  script.Choose(11);
  EXPECT_EQ(menu.TrackPopupMenuEx(TPM_RETURNCMD, 200, 200, frame.GetSafeHwnd()), 11);
}

TEST_F(PresenterMenus, APersonAnswersAMessageBoxWithTheKeys) {
  const struct {
    UINT type;
    const char* key;
    // Return presses the default button, which MB_DEFBUTTON2 moves from Yes to No. Escape gives
    // Cancel where there is such a button, and OK in a box that has just that one.
    int answer;
  } cases[] = {
      {MB_YESNO, "Return", IDYES},
      {MB_YESNO | MB_DEFBUTTON2, "Return", IDNO},
      {MB_YESNOCANCEL, "Escape", IDCANCEL},
      {MB_OK, "Escape", IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The synchronous search holds the person back until a visible window bears the box's title,
    // so the key is not sent before there is a box to take it.
    const int answer = WithPerson(
        {{"search", "--sync", "--onlyvisible", "--name", "Presenter box"}, {"key", c.key}},
        [&] { return MessageBoxW(frame.GetSafeHwnd(), L"Keep it?", L"Presenter box", c.type); });
    EXPECT_EQ(answer, c.answer);
    // The owner must be usable again after the box has closed.
    EXPECT_TRUE(frame.IsWindowEnabled());
  }
  WinMessageBoxScript script;
  script.Answer(IDNO);
  EXPECT_EQ(MessageBoxW(frame.GetSafeHwnd(), L"Keep it?", L"Presenter box", MB_YESNO), IDNO);
}
