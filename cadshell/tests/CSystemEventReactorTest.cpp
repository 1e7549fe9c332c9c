// The program's answers to the drawing system: whether a drawing with TArch objects goes to the
// online conversion (asked with the remember box, or answered from the profile), the addresses
// handed over once, and the usage statistics told of opened files and running commands.
#include <gtest/gtest.h>

#include "cadapi/editor/QyApDocument.h"
#include "cadshell/CAskWhetherToConvertTzDialog.h"
#include "cadshell/CSystemEventReactor.h"
#include "cadshell/KvCommandEditorReactor.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/tests/ShellTestSupport.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/win/Profile.h"

namespace {

// The section of the two remembered values; the server addresses lie in the configuration's own
// section.
constexpr const wchar_t* kSection = L"KvCloud";

// The addresses belong to the whole process, so they are cleared before and after each test;
// otherwise one test's yes would show in the next.
class ConvertQuestion : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Kv::SetProcessTzServer(CString());
    Kv::SetDownloadTzServer(CString());
  }
  void TearDown() override {
    Kv::SetProcessTzServer(CString());
    Kv::SetDownloadTzServer(CString());
    ShellTest::TearDown();
  }
  static void Configure(const wchar_t* server, const wchar_t* download) {
    // The configuration object is dropped, so that the next use makes a new one from the values
    // written here.
    KvCADSeverConfig::DeleteInstance();
    WinWriteProfileString(KvCADSeverConfig::kSection, L"KvTzFileServerAddress", server);
    WinWriteProfileString(KvCADSeverConfig::kSection, L"KvTzFileDownloadServerAddress", download);
  }
  // The default -1 tells a missing entry from a stored 0, as the remembered values are 0 or 1.
  static int Value(const wchar_t* name) { return WinGetProfileInt(kSection, name, -1); }
  static void Remove(const wchar_t* name) {
    // A null value removes the entry itself instead of storing an empty one.
    WritePrivateProfileStringW(kSection, name, nullptr, Wide(WinProfilePath()).GetString());
  }
};

