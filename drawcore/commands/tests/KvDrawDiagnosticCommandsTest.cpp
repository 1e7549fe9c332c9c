// The support commands typed on the active document's command line: the dump and log files of
// the temporary folder copied into the folder chosen in the folder browser, what is shown when
// there is none or the browser is cancelled, the build and path lines, and the exception
// handler's test entry. The temporary folder is a scratch folder of the case's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "drawcore/commands/CKvDrawCommandManager.h"
#include "drawcore/commands/KvDrawDiagnosticCommands.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"

namespace {

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }
CString Wide(const std::string& text) { return CString(WinMultiByteToWide(text, CP_UTF8).c_str()); }

class DiagnosticCommands : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    const char* before = std::getenv("TMPDIR");
    hadTmpDir = before != nullptr;
    if (hadTmpDir) previousTmpDir = before;
    setenv("TMPDIR", folder->MakeFolder("system-temp").c_str(), 1);
    temp = Utf8(KvDrawDiagnosticCommands::TempFolder());
    ASSERT_FALSE(temp.empty());
    while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
    target = folder->MakeFolder("sent");
  }
  void TearDown() override {
    if (hadTmpDir)
      setenv("TMPDIR", previousTmpDir.c_str(), 1);
    else
      unsetenv("TMPDIR");
    CommandsTest::TearDown();
  }
  std::string TempFile(const std::string& name, const std::string& bytes) {
    kvtest::WriteFile(temp + "/" + name, bytes);
    return temp + "/" + name;
  }
  // The browser's answer: the folder chosen, or Cancel for an empty one; the titles it showed.
  void AnswerBrowser(const std::string& chosen) {
    script.Then([this, chosen](CDialog& d) {
      auto& browser = static_cast<UiFolderBrowser&>(d);
      titles.push_back(Utf8(browser.UiTitle()));
      if (chosen.empty()) {
        d.EndDialog(IDCANCEL);
        return;
      }
      EXPECT_TRUE(browser.UiSelectFolder(Wide(chosen)));
      d.EndDialog(IDOK);
    });
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
    return texts;
  }

  std::string temp;
  std::string target;
  UiDialogScript script;
  WinMessageBoxScript boxes;
  std::vector<std::string> titles;
  bool hadTmpDir = false;
  std::string previousTmpDir;
};

TEST_F(DiagnosticCommands, TheTableRunsTheSupportCommands) {
  const std::vector<std::pair<const wchar_t*, void (*)()>> expected = {
      {L"Kv_About", &KvDrawDiagnosticCommands::About},
      {L"KvBug", &KvDrawDiagnosticCommands::CopyDumpFiles},
      {L"KvLog", &KvDrawDiagnosticCommands::CopyLogFiles},
      {L"KvTestSHE", &KvDrawDiagnosticCommands::TestExceptionHandler}};
  const std::vector<KvDrawCommandRow> table = CKvDrawCommandManager::Table(true);
  for (const auto& [name, callback] : expected) {
    SCOPED_TRACE(Utf8(name));
    int found = 0;
    for (const KvDrawCommandRow& row : table)
      if (CString(row.name) == name) {
        ++found;
        EXPECT_EQ(row.callback, callback);
      }
    EXPECT_EQ(found, 1);
  }
}

// Both dump files are copied, one over an older file of its name; the file that merely starts
// like a dump and the folder named like one stay out, and the sources stay where they were.
TEST_F(DiagnosticCommands, TheDumpFilesAreCopiedIntoTheChosenFolder) {
  const std::string first = TempFile("KvBug1.dmp", "first dump");
  const std::string second = TempFile("KvBug_20261229.dmp", "second dump");
  TempFile("KvBugA.txt", "not a dump");
  std::filesystem::create_directory(temp + "/KvBugFolder.dmp");
  TempFile("KvLog1.log", "a log");
  kvtest::WriteFile(target + "/KvBug1.dmp", "an older dump");
  AnswerBrowser(target);
  boxes.Answer(IDOK);
  const CString output = Type(L"kvbug");
  EXPECT_NE(output.Find(Wide("\n系统临时目录:" + temp + "/\n")), -1) << Utf8(output);
  EXPECT_EQ(titles, std::vector<std::string>{"选择KvBug文件存放目录"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"拷贝2个KvBug文件"});
  EXPECT_EQ(kvtest::ReadFile(target + "/KvBug1.dmp"), "first dump");
  EXPECT_EQ(kvtest::ReadFile(target + "/KvBug_20261229.dmp"), "second dump");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target),
                          std::filesystem::directory_iterator()),
            2);
  EXPECT_EQ(kvtest::ReadFile(first), "first dump");
  EXPECT_EQ(kvtest::ReadFile(second), "second dump");
}

