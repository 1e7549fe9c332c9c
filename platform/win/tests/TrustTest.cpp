// The trust check of downloaded code and the interceptable end of the process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/win/ProcessExit.h"
#include "platform/win/Trust.h"

namespace {

// sha256sum of "abc".
constexpr const char* kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

class TrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    module = scratch.Write("Plugin.kpl", "abc");
  }
  std::string Manifest(const std::string& text, mode_t mode = 0644) {
    const std::string path = scratch.Write("manifest", text);
    ::chmod(path.c_str(), mode);
    return path;
  }
  kvtest::TempFolder scratch{"KvTrust"};
  std::string module;
};

TEST_F(TrustTest, TheDigestIsSha256OfTheBytes) {
  EXPECT_EQ(WinFileSha256(module), kAbc);
  EXPECT_EQ(WinFileSha256(scratch / "missing"), "");
}

TEST_F(TrustTest, OnlyAFileNamedWithItsDigestInASafeManifestIsTrusted) {
  const std::string line = std::string(kAbc) + "  Plugin.kpl\n";
  struct Case {
    const char* what;
    std::string manifest;
    mode_t mode;
    bool trusted;
  } cases[] = {
      {"digest and name", line, 0644, true},
      {"binary mark", std::string(kAbc) + " *Plugin.kpl\r\n", 0444, true},
      {"another name", std::string(kAbc) + "  Other.kpl\n", 0644, false},
      {"another digest", std::string(64, '0') + "  Plugin.kpl\n", 0644, false},
      {"group may write", line, 0664, false},
      {"others may write", line, 0646, false},
  };
  for (const Case& c : cases) {
    WinTrustManifestScope scope(Manifest(c.manifest, c.mode));
    EXPECT_EQ(WinIsFileTrusted(module), c.trusted) << c.what;
  }
}

TEST_F(TrustTest, NothingIsTrustedWithoutAManifestOrAfterAChangedByte) {
  {
    WinTrustManifestScope scope(scratch / "none");
    EXPECT_FALSE(WinIsFileTrusted(module));
  }
  WinTrustManifestScope scope(Manifest(std::string(kAbc) + "  Plugin.kpl\n"));
  ASSERT_TRUE(WinIsFileTrusted(module));
  scratch.Write("Plugin.kpl", "abd");
  EXPECT_FALSE(WinIsFileTrusted(module));
}

TEST(ProcessExit, ATestSeesTheStatusInsteadOfLosingItsProcess) {
  int seen = -1;
  {
    KvProcessExitScope scope([&](int status) { seen = status; });
    KvExitProcess(70);
  }
  EXPECT_EQ(seen, 70);
}

}  // namespace
