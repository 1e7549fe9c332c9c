// The update check against a loopback server serving the update file, and the start-up's
// decision whether to offer the update.
#include <gtest/gtest.h>

#include <string>

#include "CloudServiceTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/win/WinPath.h"

namespace {

using kvcloudtest::CloudServiceTest;

class UpdataTest : public CloudServiceTest {
 protected:
  void Serve(const std::string& body, int status = 200) {
    m_server.Serve("/cadshellupdata.txt", body, status);
    SetProfile(KvCADUpdata::kUpdateFileAddressValue, m_server.Url("/cadshellupdata.txt"));
  }
  int Requests() const { return m_server.Requests("/cadshellupdata.txt"); }
  static int Build() {
    int version = 0;
    int build = 0;
    KvDraw::GetBulidVersion(version, build);
    return build;
  }
  kvtest::LoopbackHttpServer m_server;
};

TEST_F(UpdataTest, FourRowsGiveBothAddressesAndNoNotes) {
  Serve("120\nunused\nhttps://example.com/cadsetup\nhttps://example.com/notes\n");
  KvCADUpdata* update = KvCADUpdata::GetInstance();
  EXPECT_TRUE(update->CheckUpdata());
  EXPECT_EQ(update->GetNewBuild(), 120);
  EXPECT_TRUE(update->GetSetupAddress() == L"https://example.com/cadsetup");
  EXPECT_TRUE(update->GetNotesAddress() == L"https://example.com/notes");
  EXPECT_TRUE(update->GetNotes().empty());
  EXPECT_TRUE(update->CheckUpdata());
  EXPECT_EQ(Requests(), 1);
}

TEST_F(UpdataTest, NoteRowsFollowInOrder) {
  Serve("77x\n-\nhttps://s\nhttps://n\nfirst\nsecond\n");
  KvCADUpdata* update = KvCADUpdata::GetInstance();
  EXPECT_TRUE(update->CheckUpdata());
  EXPECT_EQ(update->GetNewBuild(), 77);
  ASSERT_EQ(update->GetNotes().size(), 2u);
  EXPECT_TRUE(update->GetNotes()[1] == L"second");
}

TEST_F(UpdataTest, AnUnusableFileFailsAndALaterCallAsksNothing) {
  const struct {
    const char* name;
    std::string body;
    int status;
  } cases[] = {
      {"three rows", "120\nunused\nhttps://s\n", 200},
      {"empty notes address row missing", "abc\n\nhttps://s\n", 200},
      {"not found page", "<html><h1>Not Found</h1></html>\n1\n2\n3\n", 200},
      {"404", "120\nunused\nhttps://s\nhttps://n\n", 404},
      {"500", "120\nunused\nhttps://s\nhttps://n\n", 500},
      {"empty", "", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAll();
    Serve(c.body, c.status);
    const int before = Requests();
    KvCADUpdata* update = KvCADUpdata::GetInstance();
    EXPECT_FALSE(update->CheckUpdata());
    EXPECT_FALSE(update->CheckUpdata());
    EXPECT_EQ(Requests(), before + 1);
  }
}

TEST_F(UpdataTest, WithoutAnAddressNothingIsAsked) {
  m_server.Serve("/cadshellupdata.txt", "120\nunused\nhttps://s\nhttps://n\n");
  EXPECT_FALSE(KvCADUpdata::GetInstance()->CheckUpdata());
  EXPECT_TRUE(m_server.RequestLines().empty());
}

TEST_F(UpdataTest, AFailedDownloadLeavesNoFile) {
  m_server.Serve("/error", "<html>Internal error</html>", 500);
  CString path;
  EXPECT_FALSE(KvCADUpdata::DownloadToTmpFile(CString(m_server.Url("/error").c_str()), path));
  EXPECT_TRUE(path.IsEmpty());
  m_server.Serve("/ok", "setup bytes");
  ASSERT_TRUE(KvCADUpdata::DownloadToTmpFile(CString(m_server.Url("/ok").c_str()), path));
  const std::string native = WinNativePath(path.GetString());
  EXPECT_EQ(kvtest::ReadFile(native), "setup bytes");
  std::remove(native.c_str());
}

TEST_F(UpdataTest, TheStartUpOffersTheUpdateOnlyForANewerBuildNotIgnored) {
  const int build = Build();
  const struct {
    const char* name;
    int need;
    int needVersion;
    int ignore;
    int served;  // the new build in the file; 0: no file
    bool shown;
    int needAfter;
    int requests;
  } cases[] = {
      {"not needed", 0, build + 5, 0, build + 5, false, 0, 0},
      {"already running it", 1, build, 0, build + 5, false, 1, 0},
      {"ignored", 1, build + 5, build + 5, build + 5, false, 1, 0},
      {"a later release than the ignored one", 1, build + 6, build + 5, build + 6, true, 1, 1},
      {"newer", 1, build + 5, 0, build + 5, true, 1, 1},
      {"file gone", 1, build + 5, 0, 0, false, 0, 1},
      {"served build not newer", 1, build + 5, 0, build, false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAll();
    WinSetProfilePath(m_folder.File(std::string(c.name) + ".ini"));
    kvtest::LoopbackHttpServer server;
    if (c.served != 0)
      server.Serve("/u.txt", std::to_string(c.served) + "\n-\nhttps://s\nhttps://n\n");
    SetProfile(KvCADUpdata::kUpdateFileAddressValue, server.Url("/u.txt"));
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, c.need);
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedVersion, c.needVersion);
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kIgnoreVersion, c.ignore);
    EXPECT_EQ(KvCADUpdata::GetInstance()->StartupDecision(), c.shown);
    EXPECT_EQ(WinGetProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, -1),
              c.needAfter);
    EXPECT_EQ(server.Requests("/u.txt"), c.requests);
  }
}

}  // namespace
