// What the open commands hand the control's reads: the read-only and partial-load switches, the
// read content and the password each command passes, the folder remembered and the window named
// for a path of a drive's root, and the failure text when the read leaves no reason. The reads
// are a recording service; the host window stands for the control window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "drawcore/commands/CGetWebFileDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawOpenCommands.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

struct Call {
  std::string road, path;
  bool readOnly;
  int content;
  std::string password;  // "(null)" for none
  bool partialLoad;
  bool operator==(const Call&) const = default;
};

void PrintTo(const Call& c, std::ostream* out) {
  *out << c.road << " " << c.path << " " << c.readOnly << " " << std::hex << c.content << " "
       << c.password << " " << c.partialLoad;
}

std::string Password(const wchar_t* password) {
  return password != nullptr ? Utf8(password) : "(null)";
}

class RecordingReads : public KvDrawingReads {
 public:
  int ReadDwg(KvDocArx*, const CString& path, bool readOnly, int content, const wchar_t* password,
              bool partialLoad) override {
    calls.push_back({"read", Utf8(path), readOnly, content, Password(password), partialLoad});
    return answer;
  }
  int OpenWebDwg(KvDocArx*, const CString& address, int content, const wchar_t* password,
                 bool partialLoad) override {
    calls.push_back({"web", Utf8(address), false, content, Password(password), partialLoad});
    return answer;
  }
  std::vector<Call> calls;
  int answer = 1;
};

class OpenReads : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    previous = KvDrawData::Get();
  }
  void TearDown() override {
    KvDrawData::Get().onlyReadOpen = previous.onlyReadOpen;
    KvDrawData::Get().partialLoad = previous.partialLoad;
    KvDrawData::Get().sampleUrl = previous.sampleUrl;
    CommandsTest::TearDown();
  }
  // The file dialog, or the address dialog of the web command, answered with the path.
  void Answer(const wchar_t* command, const CString& path) {
    if (CString(command) == _T("_OpenWebDwg")) {
      script.Then([path](CDialog& d) {
        d.GetDlgItem(IDC_WEBFILE_ADDRESS)->SetWindowText(path);
        static_cast<CGetWebFileDialog&>(d).OnOK();
      });
      return;
    }
    script.Then([path](CDialog& d) {
      static_cast<CFileDialog&>(d).UiSelectFile(path);
      d.EndDialog(IDOK);
    });
  }

  struct Saved {
    bool onlyReadOpen = false;
    bool partialLoad = false;
    CString sampleUrl;
    Saved& operator=(const KvDrawData& data) {
      onlyReadOpen = data.onlyReadOpen;
      partialLoad = data.partialLoad;
      sampleUrl = data.sampleUrl;
      return *this;
    }
  } previous;
  CWinApp app;  // the host's profile, where the folders are remembered
  RecordingReads reads;
  KvScopedService<KvDrawingReads> installed{&reads};
  UiDialogScript script;
};

TEST_F(OpenReads, EachCommandHandsTheReadItsSwitchesContentAndPassword) {
  const int all = static_cast<int>(Qycore::kReadAll);
  struct Case {
    const wchar_t* command;
    bool onlyReadOpen, partialLoad;
    Call expected;
  };
  const Case cases[] = {
      {L"OpenDwg", true, true, {"read", "C:\\plan.dwg", true, all, "(null)", true}},
      {L"OpenDwg", false, false, {"read", "C:\\plan.dwg", false, all, "(null)", false}},
      // The own format's command never loads partially and passes an empty password for a
      // file without one.
      {L"Kv_OpenKvg", true, true, {"read", "C:\\plan.dwg", true, all, "", false}},
      {L"_OpenWebDwg",
       true,
       true,
       {"web", "https://example.com/a.dwg", false, all, "(null)", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.command));
    KvDrawData::Get().onlyReadOpen = c.onlyReadOpen;
    KvDrawData::Get().partialLoad = c.partialLoad;
    reads.calls.clear();
    Answer(c.command, CString(c.expected.path.c_str()));
    Type(c.command);
    EXPECT_EQ(reads.calls, std::vector<Call>{c.expected});
  }
}

// A file in a drive's root: the root with its backslash is remembered and the window shows the
// name after it.
TEST_F(OpenReads, AFileInADrivesRootRemembersTheRootWithItsBackslash) {
  host.SetWindowText(_T("before"));
  Answer(L"OpenDwg", _T("C:\\plan.dwg"));
  Type(L"OpenDwg");
  EXPECT_EQ(WinGetProfileString(L"KvDraw", L"OpenDir", L""), L"C:\\");
  EXPECT_EQ(Utf8(host.GetWindowText()), "plan.dwg");
  // A name without any folder changes neither.
  host.SetWindowText(_T("before"));
  Answer(L"Kv_OpenKvg", _T("plan.kvg"));
  Type(L"Kv_OpenKvg");
  EXPECT_EQ(WinGetProfileString(L"KvDraw", L"OpenDirKvg", L"none"), L"none");
  EXPECT_EQ(Utf8(host.GetWindowText()), "before");
}

// A read that fails without a reason is said with the path; without a control to read into
// (none installed) nothing is read and one debug line tells why.
TEST_F(OpenReads, AFailureWithoutAReasonIsSaidWithThePath) {
  reads.answer = 0;
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK).Answer(IDOK);
  Answer(L"OpenDwg", _T("/data/plan.dwg"));
  Type(L"OpenDwg");
  KvScopedService<KvDrawingReads> none(nullptr);
  WinDebugCapture debug;
  Answer(L"Kv_OpenKvg", _T("/data/plan.kvg"));
  Type(L"Kv_OpenKvg");
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "打开文件/data/plan.dwg失败");
  EXPECT_EQ(boxes.Shown()[1].text, "打开文件/data/plan.kvg失败");
  EXPECT_TRUE(debug.Contains("no control reads drawings")) << debug.Text();
}

}  // namespace