TEST_F(ConvertQuestion, TheAnswerComesFromTheDialogOrTheProfile) {
  // kNoDialog means that no question may appear; kClosed ends the dialog with neither yes nor no.
  enum Step { kNoDialog, kYes, kNo, kClosed };
  struct Case {
    const char* name;
    const wchar_t* server;
    int ask, convert;  // profile before; -1: not there
    Step step;
    int tick;  // the remember box as the user leaves it
    bool answer;
    int askAfter, convertAfter;
  };
  // Only a ticked yes stops the asking: it leaves ask 0 and convert 1, and the row "remembered
  // yes" starts from just that. A no stores convert 0 but leaves ask at 1 even when ticked.
  // Closing answers no and still keeps a stored convert of 1.
  const Case cases[] = {
      {"no conversion server", L"", 1, -1, kNoDialog, 0, false, 1, -1},
      {"yes, remembered", L"http://tz", -1, -1, kYes, 1, true, 0, 1},
      {"yes, asked again", L"http://tz", 1, 0, kYes, 0, true, 1, 1},
      {"no, asked again", L"http://tz", 1, 1, kNo, 0, false, 1, 0},
      {"no keeps asking even ticked", L"http://tz", 1, 1, kNo, 1, false, 1, 0},
      {"closed otherwise writes nothing", L"http://tz", 1, 1, kClosed, 1, false, 1, 1},
      {"remembered yes", L"http://tz", 0, 1, kNoDialog, 0, true, 0, 1},
      {"remembered no", L"http://tz", 0, 0, kNoDialog, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(c.server, L"http://tz-down");
    // Both entries go first, since -1 in a row means absent and the row before may have written
    // them.
    Remove(L"IsConvertTz_PopMessaBol");
    Remove(L"IsConvertTz");
    if (c.ask >= 0) WinWriteProfileInt(kSection, L"IsConvertTz_PopMessaBol", c.ask);
    if (c.convert >= 0) WinWriteProfileInt(kSection, L"IsConvertTz", c.convert);
    UiDialogScript script;
    bool boxWasTicked = false;
    CString caption;
    if (c.step != kNoDialog) {
      // Queued before the question is asked, because the call returns only after the dialog has
      // closed.
      script.Then([&](CDialog& dialog) {
        caption = dialog.GetWindowText();
        auto* box =
            dynamic_cast<CButton*>(dialog.GetDlgItem(CAskWhetherToConvertTzDialog::kRememberBox));
        ASSERT_NE(box, nullptr);
        // Read before the row's own value is set, as it is the dialog's starting state that is
        // checked.
        boxWasTicked = box->GetCheck() == BST_CHECKED;
        box->SetCheck(c.tick);
        if (c.step == kClosed) {
          // A result other than IDOK and IDCANCEL, which stands for closing the window.
          dialog.EndDialog(-1);
        } else {
          dialog.SendMessage(WM_COMMAND, c.step == kYes ? IDOK : IDCANCEL, 0);
        }
      });
    }
    // The hand-over happens once in a process; without this, only the first yes in the table would
    // set the addresses.
    CSystemEventReactor::ForgetAddressesHandedOver();
    EXPECT_EQ(reactor->askWhetherToConvertTz(), c.answer);
    EXPECT_EQ(script.Pending(), 0u);
    // Together with the empty queue above, this shows that the dialog came exactly once or not at
    // all.
    EXPECT_EQ(script.Dialogs().size(), c.step == kNoDialog ? 0u : 1u);
    if (c.step != kNoDialog) {
      EXPECT_TRUE(boxWasTicked) << "the box starts ticked";
      EXPECT_NE(Utf8(caption).find("是否在线打开天正图纸"), std::string::npos) << Utf8(caption);
    }
    EXPECT_EQ(Value(L"IsConvertTz_PopMessaBol"), c.askAfter);
    EXPECT_EQ(Value(L"IsConvertTz"), c.convertAfter);
    EXPECT_EQ(Utf8(Kv::GetProcessTzServer()), c.answer ? "http://tz" : "");
    // Cleared for the next row, where a no must find the address empty.
    Kv::SetProcessTzServer(CString());
    Kv::SetDownloadTzServer(CString());
  }
}

// Without a conversion server nothing is asked: the log says why the answer is no.
TEST_F(ConvertQuestion, NoConversionServerIsLogged) {
  // A download address alone is not enough; the empty conversion address decides.
  Configure(L"", L"http://tz-down");
  KvDraw::SetLogPathNew(Wide(folder->File("logs")), L"shell.log");
  KvDraw::InitLogNew();
  KvDraw::EnableLogNew(true);
  UiDialogScript script;
  EXPECT_FALSE(reactor->askWhetherToConvertTz());
  // Logging is process-wide, so it is switched off and its path cleared before the file is read;
  // later tests then do not write into this folder.
  KvDraw::EnableLogNew(false);
  KvDraw::SetLogPathNew(CString(), CString());
  EXPECT_TRUE(script.Dialogs().empty());
  EXPECT_NE(kvtest::ReadFile(folder->File("logs/shell.log"))
                .find("askWhetherToConvertTz TzServerAddress IsEmpty"),
            std::string::npos);
}

// The addresses reach the drawing control at the first yes of the process only.
TEST_F(ConvertQuestion, TheAddressesAreHandedOverAtTheFirstYesOnly) {
  // With asking off, each answer below comes from the stored convert value and no dialog is
  // needed.
  WinWriteProfileInt(kSection, L"IsConvertTz_PopMessaBol", 0);
  WinWriteProfileInt(kSection, L"IsConvertTz", 0);
  Configure(L"http://first", L"http://first-down");
  EXPECT_FALSE(reactor->askWhetherToConvertTz());
  EXPECT_TRUE(Kv::GetProcessTzServer().IsEmpty()) << "a no hands nothing over";
  WinWriteProfileInt(kSection, L"IsConvertTz", 1);
  EXPECT_TRUE(reactor->askWhetherToConvertTz());
  EXPECT_EQ(Utf8(Kv::GetProcessTzServer()), "http://first");
  EXPECT_EQ(Utf8(Kv::GetDownloadTzServer()), "http://first-down");
  // The new addresses are configured and the answer is yes again, yet the control keeps the first
  // pair.
  Configure(L"http://second", L"http://second-down");
  EXPECT_TRUE(reactor->askWhetherToConvertTz());
  EXPECT_EQ(Utf8(Kv::GetProcessTzServer()), "http://first");
  EXPECT_EQ(Utf8(Kv::GetDownloadTzServer()), "http://first-down");
}

using ControlCreated = ShellTest;

// A control made anywhere but in a drawing view takes nothing: the pending file and the start
// command stay for the next drawing view.
TEST_F(ControlCreated, AControlOutsideADrawingViewLeavesThePendingWorkAlone) {
  // Set before the control is made, so that it would have something to take.
  app->pendingOpenFile = L"/nowhere/plan.dxf";
  app->startCommand = L"Kv_Nothing";
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, L"KvHost", nullptr, WS_VISIBLE, RECT{0, 0, 600, 400},
                            static_cast<CWnd*>(nullptr), 0));
  const RECT area{0, 0, 600, 400};
  auto* control = static_cast<COcxDlg*>(KvDraw::DoInner2(&area, &host, L""));
  ASSERT_NE(control, nullptr);
  // Taking the work could be delayed, so messages are pumped for a while; a check straight after
  // the creation might pass too early.
  Pump(800);
  EXPECT_EQ(Utf8(app->pendingOpenFile), "/nowhere/plan.dxf");
  EXPECT_EQ(Utf8(app->startCommand), "Kv_Nothing");
  // The control is freed while its host window still exists.
  KvDraw::FreeKvDrawMem(control);
  host.DestroyWindow();
  app->pendingOpenFile.Empty();
  app->startCommand.Empty();
}

