// The transfers that block the caller show the wait cursor while the server is asked, and the
// cursor from before is back once they end, whether they fetched the file or not.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "drawcore/network/KvWebDwg.h"
#include "drawcore/network/KvWebFile.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// Loading a standard cursor again gives the same handle, so cursors can be compared by handle.
HCURSOR Standard(uintptr_t id) { return LoadCursor(nullptr, id); }

class WaitCursorDuringTransfersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    server.Serve("/plans/a.dxf", "0\nEOF\n");
    // The server answers only after it has seen how many wait cursors live meanwhile.
    server.OnRequest([this](const std::string&) {
      ++requests;
      waitingWhileAsked = UiWaitCursorsLiving();
    });
    // A cross differs from both the arrow and the wait cursor, so a transfer that puts back some
    // default instead of the earlier cursor is noticed.
    before = SetCursor(Standard(IDC_CROSS));
  }
  void TearDown() override {
    SetCursor(before);
    // GetWebFile hands its temporary file over to the caller, so the cases list them here to be
    // deleted.
    for (const CString& path : made) std::filesystem::remove(WinNativePath(path.GetString()));
  }

 public:  // the cases' roads reach them
  kvtest::LoopbackHttpServer server;
  kvtest::TempFolder scratch{"kvwaitcursor"};
  // The counters are atomic because the server's handler writes them while the test's own thread
  // is blocked in the transfer.
  std::atomic<int> requests{0};
  // -1 is no possible count, so it tells "never asked" from "asked with no wait cursor".
  std::atomic<int> waitingWhileAsked{-1};
  std::vector<CString> made;
  HCURSOR before = nullptr;
};

TEST_F(WaitCursorDuringTransfersTest, EachBlockingTransferWaitsUnderItAndPutsTheCursorBack) {
  struct Case {
    const char* road;
    const char* path;
    bool fetched;
    // Makes the transfer and tells whether it fetched the file, which is compared with the flag
    // beside it.
    std::function<bool(WaitCursorDuringTransfersTest&, const CString&)> run;
  };
  const Case cases[] = {
      {"GetWebFile", "/plans/a.dxf", true,
       [](WaitCursorDuringTransfersTest& t, const CString& address) {
         bool isTemp = false;
         const CString local = GetWebFile(address, isTemp);
         // Noted only after a successful fetch, since a failed one returns an empty path and there
         // is nothing to remove.
         if (!local.IsEmpty()) t.made.push_back(local);
         return isTemp;
       }},
      {"GetWebFile", "/plans/none.dxf", false,
       [](WaitCursorDuringTransfersTest&, const CString& address) {
         bool isTemp = false;
         return !GetWebFile(address, isTemp).IsEmpty();
       }},
      {"DownloadIfWebPath", "/plans/a.dxf", true,
       [](WaitCursorDuringTransfersTest& t, const CString& address) {
         return DownloadIfWebPath(address, Text(t.scratch.File("a.dxf")), false);
       }},
      {"DownloadIfWebPath", "/plans/none.dxf", false,
       [](WaitCursorDuringTransfersTest& t, const CString& address) {
         return DownloadIfWebPath(address, Text(t.scratch.File("b.dxf")), true);
       }},
      {"OpenWebDwgFile", "/plans/a.dxf", true,
       [](WaitCursorDuringTransfersTest&, const CString& address) {
         CString message;
         // The drawing is read after the transfer, no longer under the wait cursor.
         return OpenWebDwgFile(
             address, message,
             [](const CString&, const CString&) {
               // The reading step is the only place from which this moment can be seen, so the
               // finding goes out as the callback's result: 1 when the cross is back and no wait
               // cursor lives, otherwise 0.
               return GetCursor() == Standard(IDC_CROSS) && UiWaitCursorsLiving() == 0 ? 1 : 0;
             },
             [](const CString&) {});
       }},
      {"OpenWebDwgFile", "/plans/none.dxf", false,
       [](WaitCursorDuringTransfersTest&, const CString& address) {
         CString message;
         return OpenWebDwgFile(
             address, message, [](const CString&, const CString&) { return 1; },
             [](const CString&) {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.road) + " " + c.path);
    // Both values are reset in each round; a count left by the previous transfer would otherwise
    // hide one that never reached the server.
    requests = 0;
    waitingWhileAsked = -1;
    EXPECT_EQ(c.run(*this, Text(server.Url(c.path))), c.fetched);
    EXPECT_EQ(requests.load(), 1);
    // Exactly one: a transfer that nests a second wait cursor inside the first would give 2.
    EXPECT_EQ(waitingWhileAsked.load(), 1);
    // Checked after failed fetches too, so the cursor has to come back on the error path as well.
    EXPECT_EQ(GetCursor(), Standard(IDC_CROSS));
    EXPECT_EQ(UiWaitCursorsLiving(), 0);
  }
}

TEST_F(WaitCursorDuringTransfersTest, AnAddressThatIsNoneNeverShowsIt) {
  const std::string local = scratch.Write("local.dxf", "x");
  bool isTemp = true;
  // A local path comes back as it was given, without a copy.
  EXPECT_EQ(GetWebFile(Text(local), isTemp), Text(local));
  EXPECT_FALSE(DownloadIfWebPath(Text(local), CString(), false));
  EXPECT_EQ(GetCursor(), Standard(IDC_CROSS));
  // The handler takes its count only when a request arrives, so here no request and an unchanged
  // cursor are the evidence.
  EXPECT_EQ(requests.load(), 0);
}

}  // namespace
