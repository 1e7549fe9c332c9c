#pragma once
// What the program may learn about the machine it runs on: the machine's identifier file, its
// disks, its network interfaces' hardware addresses and the system's version. Every reading goes
// through one provider, which tests replace with their own (to set the readings, or to count
// that none is taken).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WinDiskInfo {
  std::string name;         // "sda", "nvme0n1"
  bool usb = false;         // attached through USB
  bool sizeKnown = true;    // the size could be read
  std::uint64_t bytes = 0;  // total size
};

struct WinSystemVersion {
  bool known = false;      // the version could be read
  bool windows = false;    // a Windows system, whose numbers name its release
  bool ntNumbers = false;  // it answers the NT version numbers directly
  int platform = 2;        // platform identifier (2: the NT family)
  int major = 0;
  int minor = 0;
  bool workstation = true;
  bool x64 = true;
  bool serverR2 = false;
  std::string name;  // the system's own name and release ("Linux 6.1.0")
};

class WinMachineIdentityProvider {
 public:
  virtual ~WinMachineIdentityProvider() = default;
  // The machine's identifier text (its first line), empty when there is none.
  virtual std::string MachineIdFile() = 0;
  // The machine's fixed disks in the system's order.
  virtual std::vector<WinDiskInfo> FixedDisks() = 0;
  // The hardware addresses of the network interfaces, loopback left out, in the system's order.
  virtual std::vector<std::vector<unsigned char>> HardwareAddresses() = 0;
  virtual WinSystemVersion SystemVersion() = 0;
};

// The provider in force: the system's own unless a test put another in place.
WinMachineIdentityProvider& WinMachineIdentity();

// Puts a provider in place of the system's while the object lives.
class WinMachineIdentityScope {
 public:
  explicit WinMachineIdentityScope(std::shared_ptr<WinMachineIdentityProvider> provider);
  ~WinMachineIdentityScope();
  WinMachineIdentityScope(const WinMachineIdentityScope&) = delete;
  WinMachineIdentityScope& operator=(const WinMachineIdentityScope&) = delete;

 private:
  std::shared_ptr<WinMachineIdentityProvider> m_previous;
};
