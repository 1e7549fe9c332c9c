// The folder and drawing choosers, answered by dialog scripts as a person would answer them.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/WinPath.h"
#include "plugins/cadtools/CadToolsConvert.h"

namespace {

// Each chooser function blocks on its dialog while a script queued beforehand selects paths and
// closes it, and the test then compares the returned value with the selection. A script lives in
// its own block where a second one follows, so the first is gone before the next is made. Dialog
// settings are copied out inside the step for checks after the dialog has closed.
TEST(CadToolsChoosers, FolderBrowserGivesTheChosenFolderOrNothingWhenCancelled) {
  kvtest::TempFolder folder("cadtoolsfolder");
  const CString path(WinWidePath(folder.Path()).c_str());
  CString title;
  {
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          auto& browser = static_cast<UiFolderBrowser&>(d);
          title = browser.UiTitle();
          EXPECT_TRUE(browser.UiSelectFolder(path));
        })
        .End(IDOK);
    EXPECT_EQ(cadtools::BrowseForFolder(), path);
  }
  EXPECT_EQ(title, CString(_T("请选择一个文件夹以存储PDF图片：")));
  UiDialogScript script;
  // A folder is selected before the cancel, so the empty result shows that the selection is
  // dropped.
  script.Then([&](CDialog& d) { static_cast<UiFolderBrowser&>(d).UiSelectFolder(path); })
      .End(IDCANCEL);
  EXPECT_TRUE(cadtools::BrowseForFolder().IsEmpty());
}

TEST(CadToolsChoosers, DrawingChooserFiltersByTheExtensionsAndGivesEveryChosenPathInOrder) {
  kvtest::TempFolder folder("cadtoolsfiles");
  const std::string file = folder.Path() + "/plan.dwg";
  const std::string second = folder.Path() + "/site.kvg";
  std::ofstream(file) << "x";
  std::ofstream(second) << "x";
  CString filter;
  CString title;
  DWORD flags = 0;
  // Starts true so that the check below fails if the step never runs.
  bool hadExtension = true;
  {
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          auto& dialog = static_cast<CFileDialog&>(d);
          filter = dialog.m_ofn.lpstrFilter;
          title = dialog.m_ofn.lpstrTitle;
          flags = dialog.m_ofn.Flags;
          hadExtension = dialog.m_ofn.lpstrDefExt != nullptr && *dialog.m_ofn.lpstrDefExt != 0;
          // Given as site before plan, so a result sorted by name would fail the order checks.
          dialog.UiSelectFiles(
              {CString(WinWidePath(second).c_str()), CString(WinWidePath(file).c_str())});
        })
        .End(IDOK);
    const std::vector<CString> chosen =
        cadtools::ChooseDrawingFiles({_T("dwg"), _T("kvg")}, _T("选择图纸"));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], CString(WinWidePath(second).c_str()));
    EXPECT_EQ(chosen[1], CString(WinWidePath(file).c_str()));
  }
  // Each extension becomes "*.ext;", so the last one keeps its semicolon too.
  EXPECT_EQ(filter, CString(_T("Image Files|*.dwg;*.kvg;|")));
  EXPECT_EQ(title, CString(_T("选择图纸")));
  // Masked, so other flags may be set as well.
  EXPECT_EQ(flags & 0x1204u, 0x1204u);
  EXPECT_FALSE(hadExtension);
  UiDialogScript script;
  script.End(IDCANCEL);
  EXPECT_TRUE(cadtools::ChooseDrawingFiles({_T("dwg")}, _T("t")).empty());
}

}  // namespace
