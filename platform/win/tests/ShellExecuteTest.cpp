// The shell's open: which addresses and files it hands to the desktop's opener, and how.
#include "platform/win/ShellExecute.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinAddressRule.h"
#include "platform/win/WinPath.h"
#include "platform/win/WinWrittenFiles.h"

namespace {

INT_PTR Open(const std::wstring& target, LPCWSTR verb = nullptr,
             const std::wstring& directory = std::wstring()) {
  return reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, verb, target.c_str(), nullptr, directory.empty() ? nullptr : directory.c_str(), 1));
}

class ShellOpen : public ::testing::Test {
 protected:
  void TearDown() override {
    WinSetPlainHttpHosts({});
    WinForgetWrittenFiles();
  }
  // Writes a file through the program's own file calls.
  std::string WriteThroughFileCalls(const std::string& name) {
    const std::string path = m_folder.File(name);
    HANDLE h = CreateFileW(WinWidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    return path;
  }
  kvtest::TempFolder m_folder{"kvshell"};
  WinShellRecorder m_recorder;
};

TEST_F(ShellOpen, AddressesFollowTheNetworkRule) {
  struct Case {
    const wchar_t* address;
    INT_PTR result;  // above 32: handed on
  } const cases[] = {
      {L"https://example.com/page?a=1;b=\"2\"", 42},
      {L"HTTPS://Example.com", 42},
      {L"http://127.0.0.1:8080/x", 42},
      {L"http://localhost/", 42},
      {L"http://[::1]:80/", 42},
      {L"http://example.com/", SE_ERR_ACCESSDENIED},
      {L"http://127.0.0.1.example.com/", SE_ERR_ACCESSDENIED},
      {L"http://127.0.0.1@example.com/", SE_ERR_ACCESSDENIED},
      {L"https://example.com/a b", SE_ERR_ACCESSDENIED},
      {L"https://", SE_ERR_ACCESSDENIED},
      {L"file:///etc/passwd", SE_ERR_ACCESSDENIED},
      {L"javascript:alert(1)", SE_ERR_ACCESSDENIED},
      {L"mailto:someone@example.com", SE_ERR_ACCESSDENIED},
      {L"", SE_ERR_FNF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WinNativePath(c.address));
    WinDebugCapture debug;
    const size_t before = m_recorder.Calls().size();
    const INT_PTR result = Open(c.address);
    if (c.result > 32) {
      EXPECT_GT(result, 32);
      ASSERT_EQ(m_recorder.Calls().size(), before + 1);
      const std::vector<std::string> expected{"xdg-open", WinNativePath(c.address)};
      EXPECT_EQ(m_recorder.Calls().back(), expected);
      EXPECT_TRUE(debug.Lines().empty());
    } else {
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(m_recorder.Calls().size(), before);
      EXPECT_EQ(debug.Lines().size(), 1u);
    }
  }
  // A host a setting lists may be reached by plain http too.
  WinSetPlainHttpHosts({"Intranet.example"});
  EXPECT_GT(Open(L"http://intranet.example:81/help"), 32);
  EXPECT_EQ(Open(L"http://other.example/"), SE_ERR_ACCESSDENIED);
}

TEST_F(ShellOpen, OnlyFilesTheProgramWroteAreOpened) {
  const std::string written = WriteThroughFileCalls("plot.pdf");
  const std::string outside = m_folder.Write("outside.pdf", "%PDF");  // not the program's
  const std::string copied = m_folder.File("copy.pdf");
  ASSERT_TRUE(CopyFileW(WinWidePath(outside).c_str(), WinWidePath(copied).c_str(), FALSE));
  const std::string link = m_folder.File("link.pdf");
  ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
  const std::wstring folder = WinWidePath(m_folder.Path());
  struct Case {
    std::wstring file;
    std::wstring directory;
    INT_PTR result;
    std::string opened;
  } const cases[] = {
      {WinWidePath(written), L"", 42, written},
      {L"plot.pdf", folder, 42, written},
      {L"PLOT.PDF", folder, 42, written},
      {WinWidePath(copied), L"", 42, copied},
      {WinWidePath(outside), L"", SE_ERR_ACCESSDENIED, ""},
      {WinWidePath(link), L"", SE_ERR_ACCESSDENIED, ""},
      {WinWidePath(m_folder.File("missing.pdf")), L"", SE_ERR_FNF, ""},
      {WinWidePath(m_folder.Path()), L"", SE_ERR_ACCESSDENIED, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WinNativePath(c.file));
    const size_t before = m_recorder.Calls().size();
    EXPECT_EQ(Open(c.file, nullptr, c.directory), c.result);
    if (c.result > 32) {
      ASSERT_EQ(m_recorder.Calls().size(), before + 1);
      const std::vector<std::string> expected{"xdg-open", c.opened};
      EXPECT_EQ(m_recorder.Calls().back(), expected);
    } else {
      EXPECT_EQ(m_recorder.Calls().size(), before);
    }
  }
  // Noting the outside file as written (a writer of its own) makes it openable.
  WinNoteWrittenFile(outside);
  EXPECT_GT(Open(WinWidePath(outside)), 32);
}

TEST_F(ShellOpen, OnlyTheOpenVerbAndNoParameters) {
  struct Case {
    const wchar_t* verb;
    INT_PTR result;
  } const cases[] = {
      {nullptr, 42},
      {L"", 42},
      {L"open", 42},
      {L"Open", 42},
      {L"print", SE_ERR_NOASSOC},
      {L"runas", SE_ERR_NOASSOC},
      {L"opener", SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb ? WinNativePath(c.verb) : std::string("(null)"));
    EXPECT_EQ(Open(L"https://example.com/", c.verb), c.result);
  }
  WinDebugCapture debug;
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", L"https://example.com/", L"--new-window; id", nullptr, 1);
  EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32);
  const std::vector<std::string> expected{"xdg-open", "https://example.com/"};
  EXPECT_EQ(m_recorder.Calls().back(), expected);
  EXPECT_TRUE(debug.Contains("--new-window; id"));
}

