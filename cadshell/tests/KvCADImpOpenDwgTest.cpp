// The read a drawing view asks for with its file and its own address: only a live view is
// taken, a failed read tells why and closes the window (or, in a test run, only tells the
// debugger output), a PDF file imports the page chosen before, and a cancelled password leaves
// the empty window open without a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/KvCADTest.h"
#include "cadshell/batch/CKvInPdfParamDialog.h"
#include "cadshell/tests/CommandTestSupport.h"
#include "drawcore/commands/CPreviewFileDialog.h"
#include "platform/ui/CComboBox.h"
#include "drawcore/commands/CGetPasswordDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"

namespace {

// A DWG module whose PDF import answers as the test says and records what it was asked.
class ScriptedPdfModule : public IOdbdNew2 {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  Qycore::ErrorStatus readDwgFile(QyDbDatabase*, const wchar_t*, int, bool, const wchar_t*,
                                  Qycore::ReadContent, unsigned char*, int32_t, bool,
                                  const wchar_t*) override {
    return Qycore::eInvalidInput;
  }
  Qycore::ErrorStatus ImportPdf(QyDbDatabase*, const wchar_t* file, int page) override {
    files.emplace_back(file);
    pages.push_back(page);
    return status;
  }
  bool getPdfProperties(const wchar_t*, int& count) override {
    count = pageCount;
    return true;
  }
  Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase*, KvArxLoadDwg*) override {
    return Qycore::eInvalidInput;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, unsigned char**, int32_t*, const void*, const wchar_t*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eInvalidInput;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const wchar_t*, const void*, const wchar_t*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eInvalidInput;
  }
  void Reserved() override {}
  void ReleaseObject(void*) override {}
  bool ExportDWF(QyDbDatabase*, const wchar_t*) override { return false; }
  bool ImportDWF(QyDbDatabase*, const wchar_t*, uint32_t*) override { return false; }
  bool ExportPdf(QyDbDatabase*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                 const wchar_t*, const wchar_t*, double, double, bool, const CStringArray&,
                 const std::vector<std::pair<int, int>>&) override {
    return false;
  }
  bool MTextTransformBy(QyDbMText*, const QyGeMatrix3d&) override { return false; }
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d&) override { return QyGeMatrix3d(); }
  bool getCustomSummaryInfo(const wchar_t*, KvSummaryCells&) override { return false; }
  bool setCustomSummaryInfo(const wchar_t*, const KvSummaryPairs&) override { return false; }

  std::vector<CString> files;
  std::vector<int> pages;
  Qycore::ErrorStatus status = Qycore::eOk;
  int pageCount = 5;
};

// The scripted module in place of whatever module the process has, for as long as it lives.
class ModuleScope {
 public:
  explicit ModuleScope(IOdbdNew2* module) {
    IOdbdNew2::AtuoLoadOdbd();
    m_previous = IOdbdNew2::Get();
    IOdbdNew2::Init(module);
  }
  ~ModuleScope() { IOdbdNew2::Init(m_previous); }
  ModuleScope(const ModuleScope&) = delete;
  ModuleScope& operator=(const ModuleScope&) = delete;

 private:
  IOdbdNew2* m_previous = nullptr;
};

// A dock-bar panel that a drawing window showed before the new one was made.
class RememberedPanel : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(RememberedPanel)

 public:
  static constexpr UINT kTemplateId = 9361;
  RememberedPanel() : KvDockbarBaseDialog(kTemplateId, nullptr) {}
  bool createPanel(CWnd* parent) override { return Create(kTemplateId, parent) != FALSE; }
};
IMPLEMENT_DYNCREATE(RememberedPanel, KvDockbarBaseDialog)

class ViewRead : public ShellCommandTest {
 protected:
  void SetUp() override {
    ShellCommandTest::SetUp();
    view = NewView();
    ASSERT_NE(view, nullptr);
    control = ControlOf(view);
    ASSERT_NE(control, nullptr);
  }
  size_t Windows() const { return frame.UiMDIChildren().size(); }
  int Entities() {
    KvDraw::SetCurOcxHandle(control);
    KplDbgSelSet all;
    all.allSelect(nullptr);
    return all.length();
  }
  // Sends the read as the view does.
  void Read(const CString& file, const void* asking) {
    Run(control, L"Qy_ImpOpenDwg", ReadArguments(file, asking));
  }

  CKvCADView* view = nullptr;
  COcxDlg* control = nullptr;
};