class UsageEvents : public ShellTest {
 protected:
  // Recording is switched on before any event, as the test expects its events in the statistics.
  void SetUp() override {
    ShellTest::SetUp();
    KvCADUsersData::GetInstance()->SetRecording(true);
  }
  static std::string Json() {
    // MakeJson puts the text together from what is recorded so far, and GetJson hands it out; the
    // order matters.
    KvCADUsersData::GetInstance()->MakeJson();
    return KvCADUsersData::GetInstance()->GetJson();
  }
};

// An opened drawing goes into the statistics by its file; a document without a file does not.
TEST_F(UsageEvents, OpenedFilesAndRunningCommandsAreRecorded) {
  // Only the file name is real. The other members answer null or an empty id, so the reactor has
  // to manage with the name alone.
  class Document : public QyApDocument {
   public:
    explicit Document(const wchar_t* name) : m_name(name) {}
    KvDocArx* Doc() override { return nullptr; }
    QyDbDatabase* database() override { return nullptr; }
    QyEdInputPointManager* inputPointManager() override { return nullptr; }
    const TCHAR* fileName() override { return m_name; }
    QyDbObjectId getAcitveViewportId() override { return QyDbObjectId(); }

   private:
    // Points into the caller's string without a copy, which is why the wide name below is a
    // variable that outlives the document.
    const wchar_t* m_name;
  };
  const std::string plan = folder->Write("plan-recorded.dxf", std::string(2048, 'x'));
  const CString wide = Wide(plan);
  Document opened(wide.GetString());
  Document none(L"");
  reactor->OpenFileComplete(&opened);
  // An empty name and a null document are both allowed and must pass without a crash.
  reactor->OpenFileComplete(&none);
  reactor->OpenFileComplete(nullptr);
  KvCommandEditorReactor editor;
  // Start and end carry the same name, as for one complete run of a command.
  editor.commandWillStart(L"KvFeatureOne");
  editor.commandEnded(L"KvFeatureOne");
  const std::string json = Json();
  EXPECT_NE(json.find("plan-recorded.dxf"), std::string::npos) << json;
  EXPECT_NE(json.find("KvFeatureOne"), std::string::npos) << json;
}

}  // namespace
