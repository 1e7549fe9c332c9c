// The machine readings: the system's own against the files they come from, and a test's
// provider in place of them while its scope lives.
#include <sys/utsname.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/win/WinMachineIdentity.h"

namespace {

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(WinMachineIdentity, TheSystemReadingsComeFromItsOwnFiles) {
  WinMachineIdentityProvider& machine = WinMachineIdentity();
  EXPECT_EQ(machine.MachineIdFile(), FirstLine("/etc/machine-id"));
  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  const WinSystemVersion version = machine.SystemVersion();
  EXPECT_TRUE(version.known);
  EXPECT_FALSE(version.windows);
  EXPECT_EQ(version.name, std::string(names.sysname) + " " + names.release);
  EXPECT_EQ(std::to_string(version.major),
            std::string(names.release).substr(0, std::to_string(version.major).size()));
  std::error_code error;
  size_t interfaces = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error))
    interfaces += entry.path().filename() != "lo" ? 1 : 0;
  const auto addresses = machine.HardwareAddresses();
  EXPECT_LE(addresses.size(), interfaces);
  for (const auto& address : addresses) EXPECT_FALSE(address.empty());
  for (const WinDiskInfo& disk : machine.FixedDisks()) {
    SCOPED_TRACE(disk.name);
    EXPECT_TRUE(std::filesystem::exists("/sys/block/" + disk.name + "/device"));
    EXPECT_NE(FirstLine("/sys/block/" + disk.name + "/removable"), "1");
  }
}

class FixedMachine : public WinMachineIdentityProvider {
 public:
  std::string MachineIdFile() override { return "fixed"; }
  std::vector<WinDiskInfo> FixedDisks() override { return {}; }
  std::vector<std::vector<unsigned char>> HardwareAddresses() override { return {}; }
  WinSystemVersion SystemVersion() override { return {}; }
};

TEST(WinMachineIdentity, AScopeReplacesTheProviderWhileItLives) {
  const std::string system = WinMachineIdentity().MachineIdFile();
  {
    WinMachineIdentityScope scope(std::make_shared<FixedMachine>());
    EXPECT_EQ(WinMachineIdentity().MachineIdFile(), "fixed");
  }
  EXPECT_EQ(WinMachineIdentity().MachineIdFile(), system);
}

}  // namespace
