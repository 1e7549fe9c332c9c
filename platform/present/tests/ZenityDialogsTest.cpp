// Under the presenter the system's file, folder and colour dialogs are answered by zenity's
// choosers. A fake zenity first on PATH answers as told, so the real one is never run.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/present/UiPathDialog.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/UiFolderBrowser.h"

namespace {

// Each dialog under test runs a shell script that notes its arguments in argv, prints the answer
// file and exits with the number in the status file. A test therefore calls Answer before it opens
// a dialog and reads Heard after the dialog has closed.
class ZenityDialogs : public PresenterTest {
 protected:
  void SetUp() override {
    PresenterTest::SetUp();
    const std::string bin = folder.MakeFolder("bin");
    // The arguments are joined with spaces into one line, so quoting is lost and tests search for
    // a part of it. Each run overwrites the line, so Heard tells of the last call only.
    kvtest::WriteFile(bin + "/zenity", "#!/bin/sh\necho \"$@\" > '" + folder.File("argv") +
                                           "'\ncat '" + folder.File("answer") + "'\nexit $(cat '" +
                                           folder.File("status") + "')\n");
    ::chmod((bin + "/zenity").c_str(), 0700);
    // The script's folder comes first so that it wins over an installed zenity; the system folders
    // stay because the script itself needs cat.
    path = std::make_unique<kvtest::EnvironmentScope>("PATH", bin + ":/usr/bin:/bin");
    ASSERT_TRUE(owner.CreateEx(0, _T("KvPresentFrame"), _T("zenity owner"), WS_VISIBLE,
                               RECT{0, 0, 400, 300}, nullptr, 0));
  }
  void TearDown() override {
    // The window goes before the base fixture is torn down, the reverse of the order in SetUp.
    owner.DestroyWindow();
    path.reset();
    PresenterTest::TearDown();
  }
  void Answer(const std::string& text, int status) {
    // The line break imitates a command's output; the dialogs have to drop it for the path
    // comparisons to hold.
    folder.Write("answer", text + "\n");
    folder.Write("status", std::to_string(status));
  }
  std::string Heard() const { return kvtest::ReadFile(folder.File("argv")); }

  kvtest::TempFolder folder{"kvzenitydialogs"};
  std::unique_ptr<kvtest::EnvironmentScope> path;
  CWnd owner;
};

}  // namespace

TEST_F(ZenityDialogs, TheFileDialogTakesTheChosenFileOrIsCancelled) {
  // Both cases print the same path, so the second shows that the exit status decides: status 1
  // gives IDCANCEL and an empty path although a file was named.
  const struct {
    int status;
    INT_PTR result;
    const TCHAR* path;
  } cases[] = {{0, IDOK, _T("/data/plans/chosen one.dxf")}, {1, IDCANCEL, _T("")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Answer("/data/plans/chosen one.dxf", c.status);
    CFileDialog dialog(TRUE, _T("dxf"), nullptr, OFN_HIDEREADONLY,
                       _T("Drawings (*.dxf)|*.dxf|All files (*.*)|*.*||"), &owner);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.GetPathName(), CString(c.path));
    // The first name and pattern pair of the MFC filter string has to arrive as one zenity filter,
    // with the bar set between spaces.
    EXPECT_NE(Heard().find("--file-filter=Drawings (*.dxf) | *.dxf"), std::string::npos) << Heard();
    // A modal dialog disables its owner while it runs, so the owner must be usable again after a
    // choice and after a cancel.
    EXPECT_TRUE(owner.IsWindowEnabled());
  }
}

