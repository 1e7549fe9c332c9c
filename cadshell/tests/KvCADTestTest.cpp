// The folder test run: which files a scan queues, the order they are taken in and what is told,
// and a run that asks about changed drawings before it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadshell/KvCADCommands.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/tests/CommandTestSupport.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinPath.h"

namespace {

class TestRun : public ShellCommandTest {
 protected:
  void SetUp() override {
    ShellCommandTest::SetUp();
    runner = KvCADTest::GetInstance();
    for (const char* name : {"run/a/plan.DWG", "run/a/b/site.dwf", "run/a/notes.dxf",
                             "run/a/plan.dwg.bak", "run/top.Dwg"}) {
      folder->MakeFolder(std::string(name).substr(0, std::string(name).rfind('/')));
      folder->Write(name, "0\nEOF\n");
    }
    folder->MakeFolder("empty");
  }
  CString Folder(const std::string& name) const { return Path(name); }
  std::vector<CString> OpenPaths() const {
    std::vector<CString> paths;
    for (CDocument* document : app->UiDocTemplates().front()->UiDocuments())
      paths.push_back(document->GetPathName());
    return paths;
  }
  // Answers the folder dialog with the folder.
  void ChooseFolder(UiDialogScript& script, const CString& chosen, CString* title = nullptr) {
    script
        .Then([=](CDialog& d) {
          auto& browser = static_cast<UiFolderBrowser&>(d);
          if (title != nullptr) *title = browser.UiTitle();
          browser.UiSelectFolder(chosen);
        })
        .End(IDOK);
  }

  KvCADTest* runner = nullptr;
};

TEST_F(TestRun, AScanQueuesDrawingFilesOfAnyCaseBelowTheFolder) {
  const struct {
    const char* folder;
    bool found;
    std::vector<std::string> names;
  } cases[] = {
      {"run", true, {"site.dwf", "plan.DWG", "top.Dwg"}},
      {"empty", false, {}},
      {"missing", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    runner->Clear();
    EXPECT_EQ(runner->ScanFolder(Folder(c.folder)), c.found);
    runner->SetTotal(static_cast<int>(runner->Queued()));
    std::vector<std::string> taken;
    for (CString file = runner->NextFile(); !file.IsEmpty(); file = runner->NextFile()) {
      const std::string path = WinNativePath(file.GetString());
      taken.push_back(path.substr(path.rfind('/') + 1));
    }
    std::sort(taken.begin(), taken.end());
    std::vector<std::string> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(taken, expected);
  }
}

// Files are taken from the back of the queue, each told with the number taken and the total.
TEST_F(TestRun, EachFileTakenIsToldWithItsNumberAndTheTotal) {
  ASSERT_TRUE(runner->ScanFolder(Folder("run")));
  runner->SetTotal(3);
  WinDebugCapture debug;
  const CString first = runner->NextFile();
  const CString second = runner->NextFile();
  ASSERT_FALSE(first.IsEmpty());
  const std::vector<std::string> lines = debug.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(CStringA(first).GetString()) + "(1\\3)");
  EXPECT_EQ(lines[1], std::string(CStringA(second).GetString()) + "(2\\3)");
  runner->NextFile();
  EXPECT_TRUE(runner->NextFile().IsEmpty());
  EXPECT_EQ(debug.Lines().size(), 3u);
}

// The run asks about a changed drawing first: cancel starts nothing and keeps the window; a
// decision closes the windows and opens the first file of the folder with the queue counted.
TEST_F(TestRun, ARunAsksAboutChangedDrawingsBeforeItStarts) {
  const CString mine(folder->Write("mine.dwg", "0\nEOF\n").c_str());
  CDocument* changed = app->OpenDocumentFile(mine.GetString());
  ASSERT_NE(changed, nullptr);
  changed->SetModifiedFlag(TRUE);
  {
    UiDialogScript dialogs;
    CString title;
    ChooseFolder(dialogs, Folder("run"), &title);
    WinMessageBoxScript boxes;
    boxes.Answer(IDCANCEL);
    KvCADCommands::TestOpen();
    Pump();
    EXPECT_EQ(title, CString(L"Selectadirectory"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(OpenPaths(), std::vector<CString>{mine});
    EXPECT_EQ(runner->Queued(), 0u);
  }
  UiDialogScript dialogs;
  ChooseFolder(dialogs, Folder("run"));
  WinMessageBoxScript boxes;
  boxes.Answer(IDNO);
  KvCADCommands::TestOpen();
  Pump();
  EXPECT_EQ(runner->Total(), 3);
  EXPECT_EQ(runner->Queued(), 2u);
  const std::vector<CString> open = OpenPaths();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_NE(open[0], mine);
  EXPECT_TRUE(open[0].Right(4).CompareNoCase(L".dwg") == 0 ||
              open[0].Right(4).CompareNoCase(L".dwf") == 0);
}

}  // namespace
