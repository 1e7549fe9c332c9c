// The settings the DWG module reads from the desktop kernel: the font download switch and
// address, the drawing search and the TArch folder, switch and events.
#include "kernel/desktop/KvBridgeServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"

namespace {

CString Text(const std::string& utf8) { return CString(utf8.c_str()); }

// A host that answers the TArch question as told and records the progress events it gets;
// installed in the kernel's record for its lifetime.
class FakeHost : public IKernel {
 public:
  explicit FakeHost(bool convert = true)
      : m_convert(convert), m_previous(std::exchange(KernelData::Instance().m_host, this)) {}
  ~FakeHost() override { KernelData::Instance().m_host = m_previous; }
  void GetViewColor(unsigned char&, unsigned char&, unsigned char&) override {}
  bool AskWhetherToConvertTz() override { return m_convert; }
  int PostConvertTzEvent(HWND window, int stage, int result) override {
    events.emplace_back(window, stage, result);
    return 1;
  }
  std::vector<std::tuple<HWND, int, int>> events;

 private:
  bool m_convert;
  IKernel* m_previous;
};

TEST(KvBridgeServices, SwitchesStartOffAndKeepWhatTheHostSets) {
  EXPECT_FALSE(Kv::IsDownLoadFont());
  EXPECT_FALSE(Kv::isReadyProcessTz());
  EXPECT_TRUE(Kv::ShxWebsiteAddress2().IsEmpty());
  EXPECT_TRUE(Kv::GetProcessTzServer().IsEmpty());
  Kv::SetDownLoadFont(true);
  Kv::SetShxWebsiteAddress2(_T("http://fonts.example/shx"));
  EXPECT_TRUE(Kv::IsDownLoadFont());
  EXPECT_EQ(Kv::ShxWebsiteAddress2(), CString(_T("http://fonts.example/shx")));
  Kv::SetDownLoadFont(false);
  Kv::SetShxWebsiteAddress2(CString());
}

// A drawing with TArch objects goes to the conversion only when the host switched it on and
// the drawing may go out: the host's answer, or without a host whether a service is set.
TEST(KvBridgeServices, TArchDrawingsGoOutOnlyWhenAsked) {
  enum Host { kNone, kYes, kNo };
  struct Case {
    bool ready;
    const TCHAR* server;
    Host host;
    bool asked;
    bool sent;
  };
  const Case cases[] = {
      {true, _T(""), kNone, false, false},  // no service set: nothing goes out unasked
      {true, _T("http://127.0.0.1:9/tz"), kNone, true, true},
      {false, _T("http://127.0.0.1:9/tz"), kNone, true, false},
      {true, _T(""), kYes, true, true},  // the host decides once there is one
      {true, _T("http://127.0.0.1:9/tz"), kNo, false, false},
      {false, _T(""), kYes, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.ready << " '" << CStringA(c.server).GetString() << "' " << c.host);
    std::optional<FakeHost> host;
    if (c.host != kNone) host.emplace(c.host == kYes);
    Kv::setReadyProcessTz(c.ready);
    Kv::SetProcessTzServer(c.server);
    EXPECT_EQ(Kv::AskWhetherToConvertTz(), c.asked);
    EXPECT_EQ(Kv::isReadyProcessTz(), c.sent);
  }
  Kv::setReadyProcessTz(false);
  Kv::SetProcessTzServer(CString());
}

TEST(KvBridgeServices, DrawingsAreFoundByFileNameInTheListedFoldersOnly) {
  kvtest::TempFolder first("KvBridgeServicesA");
  kvtest::TempFolder second("KvBridgeServicesB");
  second.Write("plan.dwg", "x");
  first.Write("other.dwg", "x");
  CString found = _T("untouched");
  EXPECT_FALSE(Kv::FindDwgFilePath2(_T("C:\\work\\plan.dwg"), found));
  Kv::SetDwgSearchFolders({Text(first.Path()), Text(second.Path())});
  EXPECT_TRUE(Kv::FindDwgFilePath2(_T("C:\\work\\plan.dwg"), found));
  EXPECT_EQ(found, Text(second / "plan.dwg"));
  found = _T("untouched");
  const TCHAR* misses[] = {_T("C:\\work\\none.dwg"), _T("C:\\work\\"), _T(".."), _T("")};
  for (const TCHAR* path : misses) EXPECT_FALSE(Kv::FindDwgFilePath2(path, found));
  EXPECT_EQ(found, CString(_T("untouched")));
  Kv::SetDwgSearchFolders({});
}

TEST(KvBridgeServices, TArchFilesLiveInThePerUserTemporaryFolder) {
  const CStringA folder = Kv::GetKvTzTmpFileDir();
  ASSERT_FALSE(folder.IsEmpty());
  EXPECT_NE(folder.Right(1), CStringA("/"));
  EXPECT_EQ(std::string(folder.GetString()) + "/", WinTempFolder());
}

// A folder the host sets replaces the temporary folder (its closing separators dropped) until
// an empty one puts the temporary folder back.
TEST(KvBridgeServices, TheHostMayNameTheTArchFolder) {
  kvtest::TempFolder scratch("KvBridgeTz");
  const std::string set = scratch.Path() + "/kvtz/";
  Kv::SetKvTzTmpFileDir(set.c_str());
  EXPECT_EQ(std::string(Kv::GetKvTzTmpFileDir().GetString()), scratch.Path() + "/kvtz");
  Kv::SetKvTzTmpFileDir("");
  EXPECT_EQ(std::string(Kv::GetKvTzTmpFileDir().GetString()) + "/", WinTempFolder());
  Kv::SetKvTzTmpFileDir(set.c_str());
  Kv::SetKvTzTmpFileDir(nullptr);
  EXPECT_EQ(std::string(Kv::GetKvTzTmpFileDir().GetString()) + "/", WinTempFolder());
}

TEST(KvBridgeServices, EventsReachTheHostWhileThereIsOne) {
  int window = 0;
  Kv::convertTzEvent(&window, 1, 1);  // no host: nothing happens
  std::vector<std::tuple<HWND, int, int>> events;
  {
    FakeHost host;
    Kv::convertTzEvent(&window, 0, 0);
    Kv::convertTzEvent(&window, 1, 3);
    events = host.events;
  }
  Kv::convertTzEvent(&window, 3, 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_tuple(static_cast<HWND>(&window), 0, 0));
  EXPECT_EQ(events[1], std::make_tuple(static_cast<HWND>(&window), 1, 3));
}

}  // namespace
