// Per-user data protection: what is sealed opens only with this user's key file, which is made
// once with mode 0600, and any change or another key opens nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/win/Profile.h"
#include "platform/win/WinDataProtection.h"

namespace {

class DataProtection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    WinSetProfilePath(scratch / "profile.ini");
  }
  void TearDown() override { WinSetProfilePath(""); }
  kvtest::TempFolder scratch{"KvDataProtection"};
};

TEST_F(DataProtection, ASealedSecretOpensWithTheUsersKeyAndHidesItsText) {
  const std::string secret = "740938 口令";
  std::string blob;
  ASSERT_TRUE(WinProtectData(secret, blob));
  EXPECT_EQ(blob.find("740938"), std::string::npos);
  EXPECT_EQ(WinDataProtectionKeyPath(), scratch / "dataprotection.key");
  struct stat info {};
  ASSERT_EQ(::stat(WinDataProtectionKeyPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string plain;
  ASSERT_TRUE(WinUnprotectData(blob, plain));
  EXPECT_EQ(plain, secret);
  // Two seals of one secret differ; both open.
  std::string again;
  ASSERT_TRUE(WinProtectData(secret, again));
  EXPECT_NE(again, blob);
  ASSERT_TRUE(WinUnprotectData(again, plain));
  EXPECT_EQ(plain, secret);
}

TEST_F(DataProtection, AChangedBlobPlainTextOrAnotherKeyOpensNothing) {
  std::string blob;
  ASSERT_TRUE(WinProtectData("secret", blob));
  std::string plain = "left";
  std::string changed = blob;
  changed[changed.size() - 20] ^= 1;
  EXPECT_FALSE(WinUnprotectData(changed, plain));
  EXPECT_EQ(plain, "");
  EXPECT_FALSE(WinUnprotectData("secret", plain));
  EXPECT_FALSE(WinUnprotectData("", plain));
  // Another user's key (another profile folder) opens nothing.
  kvtest::TempFolder other("KvDataProtectionOther");
  WinSetProfilePath(other / "profile.ini");
  EXPECT_FALSE(WinUnprotectData(blob, plain));
  // A key file others may read does not count and is not replaced.
  WinSetProfilePath(scratch / "profile.ini");
  ::chmod(WinDataProtectionKeyPath().c_str(), 0644);
  EXPECT_FALSE(WinUnprotectData(blob, plain));
  std::string refused;
  EXPECT_FALSE(WinProtectData("new", refused));
  ::chmod(WinDataProtectionKeyPath().c_str(), 0600);
  EXPECT_TRUE(WinUnprotectData(blob, plain));
}

}  // namespace