TEST_F(DiagnosticCommands, TheLogFilesAreCopiedAndAFailedCopyIsLoggedAndLeftOutOfTheCount) {
  TempFile("KvLog1.log", "first log");
  TempFile("KvLog2.log", "second log");
  // A folder in the way of the second log's copy.
  std::filesystem::create_directory(target + "/KvLog2.log");
  AnswerBrowser(target);
  boxes.Answer(IDOK);
  WinDebugCapture debug;
  const CString output = Type(L"KvLog");
  // The listing prints the temporary folder; the log command has no first line of its own.
  EXPECT_NE(output.Find(Wide(temp + "/\n")), -1) << Utf8(output);
  EXPECT_EQ(output.Find(_T("系统临时目录")), -1) << Utf8(output);
  EXPECT_EQ(titles, std::vector<std::string>{"选择KvLog文件存放目录"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"拷贝1个KvLog文件"});
  EXPECT_EQ(kvtest::ReadFile(target + "/KvLog1.log"), "first log");
  EXPECT_TRUE(debug.Contains("拷贝文件失败:" + temp + "/KvLog2.log to " + target + "/KvLog2.log"))
      << debug.Text();
  EXPECT_TRUE(debug.Contains("File:KvDrawDiagnosticCommands.cpp")) << debug.Text();
}

// Without files the command says so and never opens the browser; a cancelled browser copies
// nothing and says nothing.
TEST_F(DiagnosticCommands, NoFilesOrACancelledBrowserCopyNothing) {
  struct Case {
    const wchar_t* command;
    const char* file;  // made in the temporary folder; null: none
    bool browser;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {L"KvLog", nullptr, false, {"当前没有日志文件!"}},
      {L"KvBug", nullptr, false, {"当前没有错误文件!"}},
      {L"KvBug", "KvBug1.dmp", true, {}},
      {L"KvLog", "KvLog1.log", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.command));
    WinMessageBoxScript caseBoxes;
    UiDialogScript caseScript;
    bool browsed = false;
    caseScript.Then([&](CDialog& d) {
      browsed = true;
      d.EndDialog(IDCANCEL);
    });
    if (!c.browser) caseBoxes.Answer(IDOK);
    if (c.file != nullptr) TempFile(c.file, "bytes");
    Type(c.command);
    EXPECT_EQ(browsed, c.browser);
    std::vector<std::string> shown;
    for (const WinMessageBoxRecord& box : caseBoxes.Shown()) shown.push_back(box.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_TRUE(std::filesystem::is_empty(target));
  }
}

TEST_F(DiagnosticCommands, TheListingsAppendToTheListAndAnswerWhetherItHoldsAny) {
  CStringArray files;
  EXPECT_FALSE(KvDrawDiagnosticCommands::ListDumpFiles(files));
  EXPECT_EQ(files.GetSize(), 0);
  files.Add(_T("kept"));
  // Entries that were there before count.
  EXPECT_TRUE(KvDrawDiagnosticCommands::ListDumpFiles(files));
  const std::string dump = TempFile("KvBug7.dmp", "dump");
  EXPECT_TRUE(KvDrawDiagnosticCommands::ListDumpFiles(files));
  ASSERT_EQ(files.GetSize(), 2);
  EXPECT_EQ(files[0], CString(_T("kept")));
  EXPECT_EQ(Utf8(files[1]), dump);
}

TEST_F(DiagnosticCommands, AboutPrintsTheBuildAndPathLinesInOrder) {
  const CString output = Type(L"kv_about");
  int first = 50, second = 0;
  Kv::GetBulidVersion(first, second);
  const std::vector<std::string> lines = {
      "\n ---------------------------------------------------",
      "\n 详细打包版本:" + std::to_string(first) + std::to_string(second),
      "\n 打包日期:" + std::to_string(second),
      "\n 核心DLL程序路径:" + Utf8(Kv::GetDllPath()),
      "\n 系统临时文件路径:" + temp + "/",
  };
  const std::string text = Utf8(output);
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in " << text;
    at = found + line.size();
  }
  // The maker's line comes before them and the product's after.
  EXPECT_GT(text.find(lines[0]), text.find("\n "));
  EXPECT_NE(text.find("\n ", at), std::string::npos);
}

TEST_F(DiagnosticCommands, TheExceptionHandlersTestEntryReportsOnTheDebuggerAndReturns) {
  if (!CKvDrawCommandManager::kWithTestEntries) GTEST_SKIP() << "a release build has no entry";
  WinDebugCapture debug;
  Type(L"kvtestshe");
  EXPECT_TRUE(debug.Contains("test exception: KvTestSHE")) << debug.Text();
  // The command line takes the next command.
  EXPECT_NE(Type(L"kv_about").Find(_T("详细打包版本")), -1);
}

}  // namespace