// A long-running process writes files without end: the record keeps the latest.
TEST(WrittenFiles, TheRecordKeepsTheFilesWrittenLast) {
  kvtest::TempFolder folder("kvwritten");
  const std::string first = folder.Write("first", "");
  const std::string again = folder.Write("again", "");
  WinNoteWrittenFile(first);
  WinNoteWrittenFile(again);
  // Two more files than the record keeps: the two oldest go, and a file written again is new.
  for (size_t i = 0; i < kWinWrittenFilesKept; ++i) {
    if (i == kWinWrittenFilesKept / 2) WinNoteWrittenFile(again);
    WinNoteWrittenFile(folder.Write("f" + std::to_string(i), ""));
  }
  EXPECT_FALSE(WinWasWrittenFile(first));
  EXPECT_TRUE(WinWasWrittenFile(again));
  EXPECT_FALSE(WinWasWrittenFile(folder.File("f0")));
  EXPECT_TRUE(WinWasWrittenFile(folder.File("f1")));
  WinNoteWrittenFile(folder.File("missing"));
  EXPECT_FALSE(WinWasWrittenFile(folder.File("missing")));
  WinForgetWrittenFiles();
  EXPECT_FALSE(WinWasWrittenFile(again));
}

// Without a recorder the opener really starts, from PATH, with the target as its one argument.
TEST(ShellOpenStarts, TheOpenerFromThePathWithOneArgument) {
  kvtest::TempFolder folder("kvshell");
  const std::string bin = folder.MakeFolder("bin");
  const std::string answer = folder.File("called");
  kvtest::WriteFile(bin + "/xdg-open", "#!/bin/sh\nprintf '[%s]' \"$@\" > '" + answer +
                                           ".part'\nmv '" + answer + ".part' '" + answer + "'\n");
  ::chmod((bin + "/xdg-open").c_str(), 0700);
  {
    kvtest::EnvironmentScope path("PATH", bin + ":/usr/bin:/bin");
    const std::wstring address = L"https://example.com/a?b=1&c='x';d";
    EXPECT_GT(reinterpret_cast<INT_PTR>(
                  ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, 1)),
              32);
    std::string called;
    for (int i = 0; i < 200 && called.empty(); ++i) {
      called = kvtest::ReadFile(answer);
      if (called.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(called, "[https://example.com/a?b=1&c='x';d]");
  }
  kvtest::EnvironmentScope path("PATH", folder.MakeFolder("empty"));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(
                ShellExecuteW(nullptr, nullptr, L"https://example.com/", nullptr, nullptr, 1)),
            SE_ERR_NOASSOC);
}

}  // namespace