// Lists of any other shape, and numbers that are not a live drawing view (the frame, a view
// that has closed, 0), read nothing and show nothing; a closed view is never touched.
TEST_F(ViewRead, OnlyAListNamingALiveViewIsRead) {
  const CString missing = Path("gone.dwg");
  CKvCADView* closed = NewView();
  ASSERT_NE(closed, nullptr);
  static_cast<CView*>(closed)->GetDocument()->OnCloseDocument();
  Pump();
  ASSERT_EQ(Windows(), 1u);
  const std::string file = CStringA(missing).GetString();
  const struct {
    const char* name;
    resbuf* list;
  } cases[] = {
      {"no list", nullptr},
      {"the file alone", Kv::qyutBuildList(5005, missing.GetString(), 0)},
      {"a long instead of the view", Kv::qyutBuildList(5005, missing.GetString(), 5010, 7, 0)},
      {"the view first",
       Kv::qyutBuildList(-8000, reinterpret_cast<intptr_t>(view), 5005, missing.GetString(), 0)},
      {"the main frame", ReadArguments(missing, &frame)},
      {"a closed view", ReadArguments(missing, closed)},
      {"no address", ReadArguments(missing, nullptr)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WinMessageBoxScript boxes;
    Run(control, L"Qy_ImpOpenDwg", c.list);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Windows(), 1u);
  }
}

// A failed read closes its window after its box, and the window may be gone by then (closed
// while the box was up): only a live view's window is asked to close, and only once the running
// command is over; a view that is gone, and no view, are not touched.
TEST_F(ViewRead, OnlyALiveViewsWindowIsAskedToClose) {
  CKvCADView* gone = NewView();
  ASSERT_NE(gone, nullptr);
  static_cast<CView*>(gone)->GetDocument()->OnCloseDocument();
  Pump();
  ASSERT_EQ(Windows(), 1u);
  KvCADCommandPeers::CloseViewFrame(gone);
  KvCADCommandPeers::CloseViewFrame(nullptr);
  Pump();
  EXPECT_EQ(Windows(), 1u);
  KvCADCommandPeers::CloseViewFrame(view);
  EXPECT_EQ(Windows(), 1u);
  Pump();
  EXPECT_EQ(Windows(), 0u);
}

// A failed read shows the reason and closes its window; during a test run the reason goes to
// the debugger output and the window stays for the run's next step.
TEST_F(ViewRead, AFailedReadToldAndClosedOrOnlyLoggedInATestRun) {
  const CString missing = Path("gone.dwg");
  {
    KvCADTest::GetInstance()->testRunning = true;
    WinMessageBoxScript boxes;
    WinDebugCapture debug;
    Read(missing, view);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Windows(), 1u);
    EXPECT_TRUE(debug.Contains("gone.dwg")) << debug.Text();
    KvCADTest::GetInstance()->testRunning = false;
  }
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  Read(missing, view);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_FALSE(boxes.Shown()[0].text.empty());
  EXPECT_EQ(boxes.Shown()[0].type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Windows(), 0u);
}

TEST_F(ViewRead, ADrawingIsReadIntoTheViewsControl) {
  const std::string missing = MissingForDrawings();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const CString plan = Drawing("plan.dxf",
                               "msp.add_line((0, 0), (100, 0))\n"
                               "msp.add_circle((50, 50), 20)\n");
  ASSERT_FALSE(plan.IsEmpty());
  WinMessageBoxScript boxes;
  Read(plan, view);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(Windows(), 1u);
  EXPECT_EQ(Entities(), 2);
}

// A name ending in ".PDF" in any case imports the page chosen before, which is then forgotten:
// the next import asks for page 0. A failed import tells so and closes the window.
TEST_F(ViewRead, APdfImportsThePageChosenBefore) {
  ScriptedPdfModule module;
  ModuleScope scope(&module);
  const CString pdf(folder->Write("scan.PDF", "%PDF-1.4\n%%EOF\n").c_str());
  app->pendingPdfPage = 3;
  {
    WinMessageBoxScript boxes;
    Read(pdf, view);
    EXPECT_TRUE(boxes.Shown().empty());
  }
  EXPECT_EQ(app->pendingPdfPage, 0);
  Read(pdf, view);
  ASSERT_EQ(module.pages, (std::vector<int>{3, 0}));
  EXPECT_EQ(module.files[0].Right(8), CString(L"scan.PDF"));
  EXPECT_EQ(Windows(), 1u);

  module.status = Qycore::eInvalidInput;
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  Read(pdf, view);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("scan.PDF"), std::string::npos);
  EXPECT_EQ(Windows(), 0u);
}