TEST_F(ZenityDialogs, TheColourDialogAndTheFolderBrowserTakeTheirChoices) {
  Answer("rgb(10,20,30)", 0);
  // The starting colour differs from the answer, so a dialog that merely kept its first colour
  // would fail.
  CColorDialog colour(RGB(1, 2, 3), 0, &owner);
  ASSERT_EQ(colour.DoModal(), IDOK);
  EXPECT_EQ(colour.GetColor(), RGB(10, 20, 30));

  Answer(folder.Path(), 0);
  BROWSEINFOW info{};
  info.hwndOwner = owner.GetSafeHwnd();
  info.lpszTitle = L"Where to";
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  ASSERT_NE(chosen, nullptr);
  wchar_t chosenPath[MAX_PATH] = {};
  EXPECT_TRUE(SHGetPathFromIDListW(chosen, chosenPath));
  // The item list belongs to the caller, and the path has been copied out by now.
  CoTaskMemFree(chosen);
  EXPECT_EQ(CString(chosenPath), CString(folder.Path().c_str()));
  EXPECT_NE(Heard().find("--title=Where to"), std::string::npos) << Heard();
}

TEST_F(ZenityDialogs, WithoutZenityAPathBoxStandsInForFilesAndFolders) {
  kvtest::EnvironmentScope noZenity("PATH", folder.MakeFolder("nothing") + ":/usr/bin:/bin");
  const std::string xdotool = "/usr/bin/xdotool";
  // A name typed without an extension gets the first one of the filter, dxf, and not the default
  // kvg given to the constructor; a typed dwg is kept.
  const struct {
    const char* typed;
    const TCHAR* path;
  } cases[] = {{"/data/plan", _T("/data/plan.dxf")}, {"/data/plan.dwg", _T("/data/plan.dwg")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // DoModal blocks this thread, so a second one does the typing. Its search waits until a
    // visible window bears the title, so it may start before the box is open.
    std::thread person([&] {
      kvtest::RunWithDisplay(
          Display(), {xdotool, "search", "--sync", "--onlyvisible", "--name", "Open a plan"});
      kvtest::RunWithDisplay(Display(), {xdotool, "type", "--delay", "10", c.typed});
      kvtest::RunWithDisplay(Display(), {xdotool, "key", "Return"});
    });
    CFileDialog dialog(TRUE, _T("kvg"), nullptr, OFN_HIDEREADONLY,
                       _T("Drawings (*.dxf;*.dwg)|*.dxf;*.dwg|All files (*.*)|*.*||"), &owner);
    dialog.m_ofn.lpstrTitle = _T("Open a plan");
    const INT_PTR result = dialog.DoModal();
    person.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName(), CString(c.path));
  }
  EXPECT_EQ(UiPathDialog::FirstExtension(_T("All (*.*)|*.*||")), CString());
  EXPECT_EQ(UiPathDialog::FirstExtension(_T("PDF|*.pdf||")), CString(_T("pdf")));

  // The folder browser's box takes only a folder: a path that is none stays to be mended.
  const std::string chosen = folder.MakeFolder("out");
  std::thread person([&] {
    kvtest::RunWithDisplay(Display(),
                           {xdotool, "search", "--sync", "--onlyvisible", "--name", "Where to"});
    // The first path does not exist, so Return must leave the box open. The second typing has to
    // replace that text, or the result could not equal the folder.
    kvtest::RunWithDisplay(Display(), {xdotool, "type", "--delay", "10", chosen + "/none"});
    kvtest::RunWithDisplay(Display(), {xdotool, "key", "Return"});
    kvtest::RunWithDisplay(Display(), {xdotool, "type", "--delay", "10", chosen});
    kvtest::RunWithDisplay(Display(), {xdotool, "key", "Return"});
  });
  BROWSEINFOW info{};
  info.hwndOwner = owner.GetSafeHwnd();
  info.lpszTitle = L"Where to";
  PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
  // The join comes before the ASSERT, which leaves the function on failure; destroying a thread
  // that is still joinable would end the program.
  person.join();
  ASSERT_NE(list, nullptr);
  wchar_t path[MAX_PATH] = {};
  EXPECT_TRUE(SHGetPathFromIDListW(list, path));
  CoTaskMemFree(list);
  EXPECT_EQ(CString(path), CString(chosen.c_str()));
}
