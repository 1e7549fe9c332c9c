// The settings the DWG module reads from the desktop kernel: the font download switch and
// address, the drawing search and the TArch folder, switch and events.
#include "kernel/desktop/KvBridgeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"

namespace {

CString Text(const std::string& utf8) { return CString(utf8.c_str()); }

TEST(KvBridgeServices, SwitchesStartOffAndKeepWhatTheHostSets) {
  EXPECT_FALSE(Kv::IsDownLoadFont());
  EXPECT_FALSE(Kv::isReadyProcessTz());
  EXPECT_TRUE(Kv::ShxWebsiteAddress2().IsEmpty());
  Kv::SetDownLoadFont(true);
  Kv::setReadyProcessTz(true);
  Kv::SetShxWebsiteAddress2(_T("http://fonts.example/shx"));
  EXPECT_TRUE(Kv::IsDownLoadFont());
  EXPECT_TRUE(Kv::isReadyProcessTz());
  EXPECT_EQ(Kv::ShxWebsiteAddress2(), CString(_T("http://fonts.example/shx")));
  Kv::SetDownLoadFont(false);
  Kv::setReadyProcessTz(false);
  Kv::SetShxWebsiteAddress2(CString());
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

TEST(KvBridgeServices, EventsReachTheReceiverWhileOneIsSet) {
  Kv::convertTzEvent(nullptr, 1, 1);  // no receiver: nothing happens
  std::vector<std::tuple<HWND, int, int>> events;
  int window = 0;
  Kv::SetConvertTzEventReceiver(
      [&](HWND w, int type, int detail) { events.emplace_back(w, type, detail); });
  Kv::convertTzEvent(&window, 0, 0);
  Kv::convertTzEvent(&window, 1, 3);
  Kv::SetConvertTzEventReceiver(nullptr);
  Kv::convertTzEvent(&window, 3, 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_tuple(static_cast<HWND>(&window), 0, 0));
  EXPECT_EQ(events[1], std::make_tuple(static_cast<HWND>(&window), 1, 3));
}

}  // namespace