// After a read the window shows the dock-bar panel the application remembered; a failed read
// shows none.
TEST_F(ViewRead, AReadWindowShowsTheRememberedDockbarPanel) {
  UiRegisterDialogTemplate(nullptr, RememberedPanel::kTemplateId, CString(), WS_CHILD);
  CRuntimeClass* panel = RUNTIME_CLASS(RememberedPanel);
  app->dockbarDialogClass = panel;
  ScriptedPdfModule module;
  ModuleScope scope(&module);
  const CString pdf(folder->Write("scan.pdf", "%PDF-1.4\n%%EOF\n").c_str());
  // A failed read in a test run keeps its window, so the same window is read twice.
  KvCADTest::GetInstance()->testRunning = true;
  Read(Path("gone.dwg"), view);
  KvCADTest::GetInstance()->testRunning = false;
  ASSERT_EQ(Windows(), 1u);
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(panel, control), 0);
  Read(pdf, view);
  EXPECT_EQ(KvDraw::IsShowDockbarDialog(panel, control), 1);
  app->dockbarDialogClass = nullptr;
}

// The own format's module as a test stands it in: every file carries a password, and a read
// records the password it was given.
class PasswordModule : public IKvFile {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  Qycore::ErrorStatus readFile(QyDbDatabase*, const wchar_t*, const wchar_t* password,
                               unsigned char*, int32_t) override {
    passwords.emplace_back(password != nullptr ? password : L"(none)");
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const wchar_t*, const wchar_t*, int, unsigned char**,
                             int32_t*, bool) override {
    return Qycore::eOk;
  }
  void Reserved() override {}
  bool IsHavePassword(const wchar_t*) override { return true; }
  std::vector<CString> passwords;
};

// A file with a password asks for it: cancelling reads nothing, shows no message and leaves the
// empty window open; the password typed is the one the read is given.
TEST_F(ViewRead, APasswordIsAskedAndACancelLeavesTheEmptyWindowOpen) {
  PasswordModule module;
  IKvFile::AtuoLoad();
  IKvFile* const previous = IKvFile::Get();
  IKvFile::Init(&module);
  const CString locked(folder->Write("locked.kvg", "enciphered").c_str());
  WinMessageBoxScript boxes;
  UiDialogScript dialogs;
  dialogs.End(IDCANCEL);
  Read(locked, view);
  EXPECT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_TRUE(module.passwords.empty());
  EXPECT_EQ(Windows(), 1u);
  dialogs.Then([](CDialog& d) {
    d.GetDlgItem(IDC_GETPASSWORD_EDIT)->SetWindowText(_T("pa55"));
    static_cast<CGetPasswordDialog&>(d).OnOK();
  });
  Read(locked, view);
  IKvFile::Init(previous);
  EXPECT_EQ(module.passwords, std::vector<CString>{CString(L"pa55")});
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(Windows(), 1u);
}

// The import command asks for the file, then for its page: the chosen page and the file wait
// for the new drawing window it makes. A file without pages is refused with the import's
// failure text and makes no window; a cancelled file dialog does nothing.
TEST_F(ViewRead, TheImportCommandOpensTheChosenPageInANewWindow) {
  ScriptedPdfModule module;
  ModuleScope scope(&module);
  const CString pdf(folder->Write("scan.pdf", "%PDF-1.4\n%%EOF\n").c_str());
  const struct {
    const char* name;
    int pages;
    int fileButton;
    bool refused;
    size_t windows;
  } cases[] = {
      {"the third of five pages", 5, IDOK, false, 2},
      {"a file without pages", 0, IDOK, true, 1},
      {"the file dialog cancelled", 5, IDCANCEL, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    module.pageCount = c.pages;
    app->pendingPdfPage = 0;
    app->pendingOpenFile.Empty();
    WinMessageBoxScript boxes;
    if (c.refused) boxes.Answer(IDOK);
    UiDialogScript dialogs;
    dialogs.Then([&](CDialog& d) {
      auto& files = static_cast<CPreviewFileDialog&>(d);
      files.UiSelectFile(pdf);
      files.EndDialog(c.fileButton);
    });
    dialogs.Then([](CDialog& d) {
      auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(CKvInPdfParamDialog::kPageList));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->GetCount(), 5);
      list->SetCurSel(2);
      d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    app->OnCmdMsg(318, nullptr);
    Pump();
    EXPECT_EQ(boxes.Shown().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(boxes.Shown()[0].text, "导入Pdf失败");
    }
    EXPECT_EQ(Windows(), c.windows);
    if (c.windows == 2) {
      EXPECT_EQ(app->pendingPdfPage, 3);
      EXPECT_EQ(app->pendingOpenFile, pdf);
      frame.UiMDIChildren().back()->SendMessage(WM_CLOSE, 0, 0);
      Pump();
    }
  }
}

}  // namespace
