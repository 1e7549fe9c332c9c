// The open dialog with a template: the notices its object hears as the script selects files
// and changes folders, and the path OK gives.
#include "platform/ui/CFileDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CStatic.h"

namespace {

// SetUp registers the template under this id and Listening names it in its constructor, so both
// must use the same value.
constexpr UINT kChild = 4900;
constexpr UINT kFrame = 20;

class Listening : public CFileDialog {
 public:
  // The flag and the template name belong together, and both have to be set before DoModal.
  Listening() : CFileDialog(TRUE, _T("dwg"), nullptr, OFN_FILEMUSTEXIST, _T("All|*.*||")) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kChild);
  }
  // Holds the state at the moment of the notice: the path then selected, and whether the
  // template's control could already be found.
  struct Heard {
    UINT code;
    CString path;
    HWND from;
    bool frameThere;
  };
  std::vector<Heard> heard;

 protected:
  // Stores what GetPathName gives during the notice, so the test can see the selection change over
  // time. TRUE with a result of 0 marks the notice as handled.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* notice = reinterpret_cast<const OFNOTIFY*>(lParam);
    heard.push_back(
        {notice->hdr.code, GetPathName(), notice->hdr.hwndFrom, GetDlgItem(kFrame) != nullptr});
    *result = 0;
    return TRUE;
  }
};

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    UiDialogTemplate t;
    t.id = kChild;
    // The template is a child because it is placed inside the file dialog's own window.
    t.style = WS_CHILD;
    t.cx = 100;
    t.cy = 80;
    t.items = {{_T("STATIC"), kFrame, _T(""), SS_BLACKFRAME, 4, 4, 80, 60}};
    UiRegisterDialogTemplate(nullptr, t);
  }
  void TearDown() override { UiResetDialogTemplates(); }
};

TEST_F(FileDialog, NoticesFollowTheScriptAndOkGivesTheLastSelection) {
  UiDialogScript script;
  CWnd* outer = nullptr;
  CWnd* parentOfTemplate = nullptr;
  script
      .Then([&](CDialog& d) {
        // The script hands over a CDialog, and the cast is valid because the one dialog run here
        // is a file dialog.
        auto& f = static_cast<CFileDialog&>(d);
        outer = f.UiDialogWindow();
        // The CFileDialog object stands for the template's window, so its parent is the outer
        // dialog window.
        parentOfTemplate = f.GetParent();
        f.UiSelectFile(_T("/data/a.dwg"));
        f.UiChangeFolder(_T("/data/sub"));
        // The extension differs from the default "dwg", which shows that a name with an extension
        // of its own keeps it.
        f.UiSelectFile(_T("/data/sub/b.kvg"));
      })
      .End(IDOK);
  Listening dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), CString(_T("/data/sub/b.kvg")));
  EXPECT_EQ(dialog.GetFileName(), CString(_T("b.kvg")));
  EXPECT_EQ(dialog.GetFileExt(), CString(_T("kvg")));
  EXPECT_EQ(parentOfTemplate, outer);
  struct Expect {
    UINT code;
    const TCHAR* path;
  };
  // CDN_INITDONE comes before the script's first step. Changing the folder drops the selection, so
  // that notice has an empty path, and OK adds no fifth entry.
  const Expect expected[] = {{CDN_INITDONE, _T("")},
                             {CDN_SELCHANGE, _T("/data/a.dwg")},
                             {CDN_FOLDERCHANGE, _T("")},
                             {CDN_SELCHANGE, _T("/data/sub/b.kvg")}};
  ASSERT_EQ(dialog.heard.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialog.heard[i].code, expected[i].code);
    EXPECT_EQ(dialog.heard[i].path, CString(expected[i].path));
    EXPECT_TRUE(dialog.heard[i].frameThere);
    EXPECT_NE(dialog.heard[i].from, nullptr);
  }
  EXPECT_EQ(script.Dialogs().front().templateId, kChild);
  EXPECT_EQ(script.Unexpected(), 0u);
}

TEST_F(FileDialog, CancelOkWithoutAFileAndAMissingTemplate) {
  struct Case {
    bool select;
    int end;
    INT_PTR result;
  };
  // Cancel wins over a selected file, and OK with nothing selected also ends as IDCANCEL.
  const Case cases[] = {{true, IDCANCEL, IDCANCEL}, {false, IDOK, IDCANCEL}};
  for (const Case& c : cases) {
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          if (c.select) static_cast<CFileDialog&>(d).UiSelectFile(_T("/x/y.dwg"));
        })
        .End(c.end);
    Listening dialog;
    EXPECT_EQ(dialog.DoModal(), c.result);
  }
  // Removes what SetUp registered, so the dialog names a template that cannot be found. DoModal
  // then gives -1 and the script sees no dialog.
  UiResetDialogTemplates();
  UiDialogScript script;
  Listening missing;
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(script.Dialogs().empty());
  // Without a script nobody answers: cancelled.
}

// Uses no fixture, so no template is registered and the dialog does not ask for one.
TEST(FileDialogPlain, WithoutATemplateTheObjectIsAnEmptyChild) {
  UiDialogScript script;
  // Starts at -1 so that a count of 0 proves the step ran.
  int children = -1;
  script
      .Then([&](CDialog& d) {
        children = static_cast<int>(d.UiChildren().size());
        static_cast<CFileDialog&>(d).UiSelectFile(_T("/a/b.dxf"));
      })
      .End(IDOK);
  CFileDialog dialog(FALSE, _T("dxf"));
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(children, 0);
  EXPECT_FALSE(dialog.IsOpenDialog());
  EXPECT_EQ(dialog.GetPathName(), CString(_T("/a/b.dxf")));
}

}  // namespace

namespace {

// Several files chosen at once come back in the dialog's order only when the caller allows it.
TEST(FileDialogMultiple, EveryChosenPathWithMultipleSelectionElseTheLastOne) {
  // The same two files are chosen in both cases. With the flag both come back as b, a, in the
  // order chosen and not sorted; without it just a, the last one, remains.
  const struct {
    DWORD flags;
    std::vector<CString> expected;
  } cases[] = {{OFN_ALLOWMULTISELECT, {_T("/d/b.dwg"), _T("/d/a.dwg")}}, {0, {_T("/d/a.dwg")}}};
  for (const auto& c : cases) {
    UiDialogScript script;
    script
        .Then([](CDialog& d) {
          static_cast<CFileDialog&>(d).UiSelectFiles({_T("/d/b.dwg"), _T("/d/a.dwg")});
        })
        .End(IDOK);
    CFileDialog dialog(TRUE, nullptr, nullptr, c.flags, _T("All|*.*||"));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathNames(), c.expected) << c.flags;
    // GetPathName gives the first entry of the list, so it is b.dwg with multiple selection and
    // a.dwg without.
    EXPECT_EQ(dialog.GetPathName(), c.expected.front());
    EXPECT_EQ(dialog.GetFolderPath(), CString(_T("/d")));
  }
  // A dialog that has not been run has no paths, even with multiple selection allowed.
  CFileDialog none(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, _T("All|*.*||"));
  EXPECT_TRUE(none.GetPathNames().empty());
}

}  // namespace
